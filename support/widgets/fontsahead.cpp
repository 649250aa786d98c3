#include "support/widgets/fontsahead.h"

#include <QFontDatabase>
#include <QStringList>

#include <dlfcn.h>

#include <utility>

namespace natalis {

FontsAhead::FontsAhead() {
    m_reader = std::thread([application = m_application.get_future()]() mutable {
        // The font configuration library is Qt's on Linux desktops, loaded with Qt Gui; where it
        // is not, Qt reads its fonts otherwise and there is nothing to read ahead here.
        using Init = int (*)();
        if (const auto init = reinterpret_cast<Init>(dlsym(RTLD_DEFAULT, "FcInit")))
            init();
        if (application.get())
            QFontDatabase::families();
    });
}

FontsAhead::~FontsAhead() {
    if (!m_told)
        m_application.set_value(false);
    if (m_reader.joinable())
        m_reader.join();
}

void FontsAhead::applicationMade() {
    if (!std::exchange(m_told, true))
        m_application.set_value(true);
}

void FontsAhead::waitUntilRead() {
    if (!std::exchange(m_told, true))
        m_application.set_value(false);
    if (m_reader.joinable())
        m_reader.join();
}

} // namespace natalis
