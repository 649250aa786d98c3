#pragma once

#include <QString>

#include <cstring>
#include <optional>

namespace natalis {

// A text of a kept row that may be NULL, read as std::optional<QString> reads, in the room of one
// QString: a null QString is NULL, and an empty text is kept as an empty QString that is not null.
class NullableText {
public:
    NullableText() = default;
    NullableText(std::nullopt_t) {}
    NullableText(const QString& text) : m_text(nonNull(text)) {}
    NullableText(const std::optional<QString>& text) : m_text(text ? nonNull(*text) : QString()) {}

    bool has_value() const { return !m_text.isNull(); }
    explicit operator bool() const { return has_value(); }
    const QString& operator*() const { return m_text; }
    const QString* operator->() const { return &m_text; }
    QString value_or(const QString& otherwise) const { return has_value() ? m_text : otherwise; }
    operator std::optional<QString>() const {
        return has_value() ? std::optional<QString>(m_text) : std::nullopt;
    }
    friend bool operator==(const NullableText& a, const NullableText& b) {
        return a.has_value() == b.has_value() && a.m_text == b.m_text;
    }

private:
    static QString nonNull(const QString& text) {
        return text.isNull() ? QStringLiteral("") : text;
    }
    QString m_text;
};

// A date text of a kept row that may be NULL, read as std::optional<QString> reads. Date texts
// are short ("YYYYMMDD"): one of up to 14 Latin-1 characters is kept in the object itself; any
// other (longer, or with other characters) is kept whole on the heap.
class DateText {
public:
    DateText() = default;
    DateText(std::nullopt_t) {}
    DateText(const QString& text) { assign(text); }
    DateText(const std::optional<QString>& text) {
        if (text)
            assign(*text);
    }
    DateText(const DateText& other) { copy(other); }
    DateText& operator=(const DateText& other) {
        if (this != &other) {
            clear();
            copy(other);
        }
        return *this;
    }
    ~DateText() { clear(); }

    bool has_value() const { return m_kind != Null; }
    explicit operator bool() const { return has_value(); }
    // The text; empty for NULL.
    QString operator*() const {
        if (m_kind == Heap)
            return *heap();
        return QString::fromLatin1(m_chars, m_size);
    }
    QString value_or(const QString& otherwise) const { return has_value() ? **this : otherwise; }
    operator std::optional<QString>() const {
        return has_value() ? std::optional<QString>(**this) : std::nullopt;
    }
    friend bool operator==(const DateText& a, const DateText& b) {
        return a.has_value() == b.has_value() && *a == *b;
    }

private:
    enum Kind : unsigned char { Null, Inline, Heap };
    static constexpr int InlineSize = 14;

    void assign(const QString& text) {
        const qsizetype n = text.size();
        bool latin1 = n <= InlineSize;
        for (qsizetype i = 0; latin1 && i < n; ++i)
            latin1 = text.at(i).unicode() < 0x100;
        if (latin1) {
            for (qsizetype i = 0; i < n; ++i)
                m_chars[i] = char(text.at(i).unicode());
            m_size = static_cast<unsigned char>(n);
            m_kind = Inline;
        } else {
            setHeap(new QString(text));
        }
    }
    void copy(const DateText& other) {
        if (other.m_kind == Heap) {
            setHeap(new QString(*other.heap()));
            return;
        }
        std::memcpy(m_chars, other.m_chars, sizeof m_chars);
        m_size = other.m_size;
        m_kind = other.m_kind;
    }
    void clear() {
        if (m_kind == Heap)
            delete heap();
        m_kind = Null;
        m_size = 0;
    }
    QString* heap() const {
        QString* p = nullptr;
        std::memcpy(&p, m_chars, sizeof p);
        return p;
    }
    void setHeap(QString* p) {
        std::memcpy(m_chars, &p, sizeof p);
        m_kind = Heap;
    }

    alignas(8) char m_chars[InlineSize] = {};
    unsigned char m_size = 0;
    Kind m_kind = Null;
};

} // namespace natalis
