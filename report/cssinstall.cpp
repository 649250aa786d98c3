#include "report/cssinstall.h"

#include "app/context.h"
#include "report/sections.h"
#include "support/error.h"
#include "support/tagscan.h"
#include "support/fileoperations.h"
#include "support/messages.h"

#include <QFileInfo>
#include <QLocale>

namespace natalis {

namespace {

const QString crlf = QStringLiteral("\r\n");

// The last-write time cut to whole minutes: copies made within the same minute count as equal.
QDateTime lastWriteMinute(const QString& path) {
    const QDateTime written = QFileInfo(path).lastModified();
    return QDateTime(written.date(), QTime(written.time().hour(), written.time().minute()));
}

struct LinkTag {
    int start = 0; // from 0
    int length = 0;
    QString href;
    int end() const { return start + length; }
};

// Every "<LINK ...>" tag with an HREF value, in document order.
QList<LinkTag> linkTags(const QString& text) {
    QList<LinkTag> tags;
    int from = 1;
    for (;;) {
        const FoundTag found =
            FindTag(text, QStringLiteral("<LINK "), QStringLiteral(">"), QString(), from);
        if (found.Tag.isEmpty())
            break;
        int attributeFrom = 1;
        const TagAttribute href =
            GetTagAttribute(found.Tag, QStringLiteral("HREF"), QStringLiteral("="), attributeFrom);
        if (!href.Value.isEmpty())
            tags.append({found.Start - 1, found.Length, href.Value});
    }
    return tags;
}

const QString ownLinkIndent = crlf + QStringLiteral("      ");

QString ownLinkTag(const QString& cssFile) {
    return QStringLiteral("<link rel=\"stylesheet\" type=\"text/css\" href=\"") + cssFile +
           QStringLiteral("\"/>");
}

// A link as the program writes it, on a line of its own.
bool isOwnLink(const QString& text, const LinkTag& tag) {
    return text.mid(tag.start, tag.length) == ownLinkTag(tag.href) &&
           text.mid(tag.start - ownLinkIndent.size(), ownLinkIndent.size()) == ownLinkIndent;
}

bool isHostStyleSheet(const LinkTag& tag) {
    return tag.href.compare(QStringLiteral("style.css"), Qt::CaseInsensitive) == 0;
}

// Where a link goes in a template that has no link yet: on a line of its own before "</head>".
int placeBeforeHeadEnd(const QString& text) {
    const int headEnd = text.indexOf(QStringLiteral("</head>"), 0, Qt::CaseInsensitive);
    if (headEnd < 0)
        return -1;
    int lineStart = headEnd;
    while (lineStart > 0 &&
           (text[lineStart - 1] == QLatin1Char(' ') || text[lineStart - 1] == QLatin1Char('\t')))
        --lineStart;
    if (text.mid(lineStart - 2, 2) == crlf)
        return lineStart - 2;
    if (lineStart > 0 && text[lineStart - 1] == QLatin1Char('\n'))
        return lineStart - 1;
    return headEnd;
}

} // namespace

void InstallCSSfile(Context& ctx, const QString& destinationFolder, const QString& sourceFolder,
                    const QString& fileName) {
    const QString source = sourceFolder + fileName;
    const QString destination = destinationFolder + fileName;
    if (!DoesFileExist(source)) {
        ctx.messages->ShowSMD(MsgError, 1, QStringLiteral("OK"), QString(),
                              QLatin1Char('"') + fileName +
                                  QStringLiteral("\" does not exist in ") + crlf +
                                  QLatin1Char('"') + sourceFolder + QLatin1Char('"'),
                              QStringLiteral("Please close the program and reinstall"));
        return;
    }
    const QDateTime sourceTime = lastWriteMinute(source);
    if (DoesFileExist(destination)) {
        const QDateTime destinationTime = lastWriteMinute(destination);
        if (destinationTime >= sourceTime)
            return;
        const QLocale locale;
        const bool replace = ctx.messages->ShowSMD(
            MsgQuestion, 1, QStringLiteral("Yes"), QStringLiteral("No"),
            source + QStringLiteral(" (") + locale.toString(sourceTime, QLocale::ShortFormat) +
                QStringLiteral(") will replace ") + crlf + destination + QStringLiteral(" (") +
                locale.toString(destinationTime, QLocale::ShortFormat) + QLatin1Char(')'),
            QStringLiteral("Is this what you want?"));
        if (!replace)
            return;
    }
    // Not shown: the page still works with the copy that is there, or without styles.
    const QString error = CopySingleFile(source, destination);
    if (!error.isEmpty())
        ctx.WriteToLog(QStringLiteral("frmMain.InstallCSSfile"), error);
}

void CopyImages(Context& ctx) {
    ctx.WriteToLog(QStringLiteral("frmMain.FormCreate"), QStringLiteral("Copy images"));
    const QString error = CopyFolder(ctx.APPinformation.ProgramDir + QStringLiteral("img/"),
                                     ctx.SNXinformation.TemplateFolder, true);
    if (!error.isEmpty())
        ctx.messages->ShowSMD(MsgQuestion, 1, QStringLiteral("Continue"), QString(),
                              QStringLiteral("Copy of images failed"),
                              QStringLiteral("Error: ") + error);
}

QString WithCSSlink(const QString& text, const QString& cssFile, CSSlinkState* state,
                    bool* placed) {
    CSSlinkState found = CSSlinkState::None;
    bool wasPlaced = true;
    QString result = text;
    const QString newLink = ownLinkIndent + ownLinkTag(cssFile);
    const QList<LinkTag> tags = linkTags(text);

    int hostLink = -1;
    for (int i = 0; i < tags.size(); ++i) {
        if (tags[i].href == cssFile)
            found = CSSlinkState::Present;
        else if (isHostStyleSheet(tags[i]))
            hostLink = i;
    }
    if (found != CSSlinkState::Present) {
        if (hostLink >= 0) {
            // The program puts its link on a line of its own right after the host's; a link of
            // exactly that form there is the program's own from an earlier style-sheet name.
            // Links anywhere else belong to the host and stay.
            const LinkTag& host = tags[hostLink];
            const bool ownLinkFollows =
                hostLink + 1 < tags.size() && isOwnLink(text, tags[hostLink + 1]) &&
                text.mid(host.end(), tags[hostLink + 1].start - host.end()).trimmed().isEmpty();
            if (ownLinkFollows) {
                found = CSSlinkState::Replace;
                const LinkTag& own = tags[hostLink + 1];
                const int start = own.start - ownLinkIndent.size();
                result.replace(start, own.end() - start, newLink);
            } else {
                result.insert(host.end(), newLink);
            }
        } else if (!tags.isEmpty()) {
            // No host style sheet: after the last link, so that the program's rules come last.
            result.insert(tags.last().end(), newLink);
        } else {
            const int position = placeBeforeHeadEnd(text);
            if (position >= 0)
                result.insert(position, newLink);
            else
                wasPlaced = false;
        }
    }
    if (state)
        *state = found;
    if (placed)
        *placed = wasPlaced;
    return result;
}

void InsertCSSlink(Context& ctx) {
    const QString proName = QStringLiteral("frmMain.InsertCSSlink");
    const QString cssFile = ctx.options().CSSfile;
    // An empty name would add an empty link on every call.
    if (cssFile.isEmpty()) {
        ctx.WriteToLog(proName, QStringLiteral("No style sheet set; index.xsl left as it is"));
        return;
    }
    // Line by line, as the merge reads and writes it: every line break becomes CR LF.
    const QString text = LoadTemplateLines(ctx.IndexXslFile).join(crlf);
    CSSlinkState state = CSSlinkState::None;
    bool placed = true;
    const QString linked = WithCSSlink(text, cssFile, &state, &placed);
    if (!placed) {
        ctx.WriteToLog(
            proName,
            QStringLiteral("No place for the style sheet link: index.xsl has no link and no head"));
        return;
    }
    if (state == CSSlinkState::Present)
        return;
    WriteTemplateLines(ctx.IndexXslFile, linked.split(crlf));
    ctx.WriteToLog(proName, state == CSSlinkState::Replace
                                ? QStringLiteral("Style sheet link replaced: ") + cssFile
                                : QStringLiteral("Style sheet link inserted: ") + cssFile);
}

} // namespace natalis
