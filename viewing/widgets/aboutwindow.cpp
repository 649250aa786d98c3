#include "viewing/widgets/aboutwindow.h"

#include "support/logfile.h"
#include "support/widgets/fitwindow.h"
#include "support/widgets/palette.h"
#include "support/widgets/pictures.h"
#include "viewing/aboutinfo.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace natalis {

namespace {

// The selectors match the object names given in the constructor and buildList and the "role"
// property set on each list row, so renaming either leaves that widget unstyled.
const char* const PlateStyle = R"(
#labProgramName {
    color: white; font-size: 17pt; font-weight: bold;
    background: qlineargradient(x1: 0, y1: 0, x2: 1, y2: 1, stop: 0 #FF6600, stop: 1 #FFCC00);
    border: 2px solid #FF6600; border-radius: 6px; padding: 6px 10px;
}
#labVersion {
    color: #1F2F6F; font-weight: bold;
    background: #FFE9A6; border: 1px solid #FFCC00; border-radius: 5px; padding: 3px 10px;
}
#labCopyright { color: #1F2F6F; font-size: 8pt; }
#SLB {
    background: rgba(255, 255, 255, 200);
    border: 1px solid #87CEEB; border-radius: 6px;
}
#SLB QLabel { background: transparent; }
#SLB QLabel[role="caption"] { color: #2F7FC1; font-size: 8pt; font-weight: bold; }
#SLB QLabel[role="note"] { color: #1F2F6F; }
#SLB QFrame[role="line"] { background: #DDF1FA; border: none; max-height: 1px; }
#labHost {
    color: #1F2F6F; font-weight: bold;
    background: rgba(255, 255, 255, 200);
    border: 2px solid #FFCC00; border-radius: 6px; padding: 6px 8px;
}
)";

// Side of the picture in pixels, used both for the label's fixed size and for the size of the
// pixmap taken from the icon.
constexpr int PictureSize = 88;

} // namespace

QSize ElidedLabel::minimumSizeHint() const {
    // A width of 20 lets the layout squeeze the label far below its text's width; paintEvent then
    // fits the text by eliding it, while the height stays that of one line.
    return QSize(20, QLabel::minimumSizeHint().height());
}

void ElidedLabel::paintEvent(QPaintEvent* event) {
    Q_UNUSED(event);
    QPainter painter(this);
    const QRect area = contentsRect();
    // The text is cut to the contents width, so a long path keeps its start and its end with "…"
    // between them.
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideMiddle, area.width());
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(area, int(alignment()), shown);
}

// Qt::CustomizeWindowHint together with the two hints limits the title bar to a title and a close
// button.
TFrmAbout::TFrmAbout(const AppInformation& app, const HostInformation& host, QPoint mainTopLeft,
                     LogFile* log, QWidget* parent)
    : QDialog(parent,
              Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      m_app(app), m_host(host), m_mainTopLeft(mainTopLeft), m_log(log) {
    UseProgramPalette(this);
    setWindowTitle(tr("About"));
    setObjectName(QStringLiteral("frmAbout"));
    setStyleSheet(QLatin1String(PlateStyle));

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(14, 14, 14, 12);
    outer->setSpacing(8);

    m_programName = new QLabel(this);
    m_programName->setObjectName(QStringLiteral("labProgramName"));
    m_programName->setAlignment(Qt::AlignCenter);
    outer->addWidget(m_programName);

    auto* versionRow = new QHBoxLayout;
    // Narrower than the name plate, yet as wide as a version with its release date needs.
    versionRow->setContentsMargins(8, 0, 8, 0);
    m_version = new QLabel(this);
    m_version->setObjectName(QStringLiteral("labVersion"));
    m_version->setAlignment(Qt::AlignCenter);
    versionRow->addWidget(m_version);
    outer->addLayout(versionRow);

    // Stretch factor 1 gives the list all height the fixed window has left over, so the plates
    // above and below keep their natural heights.
    outer->addWidget(buildList(), 1);

    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(10);
    auto* plates = new QVBoxLayout;
    plates->setSpacing(4);
    plates->addStretch(1);
    m_hostPlate = new QLabel(this);
    m_hostPlate->setObjectName(QStringLiteral("labHost"));
    m_hostPlate->setAlignment(Qt::AlignCenter);
    m_hostPlate->setWordWrap(true);
    plates->addWidget(m_hostPlate);
    m_copyright = new QLabel(this);
    m_copyright->setObjectName(QStringLiteral("labCopyright"));
    m_copyright->setAlignment(Qt::AlignCenter);
    plates->addWidget(m_copyright);
    plates->addStretch(1);
    bottom->addLayout(plates, 1);
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("picture"));
    picture->setFixedSize(PictureSize, PictureSize);
    picture->setPixmap(FamilyIcon(QStringLiteral("about-art.svg")).pixmap(PictureSize));
    bottom->addWidget(picture, 0, Qt::AlignBottom);
    outer->addLayout(bottom);

    // The window cannot be resized; its size is what SizeOnScreen returns for the 339 by 460
    // client size.
    setFixedSize(SizeOnScreen(*this, QSize(ClientWidth, ClientHeight)));
}

