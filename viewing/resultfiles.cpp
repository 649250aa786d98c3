/*
 * Lists, sorts, views, renames and deletes the result files of one folder. ListResultFiles turns
 * the folder into ResultFileEntry records. ResultFilesModel holds those records as a table for the
 * window's grid and sorts them in place, keeping persistent indexes on the same files.
 * ResultFilesBrowser works between the model, the window face and Messages. It refills and sorts
 * the model in listFiles; every other action takes the face's selected or current row and goes
 * through model.file, which is null for the empty row. Renames never replace an existing file, and
 * a row leaves the list only once its file is found gone.
 */
#include "viewing/resultfiles.h"

#include "support/files.h"
#include "support/messages.h"
#include "support/safefile.h"
#include "support/text.h"

#include <QCollator>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <numeric>
#include <sys/stat.h>
#include <unistd.h>

namespace natalis {

namespace {

// Button text shared by the messages that only report something.
const QString Continue = QStringLiteral("Continue");

// Anything at the path, a dangling link included.
bool entryExists(const QString& path) {
    struct stat st;
    // lstat does not follow links, so a dangling link still counts as present and keeps its row
    // after a delete.
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

QString fileNameOf(const QString& path) {
    return QFileInfo(path).fileName();
}

} // namespace

std::vector<ResultFileEntry> ListResultFiles(const QString& folder, const QString& pattern) {
    std::vector<ResultFileEntry> files;
    // Returning early keeps an empty folder name from making QDir read the current directory.
    if (folder.isEmpty())
        return files;
    const QDir dir(folder, pattern, QDir::Unsorted, QDir::Files);
    for (const QFileInfo& info : dir.entryInfoList()) {
        // The name drops the extension, and the modification time is converted to local time.
        files.push_back({FileNameWithoutExt(info.fileName()), info.size(),
                         info.lastModified().toLocalTime(), info.absoluteFilePath()});
    }
    return files;
}

QString RenameWithoutReplacing(const QString& from, const QString& to) {
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    // RENAME_NOREPLACE makes the call fail with EEXIST instead of overwriting an existing target.
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) ==
        0)
        return {};
    int error = errno;
    // EINVAL or ENOSYS means the file system or kernel lacks the flag. link then fails with EEXIST
    // when the target is taken, and the source is unlinked only once the second name exists.
    if (error == EINVAL || error == ENOSYS) {
        // A file system that cannot rename without replacing: a second name, which is refused
        // when taken, then the old name removed.
        if (::link(source.constData(), target.constData()) == 0) {
            if (::unlink(source.constData()) == 0)
                return {};
            // errno is saved before the cleanup unlink can change it. Removing the target leaves
            // the file under its old name only.
            error = errno;
            ::unlink(target.constData());
        } else {
            error = errno;
        }
    }
    // Every other failure, EEXIST included, comes back as the system's text for the error.
    return SystemErrorText(error);
}

bool IsValidResultFileName(const QString& name) {
    if (!IsValidFileName(name))
        return false;
    // For example, a name containing a tab (0x09) is refused.
    return std::none_of(name.begin(), name.end(), [](QChar c) { return c.unicode() < 0x20; });
}

ResultFilesModel::ResultFilesModel(const QLocale& locale, QObject* parent)
    : QAbstractTableModel(parent), m_locale(locale) {
    // Clearing OmitGroupSeparator makes SizeText group digits; in an English locale, 1234567
    // becomes "1,234,567".
    m_locale.setNumberOptions(m_locale.numberOptions() & ~QLocale::OmitGroupSeparator);
}

void ResultFilesModel::setFiles(std::vector<ResultFileEntry> files) {
    beginResetModel();
    m_files = std::move(files);
    endResetModel();
}

const ResultFileEntry* ResultFilesModel::file(int row) const {
    // An index of 0 with no files, or any out-of-range index such as -1, gives null.
    return row >= 0 && row < FileCount() ? &m_files[size_t(row)] : nullptr;
}

