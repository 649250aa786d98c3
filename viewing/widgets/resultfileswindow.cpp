/*
 * A modal dialog that lists result files in a sortable table and shows, renames or deletes the
 * selected ones. m_browser is built from the program's result directory and search setting; it
 * owns the table's model and calls back through the window for the selection, the current row,
 * text input, the viewer and the status text. The window fits itself to the whole grid when it is
 * shown and again once a move or resize has settled, which a 300 ms single-shot timer detects.
 * After that it moves back onto the screen and bounds its maximum size by the room left from its
 * position. Tests can replace the input dialog and the viewer through the two function members.
 */
#include "viewing/widgets/resultfileswindow.h"

#include "settings/information.h"
#include "settings/options.h"
#include "support/widgets/fitwindow.h"
#include "support/widgets/palette.h"
#include "viewing/widgets/htmlviewerwindow.h"
#include "viewing/widgets/viewerlook.h"

#include <QAction>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QMoveEvent>
#include <QShowEvent>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

namespace natalis {

namespace {

// Cells in bold where the list says so (the files' names).
class BoldCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        // The model marks bold cells with BoldRole; all other cells draw as usual.
        if (index.data(ResultFilesModel::BoldRole).toBool())
            option->font.setBold(true);
    }
};

} // namespace

void ShowResultFiles(QWidget* parent, const AppInformation& app, SettingsRecords& settings,
                     SettingsStore& commonIni, Messages& messages) {
    TfrmViewResultFiles window(parent, app, settings, commonIni, messages);
    // A modal dialog's own loop: the windows under it go on painting and answering.
    window.exec();
}

TfrmViewResultFiles::TfrmViewResultFiles(QWidget* parent, const AppInformation& app,
                                         SettingsRecords& settings, SettingsStore& commonIni,
                                         Messages& messages)
    : QDialog(parent), m_app(app), m_settings(settings), m_commonIni(commonIni),
      m_messages(messages), m_browser(app.ResDir, settings.global.ResultSearch, messages, *this) {
    UseProgramPalette(this);
    setObjectName(QStringLiteral("frmViewResultFiles"));
    setWindowTitle(tr("Current ResultFiles"));
    setWindowIcon(FamilyIcon(QStringLiteral("result-files")));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildToolBar());
    layout->addWidget(buildGrid(), 1);
    layout->addWidget(buildStatusBar());

    // Every move or resize event restarts the single-shot timer, so FormMoveOrResizeEnded runs
    // once, 300 ms after the last event.
    m_moveEnd.setSingleShot(true);
    m_moveEnd.setInterval(300);
    connect(&m_moveEnd, &QTimer::timeout, this, &TfrmViewResultFiles::FormMoveOrResizeEnded);

    inputText = [this](const QString& instruction, const QString& content,
                       const QString& text) -> std::optional<QString> {
        QInputDialog dialog(this);
        dialog.setWindowTitle(m_app.Name);
        dialog.setInputMode(QInputDialog::TextInput);
        // The content, when there is any, goes on a second line below the instruction.
        dialog.setLabelText(content.isEmpty() ? instruction
                                              : instruction + QLatin1Char('\n') + content);
        dialog.setTextValue(text);
        // The dialog is at least 360 pixels wide so that long names fit.
        dialog.resize(std::max(dialog.sizeHint().width(), 360), dialog.sizeHint().height());
        // A modal dialog's own loop: the windows under it go on painting and answering.
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.textValue();
    };
    showViewer = [this](const CallBackInformation& file) {
        // One viewer per file; this window waits until the viewer closes.
        TFrmHTMLviewer viewer(this, file, m_settings, m_commonIni, m_messages);
        // A modal dialog's own loop: the windows under it go on painting and answering.
        viewer.exec();
    };

    setMinimumWidth(MinimumWidth);
    resize(304, 268);
    // Placed offset from the main window's stored position, then moved onto the screen.
    MoveOntoScreen(*this,
                   QPoint(settings.global.MainLeft + Offset, settings.global.MainTop + Offset));
    // The maximum size depends on the position, so it is set after the move.
    UpdateMaximumSize();
}

