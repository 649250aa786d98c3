#include "report/merge.h"

#include "report/gridline.h"
#include "support/files.h"
#include "support/logfile.h"
#include "support/markup.h"

#include <QDir>
#include <QFile>
#include <QStringMatcher>

namespace natalis {

namespace {

const QString proName = QStringLiteral("frmMain.MergeIndexXsl");
const QString anchorText = QStringLiteral("<!-- Database information -->");

QString cannotWrite(const QString& fileName, const QString& reason) {
    return QStringLiteral("Cannot write \"%1\": %2")
        .arg(QDir::toNativeSeparators(fileName), reason);
}

QByteArray knownDigest(const QString& recordFile) {
    QFile file(recordFile);
    if (recordFile.isEmpty() || !file.open(QIODevice::ReadOnly))
        return QByteArray();
    return QByteArray::fromHex(file.read(64).trimmed());
}

// A record that can be lost: a torn one matches no digest, and the template is checked again.
void rememberDigest(const QString& recordFile, const QByteArray& digest) {
    QFile file(recordFile);
    if (!recordFile.isEmpty() && file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(digest.toHex() + '\n');
}

} // namespace

QString MarkerLine(const QString& marker) {
    QString line = marker;
    line.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    line.replace(QLatin1Char('\r'), QLatin1Char(' '));
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return line;
}

Expected<MergePlan, QString> PlanMerge(const MergeTarget& target) {
    auto reader = TemplateReader::open(target.indexXslFile);
    if (!reader)
        return unexpected(reader.error());
    MergePlan plan;
    plan.reader = std::move(*reader);
    plan.stamp = StampOfFile(target.indexXslFile);

    // The backup is the template as it stood, written as the host reads it; it is put in place
    // only when the merge is done. Whatever stands at its name is replaced, a link included.
    plan.backup =
        std::make_unique<TemplateWriter>(target.indexBackupFile, SafeFileWriter::Links::Replace);
    if (!plan.backup->open())
        return unexpected(cannotWrite(target.indexBackupFile, plan.backup->errorString()));

    const QString startMarker = MarkerLine(target.startInsert);
    const QStringMatcher endMarker(MarkerLine(target.endInsert), Qt::CaseInsensitive);
    const QStringMatcher anchorMarker(anchorText, Qt::CaseInsensitive);
    qint64 start = -1;
    qint64 end = -1;
    qint64 anchor = -1;
    QList<qint64> startLines; // every start marker line
    CSSlinkScan linkScan(target.linkStyleSheet);
    QString line;
    for (qint64 i = 0; plan.reader->readLine(line); ++i) {
        plan.backup->writeLine(line);
        if (linkScan.wantsMore())
            linkScan.addLine(line);
        // The block is the one between the first end marker and the nearest start marker above
        // it: a start marker left alone further up (by a hand edit, say) never takes the lines
        // below it with it. The end marker counts only below a start marker, so that markers
        // which can be mistaken for each other still pair up.
        const bool isStart = line.size() == startMarker.size() && !startMarker.isEmpty() &&
                             line.compare(startMarker, Qt::CaseInsensitive) == 0;
        if (start >= 0 && end < 0 && !endMarker.pattern().isEmpty() &&
            endMarker.indexIn(line) >= 0) {
            end = i;
        } else if (isStart) {
            startLines << i;
            if (end < 0)
                start = i;
        }
        if (anchor < 0 && anchorMarker.indexIn(line) >= 0)
            anchor = i;
    }
    if (plan.reader->failed())
        return unexpected(plan.reader->errorString());
    if (plan.backup->failed())
        return unexpected(cannotWrite(target.indexBackupFile, plan.backup->errorString()));

    if (start >= 0 && end >= 0) {
        plan.found = true;
        plan.start = start;
        plan.end = end;
        startLines.removeOne(start);
    } else if (anchor >= 0) {
        plan.found = true;
        plan.start = anchor;
        plan.end = anchor - 1;
    }
    for (qint64 stray : std::as_const(startLines))
        plan.strayStartLines << stray + 1;
    // The link goes with the block when the block lies below the head.
    if (plan.found) {
        CSSlinkEdit link = linkScan.finish();
        if (link.needed() && plan.start >= link.headLines)
            plan.link = std::move(link);
    }
    return plan;
}

void ReportMergePlan(const MergePlan& plan, const MergeTarget& target, GridSink& grid,
                     LogFile* log) {
    const auto warn = [&](const QString& text) {
        grid.AddGridLine(-1, text, {}, {}, {}, QStringLiteral("Warning"));
        if (log)
            log->WriteToLog(proName, text);
    };
    if (const QString repaired = plan.reader ? plan.reader->repairText() : QString();
        !repaired.isEmpty())
        warn(repaired + QLatin1Char('.'));
    // Where nothing is written, the hint on the markers says more.
    if (plan.found && !plan.strayStartLines.isEmpty()) {
        QStringList lines;
        for (qint64 line : plan.strayStartLines)
            lines << QString::number(line);
        warn(QStringLiteral("The start marker \"%1\" on %2 %3 of \"%4\" begins no block: it "
                            "is left as it is.")
                 .arg(MarkerLine(target.startInsert),
                      lines.size() == 1 ? QStringLiteral("line") : QStringLiteral("lines"),
                      lines.join(QStringLiteral(", ")),
                      QDir::toNativeSeparators(target.indexXslFile)));
    }
}

BlockWriter::BlockWriter(MergePlan& plan, const MergeTarget& target)
    : m_plan(plan), m_target(target), m_writer(target.indexXslFile) {}

Expected<void, QString> BlockWriter::begin() {
    if (!m_plan.found)
        return {};
    if (!m_plan.reader->rewind())
        return unexpected(m_plan.reader->errorString());
    m_writer.setCheckedByParts(m_target.indexXslFile);
    if (!m_writer.open())
        return unexpected(cannotWrite(m_target.indexXslFile, m_writer.errorString()));
    m_open = true;
    QString line;
    qint64 i = 0;
    if (m_plan.link.needed()) {
        for (const QString& headLine : std::as_const(m_plan.link.linkedHead))
            m_writer.writeLine(headLine);
        for (; i < m_plan.link.headLines && m_plan.reader->readLine(line); ++i) {
        }
    }
    for (; i < m_plan.start && m_plan.reader->readLine(line); ++i)
        m_writer.writeLine(line);
    m_writer.beginBlock();
    m_writer.writeLine(MarkerLine(m_target.startInsert));
    return {};
}

void BlockWriter::add(int tabs, const QString& line) {
    // A character XML cannot carry would make the whole page unreadable for the host.
    if (m_open)
        m_writer.writeLine(tabs, HasNonXmlCharacters(line) ? WithoutNonXmlCharacters(line) : line);
}

Expected<MergeOutcome, QString> BlockWriter::finish() {
    if (!m_plan.found) {
        m_plan.backup->discard();
        return MergeOutcome{MergeStatus::NoInsertionPoint, 0, {}, false};
    }
    m_writer.writeLine(MarkerLine(m_target.endInsert));
    m_writer.endBlock();
    QString line;
    qint64 i = m_plan.start;
    while (i <= m_plan.end && m_plan.reader->readLine(line))
        ++i;
    while (m_plan.reader->readLine(line))
        m_writer.writeLine(line);
    const auto giveUp = [&](const QString& reason) {
        m_writer.discard();
        m_plan.backup->discard();
        return unexpected(reason);
    };
    if (m_plan.reader->failed())
        return giveUp(m_plan.reader->errorString());
    if (m_writer.failed())
        return giveUp(cannotWrite(m_target.indexXslFile, m_writer.errorString()));
    if (StampOfFile(m_target.indexXslFile) != m_plan.stamp)
        return giveUp(QStringLiteral("\"%1\" was changed by another program during the run; it "
                                     "is left as that program wrote it.")
                          .arg(QDir::toNativeSeparators(m_target.indexXslFile)));
    // A well-formed template must stay well-formed; one that was broken before is not ours to
    // guard. Whether it was is asked only when the new one is not, which is rare.
    if (!newTemplateWellFormed() && templateWasWellFormed()) {
        m_writer.discard();
        m_plan.backup->discard();
        return MergeOutcome{MergeStatus::WouldBreak, m_writer.errorLine(), m_writer.errorMessage(),
                            false};
    }
    // The backup first: when it cannot be written, index.xsl stays as it was.
    if (!m_plan.backup->commit())
        return giveUp(cannotWrite(m_target.indexBackupFile, m_plan.backup->errorString()));
    if (!m_writer.commit())
        return unexpected(cannotWrite(m_target.indexXslFile, m_writer.errorString()));
    if (!m_surroundingsChecked.isEmpty())
        rememberDigest(m_target.checkedTemplateFile, m_surroundingsChecked);
    MergeOutcome written;
    written.linked = m_plan.link.needed();
    return written;
}

// The new block on its own, and the template around it unless it is the one last found
// well-formed; when either is not well-formed, the whole new file (which also tells where).
bool BlockWriter::newTemplateWellFormed() {
    if (m_writer.blockWellFormed()) {
        const QByteArray digest = m_writer.surroundingsDigest();
        if (!digest.isEmpty() && digest == knownDigest(m_target.checkedTemplateFile))
            return true;
        if (m_writer.surroundingsWellFormed()) {
            m_surroundingsChecked = digest;
            return true;
        }
    }
    return m_writer.writtenWellFormed();
}

bool BlockWriter::templateWasWellFormed() {
    if (!m_plan.reader->rewind())
        return true;
    TemplateWriter check;
    check.setChecked(true);
    check.open();
    QString line;
    while (m_plan.reader->readLine(line))
        check.writeLine(line);
    return check.wellFormed();
}

bool ReportMergeOutcome(const MergeOutcome& outcome, GridSink& grid, LogFile* log) {
    switch (outcome.status) {
    case MergeStatus::Written:
        return true;
    case MergeStatus::NoInsertionPoint:
        grid.AddGridLine(-1, QStringLiteral("Could not find insertion point!"), {}, {}, {},
                         QStringLiteral("Error"));
        if (log)
            log->WriteToLog(proName, QStringLiteral("Could not find insertion point!"));
        return false;
    case MergeStatus::WouldBreak: {
        const QString text =
            QStringLiteral("Not written: the new block would break the template at line %1 (%2)")
                .arg(outcome.line)
                .arg(outcome.message);
        grid.AddGridLine(-1, text, {}, {}, {}, QStringLiteral("Error"));
        if (log)
            log->WriteToLog(proName, text);
        return false;
    }
    }
    return false;
}

Expected<MergeOutcome, QString> MergeIndexXsl(MergePlan& plan, const MergeTarget& target,
                                              const std::function<void(SectionLines&)>& writeBlock,
                                              GridSink& grid, LogFile* log) {
    BlockWriter writer(plan, target);
    if (const auto begun = writer.begin(); !begun)
        return unexpected(begun.error());
    writeBlock(writer);
    if (log)
        log->WriteToLog(proName, QStringLiteral("Enter"));
    const auto outcome = writer.finish();
    if (!outcome)
        return unexpected(outcome.error());
    if (outcome->linked)
        LogCSSlinkWritten(log, plan.link.state, target.linkStyleSheet);
    ReportMergeOutcome(*outcome, grid, log);
    return *outcome;
}

} // namespace natalis
