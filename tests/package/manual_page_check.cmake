# A manual page renders without a warning, names the version it documents,
# and documents every option its program's --help lists (and every command,
# when the help lists commands).
#   cmake -DPROGRAM=…/quillow -DPAGE=…/quillow.1 -DVERSION=x.y.z -P manual_page_check.cmake
find_program(groff groff)
if(NOT groff)
  message(FATAL_ERROR "groff is missing: scripts/install-deps installs groff-base")
endif()
execute_process(COMMAND ${groff} -man -ww -z -Tutf8 ${PAGE} RESULT_VARIABLE result ERROR_VARIABLE warnings)
if(NOT result EQUAL 0 OR NOT warnings STREQUAL "")
  message(FATAL_ERROR "${PAGE} does not render cleanly:\n${warnings}")
endif()

file(READ ${PAGE} page)
set(problems)
if(NOT page MATCHES "(^|\n)\\.TH [^\n]*\"Quillow ${VERSION}\"")
  list(APPEND problems "its title line does not name Quillow ${VERSION}")
endif()

execute_process(COMMAND ${PROGRAM} --help RESULT_VARIABLE result OUTPUT_VARIABLE help INPUT_FILE /dev/null)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --help exited with ${result}")
endif()

# Options: each --name of the help, written \-\-name in troff (and not
# only as the start of a longer name).
string(REGEX MATCHALL "--[a-z][a-z-]*" options "${help}")
list(REMOVE_DUPLICATES options)
foreach(option IN LISTS options)
  string(REPLACE "-" "\\\\-" troff "${option}")
  if(NOT page MATCHES "${troff}([^a-z\\]|$)")
    list(APPEND problems "the option ${option} is not documented")
  endif()
endforeach()
if(NOT options)
  list(APPEND problems "no option found in the program's --help")
endif()

# Commands: the first word of each comma-separated entry after "Commands:",
# documented as a bold tag (.B, .BI or .BR) of its own.
string(FIND "${help}" "Commands:" commands_at)
if(NOT commands_at EQUAL -1)
  string(SUBSTRING "${help}" ${commands_at} -1 commands)
  string(REPLACE "Commands:" "" commands "${commands}")
  string(REGEX REPLACE "\\([^)]*\\)" "" commands "${commands}")
  string(REGEX REPLACE "[\n,]" ";" entries "${commands}")
  foreach(entry IN LISTS entries)
    string(STRIP "${entry}" entry)
    if(entry STREQUAL "" OR entry MATCHES "^\\|")
      continue()
    endif()
    string(REGEX MATCH "^[a-z][a-z-]*" command "${entry}")
    if(command STREQUAL "")
      continue()
    endif()
    string(REPLACE "-" "\\\\-" troff "${command}")
    if(NOT page MATCHES "\n\\.B[IR]? \"?${troff}[ \"\n]")
      list(APPEND problems "the command ${command} is not documented")
    endif()
  endforeach()
endif()

if(problems)
  list(REMOVE_DUPLICATES problems)
  list(JOIN problems "\n  " text)
  message(FATAL_ERROR "${PAGE}:\n  ${text}")
endif()
