/*
 * Writes the report's top heading table, and the server-mode style attribute a table can carry, as
 * lines into a SectionLines. The heading text takes the day's text in place of %today%, and its
 * last cell links to a command that runs the program with a quiet argument.
 */
#include "report/heading.h"

#include "settings/options.h"
#include "support/markup.h"

namespace natalis {

// Must be written right after a table's opening tag, because xsl:attribute attaches to the
// enclosing element only before its first child. It sets border-collapse:separate only when the
// data's dataserver attribute is Yes.
void AddServerModeStyle(SectionLines& out) {
    out.AddSectionLine(5, QStringLiteral("<xsl:attribute name=\"style\">"));
    out.AddSectionLine(6, QStringLiteral("<xsl:if test=\"/data/@dataserver='Yes'\">"
                                         "border-collapse:separate</xsl:if>"));
    out.AddSectionLine(5, QStringLiteral("</xsl:attribute>"));
}

void RenderHeading(const ProgramOptions& options, const QString& todayText,
                   const QString& programPath, SectionLines& out) {
    QString heading = options.Heading;
    heading.replace(QStringLiteral("%today%"), todayText);

    out.AddSectionLine(4, QStringLiteral("<table class=\"ThisDayTable\">"));
    out.AddSectionLine(5, QStringLiteral("<tr>"));
    // The empty leading header cell is written only with that one style sheet; any other CSS file
    // gets two cells in the row.
    if (options.CSSfile == QStringLiteral("style-BirthDates.css"))
        out.AddSectionLine(6, QStringLiteral("<td class=\"BirthdatesHeader1\"></td>"));
    out.AddSectionLine(6, QStringLiteral("<td class=\"BirthdatesHeader2\">") + heading +
                              QStringLiteral("</td>"));
    // The path lands in an attribute of the host's style sheet: escaped, braces doubled.
    out.AddSectionLine(6,
                       QStringLiteral("<td class=\"BirthdatesHeader3\"><a href=\"CMD:RUN:&quot;") +
                           XsltAttributeValue(programPath) +
                           QStringLiteral("&quot; &quot;quiet&quot;\">"
                                          "<img src=\"QEL-img-clickToUpdate.png\" "
                                          "style=\"border-style:none\"></img></a></td>"));
    out.AddSectionLine(6, QStringLiteral("</tr>"));
    out.AddSectionLine(4, QStringLiteral("</table>"));
    out.AddSectionLine(4, QStringLiteral("<p class=\"vertical_space\"></p>"));
}

} // namespace natalis
