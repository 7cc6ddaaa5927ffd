# Runs one driver script and compares what it prints with the expected output.
#   cmake -DDRIVER=… -DSCRIPT=… -DEXPECTED=… -DARGS="--lang;en" -DWORK=dir [-DUPDATE=1] -P run_script.cmake
# A script may carry two header lines:
#   # args: --camera manual        more driver options (<photos>: the -DPHOTOS folder,
#                                  <work>: the -DWORK folder, where <name>.spots* files start afresh)
#   # prefs: {"welcomeKey": true}  the preferences file the app starts with
#   # exit: 2                      the driver refuses to start: its status, and its
#                                  first line on standard error is the output
file(STRINGS ${SCRIPT} header REGEX "^# (args|prefs|exit): ")
foreach(line IN LISTS header)
  if(line MATCHES "^# args: (.*)$")
    string(REPLACE "<photos>" "${PHOTOS}" args_line "${CMAKE_MATCH_1}")
    string(REPLACE "<work>" "${WORK}" args_line "${args_line}")
    separate_arguments(more UNIX_COMMAND "${args_line}")
    list(APPEND ARGS ${more})
  elseif(line MATCHES "^# prefs: (.*)$")
    get_filename_component(name ${SCRIPT} NAME_WE)
    set(prefs_file ${WORK}/${name}.prefs.json)
    file(WRITE ${prefs_file} "${CMAKE_MATCH_1}")
    list(APPEND ARGS --prefs ${prefs_file})
  elseif(line MATCHES "^# exit: ([0-9]+)$")
    set(expected_exit ${CMAKE_MATCH_1})
  endif()
endforeach()
# A script's spots journal starts empty on every run.
get_filename_component(script_name ${SCRIPT} NAME_WE)
file(GLOB stale_spots ${WORK}/${script_name}.spots*)
if(stale_spots)
  file(REMOVE ${stale_spots})
endif()
execute_process(
  COMMAND ${DRIVER} ${ARGS}
  INPUT_FILE ${SCRIPT}
  OUTPUT_VARIABLE actual
  ERROR_VARIABLE errors
  RESULT_VARIABLE result)
if(DEFINED expected_exit)
  if(NOT result EQUAL expected_exit)
    message(FATAL_ERROR "the driver exited with ${result}, not ${expected_exit}: ${errors}")
  endif()
  string(REGEX REPLACE "\n.*" "\n" actual "${errors}")
elseif(NOT result EQUAL 0)
  message(FATAL_ERROR "the driver exited with ${result}: ${errors}")
endif()
# The photos folder is the build tree's: the output names it <photos>, as the
# arguments do, so the expectations hold in any build tree.
if(PHOTOS)
  string(REPLACE "${PHOTOS}" "<photos>" actual "${actual}")
endif()
if(UPDATE)
  file(WRITE ${EXPECTED} "${actual}")
  return()
endif()
file(READ ${EXPECTED} expected)
if(NOT actual STREQUAL expected)
  string(REPLACE "\n" ";" actual_lines "${actual}")
  string(REPLACE "\n" ";" expected_lines "${expected}")
  list(LENGTH actual_lines actual_count)
  list(LENGTH expected_lines expected_count)
  set(index 0)
  foreach(line IN LISTS expected_lines)
    if(index LESS actual_count)
      list(GET actual_lines ${index} got)
    else()
      set(got "<missing>")
    endif()
    if(NOT got STREQUAL line)
      math(EXPR number "${index} + 1")
      message(FATAL_ERROR "line ${number} differs\nexpected: ${line}\nactual:   ${got}")
    endif()
    math(EXPR index "${index} + 1")
  endforeach()
  message(FATAL_ERROR "the output has ${actual_count} lines, ${expected_count} expected")
endif()
