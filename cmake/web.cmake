# The browser build's third-party targets and link settings, used instead of the native ones when the
# toolchain is emscripten. SDL2, FreeType and SDL2_ttf come from the wasm prefix that
# scripts/setup-web.sh builds from Debian's source packages; nlohmann and stb are header-only and reached
# through the prefix's hostinc folder of links, because /usr/include itself must never be on em++'s
# include path. OpenSSL and libsecret do not exist in the browser: their targets stay empty and the code
# that uses them is kept under #ifndef __EMSCRIPTEN__.

set(VX_WEB_PREFIX "${PROJECT_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH
    "The wasm libraries built by scripts/setup-web.sh")
set(VX_WEB_VARIANT "web_site" CACHE STRING "Which web build: the game's own site or the games portal")
set_property(CACHE VX_WEB_VARIANT PROPERTY STRINGS web_site yandex_games)
option(VX_WEB_TEST_HOOKS "Let the page's test query parameters reach the game (the web-test preset only)" OFF)

if(NOT VX_WEB_VARIANT MATCHES "^(web_site|yandex_games)$")
  message(FATAL_ERROR "VX_WEB_VARIANT must be web_site or yandex_games, not '${VX_WEB_VARIANT}'")
endif()
if(NOT EXISTS "${VX_WEB_PREFIX}/lib/libSDL2.a" OR NOT EXISTS "${VX_WEB_PREFIX}/hostinc/nlohmann")
  message(FATAL_ERROR "No wasm libraries in ${VX_WEB_PREFIX}: run scripts/setup-web.sh first")
endif()

# Tests and benchmarks run natively; the browser has its own test (tests/web).
set(VX_BUILD_TESTS OFF CACHE BOOL "" FORCE)
set(VX_BUILD_BENCH OFF CACHE BOOL "" FORCE)

list(APPEND CMAKE_PREFIX_PATH "${VX_WEB_PREFIX}")
list(APPEND CMAKE_FIND_ROOT_PATH "${VX_WEB_PREFIX}")

add_library(vx_web_hostinc INTERFACE)
target_include_directories(vx_web_hostinc SYSTEM INTERFACE "${VX_WEB_PREFIX}/hostinc")

add_library(vx_sdl INTERFACE)
target_include_directories(vx_sdl SYSTEM INTERFACE "${VX_WEB_PREFIX}/include/SDL2" "${VX_WEB_PREFIX}/include")
target_link_libraries(vx_sdl INTERFACE "${VX_WEB_PREFIX}/lib/libSDL2.a")

add_library(vx_ttf INTERFACE)
target_include_directories(vx_ttf SYSTEM INTERFACE "${VX_WEB_PREFIX}/include/SDL2")
target_link_libraries(vx_ttf INTERFACE "${VX_WEB_PREFIX}/lib/libSDL2_ttf.a" "${VX_WEB_PREFIX}/lib/libfreetype.a" vx_sdl)

# Natively the implementations live in Debian's prebuilt libstb.so; here one C file of ours compiles them.
add_library(vx_stb_impl STATIC "${PROJECT_SOURCE_DIR}/web/stb_impl.c")
target_link_libraries(vx_stb_impl PRIVATE vx_web_hostinc)
target_compile_options(vx_stb_impl PRIVATE -w)
add_library(vx_stb INTERFACE)
# Natively stb.pc puts the stb folder itself on the include path (<stb_vorbis.h>); the same here.
target_include_directories(vx_stb SYSTEM INTERFACE "${VX_WEB_PREFIX}/hostinc/stb")
target_link_libraries(vx_stb INTERFACE vx_web_hostinc vx_stb_impl)

# Our JSON code parses without exceptions (parse(..., nullptr, false) and is_discarded()), and the
# browser build has exceptions off.
add_library(vx_json INTERFACE)
target_link_libraries(vx_json INTERFACE vx_web_hostinc)
target_compile_definitions(vx_json INTERFACE JSON_NOEXCEPTION=1)

add_library(vx_crypto INTERFACE)
add_library(vx_beast INTERFACE)
add_library(vx_secret INTERFACE)
add_library(vx_test_support INTERFACE)

# Our warning set is GCC's; clang does not know some of its spellings (-Wshadow=local).
add_compile_options(-Wno-unknown-warning-option)
# clang 14 warns at every co_await that it will move to <coroutine>; engine/core/coroutine.h already
# takes whichever header the library has.
add_compile_options(-Wno-deprecated-experimental-coroutine)

# The build's feature tags, compiled in: FeatureTags starts from this comma-separated list.
add_compile_definitions(VX_FEATURE_TAGS="web,${VX_WEB_VARIANT}")
if(VX_WEB_TEST_HOOKS)
  add_compile_definitions(VX_WEB_TEST_HOOKS=1)
endif()
# The site's rewarded blocks: a deployment sets its own block ids. A test build gets stand-in ids, so
# that its page loads the network's loader, which the browser test answers with a fake manager.
set(VX_WEB_RSYA_TOUCH_ID "" CACHE STRING "Rewarded block id for touch devices (R-A-...)")
set(VX_WEB_RSYA_DESKTOP_ID "" CACHE STRING "Rewarded block id for desktops (R-A-...)")
set(touch_id "${VX_WEB_RSYA_TOUCH_ID}")
set(desktop_id "${VX_WEB_RSYA_DESKTOP_ID}")
if(VX_WEB_TEST_HOOKS AND touch_id STREQUAL "" AND desktop_id STREQUAL "")
  set(touch_id "R-A-0000000-1")
  set(desktop_id "R-A-0000000-2")
