#include "hostserver.h"

#include "collection.h"
#include "startpage.h"

#include <QCoreApplication>
#include <QDBusError>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTimer>
#include <QXmlStreamWriter>

#include <cstdio>

namespace sonarch {

namespace {
QString withSeparator(const QString& folder) {
    return folder.isEmpty() || folder.endsWith(QLatin1Char('/')) ? folder
                                                                 : folder + QLatin1Char('/');
}
} // namespace

HostServer::HostServer(const QString& product, const QString& version, QObject* parent)
    : QObject(parent), m_product(product), m_version(version) {}

void HostServer::OpenCollection(const QString& database, const QString& templateFolder) {
    m_database = database.isEmpty() ? QString() : QFileInfo(database).absoluteFilePath();
    if (!templateFolder.isEmpty())
        m_templateFolder = withSeparator(QDir(templateFolder).absolutePath());
    else if (!m_database.isEmpty())
        m_templateFolder = withSeparator(
            QFileInfo(m_database).absoluteDir().filePath(QStringLiteral("Templates")));
    else
        m_templateFolder.clear();
    log(QStringLiteral("Database=%1 TemplateFolder=%2").arg(m_database, m_templateFolder));
}

void HostServer::SetDatabase(const QString& database) {
    if (!database.isEmpty() && !QFileInfo::exists(database))
        log(QStringLiteral("Warning: the database \"%1\" does not exist").arg(database));
    OpenCollection(database);
}

void HostServer::SetTempFolder(const QString& folder) {
    m_tempFolder = folder;
    log(QStringLiteral("TempFolder=%1").arg(folder));
}

QString HostServer::StartPageFile() const {
    return m_templateFolder + QStringLiteral("start.html");
}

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
    if (RenderPage(m_templateFolder + QStringLiteral("index.xsl"), dataDocument(), StartPageFile(),
                   &error))
        log(QStringLiteral("Start page written: %1").arg(StartPageFile()));
    else
        log(QStringLiteral("Error: ") + error);
}

int HostServer::Explore(const QString& Template, const QString& Filter) {
    log(QStringLiteral("Explore(%1, %2)").arg(Template, Filter));
    static const QRegularExpression idFilter(QStringLiteral("^\\s*ID\\s*=\\s*(\\d+)\\s*$"),
                                             QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = idFilter.match(Filter);
    if (!match.hasMatch()) {
        sendErrorReply(
            QDBusError::InvalidArgs,
            QStringLiteral("The filter \"%1\" is not of the form ID=number.").arg(Filter));
        return 0;
    }
    if (m_templateFolder.isEmpty() || Template.contains(QLatin1Char('/'))) {
        sendErrorReply(QDBusError::InvalidArgs,
                       QStringLiteral("There is no template \"%1\".").arg(Template));
        return 0;
    }
    const qint64 id = match.captured(1).toLongLong();
    QString error;
    const std::optional<ArtistFacts> artist = FindArtist(m_database, id, &error);
    if (!artist) {
        const QString text =
            error.isEmpty()
                ? QStringLiteral("There is no artist or person with the number %1.").arg(id)
                : error;
        log(QStringLiteral("Error: ") + text);
        sendErrorReply(QDBusError::Failed, text);
        return 0;
    }
    const QString page = m_templateFolder + QFileInfo(Template).completeBaseName() +
                         QLatin1Char('-') + QString::number(id) + QStringLiteral(".html");
    if (!RenderPage(m_templateFolder + Template, dataDocument(&*artist, id), page, &error)) {
        log(QStringLiteral("Error: ") + error);
        sendErrorReply(QDBusError::Failed, error);
        return 0;
    }
    log(QStringLiteral("Page written: %1").arg(page));
    return 1;
}

void HostServer::Quit() {
    log(QStringLiteral("Quit"));
    // Answer first, end afterwards.
    QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
}

} // namespace sonarch
