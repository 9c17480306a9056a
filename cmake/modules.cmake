# Sources are found by their folder, so adding a file or a level touches no list.

add_library(precompiled OBJECT ${CMAKE_CURRENT_LIST_DIR}/precompiled.cpp)
target_link_libraries(precompiled PUBLIC fmt::fmt Threads::Threads)
target_precompile_headers(precompiled PRIVATE
  <algorithm> <array> <cmath> <coroutine> <cstdint> <deque> <filesystem> <functional> <map>
  <memory> <mutex> <optional> <ranges> <set> <span> <string> <string_view> <unordered_map>
  <unordered_set> <variant> <vector> <fmt/format.h>)

set(PONDERO_MODULES "")

# pondero_module(FOLDER [USES library...] [PRECOMPILE header]): everything under FOLDER but main.cpp, as one library.
# Object libraries, because components register themselves and a linker would drop them otherwise.
function(pondero_module folder)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" PRECOMPILE USES)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  if(NOT sources)
    return()
  endif()
  string(REPLACE "/" "_" name ${folder})
  add_library(${name} OBJECT ${sources})
  target_link_libraries(${name} PRIVATE fmt::fmt Threads::Threads ${arg_USES})
  if(arg_PRECOMPILE)
    target_precompile_headers(${name} PRIVATE ${arg_PRECOMPILE})
  else()
    target_precompile_headers(${name} REUSE_FROM precompiled)
  endif()
  list(APPEND PONDERO_MODULES ${name})
  set_target_properties(${name} PROPERTIES FOLDER ${folder} STACK "${PONDERO_MODULES}")
  set(PONDERO_MODULES ${PONDERO_MODULES} PARENT_SCOPE)
endfunction()

# pondero_program(NAME MAIN): a program made of MAIN and every module declared so far.
function(pondero_program name main)
  if(NOT EXISTS ${PROJECT_SOURCE_DIR}/${main})
    return()
  endif()
  add_executable(${name} ${main})
  target_link_libraries(${name} PRIVATE ${PONDERO_MODULES} fmt::fmt)
  # The start-up code of every file together, in a few pages, rather than each file's beside the
  # rest of its code: else starting brings in pages from all over the program.
  target_link_options(${name} PRIVATE -Wl,-z,keep-text-section-prefix)
  add_dependencies(${name} assets)
endfunction()
