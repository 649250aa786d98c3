#include "report/sections.h"

#include "app/context.h"
#include "report/run.h"
#include "support/textutils.h"

#include <QCoreApplication>

namespace natalis {

void ProcessHeading(Run& run) {
    const Context& ctx = run.ctx;
    const ProgramOptions& options = ctx.options();
    ctx.WriteToLog(QStringLiteral("frmMain.ProcessHeading"), QStringLiteral("Enter"));

    QString heading = options.Heading;
    heading.replace(QStringLiteral("%today%"), run.state.TodayText);
    // The program's own file: its folder and its name.
    const AppInformation& app = ctx.APPinformation;
    QString program = app.ProgramDir.isEmpty() ? QCoreApplication::applicationFilePath()
                                               : app.ProgramDir + app.Name;
    // The path lands inside an XML attribute: a "&" or "<" in it must not break the template.
    program = HandleHTMLescapeChars(program);

    run.AddSectionLine(HeadingTarget, 4, QStringLiteral("<table class=\"ThisDayTable\">"));
    run.AddSectionLine(HeadingTarget, 5, QStringLiteral("<tr>"));
    if (options.CSSfile == QStringLiteral("style-BirthDates.css"))
        run.AddSectionLine(HeadingTarget, 6,
                           QStringLiteral("<td class=\"BirthdatesHeader1\"></td>"));
    run.AddSectionLine(HeadingTarget, 6,
                       QStringLiteral("<td class=\"BirthdatesHeader2\">") + heading +
                           QStringLiteral("</td>"));
    run.AddSectionLine(HeadingTarget, 6,
                       QStringLiteral("<td class=\"BirthdatesHeader3\"><a href=\"CMD:RUN:&quot;") +
                           program +
                           QStringLiteral("&quot; &quot;quiet&quot;\">"
                                          "<img src=\"QEL-img-clickToUpdate.png\" "
                                          "style=\"border-style:none\"></img></a></td>"));
    run.AddSectionLine(HeadingTarget, 6, QStringLiteral("</tr>"));
    run.AddSectionLine(HeadingTarget, 4, QStringLiteral("</table>"));
    run.AddSectionLine(HeadingTarget, 4, QStringLiteral("<p class=\"vertical_space\"></p>"));
}

} // namespace natalis
