# The browser build's stand-ins for what Debian's packages give the desktop build: SQLite from the
# amalgamation that tools/setup.sh fetched (pinned, hash-checked), and the header-only libraries
# from the system, seen through a folder of their own so no other system header leaks into the
# web toolchain's search path.
set(CREASE_SQLITE_DIR "${CMAKE_SOURCE_DIR}/.cache/web/sqlite" CACHE PATH "The SQLite amalgamation (sqlite3.c, sqlite3.h)")
if(NOT EXISTS "${CREASE_SQLITE_DIR}/sqlite3.c")
  message(FATAL_ERROR "No SQLite amalgamation in ${CREASE_SQLITE_DIR}: run tools/setup.sh's crease_web_fetch")
endif()
add_library(crease_sqlite STATIC "${CREASE_SQLITE_DIR}/sqlite3.c")
target_include_directories(crease_sqlite SYSTEM PUBLIC "${CREASE_SQLITE_DIR}")
# One thread, no extensions to load; no WAL (its shared-memory index needs mmap, which the browser's
# file system lacks): the store falls back to a rollback journal.
target_compile_definitions(crease_sqlite PRIVATE SQLITE_THREADSAFE=0 SQLITE_OMIT_LOAD_EXTENSION SQLITE_OMIT_WAL
                                                 SQLITE_DEFAULT_MEMSTATUS=0 SQLITE_DQS=0)
target_compile_options(crease_sqlite PRIVATE -w)
add_library(SQLite::SQLite3 ALIAS crease_sqlite)

set(web_headers "${CMAKE_BINARY_DIR}/system-headers")
file(MAKE_DIRECTORY "${web_headers}")
foreach(dir nlohmann stb)
  if(NOT EXISTS "/usr/include/${dir}")
    message(FATAL_ERROR "/usr/include/${dir} is missing (Debian packages nlohmann-json3-dev, libstb-dev)")
  endif()
  file(CREATE_LINK "/usr/include/${dir}" "${web_headers}/${dir}" SYMBOLIC)
endforeach()
add_library(crease_json INTERFACE)
target_include_directories(crease_json SYSTEM INTERFACE "${web_headers}")
add_library(nlohmann_json::nlohmann_json ALIAS crease_json)
set(STB_INCLUDE_DIR "${web_headers}/stb" CACHE PATH "" FORCE)

add_library(crease_no_threads INTERFACE)
add_library(Threads::Threads ALIAS crease_no_threads)

# Exceptions as JavaScript's: the main loop leaves main() by a JavaScript throw that must pass
# through without running C++ clean-ups, so the engine living in main()'s frame outlives it.
add_compile_options(-fexceptions)
# The toolchain's libc++ 13 has coroutines only as <experimental/coroutine> (see engine/compat).
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)
