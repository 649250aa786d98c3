#pragma once

#include <QByteArrayView>
#include <QString>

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
            // Fails as every allocation does, with std::bad_alloc.
            void* room = ::operator new(sizeof(Block) + size_t(text.size()));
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
                ::operator delete(block);
            }
        }
    };
    Block* m_block = nullptr;
};

// A date text of a kept row that may be NULL, read as std::optional<QString> reads, in the room of
// one pointer. Date texts are short digits ("YYYYMMDD"): up to 14 digits are kept in the object
// itself, four bits each; any other text is kept whole on the heap.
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
        if (!text.packDigits(bytes.size(), [&](qsizetype i) { return char16_t(bytes[i]); }))
            text.setHeap(new QString(QString::fromUtf8(bytes)));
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

    bool has_value() const { return m_word != 0; }
    explicit operator bool() const { return has_value(); }
    // The text; empty for NULL.
    QString operator*() const {
        if (isHeap())
            return *heap();
        const int size = int((m_word >> 2) & 0xF);
        QString text(size, Qt::Uninitialized);
        QChar* out = text.data();
        for (int i = 0; i < size; ++i)
            out[i] = QChar(char16_t(u'0' + ((m_word >> (8 + 4 * i)) & 0xF)));
        return text;
    }
    QString value_or(const QString& otherwise) const { return has_value() ? **this : otherwise; }
    operator std::optional<QString>() const {
        return has_value() ? std::optional<QString>(**this) : std::nullopt;
    }
    friend bool operator==(const DateText& a, const DateText& b) {
        if (!a.isHeap() && !b.isHeap())
            return a.m_word == b.m_word;
        return a.has_value() == b.has_value() && *a == *b;
    }

private:
    // The word: 0 for NULL; a pointer to the heap text with its lowest bit set; or the digits,
    // the first in bits 8 to 11, with their number in bits 2 to 5 and bit 1 set.
    static constexpr quintptr HeapBit = 1;
    static constexpr quintptr DigitsBit = 2;
    static constexpr qsizetype MaxDigits = 14;
    static_assert(sizeof(quintptr) == 8, "the digits take a 64-bit word");

    bool isHeap() const { return m_word & HeapBit; }
    QString* heap() const { return reinterpret_cast<QString*>(m_word & ~HeapBit); }
    void setHeap(QString* text) { m_word = reinterpret_cast<quintptr>(text) | HeapBit; }

    // Keeps the text in the word when it is digits alone, few enough; false otherwise.
    template <typename CharAt> bool packDigits(qsizetype size, CharAt at) {
        if (size > MaxDigits)
            return false;
        quintptr word = DigitsBit | (quintptr(size) << 2);
        for (qsizetype i = 0; i < size; ++i) {
            const char16_t c = at(i);
            if (c < u'0' || c > u'9')
                return false;
            word |= quintptr(c - u'0') << (8 + 4 * i);
        }
        m_word = word;
        return true;
    }
    void assign(const QString& text) {
        if (!packDigits(text.size(), [&](qsizetype i) { return text.at(i).unicode(); }))
            setHeap(new QString(text.isNull() ? QStringLiteral("") : text));
    }
    void copy(const DateText& other) {
        if (other.isHeap())
            setHeap(new QString(*other.heap()));
        else
            m_word = other.m_word;
    }
    void clear() {
        if (isHeap())
            delete heap();
        m_word = 0;
    }

    quintptr m_word = 0;
};

} // namespace natalis
