# Both programs refuse the same common options with the same sentence and
# status, and print the same common part in their help.
#   cmake -DAPP=…/quillow -DDRIVER=…/quillow-driver -P host_options_check.cmake
set(cases
  "--lang|xx|--region|1234"
  "--region|1234"
  "--lang"
  "--seed|-1"
  "--camera|photo:/no/such/leaf.jpg"
  "--bogus")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" arguments "${case}")
  execute_process(COMMAND ${APP} ${arguments} RESULT_VARIABLE app_status ERROR_VARIABLE app_error OUTPUT_QUIET)
  execute_process(COMMAND ${DRIVER} ${arguments} RESULT_VARIABLE driver_status ERROR_VARIABLE driver_error
    OUTPUT_QUIET INPUT_FILE /dev/null)
  string(REGEX MATCH "^[^\n]*" app_line "${app_error}")
  string(REGEX MATCH "^[^\n]*" driver_line "${driver_error}")
  string(REGEX REPLACE "^quillow: " "" app_reason "${app_line}")
  string(REGEX REPLACE "^quillow-driver: " "" driver_reason "${driver_line}")
  if(NOT app_status EQUAL 2 OR NOT driver_status EQUAL 2)
    message(FATAL_ERROR "${arguments}: exit ${app_status} (app) and ${driver_status} (driver), 2 expected")
  endif()
  if(app_reason STREQUAL "" OR app_reason STREQUAL app_line OR NOT app_reason STREQUAL driver_reason)
    message(FATAL_ERROR "${arguments}: the app said\n  ${app_line}\nthe driver said\n  ${driver_line}")
  endif()
endforeach()

# The common part of the help: from its heading to the blank line after it.
function(common_help program out)
  execute_process(COMMAND ${program} --help RESULT_VARIABLE status OUTPUT_VARIABLE help INPUT_FILE /dev/null)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${program} --help exited with ${status}")
  endif()
  string(FIND "${help}" "Options of the app and the driver:" start)
  if(start LESS 0)
    message(FATAL_ERROR "${program} --help lacks the common options:\n${help}")
  endif()
  string(SUBSTRING "${help}" ${start} -1 rest)
  string(FIND "${rest}" "\n\n" end)
  string(SUBSTRING "${rest}" 0 ${end} part)
  set(${out} "${part}" PARENT_SCOPE)
endfunction()
common_help(${APP} app_help)
common_help(${DRIVER} driver_help)
if(NOT app_help STREQUAL driver_help)
  message(FATAL_ERROR "the common help differs:\n${app_help}\n---\n${driver_help}")
endif()
