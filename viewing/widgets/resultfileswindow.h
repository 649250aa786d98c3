#pragma once

#include "viewing/resultfiles.h"

#include <QDialog>
#include <QTimer>

#include <functional>
#include <optional>

class QAction;
class QLabel;
class QStatusBar;
class QTableView;
class QToolBar;

namespace natalis {

struct AppInformation;
struct SettingsRecords;
class Messages;
class SettingsStore;

// The result files browser over the result folder, shown modally; returns when it is closed.
// The main window's "Result files" button saves its grid first and then calls this:
//     ShowResultFiles(this, ctx.APPinformation, ctx.settings, *ctx.commonIni, *ctx.messages);
// It places itself beside the main window (settings.global.MainLeft/MainTop), lists
// app.ResDir with settings.global.ResultSearch, and opens the HTML viewer, which reads and
// writes the "HTMLviewer" values of `commonIni` into `settings`.
void ShowResultFiles(QWidget* parent, const AppInformation& app, SettingsRecords& settings,
                     SettingsStore& commonIni, Messages& messages);

// The window of the result files: a toolbar, the list of files, and the number of them.
class TfrmViewResultFiles : public QDialog, private ResultFilesFace {
    Q_OBJECT
public:
    TfrmViewResultFiles(QWidget* parent, const AppInformation& app, SettingsRecords& settings,
                        SettingsStore& commonIni, Messages& messages);
    ~TfrmViewResultFiles() override;

    ResultFilesBrowser& browser() { return m_browser; }
    QTableView* grid() const { return m_grid; }
    QLabel* statusPanel() const { return m_status; }
    QToolBar* toolBar() const { return m_toolBar; }

    // What the window asks and opens; tests answer them. By default the program's text input
    // and a modal HTML viewer.
    std::function<std::optional<QString>(const QString& instruction, const QString& content,
                                         const QString& text)>
        inputText;
    std::function<void(const CallBackInformation&)> showViewer;

    static constexpr int MinimumWidth = 250;
    static constexpr int DefaultRowHeight = 18;
    static constexpr int Offset = 40; // from the main window's top-left corner

    // Sizes the window to the whole list (within its maximum size), the last row in view.
    void FitToGrid();

protected:
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void FormShow();
    void FormMoveOrResizeEnded();

private:
    QList<int> SelectedRows() const override;
    int CurrentRow() const override;
    std::optional<QString> InputText(const QString& instruction, const QString& content,
                                     const QString& text) override;
    void ShowViewer(const CallBackInformation& file) override;
    void ShowStatus(const QString& text) override;

    void UpdateMaximumSize();
    // The window's three parts, each wired to the browser.
    QToolBar* buildToolBar();
    QTableView* buildGrid();
    QStatusBar* buildStatusBar();

    const AppInformation& m_app;
    SettingsRecords& m_settings;
    SettingsStore& m_commonIni;
    Messages& m_messages;
    ResultFilesBrowser m_browser;
    QToolBar* m_toolBar = nullptr;
    QTableView* m_grid = nullptr;
    QLabel* m_status = nullptr;
    QTimer m_moveEnd;
    bool m_fitting = false;
};

} // namespace natalis
