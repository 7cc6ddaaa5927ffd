# Common compile options and the library helper every folder uses.

add_library(quillow_options INTERFACE)
target_compile_options(quillow_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
  # Readings follow exact single- and double-precision steps: never fuse them.
  -ffp-contract=off
  # GCC 12 at -O3 reports impossible overlaps when short literals are
  # assigned to std::string (its bug 105329): nothing in our code to fix.
  $<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>>:-Wno-restrict>
  $<$<BOOL:${QUILLOW_WERROR}>:-Werror>)
if(QUILLOW_SANITIZE)
  target_compile_options(quillow_options INTERFACE -fsanitize=${QUILLOW_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  target_link_options(quillow_options INTERFACE -fsanitize=${QUILLOW_SANITIZE})
endif()

# quillow_library(<name> SOURCES ... [DEPS ...] [PRIVATE_DEPS ...])
# Builds a static library rooted at the project's top folder.
function(quillow_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC quillow_options ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()
