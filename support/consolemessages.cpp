/*
 * Writes a message dialog's content to a stream as plain lines instead of showing it, and answers
 * any question without asking. ShowSMD strips markup from both texts with plain, puts the kind
 * word in front, and picks the answer from whether a second button exists and from m_answerFirst.
 */
#include "support/consolemessages.h"

#include <QRegularExpression>

namespace natalis {

namespace {
QString plain(const QString& text) {
    // Compiled once and kept for every later call.
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    QString t = text;
    // Line breaks become spaces before the tags go, so the words on either side of a <br> do not
    // run together.
    t.replace(QRegularExpression(QStringLiteral("<br\\s*/?>"), QRegularExpression::CaseInsensitiveOption),
              QStringLiteral(" "));
    t.remove(tags);
    t.replace(QLatin1String("&lt;"), QLatin1String("<"));
    t.replace(QLatin1String("&gt;"), QLatin1String(">"));
    t.replace(QLatin1String("&quot;"), QLatin1String("\""));
    t.replace(QLatin1String("&#160;"), QLatin1String(" "));
    t.replace(QLatin1String("&nbsp;"), QLatin1String(" "));
    // "&amp;" goes last, so a text holding "&amp;lt;" comes out as "&lt;" and not as "<".
    t.replace(QLatin1String("&amp;"), QLatin1String("&"));
    // simplified trims the ends and folds the runs of spaces that the replacements leave into one.
    return t.simplified();
}

const char* kindWord(int msgType) {
    switch (msgType) {
    case MsgWarning: return "Warning";
    case MsgQuestion: return "Question";
    case MsgError: return "Error";
    default: return "Information";
    }
}
} // namespace

bool ConsoleMessages::ShowSMD(int msgType, int /*btnD*/, const QString& btn1, const QString& btn2,
                              const QString& text1, const QString& text2) {
    const QString t1 = plain(text1);
    const QString t2 = plain(text2);
    std::fprintf(m_out, "%s: %s\n", kindWord(msgType), qPrintable(t1));
    if (!t2.isEmpty())
        std::fprintf(m_out, "  %s\n", qPrintable(t2));
    // Without a second button there is nothing to choose: true is returned and no "Answered" line
    // is written.
    const bool single = btn2.isEmpty();
    const bool first = single || m_answerFirst;
    if (!single)
        std::fprintf(m_out, "  Answered: %s\n", qPrintable(first ? btn1 : btn2));
    std::fflush(m_out);
    return first;
}

} // namespace natalis
