# The font chain's fonts, copied from Debian's font packages into the build's assets at build time
# (<build>/bin/assets/fonts, beside the programs, where the asset lookup finds them). Nothing is
# downloaded: a missing package is a setup error, reported at configure time.
set(VX_FONT_SOURCES
  /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
  /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
  /usr/share/fonts/truetype/noto/NotoColorEmoji.ttf
  /usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf)
set(VX_FONT_NAMES DejaVuSans.ttf DejaVuSans-Bold.ttf NotoColorEmoji.ttf Symbola.ttf)
set(VX_FONTS_DIR ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/assets/fonts)

set(font_outputs)
foreach(src name IN ZIP_LISTS VX_FONT_SOURCES VX_FONT_NAMES)
  if(NOT EXISTS ${src})
    message(WARNING "Font ${src} is missing: run scripts/setup.sh (fonts-dejavu-core, fonts-noto-color-emoji, fonts-symbola)")
    continue()
  endif()
  add_custom_command(
    OUTPUT ${VX_FONTS_DIR}/${name}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${VX_FONTS_DIR}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${src} ${VX_FONTS_DIR}/${name}
    DEPENDS ${src}
    VERBATIM)
  list(APPEND font_outputs ${VX_FONTS_DIR}/${name})
endforeach()
add_custom_target(vx_fonts ALL DEPENDS ${font_outputs})
add_dependencies(engine_draw vx_fonts)
