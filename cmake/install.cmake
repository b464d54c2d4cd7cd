# cmake --install: the program folder goes whole to lib/kelvorane, where the program finds what it loads next to
# itself; bin/kelvorane starts it. The desktop entry, the icon and the licences of the fonts go where the desktop
# and the packagers look for them. The program writes only below the user's data and settings folders.
include(GNUInstallDirs)

install(DIRECTORY ${KELVORANE_PROGRAM_DIR}/ DESTINATION ${CMAKE_INSTALL_LIBDIR}/kelvorane USE_SOURCE_PERMISSIONS)
install(CODE "
    set(bin \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
    file(MAKE_DIRECTORY \"\${bin}\")
    file(CREATE_LINK ../${CMAKE_INSTALL_LIBDIR}/kelvorane/KelvoraneFMX \"\${bin}/kelvorane\" SYMBOLIC)
    message(STATUS \"Installing: \${bin}/kelvorane\")")

install(FILES data/desktop/kelvorane.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES data/desktop/kelvorane.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The music fonts bring their licences into the program folder; the text fonts come from the system's packages.
set(licences ${CMAKE_INSTALL_DOCDIR}/fonts)
file(GLOB music_font_licences ${KELVORANE_PROGRAM_DIR}/Fonts/*-LICENSE.txt)
install(FILES ${music_font_licences} DESTINATION ${licences})
foreach(package fonts-liberation2 fonts-crosextra-carlito)
    install(FILES /usr/share/doc/${package}/copyright DESTINATION ${licences} RENAME ${package}-copyright.txt)
endforeach()