void ResultFilesModel::rename(int row, const QString& name, const QString& path) {
    if (!file(row))
        return;
    m_files[size_t(row)].Name = name;
    m_files[size_t(row)].Path = path;
    // The whole row is signalled, because the hidden Path column changes along with the name.
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

void ResultFilesModel::removeFileRows(QList<int> rows) {
    // Rows are sorted in descending order so that each erase leaves the rows still to be removed
    // in place. For example, {1,3} erases 3 first, then 1.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    // Duplicates are dropped so no row is erased twice; rows that are not files are dropped on the
    // next line.
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    rows.removeIf([this](int row) { return !file(row); });
    if (rows.isEmpty())
        return;
    // rowCount never falls below 1, so removing the last file row by row would announce a row that
    // does not go away; a reset is used instead.
    if (rows.size() == FileCount()) {
        // The list keeps its one empty row.
        beginResetModel();
        m_files.clear();
        endResetModel();
        return;
    }
    for (int row : rows) {
        beginRemoveRows(QModelIndex(), row, row);
        m_files.erase(m_files.begin() + row);
        endRemoveRows();
    }
}

QString ResultFilesModel::SizeText(qint64 size) const {
    return m_locale.toString(size);
}

QString ResultFilesModel::DateTimeText(const QDateTime& time) const {
    return m_locale.toString(time, QLocale::ShortFormat);
}

int ResultFilesModel::rowCount(const QModelIndex& parent) const {
    // FileCount 0 still reports one row: the empty row.
    return parent.isValid() ? 0 : std::max(1, FileCount());
}

int ResultFilesModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ResultFilesModel::data(const QModelIndex& index, int role) const {
    const ResultFileEntry* entry = file(index.row());
    // The empty row has no value in any role.
    if (!entry)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case NameColumn:
            return entry->Name;
        case SizeColumn:
            return SizeText(entry->IntSize);
        case DateTimeColumn:
            return DateTimeText(entry->Modified);
        case PathColumn:
            return entry->Path;
        case IntSizeColumn:
            return entry->IntSize;
        }
        break;
    case BoldRole:
        return index.column() == NameColumn;
    case Qt::TextAlignmentRole:
        switch (index.column()) {
        case SizeColumn:
            return int(Qt::AlignRight | Qt::AlignVCenter);
        case DateTimeColumn:
            return int(Qt::AlignCenter);
        default:
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        }
    }
    return QVariant();
}

QVariant ResultFilesModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal)
        return QVariant();
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    // A header clicked for the first time sorts upwards.
    if (role == Qt::InitialSortOrderRole)
        return int(Qt::AscendingOrder);
    if (role != Qt::DisplayRole)
        return QVariant();
    // "IntSize" is a hidden column and is not marked for translation.
    static const char* const headers[ColumnCount] = {
        QT_TRANSLATE_NOOP("natalis::TfrmViewResultFiles", "Name"),
        QT_TRANSLATE_NOOP("natalis::TfrmViewResultFiles", "Size"),
        QT_TRANSLATE_NOOP("natalis::TfrmViewResultFiles", "Date/Time"),
        QT_TRANSLATE_NOOP("natalis::TfrmViewResultFiles", "Path"), "IntSize"};
    return section >= 0 && section < ColumnCount
               ? QVariant(
                     QCoreApplication::translate("natalis::TfrmViewResultFiles", headers[section]))
               : QVariant();
}

