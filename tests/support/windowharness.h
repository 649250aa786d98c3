// The main window in a temporary folder: a real session (the program's own files beside the
// built program, documents and settings in the folder), a fixed day, scripted messages.
#pragma once

#include "app/session.h"
#include "app/startup.h"
#include "app/widgets/mainwindow.h"
#include "support/scriptedmessages.h"

#include <QDate>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace natalis::test {

struct WindowOptions {
    QDate today = QDate(2024, 3, 1);
    bool quiet = false;
    QString runningHost; // the running host's executable, as the bus names it; empty: none
    QString siteUrl = QStringLiteral("http://localhost:8099/qel");
    // Lines of the program's settings file ("Name=value" under [General]) written before start.
    QStringList settings;
};

class WindowHarness {
public:
    explicit WindowHarness(WindowOptions options = {});
    ~WindowHarness();
    WindowHarness(const WindowHarness&) = delete;
    WindowHarness& operator=(const WindowHarness&) = delete;

    QTemporaryDir dir;
    ScriptedMessages messages;
    std::unique_ptr<Session> session;
    std::unique_ptr<TFrmMain> window;

    QString path(const QString& name) const { return dir.filePath(name); }
    // A copy of the demo collection: "Collection.mdb" and its "Templates" folder.
    GivenCollection copyDemo();
    // FormCreate on the collection, waiting until its start-up has ended; false when it stopped.
    bool create(const GivenCollection* given = nullptr);
    // create(), then the window shown as the program shows it.
    bool start(const GivenCollection* given);
    // Start pressed, and wait until the run has ended.
    void runOnce();

    QString settingsFile() const;
    QString logText() const;
    QStringList gridTexts() const;
};

// The text of a file, or empty.
QString fileText(const QString& fileName);

} // namespace natalis::test
