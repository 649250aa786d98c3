#pragma once

#include <QByteArrayView>
#include <QString>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>
#include <optional>
#include <utility>

namespace natalis {

// A text of a kept row that may be NULL, read as std::optional<QString> reads, in the room of one
// pointer. Many rows are kept at once: the text is kept as UTF-8 in one block that copies share,
// and made a QString only when it is asked for. An empty text is an empty QString that is not
// null; NULL has no value.
class NullableText {
public:
    NullableText() = default;
    NullableText(std::nullopt_t) {}
    NullableText(const QString& text) : m_block(Block::make(text.toUtf8())) {}
    NullableText(const std::optional<QString>& text)
        : m_block(text ? Block::make(text->toUtf8()) : nullptr) {}
    // A text from its UTF-8 bytes.
    static NullableText fromUtf8(QByteArrayView bytes) {
        NullableText text;
        text.m_block = Block::make(bytes);
        return text;
    }
    NullableText(const NullableText& other) : m_block(other.m_block) { Block::ref(m_block); }
    NullableText(NullableText&& other) noexcept : m_block(std::exchange(other.m_block, nullptr)) {}
    NullableText& operator=(const NullableText& other) {
        NullableText copy(other);
        std::swap(m_block, copy.m_block);
        return *this;
    }
    NullableText& operator=(NullableText&& other) noexcept {
        std::swap(m_block, other.m_block);
        return *this;
    }
    ~NullableText() { Block::deref(m_block); }

    bool has_value() const { return m_block != nullptr; }
    explicit operator bool() const { return has_value(); }
    // The text; a null QString for NULL.
    QString operator*() const {
        if (!m_block)
            return QString();
        if (m_block->size == 0)
            return QStringLiteral("");
        return QString::fromUtf8(utf8());
    }
    // The text's members, as a pointer to the text would give them.
    struct Arrow {
        QString text;
        const QString* operator->() const { return &text; }
    };
    Arrow operator->() const { return {**this}; }
    QString value_or(const QString& otherwise) const { return has_value() ? **this : otherwise; }
    operator std::optional<QString>() const {
        return has_value() ? std::optional<QString>(**this) : std::nullopt;
    }
    // The bytes of the text; empty for NULL.
    QByteArrayView utf8() const {
        return m_block ? QByteArrayView(m_block->bytes(), m_block->size) : QByteArrayView();
    }
    friend bool operator==(const NullableText& a, const NullableText& b) {
        return a.has_value() == b.has_value() && a.utf8() == b.utf8();
    }

private:
    // A count of its holders and the bytes, in one allocation. The empty text is one shared block
    // that is never freed.
    struct Block {
        std::atomic<int> refs;
        quint32 size;
        char* bytes() { return reinterpret_cast<char*>(this + 1); }
        const char* bytes() const { return reinterpret_cast<const char*>(this + 1); }

        static Block* make(QByteArrayView text) {
            if (text.isEmpty()) {
                static Block empty{{-1}, 0};
                return &empty;
            }
            void* room = std::malloc(sizeof(Block) + size_t(text.size()));
            if (!room)
                throw std::bad_alloc();
            Block* block = new (room) Block{{1}, quint32(text.size())};
            std::memcpy(block->bytes(), text.data(), size_t(text.size()));
            return block;
        }
        static void ref(Block* block) {
            if (block && block->size)
                block->refs.fetch_add(1, std::memory_order_relaxed);
        }
        static void deref(Block* block) {
            if (block && block->size && block->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) {
                block->~Block();
                std::free(block);
            }
        }
    };
    Block* m_block = nullptr;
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
    // A date text from its UTF-8 bytes.
    static DateText fromUtf8(QByteArrayView bytes) {
        DateText text;
        const bool ascii = bytes.size() <= InlineSize &&
                           std::all_of(bytes.begin(), bytes.end(),
                                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
        if (!ascii) {
            text.assign(QString::fromUtf8(bytes));
            return text;
        }
        std::memcpy(text.m_chars, bytes.data(), size_t(bytes.size()));
        text.m_size = static_cast<unsigned char>(bytes.size());
        text.m_kind = Inline;
        return text;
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
