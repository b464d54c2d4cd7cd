# scripts/set-up installs all of these.
find_package(Qt6 6.4 REQUIRED COMPONENTS Core Gui Network Svg Test Widgets)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(ZLIB REQUIRED)

find_package(PkgConfig REQUIRED)
pkg_check_modules(FluidSynth REQUIRED IMPORTED_TARGET fluidsynth)
pkg_check_modules(HttpLib REQUIRED IMPORTED_TARGET cpp-httplib)
pkg_check_modules(Jack REQUIRED IMPORTED_TARGET jack)
pkg_check_modules(KissFft REQUIRED IMPORTED_TARGET kissfft-float)
pkg_check_modules(LibZip REQUIRED IMPORTED_TARGET libzip)
pkg_check_modules(PugiXml REQUIRED IMPORTED_TARGET pugixml)
pkg_check_modules(RtAudio REQUIRED IMPORTED_TARGET rtaudio)
pkg_check_modules(RtMidi REQUIRED IMPORTED_TARGET rtmidi)

# FluidSynth passes on its own dependencies' feature macros, which would invalidate the precompiled headers.
set_property(TARGET PkgConfig::FluidSynth PROPERTY INTERFACE_COMPILE_OPTIONS "")
