#pragma once

#include <future>
#include <thread>

namespace natalis {

// The fonts' configuration and Qt's list of fonts, read on another thread while the program
// connects to the display and starts its session: reading them is the largest part of a
// window's first text. Made before the QApplication; applicationMade() once it is there;
// waitUntilRead() before the first text is measured or drawn. Reading either twice at once would
// only read it twice, so nothing else reads fonts until waitUntilRead() has returned.
class FontsAhead {
public:
    FontsAhead();
    ~FontsAhead();
    FontsAhead(const FontsAhead&) = delete;
    FontsAhead& operator=(const FontsAhead&) = delete;

    void applicationMade();
    void waitUntilRead();

private:
    std::promise<bool> m_application; // true: Qt's list of fonts can be read
    std::thread m_reader;
    bool m_told = false;
};

} // namespace natalis
