#pragma once

#include "settings/information.h"
#include "support/widgets/pictures.h"

#include <QDialog>
#include <QLabel>
#include <QList>
#include <QPoint>

class QFrame;
class QScrollArea;

namespace natalis {

class LogFile;

// A label that shows as much of its text as fits, cut in the middle, with the whole text as
// its hint when it does not fit.
class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The about window: the program's name and version, then the computer, the user, the operating
// system, the database engine, the host's connection with its version and the database in use,
// the host it is made for and the program's picture. A fixed tool window placed 50 pixels right
// of and below the main window's remembered position; Escape closes it.
class TFrmAbout : public QDialog {
    Q_OBJECT
public:
    TFrmAbout(const AppInformation& app, const HostInformation& host, QPoint mainTopLeft,
              LogFile* log, QWidget* parent = nullptr);

    QLabel* labProgramName() const { return m_programName; }
    QLabel* labVersion() const { return m_version; }
    QLabel* labCopyright() const { return m_copyright; }
    QLabel* labHost() const { return m_hostPlate; }
    QFrame* SLB() const { return m_list; }
    // The caption and the note of row n (1 to 6).
    QLabel* rowCaption(int row) const { return m_rowCaptions.value(row - 1); }
    QLabel* rowNote(int row) const { return m_rowNotes.value(row - 1); }

    static constexpr int ClientWidth = 339;
    static constexpr int ClientHeight = 460;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void FormShow();
    QScrollArea* buildList();

    AppInformation m_app;
    HostInformation m_host;
    QPoint m_mainTopLeft;
    LogFile* m_log;
    bool m_shown = false;
    QLabel* m_programName = nullptr;
    QLabel* m_version = nullptr;
    QLabel* m_copyright = nullptr;
    QLabel* m_hostPlate = nullptr;
    QFrame* m_list = nullptr;
    QList<QLabel*> m_rowCaptions;
    QList<QLabel*> m_rowNotes;
    StretchedPicture m_background{QStringLiteral("background-dialog")};
};

// Shows the about window modally over `parent`; `mainTopLeft` is the main window's remembered
// position (MainLeft, MainTop). Returns when the user closed it.
void ShowAbout(QWidget* parent, const AppInformation& app, const HostInformation& host,
               QPoint mainTopLeft, LogFile* log);

} // namespace natalis
