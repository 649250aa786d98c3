# Installing (cmake --install, GNUInstallDirs) and the Debian packages (cpack -G DEB).
#
# Two components, one package each:
#   program  natalis: the program and its links, its window module, session bus module and
#            database reader, its data, the menu entry, icons, AppStream metainfo, the manual page, the D-Bus interface descriptions and
#            the daily refresh (systemd user units, not enabled)
#   host     natalis-demo-host: the stand-in host and its D-Bus activation files, with the demo
#            collection; a demo and test tool, not part of the program

set(NATALIS_USER_UNIT_DIR "" CACHE STRING
  "Where the systemd user units go: relative to the prefix, or an absolute folder; empty: where \
the user's systemd looks under the prefix (lib/systemd/user under /usr, else share/systemd/user)")
set(NATALIS_APP_ID "example.qel.Natalis")
set(NATALIS_MAINTAINER "QEL <natalis@qel.example>")
set(NATALIS_HOMEPAGE "https://www.qel.example/Natalis.htm")
set(pkg ${CMAKE_BINARY_DIR}/packaging)

# The program finds its reader and its data relative to its own file.
file(RELATIVE_PATH NATALIS_DATA_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR}
  ${CMAKE_INSTALL_FULL_DATADIR}/natalis)
file(RELATIVE_PATH NATALIS_LIBEXEC_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR}
  ${CMAKE_INSTALL_FULL_LIBEXECDIR}/natalis)
target_compile_definitions(natalis_app PRIVATE NATALIS_DATA_FROM_BIN="${NATALIS_DATA_FROM_BIN}")
target_compile_definitions(natalis_support PRIVATE
  NATALIS_LIBEXEC_FROM_BIN="${NATALIS_LIBEXEC_FROM_BIN}")

# ---- Generated files: the manual page (compressed, with its links), the metainfo, the
# changelogs, the video host's interface description.
configure_file(packaging/natalis.1.in ${pkg}/natalis.1 @ONLY)
configure_file(packaging/example.qel.Natalis.metainfo.xml.in
  ${pkg}/${NATALIS_APP_ID}.metainfo.xml @ONLY)
execute_process(COMMAND date -u -R -d "${NATALIS_RELEASE_DATE} 12:00"
  OUTPUT_VARIABLE NATALIS_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE)
foreach(PACKAGE natalis natalis-demo-host)
  configure_file(packaging/changelog.in ${pkg}/doc/${PACKAGE}/changelog @ONLY)
endforeach()
file(READ data/Sonarch.IDataServer.xml interface)
string(REPLACE "Sonarch" "Vidarch" interface "${interface}")
file(WRITE ${pkg}/Vidarch.IDataServer.xml "${interface}")

add_custom_command(OUTPUT ${pkg}/natalis.1.gz ${pkg}/doc/natalis/changelog.gz
    ${pkg}/doc/natalis-demo-host/changelog.gz
  COMMAND gzip -9nkf ${pkg}/natalis.1 ${pkg}/doc/natalis/changelog
    ${pkg}/doc/natalis-demo-host/changelog
  COMMAND ${CMAKE_COMMAND} -E create_symlink natalis.1.gz ${pkg}/Natalis.1.gz
  COMMAND ${CMAKE_COMMAND} -E create_symlink natalis.1.gz ${pkg}/NatalisV.1.gz
  DEPENDS ${pkg}/natalis.1 ${pkg}/doc/natalis/changelog ${pkg}/doc/natalis-demo-host/changelog
  COMMENT "Compressing the manual page and the changelogs"
  VERBATIM)
# The same page in HTML, in the program's data folder: the help when no browser can be started.
find_program(MAN2HTML man2html REQUIRED)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/help/natalis.html
  COMMAND ${CMAKE_COMMAND} -DMAN2HTML=${MAN2HTML} -DPAGE=${pkg}/natalis.1
    -DOUT=${CMAKE_BINARY_DIR}/help/natalis.html -P ${PROJECT_SOURCE_DIR}/cmake/manualhtml.cmake
  DEPENDS ${pkg}/natalis.1 ${PROJECT_SOURCE_DIR}/cmake/manualhtml.cmake
  COMMENT "Writing the manual page as HTML"
  VERBATIM)
add_custom_target(natalis_packaging_files ALL
  DEPENDS ${pkg}/natalis.1.gz ${pkg}/doc/natalis/changelog.gz ${CMAKE_BINARY_DIR}/help/natalis.html)

# The video variant in the build tree too: a link, as installed.
add_custom_command(TARGET Natalis POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E create_symlink Natalis NatalisV
  WORKING_DIRECTORY $<TARGET_FILE_DIR:Natalis>)

# ---- program
install(TARGETS Natalis RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT program)
# Links are installed as links: natalis for the terminal, NatalisV for the video host.
install(FILES ${CMAKE_BINARY_DIR}/natalis ${CMAKE_BINARY_DIR}/NatalisV
  DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT program)
