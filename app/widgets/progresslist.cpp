/*
 * Builds a framed column of five fixed-height rows separated by one-pixel rules, followed by a
 * grid place for buttons and a stretch. The constructor creates every label and the progress bar
 * once; afterwards the setters only change text. The item index chooses the row kind: 0 is the
 * status caption, 1 is a caption with the bar, and 2 to 4 are a caption with a number label.
 * setInfo widens a number label only when its text grows longer than any text shown before, and
 * never narrows it.
 */
#include "app/widgets/progresslist.h"

#include "support/widgets/accessibility.h"

#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include <algorithm>

namespace natalis {

namespace {
// Row height in pixels; the 18-pixel bar fits inside it.
constexpr int itemHeight = 24;
constexpr int infoWidth = 70; // the least room of a number
// Indexed by item. QT_TRANSLATE_NOOP only marks the texts for translation, and tr translates them
// when the rows are built.
const char* const designCaptions[ProgressList::ItemCount] = {
    QT_TRANSLATE_NOOP("natalis::ProgressList", "Status:"),
    QT_TRANSLATE_NOOP("natalis::ProgressList", "Progress"),
    // The count of both sections together, beside the caption that names one section's.
    QT_TRANSLATE_NOOP("natalis::ProgressList", "Artists/Persons read in all:"),
    QT_TRANSLATE_NOOP("natalis::ProgressList", "BirthDates found:"),
    QT_TRANSLATE_NOOP("natalis::ProgressList", "Forthcoming birthdates found:")};
} // namespace

ProgressList::ProgressList(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("slbProgress"));
    setStyleSheet(QStringLiteral(
        "#slbProgress { background: rgba(255, 255, 255, 215); border: 1px solid "
        "rgba(31, 47, 111, 70); border-radius: 8px; }"
        "#slbProgress QLabel { background: transparent; color: #1F2F6F; }"
        "#slbProgress QLabel#status { font-weight: bold; }"
        "#slbProgress QLabel[info=\"true\"] { font-weight: bold; }"
        "#slbProgress QFrame#rule { background: rgba(31, 47, 111, 40); border: none; }"));

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(14, 8, 14, 10);
    outer->setSpacing(0);
    // A rule goes before every row except the first, so five rows get four rules.
    for (int item = 0; item < ItemCount; ++item) {
        if (item > 0) {
            auto* rule = new QFrame(this);
            rule->setObjectName(QStringLiteral("rule"));
            rule->setFixedHeight(1);
            outer->addWidget(rule);
        }
        auto* row = new QWidget(this);
        row->setFixedHeight(itemHeight);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(8);
        // All five captions are created, but m_infos is filled only for items 2 to 4. Entries 0
        // and 1 stay null, which is why setInfo and info reject items below 2.
        m_captions[size_t(item)] = new QLabel(tr(designCaptions[item]), row);
        line->addWidget(m_captions[size_t(item)], 1);
        if (item == 0) {
            m_captions[0]->setObjectName(QStringLiteral("status"));
        } else if (item == 1) {
            ReadProgressBarsOnly();
            m_bar = new QProgressBar(row);
            m_bar->setObjectName(QStringLiteral("progressBar"));
            m_bar->setAccessibleName(tr("Progress"));
            // A range of 0 to 100, so the value is a percentage.
            m_bar->setRange(0, 100);
            m_bar->setValue(0);
            m_bar->setFixedSize(190, 18);
            m_bar->setTextVisible(false);
            m_bar->setStyleSheet(QStringLiteral(
                "QProgressBar { background: #EEF7FC; border: 1px solid #1F2F6F; border-radius: "
                "4px; }"
                "QProgressBar::chunk { border-radius: 3px; background: qlineargradient(x1:0, y1:0, "
                "x2:1, y2:0, stop:0 #FF6600, stop:1 #FFCC00); }"));
            line->addWidget(m_bar, 0, Qt::AlignVCenter);
        } else {
            m_infos[size_t(item)] = new QLabel(QStringLiteral("0"), row);
            m_infos[size_t(item)]->setProperty("info", true);
            m_infos[size_t(item)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // Of a fixed size, so that a new number lays nothing out again (a run sets them many
            // times a second); setInfo widens it for a number that needs more room.
            m_infos[size_t(item)]->setFixedSize(infoWidth, itemHeight);
            line->addWidget(m_infos[size_t(item)]);
        }
        outer->addWidget(row);
    }
    outer->addSpacing(8);
    m_buttonPlace = new QGridLayout;
    m_buttonPlace->setContentsMargins(0, 0, 0, 0);
    outer->addLayout(m_buttonPlace);
    // The stretch keeps the rows at the top when the frame is taller than its content.
    outer->addStretch(1);
}

void ProgressList::setCaption(int item, const QString& caption) {
    // Items outside 0 to ItemCount-1 are ignored.
    if (item >= 0 && item < ItemCount)
        m_captions[size_t(item)]->setText(caption);
}

QString ProgressList::caption(int item) const {
    return item >= 0 && item < ItemCount ? m_captions[size_t(item)]->text() : QString();
}

void ProgressList::setInfo(int item, const QString& text) {
    // Items 0 and 1 have no number label.
    if (item < 2 || item >= ItemCount)
        return;
    QLabel* const info = m_infos[size_t(item)];
    info->setText(text);
    // Only a longer text than any before can need more room.
    qsizetype& longest = m_longestInfo[size_t(item)];
    // Length is counted in characters. For example, "1000" after "999" is measured (4 > 3), while
    // "888" after "111" is not.
    if (text.size() <= longest)
        return;
    longest = text.size();
    // Polishing applies the stylesheet's bold font first; otherwise sizeHint would measure the
    // text in the normal weight and come out too narrow.
    info->ensurePolished();
    // For example, a sizeHint of 64 gives 70 and the width stays as it is, while 85 gives 85,
    // which is wider, so the label is set to 85. The width is never reduced.
    const int wanted = std::max(infoWidth, info->sizeHint().width());
    if (wanted > info->width())
        info->setFixedWidth(wanted);
}

QString ProgressList::info(int item) const {
    return item >= 2 && item < ItemCount ? m_infos[size_t(item)]->text() : QString();
}

void ProgressList::addButton(QWidget* button) {
    // Every button goes into cell (0,0), centred, so they overlap and only the visible one is
    // seen.
    m_buttonPlace->addWidget(button, 0, 0, Qt::AlignHCenter);
}

} // namespace natalis
