#include "report/cssinstall.h"

#include "report/tagscan.h"
#include "report/templatefile.h"
#include "support/files.h"
#include "support/logfile.h"
#include "support/markup.h"
#include "support/messages.h"
#include "support/messagetext.h"
#include "support/safefile.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace natalis {

namespace {

const QString crlf = QStringLiteral("\r\n");

// The last-write time cut to whole minutes: copies made within the same minute count as equal.
QDateTime lastWriteMinute(const QString& path) {
    const QDateTime written = QFileInfo(path).lastModified();
    return QDateTime(written.date(), QTime(written.time().hour(), written.time().minute()));
}

struct LinkTag {
    int start = 0; // from 0
    int length = 0;
    QString href;
    int end() const { return start + length; }
};

// Every "<LINK ...>" tag with an HREF value, in document order.
QList<LinkTag> linkTags(const QString& text) {
    QList<LinkTag> tags;
    int from = 1;
    for (;;) {
        const FoundTag found =
            FindTag(text, QStringLiteral("<LINK "), QStringLiteral(">"), QString(), from);
        if (found.Tag.isEmpty())
            break;
        int attributeFrom = 1;
        const TagAttribute href =
            GetTagAttribute(found.Tag, QStringLiteral("HREF"), QStringLiteral("="), attributeFrom);
        if (!href.Value.isEmpty())
            tags.append({found.Start - 1, found.Length, href.Value});
    }
    return tags;
}

const QString ownLinkIndent = crlf + QStringLiteral("      ");

// `href` as it stands in the file: escaped, braces doubled.
QString ownLinkTag(const QString& href) {
    return QStringLiteral("<link rel=\"stylesheet\" type=\"text/css\" href=\"") + href +
           QStringLiteral("\"/>");
}

// A link as the program writes it, on a line of its own.
bool isOwnLink(const QString& text, const LinkTag& tag) {
    return text.mid(tag.start, tag.length) == ownLinkTag(tag.href) &&
           text.mid(tag.start - ownLinkIndent.size(), ownLinkIndent.size()) == ownLinkIndent;
}

bool isHostStyleSheet(const LinkTag& tag) {
    return tag.href.compare(QStringLiteral("style.css"), Qt::CaseInsensitive) == 0;
}

// Where a link goes in a template that has no link yet: on a line of its own before "</head>".
int placeBeforeHeadEnd(const QString& text) {
    const int headEnd = text.indexOf(QStringLiteral("</head>"), 0, Qt::CaseInsensitive);
    if (headEnd < 0)
        return -1;
    int lineStart = headEnd;
    while (lineStart > 0 &&
           (text[lineStart - 1] == QLatin1Char(' ') || text[lineStart - 1] == QLatin1Char('\t')))
        --lineStart;
    if (text.mid(lineStart - 2, 2) == crlf)
        return lineStart - 2;
    if (lineStart > 0 && text[lineStart - 1] == QLatin1Char('\n'))
        return lineStart - 1;
    return headEnd;
}

} // namespace

void InstallCSSfile(Messages& messages, LogFile* log, const QString& destinationFolder,
                    const QString& sourceFolder, const QString& fileName) {
    const QString source = sourceFolder + fileName;
    const QString destination = destinationFolder + fileName;
    if (!DoesFileExist(source)) {
        messages.ShowSMD(MsgError, 1, QStringLiteral("OK"), QString(),
                         QLatin1Char('"') + fileName + QStringLiteral("\" does not exist in ") +
                             crlf + QLatin1Char('"') + sourceFolder + QLatin1Char('"'),
                         QStringLiteral("Please close the program and reinstall"));
        return;
    }
    const QDateTime sourceTime = lastWriteMinute(source);
    if (DoesFileExist(destination)) {
        const QDateTime destinationTime = lastWriteMinute(destination);
        if (destinationTime >= sourceTime)
            return;
        // The same sheet with an older date: nothing to ask; the copy only takes the date.
        if (HoldsSameBytes(source, destination)) {
            CopySingleFile(source, destination, ShellDefaultFlags, OwnFile::StyleSheet);
            return;
        }
        const QLocale locale;
        const bool replace = messages.ShowSMD(
            MsgQuestion, 1, QStringLiteral("Yes"), QStringLiteral("No"),
            MessageText(ReplaceMessage,
                        {source + QStringLiteral(" (") +
                             locale.toString(sourceTime, QLocale::ShortFormat) + QLatin1Char(')'),
                         destination + QStringLiteral(" (") +
                             locale.toString(destinationTime, QLocale::ShortFormat) +
                             QLatin1Char(')')}),
            QStringLiteral("Is this what you want?"));
        if (!replace)
            return;
    }
    // Not shown: the page still works with the copy that is there, or without styles.
    const auto copied = CopySingleFile(source, destination, ShellDefaultFlags, OwnFile::StyleSheet);
    if (!copied && log)
        log->WriteToLog(QStringLiteral("frmMain.InstallCSSfile"), copied.error());
}

