find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(fmt REQUIRED)
find_package(yaml-cpp REQUIRED)

pkg_check_modules(Alsa REQUIRED IMPORTED_TARGET alsa)
pkg_check_modules(Crypto REQUIRED IMPORTED_TARGET libcrypto zlib)
pkg_check_modules(Curl REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(Icu REQUIRED IMPORTED_TARGET icu-uc icu-i18n)
pkg_check_modules(Mixer REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(Pango REQUIRED IMPORTED_TARGET pangocairo fontconfig)
pkg_check_modules(Sdl REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(Sqlite REQUIRED IMPORTED_TARGET sqlite3)
pkg_check_modules(Svg REQUIRED IMPORTED_TARGET librsvg-2.0 cairo)
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)
pkg_check_modules(Video REQUIRED IMPORTED_TARGET libavformat libavcodec libswscale libavutil)

# Its headers alone: the game loads libcurl as the first request goes out (engine/net).
set_property(TARGET PkgConfig::Curl PROPERTY INTERFACE_LINK_LIBRARIES "")
set_property(TARGET PkgConfig::Curl PROPERTY INTERFACE_LINK_OPTIONS "")

# GLib asks for -pthread, which glibc no longer needs and the shared precompiled header lacks.
set_property(TARGET PkgConfig::Mixer PkgConfig::Pango PkgConfig::Svg PROPERTY INTERFACE_COMPILE_OPTIONS "")
