# The packed assets kept in the repository (assets/: branding, and later audio and images), copied into
# the build's assets at build time (<build>/bin/assets, beside the fonts, where the asset lookup finds
# them). The web build packs the same folder into its data file (cmake/web.cmake).
file(GLOB_RECURSE VX_ASSET_FILES CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/assets ${PROJECT_SOURCE_DIR}/assets/*)
set(VX_ASSETS_DIR ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/assets)

set(asset_outputs)
foreach(name IN LISTS VX_ASSET_FILES)
  get_filename_component(dir ${VX_ASSETS_DIR}/${name} DIRECTORY)
  add_custom_command(
    OUTPUT ${VX_ASSETS_DIR}/${name}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PROJECT_SOURCE_DIR}/assets/${name} ${VX_ASSETS_DIR}/${name}
    DEPENDS ${PROJECT_SOURCE_DIR}/assets/${name}
    VERBATIM)
  list(APPEND asset_outputs ${VX_ASSETS_DIR}/${name})
endforeach()
add_custom_target(vx_assets ALL DEPENDS ${asset_outputs})
add_dependencies(engine_draw vx_assets)
