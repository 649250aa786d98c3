#pragma once

#include "settings/options.h"
#include "support/translations.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QList>
#include <QMutex>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace natalis {

// A stored value that cannot be read as its type, or lies outside its range; its default, or the
// nearest value in range, is used instead.
struct UnreadableValue {
    // What is wrong with the stored text, and what is used instead.
    enum Fault {
        NotBoolean,     // the default
        OtherNumber,    // a number other than 0 and 1 for a boolean: true
        NotColour,      // the default
        NotWholeNumber, // the default
        OutOfRange,     // the nearest value in range
        NotDate,        // the default
    };
    QString section;
    QString name;
    QString text; // as stored
    Fault fault = NotWholeNumber;
    QString used;       // the value used instead, as it would be stored
    qint32 minimum = 0; // the range, for OutOfRange
    qint32 maximum = 0;
};

// One sentence for the log and the user: which value, where (`location`, may be empty), what is
// stored, what it should be and what is used instead.
QString DescribeUnreadableValue(const UnreadableValue& value, const QString& location,
                                SayText say = QCoreApplication::translate);

// One settings key of the program: sections of named values, the empty section being the key
// itself. Every read goes to the store, and a missing value reads as the given default. Names
// of sections and values are matched without regard to letter case.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    // An existing value is returned as stored, also when it is empty.
    virtual QString ReadString(const QString& section, const QString& name, const QString& def) = 0;
    // A stored text that is not a decimal 32-bit number reads as the default.
    virtual qint32 ReadInteger(const QString& section, const QString& name, qint32 def) = 0;
    // The same, with a value outside `minimum` to `maximum` reported and taken as the nearest
    // value in range.
    qint32 ReadIntegerInRange(const QString& section, const QString& name, qint32 def,
                              qint32 minimum, qint32 maximum);
    // A value that is not a date reads as the default.
    virtual QDateTime ReadDate(const QString& section, const QString& name,
                               const QDateTime& def) = 0;
    virtual bool ValueExists(const QString& section, const QString& name) = 0;

    // Each write and delete reaches the store at once unless an update is open; false when it
    // could not be stored (ErrorString says why).
    virtual bool WriteString(const QString& section, const QString& name, const QString& value) = 0;
    virtual bool WriteInteger(const QString& section, const QString& name, qint32 value) = 0;
    virtual bool WriteDate(const QString& section, const QString& name, const QDateTime& value) = 0;
    // Deleting a value that does not exist is no error.
    virtual bool DeleteValue(const QString& section, const QString& name) = 0;

    // Between these two, writes are collected and stored together; EndUpdate reports whether
    // they all were.
    virtual void BeginUpdate() {}
    virtual bool EndUpdate() { return true; }
    virtual QString ErrorString() const { return QString(); }
    // Where the values are kept, for messages (a file name); empty when it cannot be named.
    virtual QString Location() const { return QString(); }
    // Why the store is there but cannot be read, in a sentence naming it; empty when it can be
    // read (or is not there yet). A store that cannot be read is never written.
    virtual QString ReadError() { return QString(); }

    // The stored lines that no reader will ever take, each said in one sentence with the
    // location and the line: a value `known` does not name (a misspelt name), a section it does
    // not name, and a line that is neither comment, "[section]" nor "name=value" (such as a
    // section header without its closing bracket). `known` gets the section ("" for the key
    // itself) and a value's name, or an empty name when asked about the section.
    virtual QStringList
    StrayLines(const std::function<bool(const QString& section, const QString& name)>& known) {
        (void)known;
        return {};
    }

    // Called for every stored value that cannot be read as its type, before its default is
    // used; nothing is called for a missing value.
    void SetUnreadableValueHandler(std::function<void(const UnreadableValue&)> handler) {
        m_unreadable = std::move(handler);
    }

    // Booleans are stored as "1" and "0". Reading takes any number (other than 0 is true, and
    // one other than 1 is reported), and "true"/"false" and "yes"/"no" in any letter case; a
    // missing or other value reads as the default.
    bool ReadBool(const QString& section, const QString& name, bool def);
    bool WriteBool(const QString& section, const QString& name, bool value);
    // Colours are stored as text: a colour's identifier when it has one, else "$" and eight
    // upper-case hexadecimal digits. A text that is neither reads as the default.
    Colour ReadColour(const QString& section, const QString& name, Colour def);
    bool WriteColour(const QString& section, const QString& name, Colour value);

protected:
    void ReportUnreadable(const UnreadableValue& value) const;

private:
    std::function<void(const UnreadableValue&)> m_unreadable;
};

// Collects the writes of one writer and stores them together when it ends.
class SettingsUpdate {
public:
    explicit SettingsUpdate(SettingsStore& store) : m_store(store) { m_store.BeginUpdate(); }
    ~SettingsUpdate() {
        if (!m_ended)
            m_store.EndUpdate();
    }
    bool end() {
        m_ended = true;
        return m_store.EndUpdate();
    }
    SettingsUpdate(const SettingsUpdate&) = delete;
    SettingsUpdate& operator=(const SettingsUpdate&) = delete;

private:
    SettingsStore& m_store;
    bool m_ended = false;
};

// A decimal 32-bit number with optional sign; blanks around it are allowed.
std::optional<qint32> ParseStoredInteger(const QString& text);
// A stored Boolean: a number (other than 0 is true), or true/false, yes/no in any letter case;
// blanks around it are allowed.
std::optional<bool> ParseStoredBoolean(const QString& text);
// The stored text of a colour: its identifier, such as "clBlue", or "$" + eight hex digits.
QString ColourToString(Colour colour);
// An identifier (letter case ignored), "$" + hexadecimal digits, or a decimal number.
std::optional<Colour> StringToColour(const QString& text);

