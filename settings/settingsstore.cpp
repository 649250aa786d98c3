#include "settings/settingsstore.h"

#include "support/codepage.h"
#include "support/safefile.h"
#include "support/translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QThread>

#include <algorithm>
#include <array>

namespace natalis {

namespace {

struct NamedColour {
    const char* name;
    Colour value;
};

// Colours with an identifier; every other value is stored as "$" + hex digits.
constexpr std::array<NamedColour, 52> namedColours = {{
    {"clBlack", 0x00000000},
    {"clMaroon", 0x00000080},
    {"clGreen", 0x00008000},
    {"clOlive", 0x00008080},
    {"clNavy", 0x00800000},
    {"clPurple", 0x00800080},
    {"clTeal", 0x00808000},
    {"clGray", 0x00808080},
    {"clSilver", 0x00C0C0C0},
    {"clRed", 0x000000FF},
    {"clLime", 0x0000FF00},
    {"clYellow", 0x0000FFFF},
    {"clBlue", 0x00FF0000},
    {"clFuchsia", 0x00FF00FF},
    {"clAqua", 0x00FFFF00},
    {"clWhite", 0x00FFFFFF},
    {"clMoneyGreen", 0x00C0DCC0},
    {"clSkyBlue", 0x00F0CAA6},
    {"clCream", 0x00F0FBFF},
    {"clMedGray", 0x00A4A0A0},
    {"clActiveBorder", 0xFF00000A},
    {"clActiveCaption", 0xFF000002},
    {"clAppWorkSpace", 0xFF00000C},
    {"clBackground", 0xFF000001},
    {"clBtnFace", 0xFF00000F},
    {"clBtnHighlight", 0xFF000014},
    {"clBtnShadow", 0xFF000010},
    {"clBtnText", 0xFF000012},
    {"clCaptionText", 0xFF000009},
    {"clDefault", 0x20000000},
    {"clGradientActiveCaption", 0xFF00001B},
    {"clGradientInactiveCaption", 0xFF00001C},
    {"clGrayText", 0xFF000011},
    {"clHighlight", 0xFF00000D},
    {"clHighlightText", 0xFF00000E},
    {"clHotLight", 0xFF00001A},
    {"clInactiveBorder", 0xFF00000B},
    {"clInactiveCaption", 0xFF000003},
    {"clInactiveCaptionText", 0xFF000013},
    {"clInfoBk", 0xFF000018},
    {"clInfoText", 0xFF000017},
    {"clMenu", 0xFF000004},
    {"clMenuBar", 0xFF00001E},
    {"clMenuHighlight", 0xFF00001D},
    {"clMenuText", 0xFF000007},
    {"clNone", 0x1FFFFFFF},
    {"clScrollBar", 0xFF000000},
    {"cl3DDkShadow", 0xFF000015},
    {"cl3DLight", 0xFF000016},
    {"clWindow", 0xFF000005},
    {"clWindowFrame", 0xFF000006},
    {"clWindowText", 0xFF000008},
}};

// QSettings' name for the values directly under the key.
const QString rootSection = QStringLiteral("General");

// The reports of the settings file in the program's language.
struct SettingsReport {
    Q_DECLARE_TR_FUNCTIONS(SettingsReport)
};

bool isBlank(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

QString trimBlanks(QStringView s) {
    qsizetype begin = 0;
    qsizetype end = s.size();
    while (begin < end && isBlank(s[begin]))
        ++begin;
    while (end > begin && isBlank(s[end - 1]))
        --end;
    return s.mid(begin, end - begin).toString();
}

bool sameSection(const QString& fileSection, const QString& section) {
    const QString wanted = section.isEmpty() ? rootSection : section;
    return fileSection.compare(wanted, Qt::CaseInsensitive) == 0;
}

// A value as it is written after "name=": plain unless plain text would not read back the same.
QString encodeValue(const QString& value) {
    bool quote = !value.isEmpty() && (isBlank(value.front()) || isBlank(value.back()) ||
                                      value.front() == QLatin1Char('"'));
    for (const QChar c : value)
        quote = quote || c.unicode() < 0x20 || c.unicode() == 0x7F;
    if (!quote)
        return value;
    QString out = QStringLiteral("\"");
    for (const QChar c : value) {
        switch (c.unicode()) {
        case '\\':
            out += QLatin1String("\\\\");
            break;
        case '"':
            out += QLatin1String("\\\"");
            break;
        case '\n':
            out += QLatin1String("\\n");
            break;
        case '\r':
            out += QLatin1String("\\r");
            break;
        case '\t':
            out += QLatin1String("\\t");
            break;
        default:
            if (c.unicode() < 0x20 || c.unicode() == 0x7F)
                out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    return out + QLatin1Char('"');
}

QString decodeValue(const QString& raw) {
    const QString text = trimBlanks(raw);
    if (text.size() < 2 || !text.startsWith(QLatin1Char('"')) || !text.endsWith(QLatin1Char('"')))
        return text;
    QString out;
    const QStringView inner = QStringView(text).mid(1, text.size() - 2);
    for (qsizetype i = 0; i < inner.size(); ++i) {
        const QChar c = inner[i];
        if (c != QLatin1Char('\\') || i + 1 == inner.size()) {
            out += c;
            continue;
        }
        const QChar e = inner[++i];
        switch (e.unicode()) {
        case 'n':
            out += QLatin1Char('\n');
            break;
        case 'r':
            out += QLatin1Char('\r');
            break;
        case 't':
            out += QLatin1Char('\t');
            break;
        case 'x': {
            bool ok = false;
            const int code = inner.mid(i + 1, 2).toInt(&ok, 16);
            if (ok && i + 2 < inner.size()) {
                out += QChar(code);
                i += 2;
            } else {
                out += QLatin1String("\\x");
            }
            break;
        }
        case '\\':
        case '"':
            out += e;
            break;
        default: // not an escape: kept as typed
            out += c;
            out += e;
        }
    }
    return out;
}

// What one line of the file is.

QString dateText(const QDateTime& value) {
    if (value.time() == QTime(0, 0))
        return value.date().toString(Qt::ISODate);
    return value.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

QDateTime parseDate(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.size() == 10) {
        const QDate day = QDate::fromString(trimmed, Qt::ISODate);
        return day.isValid() ? QDateTime(day, QTime(0, 0)) : QDateTime();
    }
    return QDateTime::fromString(trimmed, Qt::ISODate).toLocalTime();
}

} // namespace

// ---- typed helpers shared by every store

QString DescribeUnreadableValue(const UnreadableValue& value, const QString& location,
                                SayText say) {
    const auto text = [say](const char* source) { return say("Settings", source, nullptr, -1); };
    QString where = QLatin1Char('"') + value.name + QLatin1Char('"');
    if (!value.section.isEmpty())
        where = text(QT_TRANSLATE_NOOP("Settings", "%1 in section [%2]")).arg(where, value.section);
    if (!location.isEmpty())
        where = text(QT_TRANSLATE_NOOP("Settings", "%1 of %2")).arg(where, location);
    // Whole sentences, so that each language can say what the value is not in its own way.
    const char* sentence = nullptr;
    switch (value.fault) {
    case UnreadableValue::NotBoolean:
        sentence = QT_TRANSLATE_NOOP("Settings", "The setting %1 is \"%2\", which is not 1 or 0, "
                                                 "true or false, yes or no: the default \"%3\" is "
                                                 "used.");
        break;
    case UnreadableValue::OtherNumber:
        sentence = QT_TRANSLATE_NOOP("Settings", "The setting %1 is \"%2\", which is not 1 or 0, "
                                                 "true or false, yes or no: \"%3\" is used "
                                                 "instead.");
        break;
    case UnreadableValue::NotColour:
        sentence = QT_TRANSLATE_NOOP("Settings", "The setting %1 is \"%2\", which is not a colour: "
                                                 "the default \"%3\" is used.");
        break;
    case UnreadableValue::NotWholeNumber:
        sentence = QT_TRANSLATE_NOOP("Settings", "The setting %1 is \"%2\", which is not a whole "
                                                 "number: the default \"%3\" is used.");
        break;
    case UnreadableValue::OutOfRange:
        return text(QT_TRANSLATE_NOOP("Settings", "The setting %1 is \"%2\", which is not a whole "
                                                  "number from %3 to %4: \"%5\" is used instead."))
            .arg(where, value.text, QString::number(value.minimum), QString::number(value.maximum),
                 value.used);
    case UnreadableValue::NotDate:
        sentence = QT_TRANSLATE_NOOP("Settings", "The setting %1 is \"%2\", which is not a date "
                                                 "such as 2024-05-06: the default \"%3\" is used.");
        break;
    }
    return text(sentence).arg(where, value.text, value.used);
}

void SettingsStore::ReportUnreadable(const UnreadableValue& value) const {
    if (m_unreadable)
        m_unreadable(value);
}

qint32 SettingsStore::ReadIntegerInRange(const QString& section, const QString& name, qint32 def,
                                         qint32 minimum, qint32 maximum) {
    const qint32 value = ReadInteger(section, name, def);
    const qint32 inRange = std::clamp(value, minimum, maximum);
    if (inRange != value)
        ReportUnreadable({section, name, QString::number(value), UnreadableValue::OutOfRange,
                          QString::number(inRange), minimum, maximum});
    return inRange;
}

bool SettingsStore::ReadBool(const QString& section, const QString& name, bool def) {
    if (!ValueExists(section, name))
        return def;
    const QString text = ReadString(section, name, QString());
    if (const auto value = ParseStoredBoolean(text)) {
        // Another number is true, and said, so that a typing slip is seen.
        const auto number = ParseStoredInteger(text);
        if (number && *number != 0 && *number != 1)
            ReportUnreadable(
                {section, name, text, UnreadableValue::OtherNumber, QStringLiteral("1")});
        return *value;
    }
    ReportUnreadable({section, name, text, UnreadableValue::NotBoolean,
                      def ? QStringLiteral("1") : QStringLiteral("0")});
    return def;
}

bool SettingsStore::WriteBool(const QString& section, const QString& name, bool value) {
    return WriteString(section, name, value ? QStringLiteral("1") : QStringLiteral("0"));
}

Colour SettingsStore::ReadColour(const QString& section, const QString& name, Colour def) {
    if (!ValueExists(section, name))
        return def;
    const QString text = ReadString(section, name, QString());
    if (const auto colour = StringToColour(text))
        return *colour;
    ReportUnreadable({section, name, text, UnreadableValue::NotColour, ColourToString(def)});
    return def;
}

bool SettingsStore::WriteColour(const QString& section, const QString& name, Colour value) {
    return WriteString(section, name, ColourToString(value));
}

std::optional<qint32> ParseStoredInteger(const QString& text) {
    bool ok = false;
    const qint32 value = text.trimmed().toInt(&ok, 10);
    return ok ? std::optional<qint32>(value) : std::nullopt;
}

std::optional<bool> ParseStoredBoolean(const QString& text) {
    if (const auto number = ParseStoredInteger(text))
        return *number != 0;
    const QString word = text.trimmed();
    for (const char* yes : {"true", "yes"})
        if (word.compare(QLatin1String(yes), Qt::CaseInsensitive) == 0)
            return true;
    for (const char* no : {"false", "no"})
        if (word.compare(QLatin1String(no), Qt::CaseInsensitive) == 0)
            return false;
    return std::nullopt;
}

QString ColourToString(Colour colour) {
    for (const auto& named : namedColours)
        if (named.value == colour)
            return QLatin1String(named.name);
    return QStringLiteral("$%1").arg(colour, 8, 16, QLatin1Char('0')).toUpper();
}

std::optional<Colour> StringToColour(const QString& text) {
    const QString trimmed = text.trimmed();
    for (const auto& named : namedColours)
        if (trimmed.compare(QLatin1String(named.name), Qt::CaseInsensitive) == 0)
            return named.value;
    bool ok = false;
    if (trimmed.startsWith(QLatin1Char('$'))) {
        const uint value = trimmed.mid(1).toUInt(&ok, 16);
        return ok ? std::optional<Colour>(value) : std::nullopt;
    }
    // A colour is a signed 32-bit number where it was written as decimal.
    const int value = trimmed.toInt(&ok, 10);
    if (ok)
        return Colour(value);
    const uint unsignedValue = trimmed.toUInt(&ok, 10);
    return ok ? std::optional<Colour>(unsignedValue) : std::nullopt;
}

// ---- the ini file

struct IniSettingsStore::Line {
    enum Kind { Other, Section, Entry } kind = Other;
    QString name; // the section's or the value's name
    QString rawValue;
};

IniSettingsStore::Line IniSettingsStore::parseLine(const QString& text) {
    Line line;
    const QString trimmed = trimBlanks(text);
    if (trimmed.isEmpty() || trimmed.front() == QLatin1Char(';') ||
        trimmed.front() == QLatin1Char('#'))
        return line;
    if (trimmed.front() == QLatin1Char('[') && trimmed.back() == QLatin1Char(']')) {
        line.kind = Line::Section;
        line.name = trimBlanks(QStringView(trimmed).mid(1, trimmed.size() - 2));
        return line;
    }
    const qsizetype equals = trimmed.indexOf(QLatin1Char('='));
    if (equals <= 0)
        return line;
    line.kind = Line::Entry;
    line.name = trimBlanks(QStringView(trimmed).left(equals));
    line.rawValue = trimmed.mid(equals + 1);
    return line;
}

const std::vector<IniSettingsStore::Line>& IniSettingsStore::parsedLines() {
    if (!m_parsedValid) {
        m_parsed.clear();
        m_parsed.reserve(size_t(m_lines.size()));
        for (const QString& text : std::as_const(m_lines))
            m_parsed.push_back(parseLine(text));
        m_parsedValid = true;
    }
    return m_parsed;
}

void IniSettingsStore::setLine(qsizetype index, const QString& text) {
    m_lines[index] = text;
    if (m_parsedValid)
        m_parsed[size_t(index)] = parseLine(text);
}

void IniSettingsStore::insertLine(qsizetype index, const QString& text) {
    m_lines.insert(index, text);
    if (m_parsedValid)
        m_parsed.insert(m_parsed.begin() + index, parseLine(text));
}

void IniSettingsStore::removeLine(qsizetype index) {
    m_lines.removeAt(index);
    if (m_parsedValid)
        m_parsed.erase(m_parsed.begin() + index);
}

IniSettingsStore::IniSettingsStore(const QString& fileName) : m_fileName(fileName) {
    if (!QFileInfo::exists(m_fileName))
        save();
}

IniSettingsStore::~IniSettingsStore() = default;

QString IniSettingsStore::fileNameForKey(const QString& key, const QString& configFolder) {
    QString folder = configFolder;
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(folder).filePath(QStringLiteral("QEL/%1.ini").arg(key));
}

bool IniSettingsStore::load() {
    m_lines.clear();
    m_parsedValid = false;
    m_dirty = false;
    m_readError.clear();
    if (!m_refusal.isEmpty()) {
        m_error = m_refusal;
        return false;
    }
    const auto unreadable = [this](const QString& reason) {
        m_readError = SettingsReport::tr("The settings file \"%1\" cannot be read: %2")
                          .arg(QDir::toNativeSeparators(m_fileName), reason);
        m_error = m_readError;
        return false;
    };
    QFile file(m_fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        if (!file.exists())
            return true; // a missing file holds no values
        return unreadable(file.errorString());
    }
    // One byte more than allowed tells a file too large, whatever its size said when opened.
    QByteArray bytes = file.read(MaxFileSize + 1);
    if (file.error() != QFileDevice::NoError)
        return unreadable(file.errorString());
    if (bytes.size() > MaxFileSize) {
        const qint64 size = std::max(file.size(), qint64(bytes.size()));
        m_refusal =
            SettingsReport::tr("The settings file \"%1\" is too large (%2 bytes; a settings file "
                               "may have at most %3 KB): it is left as it is, and the "
                               "defaults are used.")
                .arg(QDir::toNativeSeparators(m_fileName))
                .arg(size)
                .arg(MaxFileSize / 1024);
        m_error = m_refusal;
        return false;
    }
    // UTF-16 (as some editors save it) is read by its byte-order mark and written back so.
    m_encoding = FileEncoding::Utf8;
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        const bool little = bytes.startsWith("\xFF\xFE");
        m_encoding = little ? FileEncoding::Utf16LE : FileEncoding::Utf16BE;
        QStringDecoder decoder(little ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        const QString text = decoder.decode(QByteArrayView(bytes).sliced(2));
        if (decoder.hasError() || bytes.size() % 2 != 0)
            return unreadable(QStringLiteral("it begins as UTF-16 but is not UTF-16 throughout"));
        for (QString line : text.split(QLatin1Char('\n'))) {
            if (line.endsWith(QLatin1Char('\r')))
                line.chop(1);
            m_lines << line;
        }
    } else {
        if (bytes.startsWith("\xEF\xBB\xBF")) {
            m_encoding = FileEncoding::Utf8WithMark;
            bytes.remove(0, 3);
        }
        // Zero bytes belong to no text this program reads: UTF-16 without its byte-order mark,
        // or no text file at all.
        if (bytes.contains('\0'))
            return unreadable(QStringLiteral("it is not a text file (UTF-16 needs its byte-order "
                                             "mark)"));
        // The file is UTF-8. A line an editor saved in the 8-bit code page is still read right,
        // line by line, so that one stray byte changes nothing of the other values.
        for (QByteArray line : bytes.split('\n')) {
            if (line.endsWith('\r'))
                line.chop(1);
            m_lines << (IsValidUtf8(line) ? QString::fromUtf8(line) : DecodeWindows1252(line));
        }
    }
    if (!m_lines.isEmpty() && m_lines.back().isEmpty())
        m_lines.removeLast();
    return true;
}

QString IniSettingsStore::ReadError() {
    if (m_updateDepth == 0)
        m_loaded = load();
    return m_readError;
}

QList<Qt::HANDLE> IniSettingsStore::writingThreads() const {
    const QMutexLocker lock(&m_writersLock);
    return m_writers;
}

bool IniSettingsStore::save() {
    {
        const QMutexLocker lock(&m_writersLock);
        if (!m_writers.contains(QThread::currentThreadId()))
            m_writers.append(QThread::currentThreadId());
    }
    const QFileInfo info(m_fileName);
    if (!QDir().mkpath(info.absolutePath())) {
        m_error =
            SettingsReport::tr("The folder \"%1\" cannot be created.").arg(info.absolutePath());
        return false;
    }
    QString text;
    for (const QString& line : std::as_const(m_lines))
        text += line + QLatin1Char('\n');
    QByteArray bytes;
    switch (m_encoding) {
    case FileEncoding::Utf8:
        bytes = text.toUtf8();
        break;
    case FileEncoding::Utf8WithMark:
        bytes = "\xEF\xBB\xBF" + text.toUtf8();
        break;
    case FileEncoding::Utf16LE:
    case FileEncoding::Utf16BE: {
        QStringEncoder encoder(m_encoding == FileEncoding::Utf16LE ? QStringEncoder::Utf16LE
                                                                   : QStringEncoder::Utf16BE,
                               QStringEncoder::Flag::WriteBom);
        bytes = encoder.encode(text);
        break;
    }
    }
    if (const auto written = WriteFileSafely(m_fileName, bytes, OwnFile::Settings); !written) {
        m_error = SettingsReport::tr("The settings file \"%1\" cannot be written: %2")
                      .arg(m_fileName, written.error());
        return false;
    }
    m_dirty = false;
    return true;
}

QStringList IniSettingsStore::StrayLines(
    const std::function<bool(const QString& section, const QString& name)>& known) {
    if (m_updateDepth == 0)
        load();
    QStringList found;
    QString current;
    bool sectionKnown = true;
    const std::vector<Line>& lines = parsedLines();
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const QString where = SettingsReport::tr("%1, line %2: ").arg(m_fileName).arg(i + 1);
        const Line& line = lines[size_t(i)];
        if (line.kind == Line::Section) {
            current = sameSection(line.name, QString()) ? QString() : line.name;
            sectionKnown = known(current, QString());
            if (!sectionKnown)
                found << where + SettingsReport::tr(
                                     "the section [%1] is not one the program reads; its "
                                     "values are ignored.")
                                     .arg(line.name);
        } else if (line.kind == Line::Entry) {
            if (sectionKnown && !known(current, line.name))
                found << where + SettingsReport::tr("\"%1\" is not a setting the program reads (a "
                                                    "misspelt name?); it is ignored.")
                                     .arg(line.name);
        } else {
            const QString text = trimBlanks(m_lines[i]);
            if (!text.isEmpty() && text.front() != QLatin1Char(';') &&
                text.front() != QLatin1Char('#'))
                found << where +
                             SettingsReport::tr("\"%1\" is neither a section header (\"[name]\") "
                                                "nor a value (\"name=value\"); it is ignored.")
                                 .arg(text);
        }
    }
    return found;
}

bool IsKnownSetting(SettingsKey key, const QString& section, const QString& name) {
    for (const auto& def : SettingDefinitions()) {
        if (def.key != key || section.compare(QLatin1String(def.section), Qt::CaseInsensitive))
            continue;
        if (name.isEmpty() || name.compare(QLatin1String(def.valueName), Qt::CaseInsensitive) == 0)
            return true;
    }
    // The old window-position values are removed at the next start, not reported.
    if (key == SettingsKey::Program &&
        section.compare(QLatin1String("WindowPosition"), Qt::CaseInsensitive) == 0)
        for (const char* obsolete : ObsoleteWindowPositionValues())
            if (name.compare(QLatin1String(obsolete), Qt::CaseInsensitive) == 0)
                return true;
    return false;
}

std::optional<QString> IniSettingsStore::readValue(const QString& section, const QString& name) {
    if (m_updateDepth == 0)
        load();
    QString current = rootSection; // lines before the first section header belong to the key
    for (const Line& line : parsedLines()) {
        if (line.kind == Line::Section)
            current = line.name;
        else if (line.kind == Line::Entry && sameSection(current, section) &&
                 line.name.compare(name, Qt::CaseInsensitive) == 0)
            return decodeValue(line.rawValue);
    }
    return std::nullopt;
}

bool IniSettingsStore::change(const QString& section, const QString& name,
                              const std::optional<QString>& value) {
    // A file that could not be read is never overwritten with what little is known.
    if (m_updateDepth == 0)
        m_loaded = load();
    if (!m_loaded)
        return false;
    QString current = rootSection;
    qsizetype insertAt = -1; // after the last entry of the wanted section
    bool written = false;
    parsedLines();
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const Line& line = m_parsed[size_t(i)];
        if (line.kind == Line::Section) {
            current = line.name;
            if (sameSection(current, section) && insertAt < 0)
                insertAt = i + 1;
            continue;
        }
        if (line.kind != Line::Entry || !sameSection(current, section))
            continue;
        insertAt = i + 1;
        if (line.name.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        // The first line of this name takes the new value; any later ones go.
        if (value && !written) {
            const QString entry = name + QLatin1Char('=') + encodeValue(*value);
            m_dirty = m_dirty || m_lines[i] != entry;
            setLine(i, entry);
            written = true;
        } else {
            removeLine(i--);
            insertAt = i + 1;
            m_dirty = true;
        }
    }
    if (value && !written) {
        const QString entry = name + QLatin1Char('=') + encodeValue(*value);
        m_dirty = true;
        if (insertAt >= 0) {
            insertLine(insertAt, entry);
        } else {
            if (!m_lines.isEmpty() && !m_lines.back().trimmed().isEmpty())
                insertLine(m_lines.size(), QString());
            insertLine(m_lines.size(), QLatin1Char('[') +
                                           (section.isEmpty() ? rootSection : section) +
                                           QLatin1Char(']'));
            insertLine(m_lines.size(), entry);
        }
    }
    if (m_updateDepth > 0 || !m_dirty)
        return true;
    return save();
}

void IniSettingsStore::BeginUpdate() {
    if (m_updateDepth++ == 0)
        m_loaded = load();
}

bool IniSettingsStore::EndUpdate() {
    if (m_updateDepth == 0 || --m_updateDepth > 0)
        return true;
    return m_loaded && (!m_dirty || save());
}

QString IniSettingsStore::ReadString(const QString& section, const QString& name,
                                     const QString& def) {
    return readValue(section, name).value_or(def);
}

qint32 IniSettingsStore::ReadInteger(const QString& section, const QString& name, qint32 def) {
    const auto text = readValue(section, name);
    if (!text)
        return def;
    if (const auto value = ParseStoredInteger(*text))
        return *value;
    ReportUnreadable({section, name, *text, UnreadableValue::NotWholeNumber, QString::number(def)});
    return def;
}

QDateTime IniSettingsStore::ReadDate(const QString& section, const QString& name,
                                     const QDateTime& def) {
    const auto text = readValue(section, name);
    if (!text)
        return def;
    const QDateTime when = parseDate(*text);
    if (when.isValid())
        return when;
    ReportUnreadable({section, name, *text, UnreadableValue::NotDate, dateText(def)});
    return def;
}

bool IniSettingsStore::ValueExists(const QString& section, const QString& name) {
    return readValue(section, name).has_value();
}

bool IniSettingsStore::WriteString(const QString& section, const QString& name,
                                   const QString& value) {
    return change(section, name, value);
}

bool IniSettingsStore::WriteInteger(const QString& section, const QString& name, qint32 value) {
    return change(section, name, QString::number(value));
}

bool IniSettingsStore::WriteDate(const QString& section, const QString& name,
                                 const QDateTime& value) {
    return change(section, name, dateText(value));
}

bool IniSettingsStore::DeleteValue(const QString& section, const QString& name) {
    return change(section, name, std::nullopt);
}

// ---- the table-driven readers and writers

QVariant ReadSetting(SettingsStore& store, const SettingDefinition& def, const QDate& today) {
    const QString section = QLatin1String(def.section);
    const QString name = QLatin1String(def.valueName);
    const QVariant fallback = DefaultValue(def, today);
    switch (def.type) {
    case SettingType::Boolean:
        return store.ReadBool(section, name, fallback.toBool());
    case SettingType::Integer:
        if (def.range)
            return store.ReadIntegerInRange(section, name, fallback.toInt(), def.range->minimum,
                                            def.range->maximum);
        return store.ReadInteger(section, name, fallback.toInt());
    case SettingType::String:
        return store.ReadString(section, name, fallback.toString());
    case SettingType::Date:
        return store.ReadDate(section, name, fallback.toDateTime());
    case SettingType::Colour:
        return store.ReadColour(section, name, fallback.toUInt());
    }
    return fallback;
}

bool WriteSetting(SettingsStore& store, const SettingDefinition& def, const QVariant& value) {
    const QString section = QLatin1String(def.section);
    const QString name = QLatin1String(def.valueName);
    switch (def.type) {
    case SettingType::Boolean:
        return store.WriteBool(section, name, value.toBool());
    case SettingType::Integer:
        return store.WriteInteger(section, name, value.toInt());
    case SettingType::String:
        return store.WriteString(section, name, value.toString());
    case SettingType::Date:
        return store.WriteDate(section, name, value.toDateTime());
    case SettingType::Colour:
        return store.WriteColour(section, name, value.toUInt());
    }
    return false;
}

namespace {

const SettingDefinition& logModeDefinition() {
    static const SettingDefinition& def = *FindSetting(QStringLiteral("LogMode"));
    return def;
}

// The options dialog writes these first, in this order; the rest follow in table order.
constexpr std::array<const char*, 5> optionsWrittenFirst = {
    "LogMode", "frmMain.Top", "frmMain.Left", "SaveResultFile", "LastUsedDatabase"};

bool writtenFirstOnOptions(const SettingDefinition& def) {
    for (const char* name : optionsWrittenFirst)
        if (qstrcmp(name, def.valueName) == 0)
            return true;
    return false;
}

} // namespace

void ReadLogMode(SettingsStore& settingsIni, SettingsRecords& records) {
    const auto& def = logModeDefinition();
    SetFieldValue(records, def, ReadSetting(settingsIni, def, QDate()));
}

void DeleteObsoleteSettings(SettingsStore& settingsIni) {
    SettingsUpdate update(settingsIni);
    for (const char* name : ObsoleteWindowPositionValues())
        settingsIni.DeleteValue(QStringLiteral("WindowPosition"), QLatin1String(name));
}

void ReadSettings(SettingsStore& settingsIni, SettingsRecords& records, const QDate& today) {
    // All values from one reading of the store: one consistent set, and one file read, not one
    // per value.
    SettingsUpdate snapshot(settingsIni);
    const auto read = [&](bool rootSection) {
        for (const auto& def : SettingDefinitions()) {
            if (def.key != SettingsKey::Program || def.neverRead || &def == &logModeDefinition() ||
                (*def.section == '\0') != rootSection)
                continue;
            SetFieldValue(records, def, ReadSetting(settingsIni, def, today));
        }
    };
    read(false); // "WindowPosition"
    read(true);
}

void ReadStartupSettings(SettingsStore& settingsIni, SettingsRecords& records, const QDate& today,
                         const std::function<void()>& afterLogMode) {
    ReadLogMode(settingsIni, records);
    if (afterLogMode)
        afterLogMode();
    DeleteObsoleteSettings(settingsIni);
    ReadSettings(settingsIni, records, today);
}

bool WriteSettings(SettingsStore& settingsIni, const SettingsRecords& records, WrittenWhen moment) {
    SettingsUpdate update(settingsIni);
    bool ok = true;
    const auto write = [&](const SettingDefinition& def) {
        ok = WriteSetting(settingsIni, def, FieldValue(records, def)) && ok;
    };
    if (moment == WrittenOnOptions)
        for (const char* name : optionsWrittenFirst)
            write(*FindSetting(QLatin1String(name)));
    for (const auto& def : SettingDefinitions()) {
        if (def.key != SettingsKey::Program || !(def.written & moment))
            continue;
        if (moment == WrittenOnOptions && writtenFirstOnOptions(def))
            continue;
        write(def);
    }
    return update.end() && ok;
}

void ReadHTMLviewerSettings(SettingsStore& commonIni, SettingsRecords& records) {
    SettingsUpdate snapshot(commonIni);
    for (const auto& def : SettingDefinitions())
        if (def.key == SettingsKey::Common)
            SetFieldValue(records, def, ReadSetting(commonIni, def, QDate()));
}

bool WriteHTMLviewerSettings(SettingsStore& commonIni, const SettingsRecords& records) {
    SettingsUpdate update(commonIni);
    bool ok = true;
    for (const auto& def : SettingDefinitions())
        if (def.key == SettingsKey::Common)
            ok = WriteSetting(commonIni, def, FieldValue(records, def)) && ok;
    return update.end() && ok;
}

} // namespace natalis
