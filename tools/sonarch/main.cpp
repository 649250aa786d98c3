// The stand-in host: plays the collection program's data server on the session bus so that
// Natalis can be run and tested end to end. Started as "vidarch" it plays the video host.
#include "data/dbusdataserver.h"
#include "hostserver.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTimer>

#include <cstdio>

namespace {

// How long a host the bus started waits for its first client.
constexpr int idleSeconds = 20;

QString shellQuoted(const QString& argument) {
    if (!argument.isEmpty() &&
        !argument.contains(QRegularExpression(QStringLiteral("[\\s'\"\\\\]"))))
        return argument;
    QString quoted = argument;
    quoted.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

// The <interface> element of the data server's description, for the given host.
QString interfaceDescription(const QString& product) {
    QFile file(QStringLiteral(":/Sonarch.IDataServer.xml"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QString xml = QString::fromUtf8(file.readAll());
    const qsizetype from = xml.indexOf(QLatin1String("<interface"));
    const QString end = QStringLiteral("</interface>");
    const qsizetype to = xml.indexOf(end, from);
    if (from < 0 || to < 0)
        return QString();
    return xml.mid(from, to + end.size() - from).replace(QLatin1String("Sonarch"), product);
}

// Writes the activation file that lets the bus start this program when its name is asked for.
int installService(const QString& folder, const QString& service, const QStringList& passOn) {
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "Cannot create the folder \"%s\".\n", qPrintable(folder));
        return 1;
    }
    QStringList exec{shellQuoted(QCoreApplication::applicationFilePath())};
    for (const QString& argument : passOn)
        exec << shellQuoted(argument);
    const QString fileName = QDir(folder).filePath(service + QStringLiteral(".service"));
    const QByteArray text = QStringLiteral("[D-BUS Service]\nName=%1\nExec=%2\n")
                                .arg(service, exec.join(QLatin1Char(' ')))
                                .toUtf8();
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) {
        std::fprintf(stderr, "Cannot write \"%s\": %s\n", qPrintable(fileName),
                     qPrintable(file.errorString()));
        return 1;
    }
    std::printf("%s\n", qPrintable(fileName));
    return 0;
}

// Offers the data server on the bus until the host ends; the exit status.
int serve(QCoreApplication& app, sonarch::HostServer& server, const QString& product,
          const natalis::DataServerNames& names, bool endWhenUnused) {
    // Started by the bus for a caller, the program answers on the bus that started it.
    QDBusConnection bus = qEnvironmentVariableIsSet("DBUS_STARTER_ADDRESS")
                              ? QDBusConnection::connectToBus(QDBusConnection::ActivationBus,
                                                              QStringLiteral("starter"))
                              : QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        std::fprintf(stderr, "%s: the session bus cannot be reached: %s\n", qPrintable(product),
                     qPrintable(bus.lastError().message()));
        return 1;
    }
    // A host the bus started serves the programs that asked for it, and ends when they are done;
    // one the user started keeps running for them.
    sonarch::ClientList clients(bus,
                                endWhenUnused || qEnvironmentVariableIsSet("DBUS_STARTER_ADDRESS"),
                                idleSeconds * 1000);
    sonarch::DataServerObject object(server, clients, names.interfaceName,
                                     interfaceDescription(product));
    if (!bus.registerVirtualObject(natalis::DataServerNames::ObjectPath(), &object)) {
        std::fprintf(stderr, "%s: cannot offer %s: %s\n", qPrintable(product),
                     qPrintable(natalis::DataServerNames::ObjectPath()),
                     qPrintable(bus.lastError().message()));
        return 1;
    }
    // The object is in place before the name is taken, so a caller never finds it half-ready.
    if (!bus.registerService(names.service)) {
        std::fprintf(stderr, "%s: cannot own the name %s: %s\n", qPrintable(product),
                     qPrintable(names.service), qPrintable(bus.lastError().message()));
        return 1;
    }
    // A host whose bus has gone has no one left to serve.
    QTimer busWatch;
    QObject::connect(&busWatch, &QTimer::timeout, &app, [&bus] {
        if (!bus.isConnected())
            QCoreApplication::exit(0);
    });
    busWatch.start(1000);
    const int status = app.exec();
    // A blocking call flushes the answer to Quit before the process ends.
    bus.unregisterService(names.service);
    return status;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const bool video = QFileInfo(QCoreApplication::applicationFilePath())
                           .fileName()
                           .startsWith(QStringLiteral("vidarch"), Qt::CaseInsensitive);
    const QString product = video ? QStringLiteral("Vidarch") : QStringLiteral("Sonarch");
    QCoreApplication::setApplicationName(product);
    const natalis::DataServerNames names = natalis::DataServerNames::ForHost(product);

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Stand-in for %1's data server %2 on the session bus.")
            .arg(product, names.service));
    const QCommandLineOption databaseOption(QStringLiteral("database"),
                                            QStringLiteral("Open this collection database."),
                                            QStringLiteral("FILE"));
    const QCommandLineOption templatesOption(
        QStringLiteral("templates"),
        QStringLiteral("Its template folder (default: \"Templates\" beside the database)."),
        QStringLiteral("DIR"));
    const QCommandLineOption logOption(
        QStringLiteral("log"), QStringLiteral("Log to this file (default: beside the start page)."),
        QStringLiteral("FILE"));
    const QCommandLineOption versionOption(
        QStringLiteral("host-version"),
        QStringLiteral("Report this version instead of the program's own."),
        QStringLiteral("VERSION"));
    const QCommandLineOption installOption(
        QStringLiteral("install-service"),
        QStringLiteral("Write the bus activation file for this program into DIR and end; "
                       "--host-version and --log are passed on to the started program, which "
                       "ends when its clients are done."),
        QStringLiteral("DIR"));
    const QCommandLineOption endOption(
        QStringLiteral("end-when-unused"),
        QStringLiteral("End when no client holds the host any more, or none came within %1 "
                       "seconds, as a host the bus started does (its activation file asks for "
                       "this). Without it the host keeps running until it is ended.")
            .arg(idleSeconds));
    const QCommandLineOption exploreDelayOption(
        QStringLiteral("explore-delay"),
        QStringLiteral("Hold back the answer to Explore for MS milliseconds, as a busy host "
                       "does."),
        QStringLiteral("MS"));
    parser.addOptions({databaseOption, templatesOption, logOption, versionOption, installOption,
                       endOption, exploreDelayOption});
    parser.addHelpOption();
    parser.process(app);

    if (parser.isSet(installOption)) {
        QStringList passOn{QStringLiteral("--end-when-unused")};
        if (parser.isSet(versionOption))
            passOn << QStringLiteral("--host-version") << parser.value(versionOption);
        if (parser.isSet(logOption))
            passOn << QStringLiteral("--log")
                   << QFileInfo(parser.value(logOption)).absoluteFilePath();
        return installService(parser.value(installOption), names.service, passOn);
    }

    const QString version =
        parser.isSet(versionOption) ? parser.value(versionOption) : QStringLiteral(SONARCH_VERSION);
    sonarch::HostServer server(product, version);
    if (parser.isSet(logOption))
        server.SetLogFile(QFileInfo(parser.value(logOption)).absoluteFilePath());
    server.SetExploreDelay(parser.value(exploreDelayOption).toInt());
    if (parser.isSet(databaseOption) || parser.isSet(templatesOption))
        server.OpenCollection(parser.value(databaseOption), parser.value(templatesOption));

    return serve(app, server, product, names, parser.isSet(endOption));
}
