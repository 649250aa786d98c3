// bench_bare_window WIDTH HEIGHT: a bare Qt Widgets window of that size, the measure that
// bench_window's paint part holds the program's window against, each a whole process from its
// start to its window's first paint (reported as the program's window reports it).
#include "support/widgets/firstpaint.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    natalis::ReportStartStep("windows");
    QApplication app(argc, argv);
    natalis::ReportStartStep("application");
    const QStringList args = QCoreApplication::arguments();
    QWidget window;
    window.resize(args.value(1, QStringLiteral("800")).toInt(),
                  args.value(2, QStringLiteral("600")).toInt());
    natalis::ReportFirstPaint(window);
    window.show();
    return app.exec();
}