// A settings key kept as an ini file of "[section]" groups and "name=value" lines, the empty
// section as "[General]". Values are plain text, as typed: a value is quoted (with backslash
// escapes) only when it would otherwise not read back the same, that is when it has blanks at
// either end, a line break or other control character, or begins with a double quote. Other
// lines (comments, blank lines) are kept as they stand, and the file is rewritten only when a
// value changes, in the encoding it was read in: UTF-8 (with its byte-order mark when it had
// one) or, by its byte-order mark, UTF-16. The file is read again for every operation, so changes
// made by hand or by another instance are seen at once.
class IniSettingsStore : public SettingsStore {
public:
    // Opens the file, creating it and its folder when missing.
    explicit IniSettingsStore(const QString& fileName);
    ~IniSettingsStore() override;

    // The file of a settings key: <configFolder>/QEL/<key>.ini; an empty configFolder is the
    // user's configuration folder ($XDG_CONFIG_HOME, else ~/.config).
    static QString fileNameForKey(const QString& key, const QString& configFolder = QString());

    const QString& FileName() const { return m_fileName; }

    QStringList StrayLines(
        const std::function<bool(const QString& section, const QString& name)>& known) override;

    QString ReadString(const QString& section, const QString& name, const QString& def) override;
    qint32 ReadInteger(const QString& section, const QString& name, qint32 def) override;
    QDateTime ReadDate(const QString& section, const QString& name, const QDateTime& def) override;
    bool ValueExists(const QString& section, const QString& name) override;
    bool WriteString(const QString& section, const QString& name, const QString& value) override;
    bool WriteInteger(const QString& section, const QString& name, qint32 value) override;
    bool WriteDate(const QString& section, const QString& name, const QDateTime& value) override;
    bool DeleteValue(const QString& section, const QString& name) override;
    void BeginUpdate() override;
    bool EndUpdate() override;
    QString ErrorString() const override { return m_error; }
    QString Location() const override { return m_fileName; }
    QString ReadError() override;

    // A larger file is left alone: reading one again for every value took minutes and gigabytes.
    static constexpr qint64 MaxFileSize = qint64(1024) * 1024;
    // Why the file is there and readable but left alone for this store's life (it is larger than
    // MaxFileSize), in a sentence naming it; empty otherwise. Its values read as their defaults
    // and every write fails, so the file is never replaced by the little that is known.
    const QString& Refusal() const { return m_refusal; }
    // The threads that have written the file, in their order: a store is written from one.
    QList<Qt::HANDLE> writingThreads() const;

private:
    // How the file was read, so that it is written back the same way.
    enum class FileEncoding { Utf8, Utf8WithMark, Utf16LE, Utf16BE };

    // One line of the file, as its readers and writers take it.
    struct Line;
    static Line parseLine(const QString& text);
    // The lines as read, each parsed once; kept in step with m_lines by the three below.
    const std::vector<Line>& parsedLines();
    void setLine(qsizetype index, const QString& text);
    void insertLine(qsizetype index, const QString& text);
    void removeLine(qsizetype index);

    std::optional<QString> readValue(const QString& section, const QString& name);
    bool change(const QString& section, const QString& name, const std::optional<QString>& value);
    bool load();
    bool save();

    QString m_fileName;
    mutable QMutex m_writersLock;
    QList<Qt::HANDLE> m_writers;
    QStringList m_lines;
    std::vector<Line> m_parsed;
    bool m_parsedValid = false;
    int m_updateDepth = 0;
    bool m_loaded = true;
    bool m_dirty = false; // the lines differ from the file
    FileEncoding m_encoding = FileEncoding::Utf8;
    QString m_error;
    QString m_readError;
    QString m_refusal;
};

// Whether the program key's values (Key Program) or the common key's (Key Common) have a value
// of that name in that section ("" the key itself); an empty name asks about the section.
bool IsKnownSetting(SettingsKey key, const QString& section, const QString& name);

// The table entry's value read from the store, with the entry's default (today fills a date
// default); a QVariant of the entry's type as FieldValue() gives it.
QVariant ReadSetting(SettingsStore& store, const SettingDefinition& def, const QDate& today);
bool WriteSetting(SettingsStore& store, const SettingDefinition& def, const QVariant& value);

// The first step at start-up: only "LogMode", so that the steps after it can already log.
void ReadLogMode(SettingsStore& settingsIni, SettingsRecords& records);
// Removes the window positions of forms the program no longer has.
void DeleteObsoleteSettings(SettingsStore& settingsIni);
// Every stored field of the program key: the window position first, then the values directly
// under the key in table order. A value outside its range is reported and taken as the nearest
// value in range, here once, so that every part of the program sees the same value.
void ReadSettings(SettingsStore& settingsIni, SettingsRecords& records, const QDate& today);
// The three start-up steps in their order; `afterLogMode` runs once the log switch is known.
void ReadStartupSettings(SettingsStore& settingsIni, SettingsRecords& records, const QDate& today,
                         const std::function<void()>& afterLogMode = {});

// Writes the values stored at one moment (exactly one WrittenWhen flag), every one whether or
// not it changed. The options dialog's confirmation writes "LogMode", the window position, the
// result-file switch and the database in use first, then the rest in table order; the other
// moments write in table order.
bool WriteSettings(SettingsStore& settingsIni, const SettingsRecords& records, WrittenWhen moment);

// The HTML viewer's values of the common key.
void ReadHTMLviewerSettings(SettingsStore& commonIni, SettingsRecords& records);
bool WriteHTMLviewerSettings(SettingsStore& commonIni, const SettingsRecords& records);

} // namespace natalis
