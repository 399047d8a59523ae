# The libraries of the web build: static Emscripten builds below FEN_WEB_DEPS (made by
# tools/web/deps.sh from Debian's sources), under the target names the native build finds.
set(FEN_WEB_DEPS "" CACHE PATH "Prefix holding the Emscripten builds of SDL2, SDL2_image, SDL2_mixer, SQLite, tinyxml2")
foreach(library SDL2 SDL2_image SDL2_mixer sqlite3 tinyxml2)
  if(NOT EXISTS "${FEN_WEB_DEPS}/lib/lib${library}.a")
    message(FATAL_ERROR "FEN_WEB_DEPS (${FEN_WEB_DEPS}) has no lib${library}.a: build it with tools/web/deps.sh")
  endif()
endforeach()

function(fen_web_library target)
  add_library(${target} INTERFACE IMPORTED)
  list(TRANSFORM ARGN PREPEND "${FEN_WEB_DEPS}/lib/lib")
  list(TRANSFORM ARGN APPEND ".a")
  set_target_properties(${target} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${FEN_WEB_DEPS}/include;${FEN_WEB_DEPS}/include/SDL2"
    INTERFACE_LINK_LIBRARIES "${ARGN}")
endfunction()

fen_web_library(PkgConfig::SDL2 SDL2_image SDL2_mixer SDL2)
fen_web_library(SQLite::SQLite3 sqlite3)
fen_web_library(tinyxml2::tinyxml2 tinyxml2)
