#include "report/gridline.h"

#include <QCoreApplication>

#include <algorithm>
#include <utility>

namespace natalis {

QString GridLine::cellText(int column) const {
    switch (column) {
    case 0:
        return idText();
    case 1:
        return Text;
    case 2:
        return Born;
    case 3:
        return Died;
    case 4:
        return Type;
    case 5:
        return errorCellText();
    }
    return {};
}

QString GridLine::errorCellText() const {
    // The markers a run writes, in the language; any other text as it is.
    static const char* const markers[] = {
        QT_TRANSLATE_NOOP("natalis::ResultsGrid", "Error"),
        QT_TRANSLATE_NOOP("natalis::ResultsGrid", "Warning"),
        QT_TRANSLATE_NOOP("natalis::ResultsGrid", "Incomplete birthday")};
    if (ErrorText.isEmpty())
        return ErrorText;
    for (const char* marker : markers)
        if (ErrorText == QLatin1String(marker))
            return QCoreApplication::translate("natalis::ResultsGrid", marker);
    return ErrorText;
}

QString GridHeaderText(int column) {
    static const char* const headers[GridColumnCount] = {
        QT_TRANSLATE_NOOP("natalis::ResultsGrid", "ID"),
        QT_TRANSLATE_NOOP("natalis::ResultsGrid", "Artist/Person"),
        QT_TRANSLATE_NOOP("natalis::ResultsGrid", "Born"),
        QT_TRANSLATE_NOOP("natalis::ResultsGrid", "Died"),
        QT_TRANSLATE_NOOP("natalis::ResultsGrid", "Type"),
        QT_TRANSLATE_NOOP("natalis::ResultsGrid", "Error")};
    return column >= 0 && column < GridColumnCount
               ? QCoreApplication::translate("natalis::ResultsGrid", headers[column])
               : QString();
}

const GridLine& GridLines::operator[](size_t index) const {
    const size_t batch =
        size_t(std::upper_bound(m_ends.begin(), m_ends.end(), index) - m_ends.begin());
    return m_batches[batch][index - (batch == 0 ? 0 : m_ends[batch - 1])];
}

void GridLines::append(std::vector<GridLine> batch) {
    if (batch.empty())
        return;
    m_size += batch.size();
    m_batches.push_back(std::move(batch));
    m_ends.push_back(m_size);
}

void GridLines::push_back(const GridLine& line) {
    // A line on its own joins the last batch while that is small, so that lines added one by one
    // make few batches and a long batch is never moved to make room for one more.
    constexpr size_t smallBatch = 256;
    if (m_batches.empty() || m_batches.back().size() >= smallBatch) {
        std::vector<GridLine> batch;
        batch.reserve(16);
        batch.push_back(line);
        append(std::move(batch));
        return;
    }
    m_batches.back().push_back(line);
    ++m_ends.back();
    ++m_size;
}

std::vector<std::vector<GridLine>> GridLines::release() {
    m_ends.clear();
    m_size = 0;
    return std::exchange(m_batches, {});
}

} // namespace natalis
