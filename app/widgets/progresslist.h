#pragma once

#include <QFrame>

#include <array>

class QLabel;
class QProgressBar;
class QGridLayout;

namespace natalis {

// The progress list of the main window (slbProgress): five items, numbered from 0. Item 0 is
// the status caption, item 1 a progress bar, items 2 to 4 a caption with a number beside it.
// Below them lies the place of the Start and Abort buttons.
class ProgressList : public QFrame {
    Q_OBJECT
public:
    static constexpr int ItemCount = 5;

    explicit ProgressList(QWidget* parent = nullptr);

    void setCaption(int item, const QString& caption);
    QString caption(int item) const;
    // The text beside an item's caption (items 2 to 4).
    void setInfo(int item, const QString& text);
    QString info(int item) const;
    QProgressBar* progressBar() const { return m_bar; }
    // Puts widgets on the same place below the items; the one shown covers the others.
    void addButton(QWidget* button);

private:
    std::array<QLabel*, ItemCount> m_captions{};
    std::array<QLabel*, ItemCount> m_infos{};
    std::array<qsizetype, ItemCount> m_longestInfo{}; // the longest text each has shown
    QProgressBar* m_bar = nullptr;
    QGridLayout* m_buttonPlace = nullptr;
};

} // namespace natalis