TfrmViewResultFiles::~TfrmViewResultFiles() = default;

QToolBar* TfrmViewResultFiles::buildToolBar() {
    m_toolBar = MakeViewerToolBar(this);
    // Appends a bottom border to the toolbar's existing style sheet rather than replacing it.
    m_toolBar->setStyleSheet(m_toolBar->styleSheet() +
                             QStringLiteral("QToolBar { border-bottom: 1px solid #C8D6E5; }"));
    QAction* show = AddToolButton(m_toolBar, QStringLiteral("btnShowResultfile"),
                                  QStringLiteral("view"), tr("Show"), tr("Show the resultfile"));
    m_toolBar->addSeparator();
    QAction* rename =
        AddToolButton(m_toolBar, QStringLiteral("btnRename"), QStringLiteral("rename"),
                      tr("Rename"), tr("Rename the resultfile"));
    m_toolBar->addSeparator();
    QAction* remove =
        AddToolButton(m_toolBar, QStringLiteral("btnDelete"), QStringLiteral("delete"),
                      tr("Delete"), tr("Delete the resultfile"));
    m_toolBar->addSeparator();
    QAction* exit = AddToolButton(m_toolBar, QStringLiteral("btnExitProgram"),
                                  QStringLiteral("close"), tr("Close"), tr("Close the window."));
    connect(show, &QAction::triggered, this, [this] { m_browser.showSelected(); });
    connect(rename, &QAction::triggered, this, [this] { m_browser.renameSelected(); });
    connect(remove, &QAction::triggered, this, [this] { m_browser.deleteSelected(); });
    connect(exit, &QAction::triggered, this, &QDialog::reject);
    return m_toolBar;
}

QTableView* TfrmViewResultFiles::buildGrid() {
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("STG"));
    m_grid->setModel(&m_browser.model());
    // The delegate is parented to the grid, so the grid deletes it.
    m_grid->setItemDelegate(new BoldCellDelegate(m_grid));
    m_grid->setToolTip(tr("DblClick to view resultfile."));
    m_grid->setAccessibleName(tr("Result files"));
    m_grid->setAccessibleDescription(m_grid->toolTip());
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Cells are never edited in place; renaming goes through the Rename button.
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setWordWrap(false);
    m_grid->setAlternatingRowColors(true);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setMinimumSectionSize(1);
    m_grid->verticalHeader()->setDefaultSectionSize(
        std::max(DefaultRowHeight, m_grid->fontMetrics().height() + 4));
    QHeaderView* header = m_grid->horizontalHeader();
    header->setHighlightSections(false);
    header->setSectionsClickable(true);
    header->setDefaultAlignment(Qt::AlignCenter);
    // Set before sorting is enabled, because enabling it sorts by the current indicator, so the
    // list opens sorted by name in descending order.
    header->setSortIndicator(ResultFilesModel::NameColumn, Qt::DescendingOrder);
    m_grid->setSortingEnabled(true);
    m_grid->setStyleSheet(QStringLiteral(
        "QHeaderView::section { background-color: rgb(255, 153, 255); color: black;"
        " border: none; border-right: 1px solid #C060C0; border-bottom: 1px solid #C060C0;"
        " padding: 2px 14px 2px 6px; font-weight: bold; }"
        "QTableView { gridline-color: #E2D4EA; selection-background-color: #2F7FC1;"
        " selection-color: white; alternate-background-color: #F6F9FD; }"
        "QTableView::item { padding: 0 4px; }"));
    connect(m_grid, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { m_browser.openRow(index.row()); });
    return m_grid;
}

