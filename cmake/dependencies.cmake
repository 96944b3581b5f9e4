# Third-party libraries, each wrapped in one interface target of ours so that modules name what they need.

# The browser build defines the same targets over its wasm prefix.
if(EMSCRIPTEN)
  include(${CMAKE_CURRENT_LIST_DIR}/web.cmake)
  return()
endif()

find_package(PkgConfig REQUIRED)

find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(nlohmann_json 3 REQUIRED)
find_package(OpenSSL REQUIRED)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
pkg_check_modules(SECRET IMPORTED_TARGET libsecret-1)

add_library(vx_sdl INTERFACE)
target_link_libraries(vx_sdl INTERFACE SDL2::SDL2)
add_library(vx_ttf INTERFACE)
target_link_libraries(vx_ttf INTERFACE SDL2_ttf::SDL2_ttf)
add_library(vx_stb INTERFACE)
target_link_libraries(vx_stb INTERFACE PkgConfig::STB)
add_library(vx_json INTERFACE)
target_link_libraries(vx_json INTERFACE nlohmann_json::nlohmann_json)
add_library(vx_crypto INTERFACE)
target_link_libraries(vx_crypto INTERFACE OpenSSL::Crypto)
# Boost.Beast and Asio (header-only) for HTTP, websockets and the stand-in game server, with OpenSSL's
# TLS; Asio's resolver runs name look-ups on a thread of its own.
find_package(Boost 1.74 REQUIRED)
find_package(Threads REQUIRED)
add_library(vx_beast INTERFACE)
target_link_libraries(vx_beast INTERFACE Boost::headers OpenSSL::SSL OpenSSL::Crypto Threads::Threads)
target_compile_definitions(vx_beast INTERFACE BOOST_ASIO_NO_DEPRECATED BOOST_BEAST_USE_STD_STRING_VIEW)
add_library(vx_secret INTERFACE)
if(SECRET_FOUND)
  target_link_libraries(vx_secret INTERFACE PkgConfig::SECRET)
  target_compile_definitions(vx_secret INTERFACE VX_HAVE_LIBSECRET=1)
endif()

if(VX_BUILD_TESTS)
  find_package(GTest REQUIRED)
  enable_testing()
  include(GoogleTest)
endif()
if(VX_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()

# Shared test helpers (header-only fixtures in tests/support).
add_library(vx_test_support INTERFACE)
target_include_directories(vx_test_support INTERFACE ${PROJECT_SOURCE_DIR})
