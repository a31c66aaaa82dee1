# The browser build with Debian's emscripten (offline: no emscripten ports), configured by
# `cmake --preset web`. The game and engine sources are the desktop's, compiled as they are;
# where the old libc++ lacks something, the engine's own wrappers stand in.

# Coroutines' symmetric transfer needs tail calls; the game throws and catches exceptions.
add_compile_options(-fexceptions -mtail-call)
# Clang 14 finds coroutine machinery only under std::experimental (engine/tasks/coroutine.h).
add_compile_options(-Wno-deprecated-experimental-coroutine)
# EM_ASM's JavaScript names its arguments $0, $1, ...
add_compile_options(-Wno-dollar-in-identifier-extension)
add_link_options(-fexceptions -mtail-call -sALLOW_MEMORY_GROWTH=1)

# Debian's header-only libraries, without the rest of /usr/include (its C library is not ours).
set(SPIREHOLD_DEBIAN_HEADERS ${CMAKE_BINARY_DIR}/debian-headers)
file(MAKE_DIRECTORY ${SPIREHOLD_DEBIAN_HEADERS})
foreach(lib glm nlohmann stb CLI)
  if(NOT EXISTS /usr/include/${lib})
    message(FATAL_ERROR "/usr/include/${lib} is missing: run scripts/setup.sh game web")
  endif()
  file(CREATE_LINK /usr/include/${lib} ${SPIREHOLD_DEBIAN_HEADERS}/${lib} SYMBOLIC)
endforeach()
include_directories(SYSTEM ${SPIREHOLD_DEBIAN_HEADERS})
# Stand-ins for the desktop's packages: their headers are above, and SQLite is not used.
foreach(lib glm::glm nlohmann_json::nlohmann_json CLI11::CLI11 SQLite::SQLite3)
  add_library(${lib} INTERFACE IMPORTED)
endforeach()

# The browser keeps the record in localStorage, not SQLite.
set(SPIREHOLD_EXCLUDED_SOURCES "/engine/storage/sqlite_store\\.cpp$")

# Debian's emscripten runs its JavaScript passes under node with Debian's node modules, however
# the build is started.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
