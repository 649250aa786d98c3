#include "report/sections.h"

#include "app/context.h"
#include "report/run.h"
#include "support/codepage.h"
#include "support/error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include <optional>

namespace natalis {

namespace {

const QString proName = QStringLiteral("frmMain.MergeIndexXsl");
const QString anchorText = QStringLiteral("<!-- Database information -->");

QString decodeTemplate(const QByteArray& bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE
                                                            : QStringDecoder::Utf16BE);
        return decoder.decode(bytes.mid(2));
    }
    // Without a byte-order mark: UTF-8 when it reads as such, else the host's 8-bit code page.
    return IsValidUtf8(bytes) ? QString::fromUtf8(bytes) : DecodeWindows1252(bytes);
}

// The line (1-based) where the text stops being well-formed XML, or nothing when it is.
std::optional<qint64> xmlErrorLine(const QStringList& lines, QString* message = nullptr) {
    QXmlStreamReader reader(lines.join(QLatin1Char('\n')));
    while (!reader.atEnd())
        reader.readNext();
    if (!reader.hasError())
        return std::nullopt;
    if (message)
        *message = reader.errorString();
    return reader.lineNumber();
}

qsizetype findLine(const QStringList& lines, auto matches) {
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (matches(lines[i]))
            return i;
    return -1;
}

} // namespace

void WriteTemplateLines(const QString& fileName, const QStringList& lines) {
    QByteArray bytes("\xEF\xBB\xBF");
    for (const QString& line : lines)
        bytes += line.toUtf8() + "\r\n";
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw FileError(QStringLiteral("Cannot write \"%1\": %2")
                            .arg(QDir::toNativeSeparators(fileName), file.errorString()));
}

QStringList LoadTemplateLines(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(QStringLiteral("Cannot read the template \"%1\": %2")
                            .arg(QDir::toNativeSeparators(fileName), file.errorString()));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw FileError(QStringLiteral("Cannot read the template \"%1\": %2")
                            .arg(QDir::toNativeSeparators(fileName), file.errorString()));
    QStringList lines =
        decodeTemplate(bytes).split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    // A line break ends the line before it; it does not start another one.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

bool MergeIndexXsl(Run& run) {
    Context& ctx = run.ctx;
    const RunState& state = run.state;
    const ProgramOptions& options = ctx.options();
    ctx.WriteToLog(proName, QStringLiteral("Enter"));

    const QStringList& lines = state.TemplateLines;
    const QString& startInsert = options.StartInsert;
    const QString& endInsert = options.EndInsert;
    qsizetype end = endInsert.isEmpty() ? -1 : findLine(lines, [&](const QString& line) {
        return line.contains(endInsert, Qt::CaseInsensitive);
    });
    qsizetype start = startInsert.isEmpty() ? -1 : findLine(lines, [&](const QString& line) {
        return line.compare(startInsert, Qt::CaseInsensitive) == 0;
    });
    // Markers in the wrong order enclose nothing of ours: start a new block instead.
    if (start < 0 || end < 0 || end < start) {
        start = findLine(lines, [](const QString& line) {
            return line.contains(anchorText, Qt::CaseInsensitive);
        });
        if (start < 0) {
            run.AddGridLine(-1, QStringLiteral("Could not find insertion point!"), {}, {}, {},
                            QStringLiteral("Error"));
            return false;
        }
        end = start - 1;
    }

    QStringList merged = lines.mid(0, start);
    merged << startInsert;
    if (options.ShowThisday)
        merged << state.HeadingLines << state.ThisDayLines;
    if (options.ShowForth)
        merged << state.ForthcomingLines;
    merged << endInsert;
    merged << lines.mid(end + 1);

    // The host transforms the template as XML: never turn a working template into a broken one.
    QString message;
    if (!xmlErrorLine(lines)) {
        if (const auto line = xmlErrorLine(merged, &message)) {
            const QString text =
                QStringLiteral(
                    "Not written: the new block would break the template at line %1 (%2)")
                    .arg(*line)
                    .arg(message);
            run.AddGridLine(-1, text, {}, {}, {}, QStringLiteral("Error"));
            ctx.WriteToLog(proName, text);
            return false;
        }
    }

    const QString backup =
        !ctx.IndexBackupFile.isEmpty()
            ? ctx.IndexBackupFile
            : QFileInfo(ctx.IndexXslFile).dir().filePath(QStringLiteral("index-backup.xsl"));
    WriteTemplateLines(backup, lines);
    WriteTemplateLines(ctx.IndexXslFile, merged);
    return true;
}

} // namespace natalis
