#pragma once

#include "support/screenplacement.h"
#include "viewing/htmlviewer.h"

#include <QAbstractTableModel>
#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QPoint>
#include <QSize>
#include <QString>

#include <optional>
#include <vector>

namespace natalis {

class Messages;

// One result file as the browser lists it.
struct ResultFileEntry {
    QString Name; // file name without extension
    qint64 IntSize = 0;
    QDateTime Modified; // last write, local time
    QString Path;       // full path
};

// The files of `folder` that match `pattern` (letter case ignored), neither folders nor hidden,
// in the order the folder gives them. A missing folder has none.
std::vector<ResultFileEntry> ListResultFiles(const QString& folder, const QString& pattern);

// Renames a file, never over an existing one. Empty on success, else the system's reason.
QString RenameWithoutReplacing(const QString& from, const QString& to);

// A name the user may give a result file: a valid file name (IsValidFileName) without control
// characters, which the file system would cut the name at or show as nothing.
bool IsValidResultFileName(const QString& name);

// The list of result files: the columns "Name", "Size", "Date/Time" and the two the window
// hides, "Path" and "IntSize". Without files it shows one empty row, as the grid always has a
// first data row.
class ResultFilesModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { NameColumn, SizeColumn, DateTimeColumn, PathColumn, IntSizeColumn, ColumnCount };
    // True for the cells the window shows in bold: the files' names.
    static constexpr int BoldRole = Qt::UserRole + 1;

    explicit ResultFilesModel(const QLocale& locale = QLocale(), QObject* parent = nullptr);

    void setFiles(std::vector<ResultFileEntry> files);
    const std::vector<ResultFileEntry>& files() const { return m_files; }
    int FileCount() const { return int(m_files.size()); }
    // The file of a row; null for the empty row.
    const ResultFileEntry* file(int row) const;
    void rename(int row, const QString& name, const QString& path);
    void removeFileRows(QList<int> rows);

    // Size with the locale's thousands separators and no decimals; the local date and time in
    // the locale's short form.
    QString SizeText(qint64 size) const;
    QString DateTimeText(const QDateTime& time) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Names in the locale's order with numbers by their value, sizes by number, times in time
    // order; rows that are equal keep their order.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    QLocale m_locale;
    std::vector<ResultFileEntry> m_files;
};

// The window face of the result files browser.
class ResultFilesFace {
public:
    virtual ~ResultFilesFace() = default;
    // The selected rows of the list and the current one (-1 for none), as model rows.
    virtual QList<int> SelectedRows() const = 0;
    virtual int CurrentRow() const = 0;
    // The program's text input: a title, an instruction line, a content line and one input
    // line filled with `text`; nothing when cancelled.
    virtual std::optional<QString> InputText(const QString& instruction, const QString& content,
                                             const QString& text) = 0;
    // Opens the HTML viewer on the file, modally.
    virtual void ShowViewer(const CallBackInformation& file) = 0;
    virtual void ShowStatus(const QString& text) = 0;
};

// What the result files browser does: the list of the result folder, viewing, renaming and
// deleting. Every action but closing does nothing while no file is listed.
class ResultFilesBrowser {
public:
    ResultFilesBrowser(const QString& resDir, const QString& resultSearch, Messages& messages,
                       ResultFilesFace& face, const QLocale& locale = QLocale());

    ResultFilesModel& model() { return m_model; }
    int FileCount() const { return m_model.FileCount(); }

    // Lists the folder again, newest default-named file on top (descending by name).
    void listFiles();
    // A double click on a data row: files above LargeFileSize bytes are shown only when the
    // user answers "Yes".
    void openRow(int row);
    void showSelected();
    void renameSelected();
    // Rows whose files are gone leave the list; a file that could not be deleted keeps its row.
    void deleteSelected();

    QString StatusText() const;
    static constexpr qint64 LargeFileSize = 1000000;

private:
    void view(int row);
    std::optional<int> singleSelectedRow(bool reportSeveral);

    QString m_resDir;
    QString m_resultSearch;
    Messages& m_messages;
    ResultFilesFace& m_face;
    ResultFilesModel m_model;
};

} // namespace natalis
