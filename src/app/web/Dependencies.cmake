# The libraries of a web build (emcmake): Bullet, SQLite and SDL2 built by scripts/web/libraries
# from Debian's source packages, and the header-only ones reached through a folder of links,
# since adding /usr/include itself would put the system's C library in front of emscripten's.
set(CARRERA_WEB_BULLET "" CACHE PATH "Bullet built for the web (include/bullet, lib)")
set(CARRERA_WEB_SQLITE "" CACHE PATH "SQLite built for the web (include, lib)")
set(CARRERA_WEB_SDL2 "" CACHE PATH "SDL2 built for the web (include/SDL2, lib)")
foreach(prefix CARRERA_WEB_BULLET CARRERA_WEB_SQLITE CARRERA_WEB_SDL2)
  if(NOT EXISTS "${${prefix}}/lib")
    message(FATAL_ERROR "${prefix} is '${${prefix}}', which holds no lib/: run scripts/web/build")
  endif()
endforeach()

set(web_headers "${CMAKE_BINARY_DIR}/headers")
file(MAKE_DIRECTORY "${web_headers}")
foreach(name nlohmann glm CLI stb fmt)
  file(CREATE_LINK "/usr/include/${name}" "${web_headers}/${name}" SYMBOLIC)
endforeach()

# A bad level file must be an error message, not an abort. WebAssembly's own exceptions cost
# nothing until one is thrown, where emulating them wraps every call that may throw in a trip
# through JavaScript (a good share of the levels' time under node) and makes a larger download.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

add_library(SQLite::SQLite3 STATIC IMPORTED)
set_target_properties(SQLite::SQLite3 PROPERTIES
  IMPORTED_LOCATION "${CARRERA_WEB_SQLITE}/lib/libsqlite3.a"
  INTERFACE_INCLUDE_DIRECTORIES "${CARRERA_WEB_SQLITE}/include")
foreach(target nlohmann_json::nlohmann_json glm::glm CLI11::CLI11)
  add_library(${target} INTERFACE IMPORTED)
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${web_headers}")
endforeach()
set(BULLET_INCLUDE_DIRS "${CARRERA_WEB_BULLET}/include/bullet")
set(BULLET_LIBRARIES "${CARRERA_WEB_BULLET}/lib/libBulletDynamics.a"
  "${CARRERA_WEB_BULLET}/lib/libBulletCollision.a" "${CARRERA_WEB_BULLET}/lib/libLinearMath.a")
# No threads on the web: the background chores run on the game's own thread.
add_library(Threads::Threads INTERFACE IMPORTED)

add_library(SDL2::SDL2 STATIC IMPORTED)
set_target_properties(SDL2::SDL2 PROPERTIES
  IMPORTED_LOCATION "${CARRERA_WEB_SDL2}/lib/libSDL2.a"
  INTERFACE_INCLUDE_DIRECTORIES "${CARRERA_WEB_SDL2}/include")
# OpenGL ES 3 is WebGL2, whose headers come with emscripten.
add_library(PkgConfig::GLES INTERFACE IMPORTED)
add_library(PkgConfig::STB INTERFACE IMPORTED)
set_target_properties(PkgConfig::STB PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${web_headers}/stb")
