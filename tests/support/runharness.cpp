#include "runharness.h"

#include "report/merge.h"
#include "report/templatefile.h"
#include "settings/options.h"

#include <QDir>
#include <QFile>

namespace natalis::test {

namespace {
void writeFile(const QString& fileName, const QByteArray& bytes) {
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("Cannot write %s", qPrintable(fileName));
}

QByteArray readFile(const QString& fileName) {
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

RunHarness::RunHarness(const QDate& today) : clock(today) {
    applyDefaults(ctx.settings, today);
    ctx.clock = &clock;
    ctx.messages = &messages;
    ctx.log = &log;
    ctx.APPinformation.ProgramDir = QStringLiteral("/opt/natalis/");
    ctx.APPinformation.ProgramFile = QStringLiteral("/opt/natalis/Natalis");
    ctx.APPinformation.Data = path(QStringLiteral("Data/"));
    QDir(dir.path()).mkpath(QStringLiteral("Data"));
    QDir(dir.path()).mkpath(QStringLiteral("Templates"));
    ctx.SNXinformation.TemplateFolder = path(QStringLiteral("Templates/"));
    ctx.IndexXslFile = templateFolder() + QStringLiteral("index.xsl");
    ctx.IndexBackupFile = templateFolder() + QStringLiteral("index-backup.xsl");
    log.SetFileName(ctx.APPinformation.Data + QStringLiteral("QELlogfile.txt"));
}

RunHarness::~RunHarness() {
    if (database)
        database->CloseDatabase();
}

QString RunHarness::path(const QString& name) const {
    return dir.filePath(name);
}

bool RunHarness::openDatabase(const QString& fileName) {
    database = std::make_unique<CollectionDatabase>(&log);
    ctx.database = database.get();
    ctx.SNXinformation.DBname = fileName;
    const auto opened = database->OpenDatabase(fileName);
    if (!opened) {
        ctx.StartupErrorText1 = opened.error().detail;
        ctx.StartupErrorText2 = opened.error().detail;
    }
    return bool(opened);
}

void RunHarness::writeTemplate(const QByteArray& bytes) {
    writeFile(ctx.IndexXslFile, bytes);
}

void RunHarness::writeTemplate(const QStringList& lines) {
    writeTemplate((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
}

QByteArray RunHarness::templateBytes() const {
    return readFile(ctx.IndexXslFile);
}
QByteArray RunHarness::backupBytes() const {
    return readFile(ctx.IndexBackupFile);
}
QStringList RunHarness::templateLines() const {
    auto reader = TemplateReader::open(ctx.IndexXslFile);
    QStringList lines;
    if (!reader)
        return lines;
    QString line;
    while ((*reader)->readLine(line))
        lines << line;
    return lines;
}

QStringList RunHarness::blockLines() const {
    const QStringList lines = templateLines();
    const qsizetype start = lines.indexOf(MarkerLine(ctx.options().StartInsert));
    const qsizetype end = lines.indexOf(MarkerLine(ctx.options().EndInsert), start + 1);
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
