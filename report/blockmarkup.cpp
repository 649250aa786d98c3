/*
 * Checks each setting whose text is inserted into a template block as typed, to find values that
 * would not parse as markup. FindBadMarkup walks blockTexts in order and skips the sections the
 * options turn off. For each remaining setting, it looks up the definition, reads the value from
 * the records, and hands it to markupError, which parses it wrapped in a single element. Each
 * failure becomes a BadMarkup holding the setting's name and the parser's message, in table order.
 */
#include "report/blockmarkup.h"

#include "report/templatefile.h"
#include "settings/options.h"

#include <QRegularExpression>

namespace natalis {

namespace {

struct BlockText {
    const char* valueName;
    enum Section { Always, Heading, ThisDay, Forthcoming } section;
};

// Each setting's name in the settings file, with the report section whose switch decides whether
// it is checked. The order here is the order of the results.
constexpr BlockText blockTexts[] = {
    {"StartInsert", BlockText::Always},
    {"EndInsert", BlockText::Always},
    {"Heading", BlockText::Heading},
    {"HeadingThisDay", BlockText::ThisDay},
    {"LayoutBornText", BlockText::ThisDay},
    {"LayoutBorn", BlockText::ThisDay},
    {"LayoutDiedText", BlockText::ThisDay},
    {"LayoutDied", BlockText::ThisDay},
    {"LayoutBornDied", BlockText::ThisDay},
    {"LayoutFormedDisbanded", BlockText::ThisDay},
    {"LayoutFormedText", BlockText::ThisDay},
    {"LayoutFormed", BlockText::ThisDay},
    {"LayoutDisbandedText", BlockText::ThisDay},
    {"LayoutDisbanded", BlockText::ThisDay},
    {"MsgNoAPthisDay", BlockText::ThisDay},
    {"HeadingForth", BlockText::Forthcoming},
    {"ForthComingLayout", BlockText::Forthcoming},
    {"ForthBirthDayText", BlockText::Forthcoming},
    {"ForthAgeText", BlockText::Forthcoming},
    {"ForthNameText", BlockText::Forthcoming},
    {"ForthTypeText", BlockText::Forthcoming},
    {"MsgNoRecords", BlockText::Forthcoming},
};

bool isOn(const ProgramOptions& options, BlockText::Section section) {
    switch (section) {
    case BlockText::Always:
        return true;
    case BlockText::Heading:
        // The heading goes in with the this-day section.
        return options.ShowHeading && options.ShowThisday;
    case BlockText::ThisDay:
        return options.ShowThisday;
    case BlockText::Forthcoming:
        return options.ShowForth;
    }
    // Not reached for the enum's listed values; it gives the function a return on every path.
    return false;
}

// The reason the text is not well-formed between two tags; empty when it is.
QString markupError(const QString& text) {
    // Matches lowercase placeholders such as %name% and the bare %d, which are each replaced by
    // "x" before parsing.
    static const QRegularExpression placeholder(QStringLiteral("%[a-z]+%|%d"));
    QString filled = text;
    filled.replace(placeholder, QStringLiteral("x"));
    // Wrapping the value in one element lets bare text or several sibling elements parse as
    // content. The xsl prefix is declared so that xsl: elements typed in a value are bound rather
    // than rejected.
    const QByteArray bytes =
        "<text xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">" + filled.toUtf8() + "</text>";
    XmlWellFormedness check;
    check.feed(bytes.constData(), bytes.size());
    // finish gives the verdict on the whole input, and errorMessage then holds the parser's
    // reason.
    return check.finish() ? QString() : check.errorMessage();
}

} // namespace

std::vector<BadMarkup> FindBadMarkup(const SettingsRecords& records) {
    std::vector<BadMarkup> bad;
    for (const BlockText& text : blockTexts) {
        if (!isOn(records.program, text.section))
            continue;
        const SettingDefinition* def = FindSetting(QLatin1String(text.valueName));
        // A name without a definition is skipped rather than reported.
        if (!def)
            continue;
        const QString error = markupError(FieldValue(records, *def).toString());
        if (!error.isEmpty())
            bad.push_back({QLatin1String(text.valueName), error});
    }
    return bad;
}

} // namespace natalis
