// Every window and dialog in another language, offscreen. Under the pseudo-language (every
// translated text bracketed, accented and 40% longer) no text a user sees or hears is left
// unbracketed, but the data the windows show. In the desktop's language (LANGUAGE=de, fr; at
// scale 1 and 2) every label and button shows its whole text: nothing is clipped.

#include "calendar/widgets/exportdialog.h"
#include "report/resultsgrid.h"
#include "settings/settingsstore.h"
#include "settings/widgets/optionscontrols.h"
#include "settings/widgets/programoptions.h"
#include "support/firststart.h"
#include "support/messagedialog.h"
#include "support/messagetext.h"
#include "support/translations.h"
#include "support/widgets/messagedialog.h"
#include "update/releasenotes.h"
#include "update/updatecheck.h"
#include "update/widgets/downloadprogresswindow.h"
#include "update/widgets/releasenoteswindow.h"
#include "viewing/aboutinfo.h"
#include "viewing/widgets/aboutwindow.h"
#include "viewing/widgets/htmlvieweroptionswindow.h"
#include "viewing/widgets/htmlviewerwindow.h"
#include "viewing/widgets/resultfileswindow.h"

#include "support/resultfilefixture.h"
#include "support/scriptedmessages.h"
#include "support/windowharness.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocumentFragment>
#include <QToolButton>
#include <QTranslator>
#include <QtTest>

#include <functional>

using namespace natalis;
using namespace natalis::test;

namespace {

using Visit = std::function<void(QWidget& window, const QString& where)>;

void shown(QWidget& window) {
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
}

// Each window and dialog a user meets, shown, and each page of the options; `visit` looks at
// what is in sight.
void visitEveryWindow(const Visit& visit) {
    WindowHarness h;
    const GivenCollection demo = h.copyDemo();
    QVERIFY(h.start(&demo));
    QVERIFY(QTest::qWaitForWindowExposed(h.window.get()));
    visit(*h.window, QStringLiteral("main window"));

    TFrmAbout about(h.session->APPinformation, h.session->SNXinformation, QPoint(0, 0), nullptr,
                    h.window.get());
    shown(about);
    visit(about, QStringLiteral("about"));
    about.close();

    ProgramOptionsServices services(h.session->settings, *h.session->settingsIni(),
                                    h.session->APPinformation, h.session->SNXinformation,
                                    h.messages, h.session->clock());
    TFrmProgramOptions options(services, h.window.get());
    shown(options);
    for (int page = 0; page < options.pageControl()->count(); ++page) {
        options.pageControl()->setCurrentIndex(page);
        QCoreApplication::processEvents();
        visit(options, QStringLiteral("options page %1").arg(page + 1));
    }
    options.close();

    ResultFilesSetup set(h.session->APPinformation, h.dir.path());
    QVERIFY(set.written);
    ScriptedMessages messages;
    TfrmViewResultFiles files(h.window.get(), set.app, set.settings, set.commonIni, messages);
    shown(files);
    visit(files, QStringLiteral("result files"));
    files.close();
    TFrmHTMLviewer viewer(h.window.get(),
                          CallBackInformation{set.result, QFileInfo(set.result).size()},
                          set.settings, set.commonIni, messages);
    shown(viewer);
    visit(viewer, QStringLiteral("HTML viewer"));
    viewer.close();
    TfrmHTMLviewerOptions viewerOptions(h.window.get(), set.settings, set.commonIni, messages);
    shown(viewerOptions);
    visit(viewerOptions, QStringLiteral("HTML viewer options"));
    viewerOptions.close();

    TFrmUpdateInfo notes(QStringLiteral("http://127.0.0.1:1/download/Natalis-ReleaseNotes.htm"),
                         nullptr, h.window.get());
    shown(notes);
    visit(notes, QStringLiteral("release notes"));
    notes.close();
    DownloadTarget target{QStringLiteral("http://127.0.0.1:1/download/Natalis-1.1.tar.gz"),
                          QStringLiteral("Natalis-1.1.tar.gz"), QStringLiteral("127.0.0.1"),
                          QDir::tempPath(), QDir::tempPath() + QStringLiteral("/x.tar.gz")};
    DownloadProgressWindow progress(target, [] {});
    shown(progress);
    visit(progress, QStringLiteral("download"));
    progress.close();

    const MessageRequest request = MessageRequest::Make(
        MsgError, 0, QStringLiteral("Continue"), QString(),
        QStringLiteral("The result could not be printed."), QString(), QStringLiteral("Natalis"));
    MessageDialogWindow message(request, h.window.get());
    shown(message);
    visit(message, QStringLiteral("message"));
    message.close();
}

// The texts of a control a user reads or hears, each with what it is.
QList<std::pair<QString, QString>> textsOf(QWidget& w) {
    QList<std::pair<QString, QString>> texts{
        {QStringLiteral("tooltip"), w.toolTip()},
        {QStringLiteral("name"), w.accessibleName()},
        {QStringLiteral("description"), w.accessibleDescription()}};
    if (w.isWindow())
        texts.append({QStringLiteral("title"), w.windowTitle()});
    if (auto* label = qobject_cast<QLabel*>(&w))
        texts.append({QStringLiteral("text"), label->text()});
    if (auto* button = qobject_cast<QAbstractButton*>(&w))
        texts.append({QStringLiteral("text"), button->text()});
    if (auto* box = qobject_cast<QGroupBox*>(&w))
        texts.append({QStringLiteral("title"), box->title()});
    if (auto* edit = qobject_cast<QLineEdit*>(&w))
        texts.append({QStringLiteral("placeholder"), edit->placeholderText()});
    if (auto* tabs = qobject_cast<QTabBar*>(&w))
        for (int i = 0; i < tabs->count(); ++i)
            texts.append({QStringLiteral("tab"), tabs->tabText(i)});
    if (auto* header = qobject_cast<QHeaderView*>(&w); header && header->model())
        for (int i = 0; i < header->count(); ++i)
            if (!header->isSectionHidden(i))
                texts.append({QStringLiteral("heading"),
                              header->model()->headerData(i, header->orientation()).toString()});
    return texts;
}

// What of a text is left outside the pseudo-language's brackets: markup, the keys' names (Qt's
// own) and the program's and host's names taken out.
QString unbracketed(QString text) {
    if (Qt::mightBeRichText(text))
        text = QTextDocumentFragment::fromHtml(text).toPlainText();
    static const QRegularExpression innermost(QStringLiteral("\\[[^\\[\\]]*\\]"));
    while (text.contains(innermost))
        text.remove(innermost);
    static const QRegularExpression names(QStringLiteral(
        "\\b(Natalis|Sonarch|Vidarch|((Ctrl|Shift|Alt|Meta)\\+)*(F\\d+|Esc|[A-Z,]))(?=\\W|$)"));
    text.remove(names);
    // Addresses, paths and file names.
    static const QRegularExpression places(
        QStringLiteral("\\w+://\\S*|(^|\\s)/\\S*|[\\w.-]+\\.(htm|mdb|gz|css|ics|xsl|log|ini)\\b"));
    text.remove(places);
    return text;
}

bool hasLetters(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); });
}