Qt::ItemFlags ResultFilesModel::flags(const QModelIndex& index) const {
    // The empty row can be neither selected nor enabled.
    return file(index.row()) ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void ResultFilesModel::sort(int column, Qt::SortOrder order) {
    // With fewer than two files there is nothing to reorder, and no layout signals are sent.
    if (FileCount() < 2)
        return;
    QCollator collator(m_locale);
    // Numeric mode puts "run 9" before "run 10"; with case ignored, "A" and "a" compare equal.
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    const auto compare = [&](const ResultFileEntry& a, const ResultFileEntry& b) -> int {
        switch (column) {
        case SizeColumn:
        case IntSizeColumn:
            // Both size columns compare the byte count as a number, never the formatted text.
            return a.IntSize < b.IntSize ? -1 : a.IntSize > b.IntSize ? 1 : 0;
        case DateTimeColumn:
            return a.Modified < b.Modified ? -1 : b.Modified < a.Modified ? 1 : 0;
        case PathColumn:
            return collator.compare(a.Path, b.Path);
        default:
            // The name column, and any other column number, sort by name.
            return collator.compare(a.Name, b.Name);
        }
    };

    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<int> order_(m_files.size());
    std::iota(order_.begin(), order_.end(), 0);
    // Sorting indexes with stable_sort and using c > 0 for descending order means equal rows keep
    // their order in both directions.
    std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) {
        const int c = compare(m_files[size_t(a)], m_files[size_t(b)]);
        return order == Qt::AscendingOrder ? c < 0 : c > 0;
    });
    std::vector<ResultFileEntry> sorted;
    sorted.reserve(m_files.size());
    // newRow maps an old row to its new one. For example, order_ {2,0,1} gives newRow[2]=0,
    // newRow[0]=1 and newRow[1]=2.
    std::vector<int> newRow(m_files.size());
    for (size_t i = 0; i < order_.size(); ++i) {
        sorted.push_back(std::move(m_files[size_t(order_[i])]));
        newRow[size_t(order_[i])] = int(i);
    }
    m_files = std::move(sorted);
    // Persistent indexes, such as the grid's selection, are moved to their file's new row.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    for (const QModelIndex& old : before)
        after << index(newRow[size_t(old.row())], old.column());
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

ResultFilesBrowser::ResultFilesBrowser(const QString& resDir, const QString& resultSearch,
                                       Messages& messages, ResultFilesFace& face,
                                       const QLocale& locale)
    : m_resDir(resDir), m_resultSearch(resultSearch), m_messages(messages), m_face(face),
      m_model(locale) {}

QString ResultFilesBrowser::StatusText() const {
    return QCoreApplication::translate("natalis::TfrmViewResultFiles", "%1 resultfiles")
        .arg(FileCount());
}

void ResultFilesBrowser::listFiles() {
    m_model.setFiles(ListResultFiles(m_resDir, m_resultSearch));
    m_face.ShowStatus(StatusText());
    // Descending by name puts the newest default-named file first, as the header describes for
    // listFiles.
    m_model.sort(ResultFilesModel::NameColumn, Qt::DescendingOrder);
}

void ResultFilesBrowser::view(int row) {
    // The empty row, or a current row of -1, opens nothing.
    if (const ResultFileEntry* entry = m_model.file(row))
        m_face.ShowViewer(CallBackInformation{entry->Path, entry->IntSize});
}

void ResultFilesBrowser::openRow(int row) {
    const ResultFileEntry* entry = m_model.file(row);
    if (!entry)
        return;
    // The && asks only for files above LargeFileSize; exactly 1000000 bytes opens without a
    // question. A non-zero answer from the question stops here.
    if (entry->IntSize > LargeFileSize &&
        m_messages.ShowSMD(
            MsgQuestion, 0, QStringLiteral("No"), QStringLiteral("Yes"),
            QStringLiteral(QT_TRANSLATE_NOOP("natalis::MessageDialogWindow",
                                             "You are about to display a very large HTML-file!")),
            QStringLiteral(
                QT_TRANSLATE_NOOP("natalis::MessageDialogWindow", "Do you want to continue?"))))
        return;
    view(row);
}

void ResultFilesBrowser::showSelected() {
    if (FileCount() == 0)
        return;
    view(m_face.CurrentRow());
}

// Keeps only rows that are files. No row reports and returns nothing; several rows return nothing
// and report only when reportSeveral is set.
std::optional<int> ResultFilesBrowser::singleSelectedRow(bool reportSeveral) {
    QList<int> rows = m_face.SelectedRows();
    rows.removeIf([this](int row) { return !m_model.file(row); });
    if (rows.isEmpty()) {
        m_messages.ShowSMD(MsgQuestion, 0, Continue, QString(),
                           QStringLiteral(QT_TRANSLATE_NOOP("natalis::MessageDialogWindow",
                                                            "No resultfile is selected")),
                           QString());
        return std::nullopt;
    }
    if (rows.size() > 1) {
        if (reportSeveral)
            m_messages.ShowSMD(
                MsgQuestion, 0, Continue, QString(),
                QStringLiteral(QT_TRANSLATE_NOOP("natalis::MessageDialogWindow",
                                                 "More than one resultfile is selected")),
                QString());
        return std::nullopt;
    }
    return rows.first();
}