void CopyImages(Messages& messages, LogFile* log, const QString& imagesFolder,
                const QString& templateFolder) {
    if (log)
        log->WriteToLog(QStringLiteral("frmMain.FormCreate"), QStringLiteral("Copy images"));
    const auto copied = CopyFolder(imagesFolder, templateFolder, true);
    if (!copied)
        messages.ShowSMD(MsgQuestion, 1, QStringLiteral("Continue"), QString(),
                         QStringLiteral("Copy of images failed"),
                         QStringLiteral("Error: ") + copied.error());
}

QString WithCSSlink(const QString& text, const QString& cssFile, CSSlinkState* state,
                    bool* placed) {
    CSSlinkState found = CSSlinkState::None;
    bool wasPlaced = true;
    QString result = text;
    const QString href = XsltAttributeValue(cssFile);
    const QString newLink = ownLinkIndent + ownLinkTag(href);
    const QList<LinkTag> tags = linkTags(text);

    int hostLink = -1;
    for (int i = 0; i < tags.size(); ++i) {
        if (tags[i].href == href)
            found = CSSlinkState::Present;
        else if (isHostStyleSheet(tags[i]))
            hostLink = i;
    }
    if (found != CSSlinkState::Present) {
        if (hostLink >= 0) {
            // The program puts its link on a line of its own right after the host's; a link of
            // exactly that form there is the program's own from an earlier style-sheet name.
            // Links anywhere else belong to the host and stay.
            const LinkTag& host = tags[hostLink];
            const bool ownLinkFollows =
                hostLink + 1 < tags.size() && isOwnLink(text, tags[hostLink + 1]) &&
                text.mid(host.end(), tags[hostLink + 1].start - host.end()).trimmed().isEmpty();
            if (ownLinkFollows) {
                found = CSSlinkState::Replace;
                const LinkTag& own = tags[hostLink + 1];
                const int start = own.start - ownLinkIndent.size();
                result.replace(start, own.end() - start, newLink);
            } else {
                result.insert(host.end(), newLink);
            }
        } else if (!tags.isEmpty()) {
            // No host style sheet: after the last link, so that the program's rules come last.
            result.insert(tags.last().end(), newLink);
        } else {
            const int position = placeBeforeHeadEnd(text);
            if (position >= 0)
                result.insert(position, newLink);
            else
                wasPlaced = false;
        }
    }
    if (state)
        *state = found;
    if (placed)
        *placed = wasPlaced;
    return result;
}

CSSlinkScan::CSSlinkScan(const QString& cssFile)
    : m_cssFile(cssFile), m_href(XsltAttributeValue(cssFile)) {
    // An empty name would add an empty link on every call.
    m_done = cssFile.isEmpty();
}

void CSSlinkScan::addLine(const QString& line) {
    if (m_done)
        return;
    if (!m_headEnded) {
        m_head << line;
        if (line.contains(QStringLiteral("</head>"), Qt::CaseInsensitive))
            headEnded();
        return;
    }
    // A link to the sheet further down counts as there too.
    if (line.contains(m_href)) {
        for (const LinkTag& tag : linkTags(line)) {
            if (tag.href == m_href) {
                m_edit = CSSlinkEdit();
                m_done = true;
                m_head.clear();
                return;
            }
        }
    }
}

// The link belongs in the head: only the lines up to "</head>" are looked at as one text, so
// that a large block further down is never held.
void CSSlinkScan::headEnded() {
    m_headEnded = true;
    CSSlinkEdit edit;
    const QString linked = WithCSSlink(m_head.join(crlf), m_cssFile, &edit.state, &edit.placed);
    if (edit.needed()) {
        edit.headLines = m_head.size();
        edit.linkedHead = linked.split(crlf);
    } else if (edit.state == CSSlinkState::Present) {
        m_done = true;
    }
    m_head.clear();
    m_edit = std::move(edit);
}

CSSlinkEdit CSSlinkScan::finish() {
    if (m_cssFile.isEmpty())
        return CSSlinkEdit();
    if (!m_headEnded)
        headEnded();
    return m_edit;
}

