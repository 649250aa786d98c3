// A notification server of the test's own on the session bus: it announces the capabilities it
// is given, writes every notification it receives as a line of JSON, and with --invoke answers
// each notification with that action and then closes it, as a server does when the user
// clicks a notification's button. A notification that replaces one keeps its id.
//
// --notify says how it answers Notify (after recording the call): "accept" (the default),
// "refuse" (a D-Bus error), "silent" (never answers), "die" (ends without answering), "slow"
// (accepts after two seconds, as a busy desktop may).
//
//   natalis-test-notifyserver --record FILE [--capabilities a,b] [--invoke ACTION] [--ready FILE]
//                             [--notify MODE]
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>
#include <QVariantMap>

#include <cstdio>
#include <cstdlib>

class NotificationServer : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    NotificationServer(QStringList capabilities, QString record, QString invoke, QString mode)
        : m_capabilities(std::move(capabilities)), m_record(std::move(record)),
          m_invoke(std::move(invoke)), m_mode(std::move(mode)) {}

public slots:
    QStringList GetCapabilities() { return m_capabilities; }

    QString GetServerInformation(QString& vendor, QString& version, QString& specVersion) {
        vendor = QStringLiteral("tests");
        version = QStringLiteral("1");
        specVersion = QStringLiteral("1.2");
        return QStringLiteral("natalis-test-notifyserver");
    }

    uint Notify(const QString& appName, uint replacesId, const QString& icon,
                const QString& summary, const QString& body, const QStringList& actions,
                const QVariantMap& hints, int timeout) {
        const uint id = replacesId != 0 ? replacesId : ++m_lastId;
        QJsonObject hintsJson;
        for (auto it = hints.cbegin(); it != hints.cend(); ++it)
            hintsJson.insert(it.key(), QJsonValue::fromVariant(it.value()));
        const QJsonObject entry{{QStringLiteral("id"), int(id)},
                                {QStringLiteral("app_name"), appName},
                                {QStringLiteral("replaces_id"), int(replacesId)},
                                {QStringLiteral("icon"), icon},
                                {QStringLiteral("summary"), summary},
                                {QStringLiteral("body"), body},
                                {QStringLiteral("actions"), QJsonArray::fromStringList(actions)},
                                {QStringLiteral("hints"), hintsJson},
                                {QStringLiteral("timeout"), timeout}};
        {
            QFile file(m_record);
            if (file.open(QIODevice::Append))
                file.write(QJsonDocument(entry).toJson(QJsonDocument::Compact) + '\n');
        }
        if (m_mode == QLatin1String("refuse")) {
            sendErrorReply(QStringLiteral("org.freedesktop.Notifications.Error.Refused"),
                           QStringLiteral("the test server refuses notifications"));
            return 0;
        }
        if (m_mode == QLatin1String("silent")) {
            setDelayedReply(true); // and never sent
            return 0;
        }
        if (m_mode == QLatin1String("die"))
            std::_Exit(0);
        if (m_mode == QLatin1String("slow")) {
            setDelayedReply(true);
            QTimer::singleShot(2000, this, [id, reply = message().createReply(id)] {
                QDBusConnection::sessionBus().send(reply);
            });
            return id;
        }
        const QString sender = message().service();
        if (!m_invoke.isEmpty() && actions.contains(m_invoke)) {
            // After the reply, to the sender alone, as servers send their answers.
            QTimer::singleShot(200, this, [this, id, sender] {
                send(sender, QStringLiteral("ActionInvoked"), {id, m_invoke});
                send(sender, QStringLiteral("NotificationClosed"), {id, 2u});
            });
        }
        return id;
    }

    void CloseNotification(uint id) {
        send(message().service(), QStringLiteral("NotificationClosed"), {id, 3u});
    }

private:
    void send(const QString& to, const QString& name, const QList<QVariant>& arguments) {
        QDBusMessage signal = QDBusMessage::createTargetedSignal(
            to, QStringLiteral("/org/freedesktop/Notifications"),
            QStringLiteral("org.freedesktop.Notifications"), name);
        signal.setArguments(arguments);
        QDBusConnection::sessionBus().send(signal);
    }

    QStringList m_capabilities;
    QString m_record;
    QString m_invoke;
    QString m_mode;
    uint m_lastId = 0;
};

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOptions(
        {{QStringLiteral("record"), QStringLiteral("file"), QStringLiteral("FILE")},
         {QStringLiteral("capabilities"), QStringLiteral("list"), QStringLiteral("LIST")},
         {QStringLiteral("invoke"), QStringLiteral("action"), QStringLiteral("KEY")},
         {QStringLiteral("ready"), QStringLiteral("file"), QStringLiteral("FILE")},
         {QStringLiteral("notify"), QStringLiteral("how Notify is answered"),
          QStringLiteral("MODE"), QStringLiteral("accept")}});
    parser.process(app);
    NotificationServer server(
        parser.value(QStringLiteral("capabilities")).split(QLatin1Char(','), Qt::SkipEmptyParts),
        parser.value(QStringLiteral("record")), parser.value(QStringLiteral("invoke")),
        parser.value(QStringLiteral("notify")));
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &server,
                            QDBusConnection::ExportAllSlots) ||
        !bus.registerService(QStringLiteral("org.freedesktop.Notifications"))) {
        std::fprintf(stderr, "cannot own org.freedesktop.Notifications: %s\n",
                     qPrintable(bus.lastError().message()));
        return 1;
    }
    if (parser.isSet(QStringLiteral("ready"))) {
        QFile ready(parser.value(QStringLiteral("ready")));
        (void)ready.open(QIODevice::WriteOnly);
    }
    return app.exec();
}

#include "notifyserver.moc"
