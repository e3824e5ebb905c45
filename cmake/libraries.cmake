# The third-party libraries. Each is a Debian package named in scripts/packages.txt.

find_package(PkgConfig REQUIRED)

find_package(benchmark REQUIRED)
find_package(Boost 1.81 CONFIG REQUIRED COMPONENTS json)
find_package(CLI11 REQUIRED)
find_package(CURL REQUIRED)
find_package(fmt REQUIRED)
find_package(GTest REQUIRED)
find_package(ICU REQUIRED COMPONENTS i18n uc)
find_package(OpenSSL REQUIRED)
find_package(Protobuf REQUIRED)
find_package(pugixml REQUIRED)
find_package(spdlog REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(ZLIB REQUIRED)

find_library(MCRYPT_LIBRARY mcrypt REQUIRED)
find_library(SQLITECPP_LIBRARY SQLiteCpp REQUIRED)

pkg_check_modules(Sdl REQUIRED IMPORTED_TARGET sdl2)
# The game opens these only when it first needs them (platform/base/shared_library.h): the libraries
# that each brings would otherwise all be bound before it starts. Their headers are SDL's.
pkg_check_modules(SdlOpenedLater REQUIRED IMPORTED_TARGET SDL2_image SDL2_mixer)
add_library(CurlHeaders INTERFACE)
target_include_directories(CurlHeaders SYSTEM INTERFACE ${CURL_INCLUDE_DIRS})
pkg_check_modules(Drawing REQUIRED IMPORTED_TARGET egl glesv2)
# The libraries of text and cairo bring a dozen more, and the first window has neither text nor
# pictures still to draw: the game opens them when it first needs them.
pkg_check_modules(TextOpenedLater REQUIRED freetype2 fontconfig harfbuzz cairo)
add_library(TextHeaders INTERFACE)
target_include_directories(TextHeaders SYSTEM INTERFACE ${TextOpenedLater_INCLUDE_DIRS})
# The SVG renderer brings a score of libraries of its own, and a start whose first pictures are
# kept draws none before its window shows.
pkg_check_modules(SvgOpenedLater REQUIRED librsvg-2.0)
add_library(SvgHeaders INTERFACE)
target_include_directories(SvgHeaders SYSTEM INTERFACE ${SvgOpenedLater_INCLUDE_DIRS})
# SDL's own dependencies ask for feature macros that would clash with the precompiled headers.
set_property(TARGET PkgConfig::Sdl PkgConfig::SdlOpenedLater PROPERTY INTERFACE_COMPILE_OPTIONS "")