namespace {

const QString linkProName = QStringLiteral("frmMain.InsertCSSlink");

// Reads the template as far as the link question needs; says in the log why no link can be made.
Expected<CSSlinkEdit, QString> scanForLink(TemplateReader& reader, const QString& cssFile,
                                           LogFile* log) {
    CSSlinkScan scan(cssFile);
    QString line;
    while (scan.wantsMore() && reader.readLine(line))
        scan.addLine(line);
    if (reader.failed())
        return unexpected(reader.errorString());
    const CSSlinkEdit edit = scan.finish();
    if (!edit.placed && log)
        log->WriteToLog(
            linkProName,
            QStringLiteral("No place for the style sheet link: index.xsl has no link and no head"));
    return edit;
}

bool noStyleSheet(const QString& cssFile, LogFile* log) {
    if (!cssFile.isEmpty())
        return false;
    if (log)
        log->WriteToLog(linkProName, QStringLiteral("No style sheet set; index.xsl left as it is"));
    return true;
}

} // namespace

Expected<bool, QString> CSSlinkNeeded(const QString& indexXslFile, const QString& cssFile,
                                      LogFile* log) {
    if (noStyleSheet(cssFile, log))
        return false;
    // The link is ASCII: whether it is there does not depend on how the rest is read.
    auto opened = TemplateReader::open(indexXslFile, TemplateReader::Reading::Start);
    if (!opened)
        return unexpected(opened.error());
    const auto edit = scanForLink(**opened, cssFile, log);
    if (!edit)
        return unexpected(edit.error());
    return edit->needed();
}

void LogCSSlinkWritten(LogFile* log, CSSlinkState state, const QString& cssFile) {
    if (log)
        log->WriteToLog(linkProName, state == CSSlinkState::Replace
                                         ? QStringLiteral("Style sheet link replaced: ") + cssFile
                                         : QStringLiteral("Style sheet link inserted: ") + cssFile);
}

Expected<bool, QString> InsertCSSlink(const QString& indexXslFile, const QString& indexBackupFile,
                                      const QString& cssFile, LogFile* log, QString* repaired) {
    if (noStyleSheet(cssFile, log))
        return false;
    auto opened = TemplateReader::open(indexXslFile);
    if (!opened)
        return unexpected(opened.error());
    TemplateReader& reader = **opened;
    const auto cannotWrite = [](const QString& file, const QString& reason) {
        return unexpected(
            QStringLiteral("Cannot write \"%1\": %2").arg(QDir::toNativeSeparators(file), reason));
    };
    const auto edit = scanForLink(reader, cssFile, log);
    if (!edit)
        return unexpected(edit.error());
    if (!edit->needed())
        return false;

    // The backup first, then the linked template; both put in place only when both are whole.
    // The backup is the template's own bytes; the template as it was is only checked.
    SafeFileWriter backup(indexBackupFile, OwnFile::TemplateBackup, SafeFileWriter::Links::Replace);
    TemplateWriter original;
    original.setChecked(true);
    if (!backup.open() || !reader.rewind())
        return cannotWrite(indexBackupFile, backup.errorString());
    original.open();
    QString line;
    while (reader.readLine(line))
        original.writeLine(line);
    TemplateWriter writer(indexXslFile, OwnFile::Template);
    writer.setChecked(true);
    if (!writer.open() || !reader.rewind())
        return cannotWrite(indexXslFile, writer.errorString());
    for (const QString& headLine : edit->linkedHead)
        writer.writeLine(headLine);
    for (qsizetype skipped = 0; skipped < edit->headLines && reader.readLine(line); ++skipped) {
    }
    while (reader.readLine(line))
        writer.writeLine(line);
    if (reader.failed())
        return unexpected(reader.errorString());
    if (!writer.wellFormed() && original.wellFormed()) {
        // A well-formed template is never made ill-formed: the page keeps working without our
        // styles.
        writer.discard();
        backup.discard();
        if (log)
            log->WriteToLog(linkProName,
                            QStringLiteral("Not linked: the style sheet link would break the "
                                           "template at line %1 (%2)")
                                .arg(writer.errorLine())
                                .arg(writer.errorMessage()));
        return false;
    }
    if (!backup.commitCopyOf(reader.handle()))
        return cannotWrite(indexBackupFile, backup.errorString());
    if (!writer.commit()) {
        // Still the same file as index.xsl, the backup would change with it.
        if (backup.linked())
            GiveOwnFile(indexBackupFile, OwnFile::TemplateBackup);
        return cannotWrite(indexXslFile, writer.errorString());
    }
    if (repaired)
        *repaired = reader.repairText();
    LogCSSlinkWritten(log, edit->state, cssFile);
    return true;
}

} // namespace natalis
