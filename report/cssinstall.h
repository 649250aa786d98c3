#pragma once

#include "support/expected.h"

#include <QString>
#include <QStringList>

namespace natalis {

class LogFile;
class Messages;

// Brings the program's style sheet `fileName` from `sourceFolder` into `destinationFolder`
// (both ending with a separator). An installed copy whose last-write minute is earlier than the
// program's is replaced only when the user agrees; a missing program copy is reported. The copy
// keeps the program's last-write time, which the next comparison relies on.
void InstallCSSfile(Messages& messages, LogFile* log, const QString& destinationFolder,
                    const QString& sourceFolder, const QString& fileName);

// Copies every entry of the program's pictures folder into the template folder, replacing what
// is there. A failure is reported and start-up goes on.
void CopyImages(Messages& messages, LogFile* log, const QString& imagesFolder,
                const QString& templateFolder);

// Where the style-sheet link stands in a template.
enum class CSSlinkState { None, Present, Replace };

// The template text with a link to `cssFile` (escaped for the attribute): unchanged when the
// link is there, the program's earlier link replaced when the name changed, else a new link
// after the host's "style.css" link. `state` tells which; with None and no sound place for a
// link, the text is returned unchanged and `placed` is false.
QString WithCSSlink(const QString& text, const QString& cssFile, CSSlinkState* state = nullptr,
                    bool* placed = nullptr);

// How a template is to get its link to a style sheet: its first `headLines` lines (the head, up
// to the line with "</head>") replaced by `linkedHead`. Nothing is to be done when the link is
// there (Present) or there is no sound place for one (`placed` false).
struct CSSlinkEdit {
    CSSlinkState state = CSSlinkState::Present;
    bool placed = true;
    qsizetype headLines = 0;
    QStringList linkedHead;
    bool needed() const { return state != CSSlinkState::Present && placed; }
};

// Finds, from a template's lines as they are read, whether it links `cssFile` and how it would:
// the head is held, the lines below it are only searched for the link.
class CSSlinkScan {
public:
    explicit CSSlinkScan(const QString& cssFile);
    // False once the answer is known: the head links the sheet.
    bool wantsMore() const { return !m_done; }
    void addLine(const QString& line);
    // The answer after the template's last line (or once wantsMore is false).
    CSSlinkEdit finish();

private:
    void headEnded();
    QString m_cssFile;
    QString m_href;
    QStringList m_head;
    bool m_headEnded = false;
    bool m_done = false;
    CSSlinkEdit m_edit;
};

// Whether index.xsl lacks its link to `cssFile` and has a place for it; nothing is written. The
// log says why a link cannot be made. Fails with a sentence naming a file that cannot be read.
Expected<bool, QString> CSSlinkNeeded(const QString& indexXslFile, const QString& cssFile,
                                      LogFile* log);

// The log line of a link written into index.xsl.
void LogCSSlinkWritten(LogFile* log, CSSlinkState state, const QString& cssFile);

// Makes sure index.xsl links the style sheet `cssFile`; rewrites it (UTF-8 with byte-order mark,
// whole or not at all, after writing the backup) only when it changes, and never into
// ill-formed XML. True when it rewrote index.xsl; `repaired` then gets what the reading repaired
// (TemplateReader::repairText), which the rewritten file no longer shows. Fails with a sentence
// naming the file that cannot be read or written.
Expected<bool, QString> InsertCSSlink(const QString& indexXslFile, const QString& indexBackupFile,
                                      const QString& cssFile, LogFile* log,
                                      QString* repaired = nullptr);

} // namespace natalis