// Data a window shows: file names and paths, the program's information.
bool showsData(const QWidget& w) {
    return qobject_cast<const PathLabel*>(&w) || qobject_cast<const ElidedLabel*>(&w) ||
           w.property("role").toString() == QLatin1String("note") ||
           w.objectName() == QLatin1String("labCopyright");
}

QStringList untranslated(QWidget& window, const QString& where) {
    QStringList found;
    QList<QWidget*> widgets = window.findChildren<QWidget*>();
    widgets.prepend(&window);
    for (QWidget* w : std::as_const(widgets)) {
        if ((!w->isVisibleTo(&window) && w != &window) || showsData(*w))
            continue;
        for (const auto& [kind, text] : textsOf(*w)) {
            if (hasLetters(unbracketed(text)))
                found << QStringLiteral("%1: %2 %3 of %4: \"%5\"")
                             .arg(where, QLatin1String(w->metaObject()->className()), kind,
                                  w->objectName(), text);
        }
    }
    return found;
}

// A control whose text does not fit: shown smaller than its text needs.
QStringList clipped(QWidget& window, const QString& where) {
    QStringList found;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (!w->isVisible() || w->window() != &window)
            continue;
        QSize needed;
        if (auto* label = qobject_cast<QLabel*>(w)) {
            if (label->text().isEmpty() || label->inherits("natalis::ElidedLabel"))
                continue;
            needed = label->wordWrap() ? QSize(0, label->heightForWidth(label->width()))
                                       : label->sizeHint();
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            if (button->text().isEmpty() || qobject_cast<QToolButton*>(w))
                continue;
            needed = button->sizeHint();
        } else if (auto* box = qobject_cast<QGroupBox*>(w)) {
            needed = QSize(box->minimumSizeHint().width(), 0);
        } else if (auto* tabs = qobject_cast<QTabBar*>(w)) {
            needed = QSize(tabs->sizeHint().width(), 0);
        } else {
            continue;
        }
        if (w->width() < needed.width() || w->height() < needed.height())
            found << QStringLiteral("%1: %2 \"%3\" shown %4x%5, needs %6x%7")
                         .arg(where, w->objectName(),
                              qobject_cast<QLabel*>(w) ? qobject_cast<QLabel*>(w)->text()
                              : qobject_cast<QAbstractButton*>(w)
                                  ? qobject_cast<QAbstractButton*>(w)->text()
                                  : QLatin1String(w->metaObject()->className()))
                         .arg(w->width())
                         .arg(w->height())
                         .arg(needed.width())
                         .arg(needed.height());
    }
    return found;
}

} // namespace

