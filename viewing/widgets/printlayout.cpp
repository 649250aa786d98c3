#include "viewing/widgets/printlayout.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QScreen>
#include <QTextDocument>
#include <QTextFrame>

#include <algorithm>

namespace natalis {

namespace {

// The resolution the layout takes lengths of a document's formats to be in: the screen's.
double sourceDpi() {
    if (QCoreApplication::testAttribute(Qt::AA_Use96Dpi))
        return 96;
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? qRound(screen->logicalDotsPerInchY()) : 100;
}

} // namespace

PrintLayout::PrintLayout(const QTextDocument& document, QPagedPaintDevice& device)
    : m_document(document.clone()), m_device(device) {
    // Fonts and lengths measured at the device's resolution, not the screen's.
    m_document->documentLayout()->setPaintDevice(&m_device);
    // The frame's margin is in the screen's units, which the layout scales to the device's.
    const double margin = MarginCm / 2.54 * sourceDpi();
    m_margin = margin * m_device.logicalDpiY() / sourceDpi();
    QTextFrameFormat frame = m_document->rootFrame()->frameFormat();
    frame.setMargin(margin);
    m_document->rootFrame()->setFrameFormat(frame);
    m_page = QRectF(0, 0, m_device.width(), m_device.height());
    m_document->setPageSize(m_page.size());
}

PrintLayout::~PrintLayout() = default;

int PrintLayout::pageCount() const {
    return m_document->pageCount();
}

bool PrintLayout::print(int fromPage, int toPage) {
    const int first = std::max(1, fromPage);
    const int last = std::min(toPage, pageCount());
    QPainter painter;
    if (!painter.begin(&m_device))
        return false;
    for (int page = first; page <= last; ++page) {
        if (page > first && !m_device.newPage())
            return false;
        const QRectF view(0, (page - 1) * m_page.height(), m_page.width(), m_page.height());
        painter.save();
        painter.translate(0, -view.top());
        painter.setClipRect(view);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = view;
        // Paper is white whatever the screen's colours are.
        context.palette.setColor(QPalette::Text, Qt::black);
        m_document->documentLayout()->draw(&painter, context);
        painter.setClipping(false);
        painter.setFont(m_document->defaultFont());
        const QString number = QString::number(page);
        const QFontMetricsF metrics(painter.font(), &m_device);
        painter.drawText(QPointF(m_page.width() - m_margin - metrics.horizontalAdvance(number),
                                 view.bottom() - m_margin + metrics.ascent() +
                                     5 * m_device.logicalDpiY() / 72.0),
                         number);
        painter.restore();
    }
    return painter.end();
}

} // namespace natalis
