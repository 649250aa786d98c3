#pragma once

#include "report/cssinstall.h"
#include "report/sectionlines.h"
#include "report/templatefile.h"
#include "support/files.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace natalis {

class GridSink;
class LogFile;
struct ProgramOptions;

// The files of a merge and its markers.
struct MergeTarget {
    QString indexXslFile;
    QString indexBackupFile;
    QString startInsert;
    QString endInsert;
    // A style sheet whose link the merge writes into the head with the block, when it is
    // missing; empty when the link is not the merge's to make.
    QString linkStyleSheet;
    // Where the digest of the last template found well-formed around its block is kept, so that
    // a run over an unchanged template checks only its new block; empty: none is kept.
    QString checkedTemplateFile;
};

// A marker as it stands on a line of its own: a line break inside it would split it over two
// lines that could never be found again, so it is a blank there.
QString MarkerLine(const QString& marker);

// Where the block goes: the line of the first end marker and of the nearest start marker above
// it, whose lines the block replaces; else before the anchor line "<!-- Database information
// -->". Found by reading the template once, before anything is written (a UTF-8 template as its
// bytes); the backup is the template's own bytes.
struct MergePlan {
    std::unique_ptr<TemplateReader> reader;
    std::unique_ptr<SafeFileWriter> backup; // uncommitted until the merge is done
    bool found = false;
    qint64 start = 0; // the first line the block replaces, or the anchor's line
    qint64 end = -1;  // the last line it replaces; start - 1 when it goes before the anchor
    // Where the line after the block's lines begins in the file, when the reader reads bytes.
    qint64 resumeOffset = 0;
    // The template as it was read, to see whether another program changed it during the run.
    FileStamp stamp;
    // Start marker lines (1-based) that begin no block and are left alone.
    QList<qint64> strayStartLines;
    // The style-sheet link the merge adds; not needed when it is there, when it has no place,
    // or when the block lies in the head itself.
    CSSlinkEdit link;
};

// Fails with a sentence naming the file that cannot be read or written.
Expected<MergePlan, QString> PlanMerge(const MergeTarget& target);

// Warns in the grid (and the log) of what the reading found: bytes of a UTF-8 template that were
// no UTF-8, and start marker lines left alone.
void ReportMergePlan(const MergePlan& plan, const MergeTarget& target, GridSink& grid,
                     LogFile* log);

// How a merge ended, when no file error ended it.
enum class MergeStatus { Written, NoInsertionPoint, WouldBreak };
struct MergeOutcome {
    MergeStatus status = MergeStatus::Written;
    qint64 line = 0; // where the new block would break the template
    QString message;
    bool linked = false; // the style-sheet link was written with the block
};

// Writes the new index.xsl while the block is made: the template's lines before the block,
// then the block line by line as the sections add them, then the lines after it. The end checks
// the result, commits the backup and then index.xsl; nothing is written when there is no
// insertion point or the block would break a well-formed template.
class BlockWriter : public SectionLines {
public:
    BlockWriter(MergePlan& plan, const MergeTarget& target);
    // Writes what comes before the block. Fails with a sentence naming the file.
    Expected<void, QString> begin();
    Expected<MergeOutcome, QString> finish();

protected:
    void add(int tabs, const QString& line) override;

private:
    bool newTemplateWellFormed();
    bool templateWasWellFormed();
    MergePlan& m_plan;
    MergeTarget m_target;
    TemplateWriter m_writer;
    bool m_open = false;
    QByteArray m_surroundingsChecked; // the digest to remember once the new file is in place
};

// The grid line (and log line) that says why a merge wrote nothing; false for those cases.
bool ReportMergeOutcome(const MergeOutcome& outcome, GridSink& grid, LogFile* log);

// A whole merge on a plan made beforehand: the template's lines before the block, the block as
// `writeBlock` makes it, the lines after it; then the outcome, which the grid and the log are
// told when nothing was written. Fails with a sentence naming the file when a file cannot be
// read or written.
Expected<MergeOutcome, QString> MergeIndexXsl(MergePlan& plan, const MergeTarget& target,
                                              const std::function<void(SectionLines&)>& writeBlock,
                                              GridSink& grid, LogFile* log = nullptr);

} // namespace natalis