endif()
foreach(id IN ITEMS "${touch_id}" "${desktop_id}")
  if(NOT id STREQUAL "" AND NOT id MATCHES "^R-A-[0-9-]+$")
    message(FATAL_ERROR "A rewarded block id looks like R-A-1234567-1, not '${id}'")
  endif()
endforeach()
add_compile_definitions(VX_WEB_RSYA_REWARDED_TOUCH_ID="${touch_id}" VX_WEB_RSYA_REWARDED_DESKTOP_ID="${desktop_id}")

# Node modules for optimised links (acorn): the build's own from web/package-lock.json first, then
# Debian's. Every link goes through this launcher so that no caller has to export it.
set(VX_WEB_NODE_PATH "${PROJECT_SOURCE_DIR}/web/node_modules:/usr/share/nodejs")
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env "NODE_PATH=${VX_WEB_NODE_PATH}")
set(CMAKE_C_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env "NODE_PATH=${VX_WEB_NODE_PATH}")

# The fonts packed with the web build are the font chain's (cmake/fonts.cmake), under the same names in
# /assets/fonts, less the colour emoji: they need FreeType with libpng, which the wasm build leaves out, so
# Symbola stands in for emoji and symbols.
set(VX_WEB_SKIPPED_FONTS NotoColorEmoji.ttf)

# vx_web_program(target): turns the game's program into the page's wasm module. Output in <build>/bin:
# vornix.js, vornix.wasm, vornix.data (assets and fonts), and the page (index.html, boot.js, vx_bridge.js)
# beside them.
function(vx_web_program target)
  set(pack_args)
  if(EXISTS "${PROJECT_SOURCE_DIR}/assets")
    list(APPEND pack_args "--preload-file=${PROJECT_SOURCE_DIR}/assets@/assets")
  endif()
  # Every packed file is a link input: a changed asset or font repacks the data file.
  set(packed)
  foreach(name IN LISTS VX_ASSET_FILES)
    list(APPEND packed "${PROJECT_SOURCE_DIR}/assets/${name}")
  endforeach()
  foreach(src name IN ZIP_LISTS VX_FONT_SOURCES VX_FONT_NAMES)
    if(name IN_LIST VX_WEB_SKIPPED_FONTS OR NOT EXISTS "${src}")
      continue()
    endif()
    list(APPEND pack_args "--preload-file=${src}@/assets/fonts/${name}")
    list(APPEND packed "${src}")
  endforeach()
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
  target_sources(${target} PRIVATE "${PROJECT_SOURCE_DIR}/web/storage_pre.js")
  set_source_files_properties("${PROJECT_SOURCE_DIR}/web/storage_pre.js" PROPERTIES HEADER_FILE_ONLY ON)
  target_link_options(${target} PRIVATE
    -sALLOW_MEMORY_GROWTH=1 -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2 -sENVIRONMENT=web
    -sEXPORTED_RUNTIME_METHODS=FS,addRunDependency,removeRunDependency
    -lidbfs.js "--pre-js=${PROJECT_SOURCE_DIR}/web/storage_pre.js"
    # JS helpers that SDL's audio calls, which emscripten only adds by itself for its own SDL port; read
    # from a file so that their '$' never meets a shell.
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/web/sdl_library_funcs.txt"
    ${pack_args})
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
    "${PROJECT_SOURCE_DIR}/web/storage_pre.js" "${PROJECT_SOURCE_DIR}/web/sdl_library_funcs.txt" ${packed})
  # The portal serves its SDK at /sdk.js beside the game; the page of the portal build loads it before
  # anything else, so that YaGames exists when the game starts. The site's page has no such line.
  set(VX_PORTAL_SDK_SCRIPT "")
  if(VX_WEB_VARIANT STREQUAL "yandex_games")
    set(VX_PORTAL_SDK_SCRIPT "<script src=\"/sdk.js\"></script>")
  endif()
  configure_file("${PROJECT_SOURCE_DIR}/web/shell.html" "${CMAKE_BINARY_DIR}/page/index.html" @ONLY)
  set(page_sources "${CMAKE_BINARY_DIR}/page/index.html" "${PROJECT_SOURCE_DIR}/web/boot.js"
      "${PROJECT_SOURCE_DIR}/web/vx_bridge.js")
  set(outputs)
  foreach(src IN LISTS page_sources)
    get_filename_component(name "${src}" NAME)
    set(out "${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${name}")
    add_custom_command(OUTPUT "${out}"
      COMMAND ${CMAKE_COMMAND} -E copy "${src}" "${out}"
      DEPENDS "${src}" VERBATIM)
    list(APPEND outputs "${out}")
  endforeach()
  add_custom_target(${target}_page ALL DEPENDS ${outputs})
  add_dependencies(${target} ${target}_page)
endfunction()

# vx_node_program(target): a command-line tool built to run under node (for checks that compare the wasm
# build with the native one). Run it with `node --no-experimental-fetch <target>.js`.
function(vx_node_program target)
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
  target_link_options(${target} PRIVATE -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1 -sNODERAWFS=1)
endfunction()
