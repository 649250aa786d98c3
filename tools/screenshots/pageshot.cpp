// Renders part of an HTML page into a PNG as Qt's text browser lays it out: the host's start
// page after a run, from the line holding one text to the line holding another.
// Run: natalis-pageshot <page.html> <out.png> <from-text> <to-text> [width]
//      (with QT_QPA_PLATFORM=offscreen; QT_SCALE_FACTOR=2 for a HiDPI picture)

#include <QApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>

#include <cstdio>

namespace {
// Lets the pending paints and layouts happen before a picture is taken.
void settle() {
    QEventLoop loop;
    QTimer::singleShot(0, &loop, &QEventLoop::quit);
    loop.exec();
}
} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc < 5 || argc > 6) {
        std::fprintf(stderr, "usage: natalis-pageshot <page.html> <out.png> <from-text> <to-text> "
                             "[width]\n");
        return 2;
    }
    const QFileInfo page(QString::fromLocal8Bit(argv[1]));
    const QString from = QString::fromUtf8(argv[3]);
    const QString to = QString::fromUtf8(argv[4]);
    const int width = argc == 6 ? QString::fromLocal8Bit(argv[5]).toInt() : 720;

    QTextBrowser browser;
    browser.setFrameShape(QFrame::NoFrame);
    browser.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    browser.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    browser.setSearchPaths({page.absolutePath()});
    browser.setSource(QUrl::fromLocalFile(page.absoluteFilePath()));
    browser.resize(width, 200);
    browser.show();
    settle();
    // Tall enough for the whole page, so that nothing scrolls.
    browser.resize(width, int(browser.document()->size().height()) + 10);
    settle();

    const QTextCursor start = browser.document()->find(from);
    const QTextCursor end = browser.document()->find(to, start);
    if (start.isNull() || end.isNull()) {
        std::fprintf(stderr, "\"%s\" or \"%s\" is not in %s\n", argv[3], argv[4], argv[1]);
        return 1;
    }
    constexpr int margin = 12;
    const int top = qMax(0, browser.cursorRect(start).top() - margin);
    const int bottom = browser.cursorRect(end).top() - margin;
    const QPixmap picture =
        browser.viewport()->grab(QRect(0, top, browser.viewport()->width(), bottom - top));
    if (picture.isNull() || !picture.save(QString::fromLocal8Bit(argv[2]))) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    std::printf("%s\n", argv[2]);
    return 0;
}
