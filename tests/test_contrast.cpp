// Text against its ground in the windows, under a light desktop palette and under a dark one as
// a dark theme sets it on the application before any window is made: every label, field and
// grid cell keeps a contrast of at least 4.5:1 (WCAG AA) with the colours it paints with.

#include "app/widgets/mainwindow.h"
#include "app/widgets/resultsgridview.h"
#include "settings/options.h"
#include "settings/settingsstore.h"
#include "settings/widgets/programoptions.h"
#include "support/clock.h"

#include "support/scriptedmessages.h"
#include "support/windowharness.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cmath>

using namespace natalis;
using namespace natalis::test;

namespace {

// Turns one sRGB channel in 0..1 into linear light. Values at or below 0.04045 are scaled; above
// that a power curve applies, e.g. 0.5 → (0.555/1.055)^2.4 ≈ 0.214.
double channel(double value) {
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

// Relative luminance from the linear channels. The weights sum to 1, so white gives 1 and black
// gives 0.
double luminance(const QColor& c) {
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// `top` laid over `ground` by its opacity.
QColor over(const QColor& top, const QColor& ground) {
    // Plain alpha blend: with a = 1 the result is `top`'s colour, with a = 0 it is `ground`; the
    // result is always opaque.
    const double a = top.alphaF();
    return QColor::fromRgbF(float(top.redF() * a + ground.redF() * (1 - a)),
                            float(top.greenF() * a + ground.greenF() * (1 - a)),
                            float(top.blueF() * a + ground.blueF() * (1 - a)));
}

// Contrast ratio from 1 to 21, e.g. white on black gives 1.05 / 0.05 = 21. The text is blended
// onto its ground first, so a translucent text colour counts as it shows. Taking max over min
// makes the order of the two colours irrelevant.
double contrast(const QColor& text, const QColor& ground) {
    const double a = luminance(over(text, ground));
    const double b = luminance(ground);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// The colour most of `rect` shows in the window's picture: the ground that text there stands on.
QColor groundIn(const QImage& picture, const QRect& rect) {
    // Counts every pixel colour inside `rect`, clipped to the picture, so a widget reaching past
    // the window's edge reads only what was painted.
    QHash<QRgb, int> counts;
    const QRect inside = rect.intersected(picture.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[picture.pixel(x, y)];
    // An empty intersection leaves the counts empty and yields white. On a tie, the colour met
    // first in the hash's order wins.
    QRgb most = qRgb(255, 255, 255);
    int seen = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > seen)
            most = it.key(), seen = it.value();
    return QColor::fromRgb(most);
}

// A dark palette as a dark desktop theme sets it (the colours of Adwaita dark).
QPalette darkPalette() {
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::WindowText, QColor(0xEE, 0xEE, 0xEC));
    dark.setColor(QPalette::Base, QColor(0x2D, 0x2D, 0x2D));
    dark.setColor(QPalette::AlternateBase, QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::Text, QColor(0xEE, 0xEE, 0xEC));
    dark.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::ButtonText, QColor(0xEE, 0xEE, 0xEC));
    dark.setColor(QPalette::Highlight, QColor(0x15, 0x53, 0x9E));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    dark.setColor(QPalette::ToolTipBase, QColor(0x1E, 0x1E, 0x1E));
    dark.setColor(QPalette::ToolTipText, Qt::white);
    dark.setColor(QPalette::PlaceholderText, QColor(0x91, 0x91, 0x91));
    return dark;
}

// Every visible text of the window with less contrast than 4.5:1, one line each: the colour
// the widget paints its text with against the ground it shows in the window's picture.
QStringList faintTexts(QWidget* window) {
    // The window is rendered once, and every widget is judged against this one picture, so
    // whatever page should be checked must be showing before the call.
    const QImage picture = window->grab().toImage();
    QStringList faint;
    const auto check = [&](const QWidget* widget, const QString& text, QPalette::ColorRole fore) {
        // The widget's own origin is mapped into window coordinates, so its rectangle covers the
        // pixels it occupies in the picture.
        const QRect rect(widget->mapTo(window, QPoint(0, 0)), widget->size());
        const QColor ground = groundIn(picture, rect);
        const QColor colour = widget->palette().color(fore);
        const double ratio = contrast(colour, ground);
        // Each report gives the object name, at most 30 characters of the text, the colour with
        // its alpha, the ground, and the ratio to two decimals.
        if (ratio < 4.5)
            faint << QStringLiteral("%1 \"%2\": %3 on %4, %5:1")
                         .arg(widget->objectName(), text.left(30), colour.name(QColor::HexArgb),
                              ground.name())
                         .arg(ratio, 0, 'f', 2);
    };
    for (const QWidget* widget : window->findChildren<QWidget*>()) {
        // Hidden widgets, such as those on tab pages that are not current, are skipped because
        // they are not in the picture.
        if (!widget->isVisibleTo(window))
            continue;
        // Only labels with text and line edits are checked. A label uses its own foreground role,
        // and a line edit always uses Text, even when it is empty.
        if (const auto* label = qobject_cast<const QLabel*>(widget);
            label && !label->text().isEmpty())
            check(label, label->text(), label->foregroundRole());
        else if (const auto* edit = qobject_cast<const QLineEdit*>(widget))
            check(edit, edit->text(), QPalette::Text);
    }
    return faint;
}

// The grid's cells: the model's brushes where it gives them, else the view's text and ground.
QStringList faintCells(const ResultsGridView* view) {
    QStringList faint;
    const QAbstractItemModel* model = view->model();
    for (int row = 0; row < model->rowCount(); ++row)
        for (int column = 0; column < model->columnCount(); ++column) {
            const QModelIndex cell = model->index(row, column);
            // Cells with no display text are skipped, since they paint nothing to read.
            if (model->data(cell).toString().isEmpty())
                continue;
            const QVariant fore = model->data(cell, Qt::ForegroundRole);
            const QVariant back = model->data(cell, Qt::BackgroundRole);
            const QColor text = fore.isValid() ? fore.value<QBrush>().color()
                                               : view->palette().color(QPalette::Text);
            // The ground is blended onto white, so a translucent background brush from the model
            // is judged as if over white. An opaque brush or palette Base passes through
            // unchanged.
            const QColor ground = over(back.isValid() ? back.value<QBrush>().color()
                                                      : view->palette().color(QPalette::Base),
                                       Qt::white);
            const double ratio = contrast(text, ground);
            if (ratio < 4.5)
                faint << QStringLiteral("row %1, column %2 \"%3\": %4 on %5, %6:1")
                             .arg(row)
                             .arg(column)
                             .arg(model->data(cell).toString().left(30), text.name(), ground.name())
                             .arg(ratio, 0, 'f', 2);
        }
    return faint;
}

AppInformation appInformation(const QString& folder) {
    AppInformation app;
    app.Name = app.ProdName = QStringLiteral("Natalis");
    app.Version = QStringLiteral("1.0.0.0");
    // The log file lies inside the given folder, here a temporary directory.
    app.LogFilename = folder + QStringLiteral("/QELlogfile.txt");
    return app;
}

} // namespace

class TestContrast : public QObject {
    Q_OBJECT
private slots:
    void textKeepsItsContrast_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light desktop") << false;
        QTest::newRow("dark desktop") << true;
    }

