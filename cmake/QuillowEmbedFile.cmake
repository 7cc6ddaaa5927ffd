# quillow_embed_file(<var> INPUT <file> SYMBOL <name> COMMENT <text>)
# Generates a C++ source holding the file's bytes as quillow::catalogue::<name>
# (and <name>Size), rebuilt when the file changes, and sets <var> to its path
# for a library's SOURCES.
set(QUILLOW_EMBED_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/EmbedFile.cmake)

function(quillow_embed_file out_var)
  cmake_parse_arguments(EMBED "" "INPUT;SYMBOL;COMMENT" "" ${ARGN})
  foreach(required IN ITEMS INPUT SYMBOL)
    if(NOT EMBED_${required})
      message(FATAL_ERROR "quillow_embed_file needs ${required}")
    endif()
  endforeach()
  set(output ${CMAKE_CURRENT_BINARY_DIR}/${EMBED_SYMBOL}.cpp)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND}
      -DINPUT=${EMBED_INPUT}
      -DOUTPUT=${output}
      -DSYMBOL=${EMBED_SYMBOL}
      -P ${QUILLOW_EMBED_SCRIPT}
    DEPENDS ${EMBED_INPUT} ${QUILLOW_EMBED_SCRIPT}
    COMMENT "${EMBED_COMMENT}"
    VERBATIM)
  set(${out_var} ${output} PARENT_SCOPE)
endfunction()
