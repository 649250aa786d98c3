/*
 * Builds a session in a temporary folder on a fixed day, with Documents, config, Data/ and
 * Templates/ folders, first-start settings, an index.xsl and backup pair and a log in Data/. It
 * also gives tests helpers to open a collection, write and read back the template and its backup,
 * cut out the marker block and filter the grid's lines. A test writes the template, opens a
 * collection, calls run() and then checks these readers.
 */
#include "runharness.h"
#include "firststart.h"

#include "report/merge.h"
#include "report/templatefile.h"
#include "settings/options.h"

#include <QDir>
#include <QFile>

namespace natalis::test {

namespace {
void writeFile(const QString& fileName, const QByteArray& bytes) {
    QFile file(fileName);
    // A template that cannot be written ends the test at once instead of leaving later checks to
    // read stale or missing input.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("Cannot write %s", qPrintable(fileName));
}

QByteArray readFile(const QString& fileName) {
    QFile file(fileName);
    // A missing or unreadable file reads as empty bytes, so a test can check that a backup was
    // never written.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

namespace {
SessionSetup setupIn(const QTemporaryDir& dir, const QDate& today) {
    SessionSetup setup;
    setup.executablePath = QStringLiteral("/opt/natalis/Natalis");
    setup.documentsFolder = dir.filePath(QStringLiteral("Documents"));
    setup.configFolder = dir.filePath(QStringLiteral("config"));
    setup.screenSize = QSize(1366, 768);
    setup.clock = std::make_unique<FixedClock>(today);
    // No process counts as running, whatever path is asked about.
    setup.runningProcessPath = [](const QString&) { return QString(); };
    return setup;
}
} // namespace

// dir is declared before session and so already exists when setupIn reads its paths.
RunHarness::RunHarness(const QDate& today) : session(messages, setupIn(dir, today)) {
    session.settings = FirstStartSettings(today);
    session.APPinformation.ProgramDir = QStringLiteral("/opt/natalis/");
    session.APPinformation.Data = path(QStringLiteral("Data/"));
    QDir(dir.path()).mkpath(QStringLiteral("Data"));
    QDir(dir.path()).mkpath(QStringLiteral("Templates"));
    session.SNXinformation.TemplateFolder = path(QStringLiteral("Templates/"));
    // templateFolder() ends with "/", so plain concatenation gives Templates/index.xsl and
    // Templates/index-backup.xsl.
    session.setStarted({templateFolder() + QStringLiteral("index.xsl"),
                        templateFolder() + QStringLiteral("index-backup.xsl")});
    // Data/ was created above, so the log file can be written there.
    session.log().SetFileName(session.APPinformation.Data + QStringLiteral("QELlogfile.txt"));
}

RunHarness::~RunHarness() {
    // Closed here, before the members are destroyed, because dir is declared first and so the
    // folder holding the file is removed last.
    session.database().close();
}

QString RunHarness::path(const QString& name) const {
    return dir.filePath(name);
}

bool RunHarness::openDatabase(const QString& fileName) {
    session.SNXinformation.DBname = fileName;
    const auto opened = session.database().open(fileName);
    // A success clears the text of an earlier failed attempt.
    openFailure = opened ? QString() : opened.error().detail;
    return bool(opened);
}

void RunHarness::writeTemplate(const QByteArray& bytes) {
    writeFile(session.program().indexXslFile, bytes);
}

void RunHarness::writeTemplate(const QStringList& lines) {
    // {"a", "b"} becomes "a\nb\n", so the last line also ends with LF.
    writeTemplate((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
}

QByteArray RunHarness::templateBytes() const {
    return readFile(session.program().indexXslFile);
}
QByteArray RunHarness::backupBytes() const {
    return readFile(session.program().indexBackupFile);
}
QStringList RunHarness::templateLines() const {
    auto reader = TemplateReader::open(session.program().indexXslFile);
    QStringList lines;
    // An index.xsl that cannot be opened gives an empty list.
    if (!reader)
        return lines;
    QString line;
    while ((*reader)->readLine(line))
        lines << line;
    return lines;
}

QStringList RunHarness::blockLines() const {
    const QStringList lines = templateLines();
    const qsizetype start = lines.indexOf(MarkerLine(session.options().StartInsert));
    // The end marker is searched for only after the start marker. For [x, S, a, b, E], start is 1
    // and end is 4, so mid(2, 2) gives [a, b]. Without a start marker, the search from 0 could
    // still find E, hence the start < 0 check.
    const qsizetype end = lines.indexOf(MarkerLine(session.options().EndInsert), start + 1);
    return start < 0 || end < 0 ? QStringList() : lines.mid(start + 1, end - start - 1);
}

std::vector<GridLine> RunHarness::recordLines() const {
    std::vector<GridLine> records;
    for (const GridLine& line : grid.lines())
        if (line.kind() == GridLine::Kind::Record)
            records.push_back(line);
    return records;
}

QStringList RunHarness::gridTexts() const {
    QStringList texts;
    for (const GridLine& line : grid.lines())
        texts << line.Text;
    return texts;
}

QStringList hostTemplateLines() {
    // The lines carry no line ends; writeTemplate(QStringList) adds LF after each one.
    return {
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"),
        QStringLiteral("<xsl:stylesheet version=\"1.0\" "
                       "xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"),
        QStringLiteral("<xsl:template match=\"/\">"),
        QStringLiteral("<html><body>"),
        QStringLiteral("<!-- Database information -->"),
        QStringLiteral("<p>Collection</p>"),
        QStringLiteral("</body></html>"),
        QStringLiteral("</xsl:template>"),
        QStringLiteral("</xsl:stylesheet>"),
    };
}

} // namespace natalis::test
