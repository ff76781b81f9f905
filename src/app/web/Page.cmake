# The game for a browser: the window front end driven by the page's frame callback, with the
# levels, the templates and the font's atlas packed beside it, and the stored settings in
# IndexedDB.
set(CARRERA_WEB_FONT_ATLAS "" CACHE FILEPATH
  "The font atlas a native build baked (its font_atlas target), packed with the page")
if(NOT EXISTS "${CARRERA_WEB_FONT_ATLAS}")
  message(FATAL_ERROR "CARRERA_WEB_FONT_ATLAS is '${CARRERA_WEB_FONT_ATLAS}', no such file: run scripts/web/build")
endif()
file(GLOB WEB_SOURCES CONFIGURE_DEPENDS src/app/web/*.cpp src/app/web/*.c)
add_executable(carrera_web ${WEB_SOURCES} $<TARGET_OBJECTS:carrera_render>
  $<TARGET_OBJECTS:carrera_window>)
target_link_libraries(carrera_web PRIVATE carrera_runtime carrera_window)
set_target_properties(carrera_web PROPERTIES OUTPUT_NAME carrera SUFFIX .js
  RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/page")
target_link_options(carrera_web PRIVATE
  -sENVIRONMENT=web -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1
  -sEXPORTED_RUNTIME_METHODS=FS -lidbfs.js
  # The renderer needs nothing past WebGL2 itself, and switching on every extension the
  # browser has is a good share of making the context.
  -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0
  # SDL's audio resumes the page's sound on the first touch through these.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/src/app/web/library-functions.json"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/levels@/game/levels"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/game/assets"
  "SHELL:--preload-file ${CARRERA_WEB_FONT_ATLAS}@/font.atlas")