class TestTranslatedWindows : public QObject {
    Q_OBJECT
private slots:
    // Under the pseudo-language every text is bracketed: one that is not never went through
    // the translation system.
    void everyTextGoesThroughTheTranslations() {
        QTranslator pseudo;
        QVERIFY(pseudo.load(QStringLiteral(NATALIS_PSEUDO_QM)));
        QCoreApplication::installTranslator(&pseudo);
        QStringList found;
        visitEveryWindow([&found](QWidget& window, const QString& where) {
            found << untranslated(window, where);
        });
        QCoreApplication::removeTranslator(&pseudo);
        for (const QString& text : std::as_const(found))
            qWarning("%s", qPrintable(text));
        QVERIFY2(found.isEmpty(), "texts outside the translations, as listed");
    }

    // Texts the windows show as data, which the walk through the windows passes by, are in the
    // user's language too: what the about window does not know yet (no database opened, no
    // host), why the release notes cannot be shown, and a message made of several lines.
    void textsShownAsDataAreTranslated() {
        QTranslator pseudo;
        QVERIFY(pseudo.load(QStringLiteral(NATALIS_PSEUDO_QM)));
        QCoreApplication::installTranslator(&pseudo);
        QStringList texts;
        for (const AboutRow& row : AboutRows(AppInformation(), HostInformation()))
            texts << row.note;
        texts << PageFailureHtml(QUrl(QStringLiteral("http://127.0.0.1:1/notes.htm")), QString());
        // Messages as their dialog shows them: a headline and a line, and the log's failure.
        texts << ShownMessageText(UpdateCheckHeadline() +
                                  QStringLiteral("You're not connected to the internet!"))
              << ShownMessageText(QStringLiteral("Failed to write to logfile."));
        QCoreApplication::removeTranslator(&pseudo);
        for (const QString& text : std::as_const(texts))
            QVERIFY2(!hasLetters(unbracketed(text)), qPrintable(text));
    }

    // A run's lines in the grid too, and the markers of its error column; the names and dates
    // of the collection are data.
    void aRunsLinesGoThroughTheTranslations() {
        QTranslator pseudo;
        QVERIFY(pseudo.load(QStringLiteral(NATALIS_PSEUDO_QM)));
        QCoreApplication::installTranslator(&pseudo);
        const auto removed =
            qScopeGuard([&pseudo] { QCoreApplication::removeTranslator(&pseudo); });
        WindowHarness h;
        const GivenCollection demo = h.copyDemo();
        QVERIFY(h.start(&demo));
        h.runOnce();
        QStringList found;
        for (const GridLine& line : h.window->Grid().lines()) {
            QStringList texts{line.cellText(5)};
            if (line.kind() != GridLine::Kind::Record)
                texts << line.Text;
            for (const QString& text : std::as_const(texts))
                if (hasLetters(unbracketed(text)))
                    found << text;
        }
        QVERIFY(h.window->Grid().lines().size() > 3);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }

    // In the desktop's language (LANGUAGE), at the scale given (QT_SCALE_FACTOR), every label,
    // button, panel and page tab shows its whole text.
    void nothingIsClipped() {
        InstallTranslations(QStringLiteral(NATALIS_BINARY_DIR "/translations"));
        QStringList found;
        visitEveryWindow(
            [&found](QWidget& window, const QString& where) { found << clipped(window, where); });
        for (const QString& text : std::as_const(found))
            qWarning("%s", qPrintable(text));
        QVERIFY2(found.isEmpty(), "clipped texts, as listed");
    }
};

QTEST_MAIN(TestTranslatedWindows)
#include "test_translatedwindows.moc"