void ResultFilesBrowser::renameSelected() {
    if (FileCount() == 0)
        return;
    const auto row = singleSelectedRow(true);
    if (!row)
        return;
    // The selected row, also when the grid's current row is another one.
    const ResultFileEntry entry = *m_model.file(*row);
    // The folder keeps its trailing slash so the new name can be appended directly.
    const QString folder = QFileInfo(entry.Path).path() + QLatin1Char('/');
    const QString oldName = FileNameWithoutExt(entry.Path);
    const auto input = m_face.InputText(QStringLiteral("New resultfile name"), QString(), oldName);
    // A cancelled input, or one left empty, changes nothing.
    if (!input || input->isEmpty())
        return;
    if (!IsValidResultFileName(*input)) {
        m_messages.ShowSMD(
            MsgError, 0, Continue, QString(),
            AddQuotes(*input) + QStringLiteral(" is not a valid filename!"),
            QStringLiteral(QT_TRANSLATE_NOOP("natalis::MessageDialogWindow", "Try again!")));
        return;
    }
    // The new name always gets ".htm", so "x.html" renamed to "y" becomes "y.htm".
    const QString newPath = folder + *input + QStringLiteral(".htm");
    // Compared case-sensitively, so a name that differs only in letter case is still renamed.
    if (newPath == entry.Path)
        return; // the name was left as it was
    if (RenameWithoutReplacing(entry.Path, newPath).isEmpty()) {
        // The model changes only after the file system rename succeeds; size and time keep their
        // values.
        m_model.rename(*row, *input, newPath);
        return;
    }
    m_messages.ShowSMD(
        MsgQuestion, 0, Continue, QString(),
        QStringLiteral("Problem renaming ") + AddQuotes(oldName) + QStringLiteral(" to"), *input);
}

void ResultFilesBrowser::deleteSelected() {
    if (FileCount() == 0)
        return;
    QList<int> rows = m_face.SelectedRows();
    rows.removeIf([this](int row) { return !m_model.file(row); });
    // Sorting and deduplicating make the question count distinct files and let the loop below run
    // from the highest row to the lowest.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    if (rows.isEmpty()) {
        m_messages.ShowSMD(MsgQuestion, 0, Continue, QString(),
                           QStringLiteral(QT_TRANSLATE_NOOP("natalis::MessageDialogWindow",
                                                            "No resultfile is selected")),
                           QString());
        return;
    }
    const QString what = rows.size() == 1
                             ? AddQuotes(fileNameOf(m_model.file(rows.first())->Path))
                             : QString::number(rows.size()) + QStringLiteral(" resultfiles!");
    if (m_messages.ShowSMD(MsgQuestion, 0, QStringLiteral("No"), QStringLiteral("Yes"),
                           QStringLiteral("You are about to delete ") + what,
                           QStringLiteral(QT_TRANSLATE_NOOP("natalis::MessageDialogWindow",
                                                            "Do you want to continue?"))))
        return;

    QList<int> gone;
    // Whether each file went is judged by entryExists after DeleteSingleFile. Only rows whose file
    // is gone go to removeFileRows, and each failure is reported on its own.
    for (auto it = rows.crbegin(); it != rows.crend(); ++it) {
        const QString path = m_model.file(*it)->Path;
        DeleteSingleFile(path);
        if (entryExists(path))
            m_messages.ShowSMD(MsgQuestion, 0, Continue, QString(),
                               QStringLiteral("Problem deleting ") + AddQuotes(fileNameOf(path)),
                               QString());
        else
            gone << *it;
    }
    m_model.removeFileRows(gone);
    // The status count is refreshed after the rows leave.
    m_face.ShowStatus(StatusText());
}

} // namespace natalis
