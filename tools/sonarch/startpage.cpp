/*
 * Renders a page: the XSL file is parsed from disk, the XML data from memory, the one is
 * transformed with the other through libxslt, and the serialised result is saved with QSaveFile.
 * While RenderPage runs, an ErrorCollector points the libraries' process-wide error callbacks at a
 * local string, so what they print lands in the error text of whichever step failed. Documents and
 * style sheets are held in unique_ptrs with custom deleters, so each early return frees what was
 * made so far.
 */
#include "startpage.h"

#include <QFile>
#include <QSaveFile>

#include <libxml/parser.h>
#include <libxml/xmlerror.h>
#include <libxslt/transform.h>
#include <libxslt/xslt.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include <cstdarg>
#include <memory>

namespace sonarch {

namespace {

// libxml2 and libxslt report through a process-wide callback; collect what they say during one
// rendering so that it can be logged as one message.
QString* collectedErrors = nullptr;

// Without a sink the message is dropped; a longer message is cut to the 2048-byte buffer by
// vsnprintf.
void collectError(void*, const char* format, ...) {
    if (!collectedErrors)
        return;
    va_list args;
    va_start(args, format);
    char buffer[2048];
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    collectedErrors->append(QString::fromUtf8(buffer));
}

// The sink is one global pointer, so renderings must never overlap, whether nested or on different
// threads: the first collector to be destroyed clears the callbacks for both.
class ErrorCollector {
public:
    explicit ErrorCollector(QString* sink) {
        collectedErrors = sink;
        xmlSetGenericErrorFunc(nullptr, collectError);
        xsltSetGenericErrorFunc(nullptr, collectError);
    }
    // The handlers and the sink are cleared together, so a message from later, unrelated parsing
    // is never appended to a string that no longer exists.
    ~ErrorCollector() {
        xsltSetGenericErrorFunc(nullptr, nullptr);
        xmlSetGenericErrorFunc(nullptr, nullptr);
        collectedErrors = nullptr;
    }
};

// Deleters that let unique_ptr free libxml2 documents and libxslt style sheets.
struct DocFree {
    void operator()(xmlDocPtr doc) const { xmlFreeDoc(doc); }
};
struct StyleFree {
    void operator()(xsltStylesheetPtr style) const { xsltFreeStylesheet(style); }
};

// Uses the collected messages when the libraries gave any, else the fallback, so an error never
// ends in an empty reason.
QString trimmed(const QString& messages, const QString& fallback) {
    const QString text = messages.trimmed();
    return text.isEmpty() ? fallback : text;
}

} // namespace

bool RenderPage(const QString& xslFile, const QByteArray& data, const QString& outputFile,
                QString* error) {
    QString messages;
    // Created before any parsing, so messages from every step below are caught.
    ErrorCollector collector(&messages);

    // Checked first, so a missing file gets a plain sentence rather than a parser message.
    if (!QFile::exists(xslFile)) {
        *error = QStringLiteral("The template \"%1\" does not exist.").arg(xslFile);
        return false;
    }
    const QByteArray xslPath = QFile::encodeName(xslFile);
    // XML_PARSE_NONET keeps the parser from fetching anything over the network while reading the
    // template.
    std::unique_ptr<xmlDoc, DocFree> xslDoc(
        xmlReadFile(xslPath.constData(), nullptr, XML_PARSE_NONET));
    if (!xslDoc) {
        *error = QStringLiteral("The template \"%1\" is not well-formed XML: %2")
                     .arg(xslFile, trimmed(messages, QStringLiteral("unknown error")));
        return false;
    }
    std::unique_ptr<xsltStylesheet, StyleFree> style(xsltParseStylesheetDoc(xslDoc.get()));
    if (!style) {
        *error = QStringLiteral("The template \"%1\" is not a valid XSL style sheet: %2")
                     .arg(xslFile, trimmed(messages, QStringLiteral("unknown error")));
        return false;
    }
    xslDoc.release(); // the style sheet owns it now

    std::unique_ptr<xmlDoc, DocFree> input(
        xmlReadMemory(data.constData(), int(data.size()), "data.xml", "UTF-8", XML_PARSE_NONET));
    if (!input) {
        *error = QStringLiteral("The data document is not well-formed: %1")
                     .arg(trimmed(messages, QStringLiteral("unknown error")));
        return false;
    }
    // A transform context tells a failed transformation from one that only sent messages.
    xsltTransformContextPtr context = xsltNewTransformContext(style.get(), input.get());
    std::unique_ptr<xmlDoc, DocFree> result(
        xsltApplyStylesheetUser(style.get(), input.get(), nullptr, nullptr, nullptr, context));
    // A missing context, or one that ended in the error or stopped state, counts as failure even
    // when a result document came back.
    const bool failed =
        !context || context->state == XSLT_STATE_ERROR || context->state == XSLT_STATE_STOPPED;
    xsltFreeTransformContext(context);
    if (!result || failed) {
        *error = QStringLiteral("Transforming \"%1\" failed: %2")
                     .arg(xslFile, trimmed(messages, QStringLiteral("unknown error")));
        return false;
    }

    xmlChar* text = nullptr;
    int length = 0;
    // Serialises with the style sheet's output settings, such as its method and encoding.
    if (xsltSaveResultToString(&text, &length, result.get(), style.get()) != 0) {
        *error = QStringLiteral("The page made from \"%1\" cannot be serialised.").arg(xslFile);
        return false;
    }
    const QByteArray page(reinterpret_cast<const char*>(text), length);
    xmlFree(text);

    QSaveFile out(outputFile);
    if (!out.open(QIODevice::WriteOnly) || out.write(page) != page.size() || !out.commit()) {
        *error = QStringLiteral("Cannot write \"%1\": %2").arg(outputFile, out.errorString());
        return false;
    }
    return true;
}

} // namespace sonarch
