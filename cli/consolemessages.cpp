#include "cli/consolemessages.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace natalis {

QString PlainMessageText(const QString& text) {
    static const QRegularExpression lineBreak(QStringLiteral("<br\\s*/?>"),
                                              QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    QString t = text;
    t.replace(lineBreak, QStringLiteral(" "));
    t.remove(tags);
    t.replace(QLatin1String("&lt;"), QLatin1String("<"));
    t.replace(QLatin1String("&gt;"), QLatin1String(">"));
    t.replace(QLatin1String("&quot;"), QLatin1String("\""));
    t.replace(QLatin1String("&#160;"), QLatin1String(" "));
    t.replace(QLatin1String("&nbsp;"), QLatin1String(" "));
    t.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return t.simplified();
}

namespace {
// The messages' words in the program's language.
struct ConsoleMessageWords {
    Q_DECLARE_TR_FUNCTIONS(ConsoleMessageWords)
};

QString kindWord(int msgType) {
    switch (msgType) {
    case MsgWarning:
        return ConsoleMessageWords::tr("Warning");
    case MsgQuestion:
        return ConsoleMessageWords::tr("Question");
    case MsgError:
        return ConsoleMessageWords::tr("Error");
    case MsgInformation:
        return ConsoleMessageWords::tr("Information");
    default:
        return QString();
    }
}
} // namespace

bool ConsoleMessages::Present(const MessageRequest& request) {
    const QString t1 = PlainMessageText(request.Text1);
    const QString t2 = PlainMessageText(request.Text2);
    // "Error: Error: ..." says nothing more than "Error: ...".
    const QString kind = kindWord(request.MsgType);
    const QString prefix = kind.isEmpty() || t1.startsWith(kind + QLatin1Char(':'))
                               ? QString()
                               : kind + QStringLiteral(": ");
    std::fprintf(m_out, "%s\n", (prefix + t1).toUtf8().constData());
    if (!t2.isEmpty())
        std::fprintf(m_out, "  %s\n", t2.toUtf8().constData());
    const bool first = !request.hasSecondButton() || m_answerFirst;
    if (request.hasSecondButton())
        std::fprintf(m_out, "  %s\n",
                     ConsoleMessageWords::tr("Answered: %1")
                         .arg(PlainMessageText(first ? request.btn1 : request.btn2))
                         .toUtf8()
                         .constData());
    std::fflush(m_out);
    return first;
}

} // namespace natalis