QStatusBar* TfrmViewResultFiles::buildStatusBar() {
    auto* status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    m_status = new QLabel(status);
    m_status->setObjectName(QStringLiteral("StatusPanel"));
    m_status->setAlignment(Qt::AlignCenter);
    m_status->setMinimumWidth(80);
    m_status->setContentsMargins(6, 0, 6, 0);
    status->addWidget(m_status);
    return status;
}

void TfrmViewResultFiles::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A window brought back from the task bar keeps its list.
    if (!event->spontaneous())
        FormShow();
}

void TfrmViewResultFiles::FormShow() {
    m_browser.listFiles();
    // The path and the integer size are model columns that are kept out of sight.
    m_grid->setColumnHidden(ResultFilesModel::PathColumn, true);
    m_grid->setColumnHidden(ResultFilesModel::IntSizeColumn, true);
    FitToGrid();
    if (m_browser.FileCount() > 0)
        m_grid->setCurrentIndex(m_browser.model().index(0, ResultFilesModel::NameColumn));
    m_grid->scrollToTop();
    m_grid->setFocus();
}

void TfrmViewResultFiles::FitToGrid() {
    // Fitting resizes the window; the flag stops the resulting events from fitting again or
    // restarting the timer.
    if (m_fitting)
        return;
    m_fitting = true;
    FitWindowToWholeGrid(m_grid, this);
    m_fitting = false;
}

void TfrmViewResultFiles::moveEvent(QMoveEvent* event) {
    QDialog::moveEvent(event);
    // Hidden windows and fitting are skipped, so only the user's moves and resizes start the
    // timer.
    if (isVisible() && !m_fitting)
        m_moveEnd.start();
}

void TfrmViewResultFiles::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    if (isVisible() && !m_fitting)
        m_moveEnd.start();
}

void TfrmViewResultFiles::FormMoveOrResizeEnded() {
    const QRect frame = frameGeometry();
    const QPoint kept =
        KeepOnScreen(frame.topLeft(), frame.size(), QSize(m_app.ScreenWidth, m_app.ScreenHeight));
    // The screen size comes from the program's information, not from the screen that shows the
    // window.
    if (kept != frame.topLeft())
        move(kept);
    UpdateMaximumSize();
    FitToGrid();
    // move() and fitting can restart the timer, so it is stopped here to avoid running this again.
    m_moveEnd.stop();
}

void TfrmViewResultFiles::UpdateMaximumSize() {
    const auto largest = MaximumSizeOnScreen(frameGeometry().topLeft(),
                                             QSize(m_app.ScreenWidth, m_app.ScreenHeight));
    // No limit can be found for this position, so the size is left unbounded.
    if (!largest) {
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        return;
    }
    // The limits are the frame's; the window's own size is the part inside it.
    const QSize border = frameGeometry().size() - size();
    setMaximumSize(std::max(MinimumWidth, largest->width() - border.width()),
                   std::max(minimumSizeHint().height(), largest->height() - border.height()));
}

QList<int> TfrmViewResultFiles::SelectedRows() const {
    QList<int> rows;
    // Rows are selected whole, so each selected row appears once, in the selection model's order.
    for (const QModelIndex& index : m_grid->selectionModel()->selectedRows())
        rows << index.row();
    return rows;
}

int TfrmViewResultFiles::CurrentRow() const {
    const QModelIndex current = m_grid->currentIndex();
    // -1 when no cell is current, for example when the list is empty.
    return current.isValid() ? current.row() : -1;
}

std::optional<QString> TfrmViewResultFiles::InputText(const QString& instruction,
                                                      const QString& content, const QString& text) {
    // With no dialog set, the result is the same as a cancel.
    return inputText ? inputText(instruction, content, text) : std::nullopt;
}

void TfrmViewResultFiles::ShowViewer(const CallBackInformation& file) {
    if (showViewer)
        showViewer(file);
}

void TfrmViewResultFiles::ShowStatus(const QString& text) {
    m_status->setText(text);
}

} // namespace natalis
