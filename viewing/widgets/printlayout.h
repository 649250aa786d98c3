#pragma once

#include <QRectF>

#include <memory>

class QPagedPaintDevice;
class QTextDocument;

namespace natalis {

// A document laid out on the pages of a printer (or a PDF file): a copy of it, measured at the
// device's resolution, with a margin of 2 cm on every side. Counting and printing use the same
// layout, so the pages the print dialog offers are the pages that come out.
class PrintLayout {
public:
    PrintLayout(const QTextDocument& document, QPagedPaintDevice& device);
    ~PrintLayout();
    PrintLayout(const PrintLayout&) = delete;
    PrintLayout& operator=(const PrintLayout&) = delete;

    int pageCount() const;
    // Prints the pages fromPage to toPage (1-based), one to a sheet, each with its number at
    // the foot; a range beyond the document ends at its last page. False when nothing could be
    // painted on the device (a file that cannot be written, say).
    bool print(int fromPage, int toPage);

    static constexpr double MarginCm = 2.0;

private:
    std::unique_ptr<QTextDocument> m_document;
    QPagedPaintDevice& m_device;
    QRectF m_page;
    double m_margin = 0;
};

} // namespace natalis