    void textKeepsItsContrast() {
        QFETCH(bool, dark);
        // The desktop palette is kept and restored by the scope guard on every way out, including
        // a failing QVERIFY's early return, so the dark row does not carry over into later tests.
        const QPalette desktop = QApplication::palette();
        const auto restore = qScopeGuard([&] { QApplication::setPalette(desktop); });
        // Set before any window is made, so every widget created below starts from this palette.
        if (dark)
            QApplication::setPalette(darkPalette());

        WindowHarness h;
        const GivenCollection demo = h.copyDemo();
        QVERIFY(h.start(&demo));
        QVERIFY(QTest::qWaitForWindowExposed(h.window.get()));
        h.runOnce();
        // More than three grid lines must exist after one run, so the cell check covers filled
        // cells rather than an empty model.
        QVERIFY(h.window->Grid().lines().size() > 3);
        // Window texts and grid cells are collected together, and a failure lists every faint item
        // on its own line.
        const QStringList window = faintTexts(h.window.get()) + faintCells(h.window->GridView());
        QVERIFY2(window.isEmpty(), qPrintable(window.join(QLatin1Char('\n'))));

        QTemporaryDir dir;
        IniSettingsStore store(dir.filePath(QStringLiteral("Natalis.ini")));
        SettingsRecords records;
        // The settings records are filled from a fresh store in the temporary directory with a
        // fixed date, matching the clock handed to the dialog.
        ReadStartupSettings(store, records, QDate(2024, 5, 6));
        const AppInformation app = appInformation(dir.path());
        HostInformation host;
        ScriptedMessages messages;
        FixedClock clock{QDate(2024, 5, 6)};
        TFrmProgramOptions options(
            ProgramOptionsServices{records, store, app, host, messages, clock});
        options.show();
        QVERIFY(QTest::qWaitForWindowExposed(&options));
        for (int page = 0; page < options.pageControl()->count(); ++page) {
            // Each page is made current before grabbing because faintTexts skips hidden widgets. A
            // failure names the tab first.
            options.pageControl()->setCurrentIndex(page);
            const QStringList faint = faintTexts(&options);
            QVERIFY2(faint.isEmpty(),
                     qPrintable(options.pageControl()->tabText(page) + QLatin1Char('\n') +
                                faint.join(QLatin1Char('\n'))));
        }
    }
};

QTEST_MAIN(TestContrast)
#include "test_contrast.moc"
