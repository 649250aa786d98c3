/*
 * Serves the host's D-Bus object and does its work. HostServer holds the collection's paths and a
 * few flag properties, writes log lines, and renders pages by applying an XSL template from the
 * template folder to an XML data document it builds from the collection. ClientList keeps the bus
 * names of the clients that hold the host and emits unused when a host the bus started should end.
 * DataServerObject receives each method call on the object, records the sender with ClientList,
 * routes it to the property handlers or to HostServer, and sends the reply. RefreshView and
 * Explore do nothing useful until OpenCollection has set a template folder.
 */
#include "hostserver.h"

#include "collection.h"
#include "startpage.h"

#include <QCoreApplication>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaProperty>
#include <QRegularExpression>
#include <QTimer>
#include <QXmlStreamWriter>

#include <cstdio>

namespace sonarch {

namespace {
// An empty folder stays empty, so callers can still test for no folder; "/data/Templates" becomes
// "/data/Templates/", and a path already ending in a slash is left as it is.
QString withSeparator(const QString& folder) {
    return folder.isEmpty() || folder.endsWith(QLatin1Char('/')) ? folder
                                                                 : folder + QLatin1Char('/');
}
} // namespace

HostServer::HostServer(const QString& product, const QString& version, QObject* parent)
    : QObject(parent), m_product(product), m_version(version) {}

void HostServer::OpenCollection(const QString& database, const QString& templateFolder) {
    // A relative database path is made absolute against the current folder; an empty one means no
    // collection.
    m_database = database.isEmpty() ? QString() : QFileInfo(database).absoluteFilePath();
    // The folder given wins; otherwise it is "Templates" beside the database, so "/data/music.mdb"
    // gives "/data/Templates/"; with neither, it is cleared.
    if (!templateFolder.isEmpty())
        m_templateFolder = withSeparator(QDir(templateFolder).absolutePath());
    else if (!m_database.isEmpty())
        m_templateFolder = withSeparator(
            QFileInfo(m_database).absoluteDir().filePath(QStringLiteral("Templates")));
    else
        m_templateFolder.clear();
    log(QStringLiteral("Database=%1 TemplateFolder=%2").arg(m_database, m_templateFolder));
}

// A missing file only draws a warning. Because no folder is passed on, setting Database also moves
// the template folder beside the new database, dropping a folder given earlier.
void HostServer::SetDatabase(const QString& database) {
    if (!database.isEmpty() && !QFileInfo::exists(database))
        log(QStringLiteral("Warning: the database \"%1\" does not exist").arg(database));
    OpenCollection(database);
}

void HostServer::SetTempFolder(const QString& folder) {
    m_tempFolder = folder;
    log(QStringLiteral("TempFolder=%1").arg(folder));
}

// With no template folder this is the bare relative name "start.html".
QString HostServer::StartPageFile() const {
    return m_templateFolder + QStringLiteral("start.html");
}

// Every line goes to standard error and is flushed at once. It is then appended to the log file
// that was set, or else to the lowercased product name plus ".log" in the template folder, or to
// no file when neither exists. The file is opened for each line, and a failure to open it is
// passed over in silence.
void HostServer::log(const QString& text) const {
    const QString line = QDateTime::currentDateTime().toString(Qt::ISODateWithMs) +
                         QLatin1Char(' ') + m_product.toLower() + QStringLiteral(": ") + text;
    std::fprintf(stderr, "%s\n", line.toUtf8().constData());
    std::fflush(stderr);
    const QString fileName = !m_logFile.isEmpty() ? m_logFile
                             : m_templateFolder.isEmpty()
                                 ? QString()
                                 : m_templateFolder + m_product.toLower() + QStringLiteral(".log");
    if (fileName.isEmpty())
        return;
    QFile file(fileName);
    if (file.open(QIODevice::Append | QIODevice::Text))
        file.write(line.toUtf8() + '\n');
}

// Builds <data dataserver="Yes"> holding host, version, collection, database and artists, with an
// <artist id="…"> element added only when an artist is given. For "/data/My.Music.mdb", collection
// is "My.Music" and database is "My.Music.mdb". The database is opened and counted afresh for each
// document.
QByteArray HostServer::dataDocument(const ArtistFacts* artist, qint64 artistId) const {
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("data"));
    xml.writeAttribute(QStringLiteral("dataserver"), QStringLiteral("Yes"));
    xml.writeTextElement(QStringLiteral("host"), m_product);
    xml.writeTextElement(QStringLiteral("version"), m_version);
    xml.writeTextElement(QStringLiteral("collection"), QFileInfo(m_database).completeBaseName());
    xml.writeTextElement(QStringLiteral("database"), QFileInfo(m_database).fileName());
    // When the count fails the artists element is left out and only a warning is logged, so the
    // page still renders.
    QString error;
    if (const auto artists = CountArtists(m_database, &error))
        xml.writeTextElement(QStringLiteral("artists"), QString::number(*artists));
    else
        log(QStringLiteral("Warning: the collection cannot be counted: ") + error);
    if (artist) {
        xml.writeStartElement(QStringLiteral("artist"));
        xml.writeAttribute(QStringLiteral("id"), QString::number(artistId));
        xml.writeTextElement(QStringLiteral("name"), artist->name);
        xml.writeTextElement(QStringLiteral("sortby"), artist->sortby);
        xml.writeTextElement(QStringLiteral("type"), artist->type);
        xml.writeTextElement(QStringLiteral("date1"), artist->date1);
        xml.writeTextElement(QStringLiteral("date2"), artist->date2);
        xml.writeTextElement(QStringLiteral("notes"), artist->notes);
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

// Only the table "Explorer", in any case, renders the start page; any other table is just logged.
void HostServer::RefreshView(const QString& Table, bool RefreshRecordset) {
    log(QStringLiteral("RefreshView(%1, %2)").arg(Table, RefreshRecordset ? "true" : "false"));
    if (Table.compare(QStringLiteral("Explorer"), Qt::CaseInsensitive) != 0)
        return;
    if (m_templateFolder.isEmpty()) {
        log(QStringLiteral("Error: no collection is open, there is no start page to show"));
        return;
    }
    // A broken template is the user's to mend: report it, keep serving.
    QString error;
    // The start page is rendered from index.xsl in the template folder, with no artist in the data
    // document.
    if (RenderPage(m_templateFolder + QStringLiteral("index.xsl"), dataDocument(), StartPageFile(),
                   &error))
        log(QStringLiteral("Start page written: %1").arg(StartPageFile()));
    else
        log(QStringLiteral("Error: ") + error);
}

// Returns 1 or 0; on 0 `error` holds the reason, which the bus side turns into an error reply.
int HostServer::Explore(const QString& Template, const QString& Filter, QString* error) {
    log(QStringLiteral("Explore(%1, %2)").arg(Template, Filter));
    // Accepts "ID=42", " id = 42 " and the like, in any case, and captures only the digits.
    static const QRegularExpression idFilter(QStringLiteral("^\\s*ID\\s*=\\s*(\\d+)\\s*$"),
                                             QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = idFilter.match(Filter);
    if (!match.hasMatch()) {
        *error = QStringLiteral("The filter \"%1\" is not of the form ID=number.").arg(Filter);
        return 0;
    }
    // A template name holding a slash is refused, as is any template when no collection is open.
    if (m_templateFolder.isEmpty() || Template.contains(QLatin1Char('/'))) {
        *error = QStringLiteral("There is no template \"%1\".").arg(Template);
        return 0;
    }
    const qint64 id = match.captured(1).toLongLong();
    // FindArtist may leave `error` empty when the row is simply absent, so a message is supplied
    // below in that case.
    const std::optional<ArtistFacts> artist = FindArtist(m_database, id, error);
    if (!artist) {
        if (error->isEmpty())
            *error = QStringLiteral("There is no artist or person with the number %1.").arg(id);
        log(QStringLiteral("Error: ") + *error);
        return 0;
    }
    // For template "artist.xsl" and id 42 the page is "artist-42.html" in the template folder;
    // completeBaseName drops only the last suffix.
    const QString page = m_templateFolder + QFileInfo(Template).completeBaseName() +
                         QLatin1Char('-') + QString::number(id) + QStringLiteral(".html");
    // The artist is passed by address into the optional, which lives until this call returns.
    if (!RenderPage(m_templateFolder + Template, dataDocument(&*artist, id), page, error)) {
        log(QStringLiteral("Error: ") + *error);
        return 0;
    }
    log(QStringLiteral("Page written: %1").arg(page));
    return 1;
}

// The watcher starts with no names and reports only the unregistration of names added by hold. The
// idle timer runs only for a host that ends when unused, and only this constructor starts it, so
// once a client has been held it is not restarted.
ClientList::ClientList(QDBusConnection bus, bool endWhenUnused, int idleMs, QObject* parent)
    : QObject(parent), m_watcher(new QDBusServiceWatcher(
                           QString(), bus, QDBusServiceWatcher::WatchForUnregistration, this)),
      m_endWhenUnused(endWhenUnused) {
    connect(m_watcher, &QDBusServiceWatcher::serviceUnregistered, this,
            [this](const QString& client) { dropped(client, QStringLiteral("left the bus")); });
    m_idle.setSingleShot(true);
    m_idle.setInterval(idleMs);
    connect(&m_idle, &QTimer::timeout, this, [this] {
        // The timeout ends the host only if still no client holds it.
        if (m_clients.isEmpty())
            emit unused(QStringLiteral("no client came"));
    });
    if (m_endWhenUnused)
        m_idle.start();
}

// Empty sender names and names already held are ignored, so each client is watched once.
void ClientList::hold(const QString& client) {
    if (client.isEmpty() || m_clients.contains(client))
        return;
    m_clients.insert(client);
    m_watcher->addWatchedService(client);
    m_idle.stop();
}

void ClientList::release(const QString& client) {
    dropped(client, QStringLiteral("is done"));
}

// Names not held are ignored, so a second Quit or a departure after Quit emits nothing. The host
// is reported unused only when it ends when unused and the set has just become empty.
void ClientList::dropped(const QString& client, const QString& how) {
    if (!m_clients.remove(client))
        return;
    m_watcher->removeWatchedService(client);
    if (m_clients.isEmpty() && m_endWhenUnused)
        emit unused(QStringLiteral("the last client ") + how);
}

namespace {
const QString propertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
} // namespace

DataServerObject::DataServerObject(HostServer& host, ClientList& clients,
                                   const QString& interfaceName, const QString& introspection,
                                   QObject* parent)
    : QDBusVirtualObject(parent), m_host(host), m_clients(clients), m_interface(interfaceName),
      m_introspection(introspection) {
    // The quit is posted to the event loop rather than called here.
    connect(&clients, &ClientList::unused, this, [this](const QString& why) {
        m_host.log(QStringLiteral("Ending: ") + why);
        // The last answer goes out first.
        QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
    });
}

QString DataServerObject::introspect(const QString&) const {
    return m_introspection;
}

// Returning false leaves a message to the bus library; true means it was answered here or needed
// no answer.
bool DataServerObject::handleMessage(const QDBusMessage& message,
                                     const QDBusConnection& connection) {
    // Signals and replies sent to the object are not handled here.
    if (message.type() != QDBusMessage::MethodCallMessage)
        return false;
    const QString interfaceName = message.interface();
    // Introspection and the like are answered by the bus library.
    if (!interfaceName.isEmpty() && interfaceName != m_interface &&
        interfaceName != propertiesInterface)
        return false;
    // The sender is held before the call is answered, so a client that only reads a property
    // counts too, and a Quit releases its caller after that hold rather than before it.
    m_clients.hold(message.service());
    // The answer is worked out even when no reply is wanted, so the call's effects still happen.
    const QDBusMessage reply = answer(message);
    // With no reply wanted, nothing is sent.
    if (!message.isReplyRequired())
        return true;
    // A busy host: the answer to Explore comes late, while the others come at once.
    if (message.member() == QLatin1String("Explore") && m_host.ExploreDelay() > 0)
        QTimer::singleShot(
            m_host.ExploreDelay(), this,
            [bus = QDBusConnection(connection), reply]() mutable { bus.send(reply); });
    else
        connection.send(reply);
    return true;
}

// Each branch checks the signature before touching the arguments, so the indexes used are always
// present; a known member with the wrong signature falls through to the UnknownMethod error below.
QDBusMessage DataServerObject::answer(const QDBusMessage& message) {
    const QString member = message.member();
    const QString signature = message.signature();
    const QList<QVariant> arguments = message.arguments();
    // For the Properties interface the first argument names the interface, and an empty one is
    // taken as ours.
    if (message.interface() == propertiesInterface) {
        const bool ours = !arguments.isEmpty() && (arguments[0].toString() == m_interface ||
                                                   arguments[0].toString().isEmpty());
        // Without arguments this check is skipped, and the call falls through to UnknownMethod
        // because no Properties signature matches.
        if (!ours && !arguments.isEmpty())
            return message.createErrorReply(
                QDBusError::UnknownInterface,
                QStringLiteral("There is no interface \"%1\".").arg(arguments[0].toString()));
        if (member == QLatin1String("Get") && signature == QLatin1String("ss"))
            return getProperty(message, arguments[1].toString());
        if (member == QLatin1String("Set") && signature == QLatin1String("ssv"))
            return setProperty(message, arguments[1].toString(),
                               qvariant_cast<QDBusVariant>(arguments[2]).variant());
        if (member == QLatin1String("GetAll") && signature == QLatin1String("s"))
            return allProperties(message);
    } else if (member == QLatin1String("RefreshView") && signature == QLatin1String("sb")) {
        m_host.RefreshView(arguments[0].toString(), arguments[1].toBool());
        return message.createReply();
    } else if (member == QLatin1String("Explore") && signature == QLatin1String("ss")) {
        QString error;
        const int result = m_host.Explore(arguments[0].toString(), arguments[1].toString(), &error);
        // A non-empty error becomes a Failed error reply in place of the result 0.
        if (!error.isEmpty())
            return message.createErrorReply(QDBusError::Failed, error);
        return message.createReply(result);
    } else if (member == QLatin1String("Quit") && signature.isEmpty()) {
        // The reply is still created and sent even when the quit ends the host, since the quit
        // itself is posted for later.
        quit(message.service());
        return message.createReply();
    }
    return message.createErrorReply(
        QDBusError::UnknownMethod,
        QStringLiteral("There is no method %1(%2).").arg(member, signature));
}

// The name is looked up on HostServer's meta-object, superclasses included, and the value is
// wrapped in a variant as Get returns it.
QDBusMessage DataServerObject::getProperty(const QDBusMessage& message, const QString& name) {
    const QMetaObject* meta = m_host.metaObject();
    if (meta->indexOfProperty(name.toLatin1().constData()) < 0)
        return message.createErrorReply(QDBusError::UnknownProperty,
                                        QStringLiteral("There is no property %1.").arg(name));
    return message.createReply(
        QVariant::fromValue(QDBusVariant(m_host.property(name.toLatin1().constData()))));
}

// The value arrives unwrapped from its variant. Its type must match the property's exactly, so a
// string sent to a bool property is refused without conversion. The write goes through the setter,
// so setting Database also moves the template folder and logs.
QDBusMessage DataServerObject::setProperty(const QDBusMessage& message, const QString& name,
                                           const QVariant& value) {
    const QMetaObject* meta = m_host.metaObject();
    const int index = meta->indexOfProperty(name.toLatin1().constData());
    if (index < 0)
        return message.createErrorReply(QDBusError::UnknownProperty,
                                        QStringLiteral("There is no property %1.").arg(name));
    const QMetaProperty property = meta->property(index);
    // Version and TemplateFolder have no setter and are refused here.
    if (!property.isWritable())
        return message.createErrorReply(QDBusError::PropertyReadOnly,
                                        QStringLiteral("The property %1 is read-only.").arg(name));
    if (value.metaType() != property.metaType())
        return message.createErrorReply(
            QDBusError::InvalidArgs,
            QStringLiteral("The property %1 takes a %2.").arg(name, property.typeName()));
    property.write(&m_host, value);
    return message.createReply();
}

// Starting at propertyOffset lists only HostServer's own properties, not QObject's objectName, as
// a name-to-variant map.
QDBusMessage DataServerObject::allProperties(const QDBusMessage& message) {
    QVariantMap values;
    const QMetaObject* meta = m_host.metaObject();
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i)
        values.insert(QString::fromLatin1(meta->property(i).name()),
                      meta->property(i).read(&m_host));
    return message.createReply(QVariant::fromValue(values));
}

// A host the user started only logs the Quit and keeps every client held; otherwise the caller is
// released, which may emit unused and end the host.
void DataServerObject::quit(const QString& caller) {
    if (!m_clients.endsWhenUnused()) {
        m_host.log(
            QStringLiteral("Quit: %1 is done; the host keeps running for its user").arg(caller));
        return;
    }
    m_host.log(QStringLiteral("Quit: %1 is done").arg(caller));
    m_clients.release(caller);
}

} // namespace sonarch