// The list SLB: six captions with their notes, scrolling where the window is too small.
QScrollArea* TFrmAbout::buildList() {
    // Row i's caption and note sit at index i of m_rowCaptions and m_rowNotes, which rowCaption
    // and rowNote reach as row i+1.
    m_list = new QFrame(this);
    m_list->setObjectName(QStringLiteral("SLB"));
    auto* rows = new QVBoxLayout(m_list);
    rows->setContentsMargins(10, 6, 10, 6);
    rows->setSpacing(2);
    // A one-pixel line goes before every row but the first, so six rows get five separator lines.
    for (int i = 0; i < 6; ++i) {
        if (i > 0) {
            auto* line = new QFrame(m_list);
            line->setProperty("role", QStringLiteral("line"));
            line->setFixedHeight(1);
            rows->addWidget(line);
        }
        auto* caption = new QLabel(m_list);
        caption->setProperty("role", QStringLiteral("caption"));
        caption->setAlignment(Qt::AlignCenter);
        // A path cannot be broken at blanks: the database's is cut in the middle instead.
        const bool isPath = i == 5;
        // Only index 5, the sixth row, is an ElidedLabel and does not wrap; the other five notes
        // wrap and are sized in FormShow.
        QLabel* note = isPath ? new ElidedLabel(m_list) : new QLabel(m_list);
        note->setWordWrap(!isPath);
        note->setProperty("role", QStringLiteral("note"));
        note->setAlignment(Qt::AlignCenter);
        // Plain text keeps values such as paths or user names from being read as rich text markup.
        note->setTextFormat(Qt::PlainText);
        rows->addWidget(caption);
        rows->addWidget(note);
        m_rowCaptions << caption;
        m_rowNotes << note;
    }
    // On a small screen (or at a large scale) the list scrolls, so that the window fits.
    auto* listArea = new QScrollArea(this);
    listArea->setObjectName(QStringLiteral("SLBArea"));
    // The keyboard scrolls the list where it has to scroll; a screen reader names it.
    listArea->setAccessibleName(tr("Program information"));
    listArea->setFrameShape(QFrame::NoFrame);
    // With a resizable widget and no horizontal bar, the list is always as wide as the viewport,
    // so notes wrap to that width instead of scrolling sideways.
    listArea->setWidgetResizable(true);
    listArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    listArea->setStyleSheet(QStringLiteral(
        "QScrollArea#SLBArea, QScrollArea#SLBArea > QWidget { background: transparent; }"));
    listArea->setWidget(m_list);
    return listArea;
}

void TFrmAbout::showEvent(QShowEvent* event) {
    // FormShow runs only on the first show; later shows of the same window keep the texts and
    // heights already set.
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
    QDialog::showEvent(event);
}

void TFrmAbout::FormShow() {
    if (m_log)
        m_log->WriteToLog(QStringLiteral("frmAbout.FormShow"), QStringLiteral("Enter"));

    // Beside the main window, but never off the screen.
    MoveOntoScreen(*this, m_mainTopLeft + QPoint(50, 50));

    setWindowTitle(AboutCaption(m_app));
    m_programName->setText(AboutProgramName(m_app));
    m_version->setText(AboutVersionText(m_app));
    m_copyright->setText(m_app.Copyright);
    m_copyright->setVisible(!m_app.Copyright.isEmpty());
    const QList<AboutRow> rows = AboutRows(m_app, m_host);
    // Only as many rows as both lists have are filled: extra rows from AboutRows are dropped, and
    // missing ones leave their labels empty.
    for (int i = 0; i < rows.size() && i < m_rowNotes.size(); ++i) {
        m_rowCaptions[i]->setText(rows[i].caption);
        m_rowNotes[i]->setText(rows[i].note);
        // A row without its own hint shows the note itself as tooltip, which lets the whole path
        // be read when the elided row cuts it.
        m_rowNotes[i]->setToolTip(rows[i].hint.isEmpty() ? rows[i].note : rows[i].hint);
    }
    m_hostPlate->setText(AboutHostPlate(m_app));

    // A fixed window does not grow a wrapped note by itself: each is given the lines it needs.
    const QMargins rowMargins = m_list->layout()->contentsMargins();
    // The note width is computed from ClientWidth, not the real width: 339 − 14 − 14 −
    // 2×frameWidth − 10 − 10, which is 291 when the frame width is 0.
    const int noteWidth = ClientWidth - layout()->contentsMargins().left() -
                          layout()->contentsMargins().right() - 2 * m_list->frameWidth() -
                          rowMargins.left() - rowMargins.right();
    for (QLabel* note : std::as_const(m_rowNotes))
        if (note->wordWrap())
            note->setMinimumHeight(note->heightForWidth(noteWidth));
}

void TFrmAbout::done(int result) {
    // Only a visible window logs its closing.
    if (isVisible() && m_log)
        m_log->WriteToLog(QStringLiteral("frmAbout.FormClose"),
                          QStringLiteral("Closed with caFree"));
    QDialog::done(result);
}

void TFrmAbout::paintEvent(QPaintEvent* event) {
    Q_UNUSED(event);
    QPainter painter(this);
    // The stretched picture covers the whole dialog; the style sheets keep the list and scroll
    // area transparent so it shows through them.
    m_background.paint(painter, *this);
}

void ShowAbout(QWidget* parent, const AppInformation& app, const HostInformation& host,
               QPoint mainTopLeft, LogFile* log) {
    // The window lives on the stack: it is destroyed when exec returns, so nothing keeps it or its
    // labels afterwards.
    TFrmAbout window(app, host, mainTopLeft, log, parent);
    // A modal dialog's own loop: the windows under it go on painting and answering.
    window.exec();
}

} // namespace natalis
