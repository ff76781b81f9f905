# The font's glyphs are baked into their distance-field atlas once, here, rather than at every
# start of the game (a good part of a second, longer on a phone). The web build packs the atlas
# a native build of this target made.
set(CARRERA_FONT "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf" CACHE FILEPATH
  "The TrueType font of the game's text")
add_executable(carrera_font_bake src/app/fontbake/main.cpp src/render/FontAtlas.cpp)
set_target_properties(carrera_font_bake PROPERTIES OUTPUT_NAME carrera-font-bake)
target_include_directories(carrera_font_bake PRIVATE src)
target_link_libraries(carrera_font_bake PRIVATE glm::glm PkgConfig::STB)
set(CARRERA_FONT_ATLAS "${CMAKE_BINARY_DIR}/font.atlas")
add_custom_command(OUTPUT "${CARRERA_FONT_ATLAS}"
  COMMAND carrera_font_bake "${CARRERA_FONT}" "${CARRERA_FONT_ATLAS}"
  DEPENDS carrera_font_bake "${CARRERA_FONT}"
  COMMENT "Baking the font atlas" VERBATIM)
add_custom_target(font_atlas ALL DEPENDS "${CARRERA_FONT_ATLAS}")
add_dependencies(carrera_render font_atlas)
target_compile_definitions(carrera_render PUBLIC CARRERA_FONT_ATLAS="${CARRERA_FONT_ATLAS}")