# The database reader, which the program starts.
install(TARGETS natalis-mdbreader RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/natalis
  COMPONENT program)
# The window module, which the program loads when windows are wanted, and the session bus
# module, which it loads when it needs the bus.
install(TARGETS natalis-gui natalis-bus LIBRARY DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/natalis
  COMPONENT program)
install(DIRECTORY share/templates share/img DESTINATION ${CMAKE_INSTALL_DATADIR}/natalis
  COMPONENT program)
install(FILES ${CMAKE_BINARY_DIR}/help/natalis.html DESTINATION ${CMAKE_INSTALL_DATADIR}/natalis/help
  COMPONENT program)
install(DIRECTORY share/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons COMPONENT program)
install(FILES packaging/${NATALIS_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
  COMPONENT program)
install(FILES ${pkg}/${NATALIS_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
  COMPONENT program)
install(FILES ${pkg}/natalis.1.gz ${pkg}/Natalis.1.gz ${pkg}/NatalisV.1.gz
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT program)
install(FILES data/Sonarch.IDataServer.xml ${pkg}/Vidarch.IDataServer.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/dbus-1/interfaces COMPONENT program)
install(FILES packaging/copyright ${pkg}/doc/natalis/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/natalis COMPONENT program)

# ---- host
# (and vidarch, a copy of it made by the install script below)
install(TARGETS sonarch RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/natalis COMPONENT host)
if(TARGET mkmdb)
  install(FILES ${CMAKE_BINARY_DIR}/demo/Collection.mdb
    DESTINATION ${CMAKE_INSTALL_DATADIR}/natalis-demo-host COMPONENT host)
  install(DIRECTORY ${CMAKE_BINARY_DIR}/demo/Templates
    DESTINATION ${CMAKE_INSTALL_DATADIR}/natalis-demo-host COMPONENT host)
endif()
install(FILES packaging/copyright ${pkg}/doc/natalis-demo-host/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/natalis-demo-host COMPONENT host)

# The files that name installed paths are written at install time, for the prefix in use.
foreach(PART program host)
  configure_file(cmake/installunits.cmake.in ${pkg}/install-${PART}.cmake @ONLY)
  install(SCRIPT ${pkg}/install-${PART}.cmake COMPONENT ${PART})
endforeach()

# ---- The Debian packages
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME natalis)
set(CPACK_PACKAGE_VENDOR ${NATALIS_MAKER})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${NATALIS_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL program host)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${NATALIS_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${NATALIS_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

set(CPACK_DEBIAN_PROGRAM_PACKAGE_NAME natalis)
# Loaded at run time, so the shared-library scan cannot see them: the display plugins and the
# SVG picture reader.
set(CPACK_DEBIAN_PROGRAM_PACKAGE_DEPENDS "qt6-qpa-plugins, libqt6svg6")
# qt6-wayland: on a Wayland desktop the window runs natively, not through XWayland;
# qt6-translations-l10n: Qt's own translations of the standard buttons and dialogs.
set(CPACK_DEBIAN_PROGRAM_PACKAGE_RECOMMENDS
  "default-dbus-session-bus | dbus-session-bus, qt6-wayland, qt6-translations-l10n")
set(CPACK_DEBIAN_PROGRAM_PACKAGE_SUGGESTS "natalis-demo-host")
set(CPACK_COMPONENT_PROGRAM_DESCRIPTION
  "birthdays of a music collection on Sonarch's start page
Natalis is a companion for Sonarch, the music-collection database program.
It reads the artists and persons of the collection Sonarch has open, finds
who was born or died on this day and whose birthday comes in the next days,
and writes a 'This day in history' and a 'Forthcoming birthdays' section
into Sonarch's start page.
.
It runs as a desktop program, quietly from the start page's update picture,
without any window for scripts, or daily from a systemd user timer. Started
as NatalisV it serves Vidarch, the video-collection program.")

set(CPACK_DEBIAN_HOST_PACKAGE_NAME natalis-demo-host)
set(CPACK_DEBIAN_HOST_PACKAGE_ENHANCES natalis)
set(CPACK_COMPONENT_HOST_DESCRIPTION
  "stand-in host for trying and testing Natalis
A small program that plays the data server of Sonarch (and, as vidarch, of
Vidarch) on the session bus, so that Natalis can be tried and tested
without the real host. The session bus starts it when Natalis asks for the
host and none runs. It renders its start page with libxslt. A demo
collection and its template folder come with it.
.
This is a demo and test tool, not part of Natalis.")

# The program's package carries the program whose windows have no update check of their own.
set(CPACK_NATALIS_PACKAGED_FOLDER ${CMAKE_BINARY_DIR}/packaged)
set(CPACK_NATALIS_STRIP ${CMAKE_STRIP})
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/packagedprogram.cmake)

include(CPack)
