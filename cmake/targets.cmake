# The headers that nearly every file reads, compiled once for all targets.
set(empty_source ${PROJECT_BINARY_DIR}/empty.cpp)
file(CONFIGURE OUTPUT ${empty_source} CONTENT "")
add_library(kelmo_headers OBJECT ${empty_source})
target_link_libraries(kelmo_headers PRIVATE fmt::fmt)
target_precompile_headers(kelmo_headers PRIVATE
  <algorithm> <array> <cmath> <coroutine> <filesystem> <functional> <map> <memory> <optional> <ranges> <span>
  <string> <unordered_map> <variant> <vector> <fmt/format.h> <glm/glm.hpp> <glm/gtc/quaternion.hpp>)

# Linked into every program: what the sanitizers need to know about the system's drivers.
add_library(kelmo_sanitizer_support OBJECT ${PROJECT_SOURCE_DIR}/tests/support/sanitizer_support.cpp)

# kelmo_sources(<variable> <folder>... [EXCEPT <path>]): the C++ files below the folders.
function(kelmo_sources variable)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" EXCEPT "")
  list(TRANSFORM arg_UNPARSED_ARGUMENTS APPEND /*.cpp OUTPUT_VARIABLE patterns)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})
  if(arg_EXCEPT)
    list(FILTER sources EXCLUDE REGEX "/${arg_EXCEPT}")
  endif()
  set(${variable} ${sources} ${empty_source} PARENT_SCOPE)
endfunction()

function(kelmo_library name)
  kelmo_sources(sources ${ARGN})
  add_library(${name} STATIC ${sources})
  target_link_libraries(${name} PRIVATE fmt::fmt)
  target_precompile_headers(${name} REUSE_FROM kelmo_headers)
endfunction()

function(kelmo_program name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE fmt::fmt $<$<BOOL:${KELMO_SANITIZE}>:kelmo_sanitizer_support>)
endfunction()
