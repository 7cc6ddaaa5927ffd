# qmllint over every scene of the Quillow module, with the module's import
# path (its own qmldir and the type information of Quillow.Host): the first
# warning fails, unless it is one of the few below that qmllint gives on right
# code.
#   cmake -DQMLLINT=… -DSCENES=<the scenes' folder> -DIMPORT_ROOT=<where Quillow/ and Quillow/Host/ are built>
#         -DQT_QML_DIR=<Qt's QML modules> -DRESOURCES=<the module's .qrc files, joined by |> -P qml_lint_check.cmake

cmake_minimum_required(VERSION 3.25)

# Each allowed warning: the file, the message, and code on the line it points
# at (so the same message elsewhere still fails), joined by |.
set(allowed
  # Qt.callLater is a method of the Qt object; qmllint 6.4 takes it for a
  # QJSValue property. It is what runs the wheel's sync after the rows settle.
  "MeasureScene.qml|Property \"callLater\" is a QJSValue property|Qt.callLater(wheel.syncFromModel)"
  "MeasureScene.qml|Property \"callLater\" is a QJSValue property|Qt.callLater(syncFromModel)"
  # StandardKey is QtQuick's name for the platform's key sequences; qmllint 6.4
  # does not resolve it. The stack's Back shortcut is the platform's own.
  "NavigationScene.qml|Unqualified access|StandardKey.Back")

foreach(variable IN ITEMS QMLLINT SCENES IMPORT_ROOT QT_QML_DIR RESOURCES)
  if(NOT DEFINED ${variable} OR "${${variable}}" STREQUAL "")
    message(FATAL_ERROR "qml_lint_check.cmake needs -D${variable}=...")
  endif()
endforeach()

file(GLOB scenes "${SCENES}/*.qml")
list(SORT scenes)
list(LENGTH scenes scene_count)
if(scene_count EQUAL 0)
  message(FATAL_ERROR "no scenes in ${SCENES}")
endif()
string(REPLACE "|" ";" resources "${RESOURCES}")
set(resource_arguments "")
foreach(resource IN LISTS resources)
  list(APPEND resource_arguments --resource "${resource}")
endforeach()

execute_process(
  COMMAND "${QMLLINT}" --bare -I "${IMPORT_ROOT}" -I "${QT_QML_DIR}" ${resource_arguments} ${scenes} --json -
  WORKING_DIRECTORY "${SCENES}"
  RESULT_VARIABLE status
  OUTPUT_VARIABLE report
  ERROR_VARIABLE errors)
string(JSON file_count ERROR_VARIABLE json_error LENGTH "${report}" files)
if(json_error)
  message(FATAL_ERROR "qmllint gave no report (exit ${status}): ${json_error}\n${errors}\n${report}")
endif()

# The text of line `number` of `path`.
function(source_line path number out)
  file(READ "${path}" text)
  # Semicolons would split the list of lines.
  string(REPLACE ";" "<semicolon>" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  math(EXPR at "${number} - 1")
  set(line "")
  list(LENGTH lines line_count)
  if(at GREATER_EQUAL 0 AND at LESS line_count)
    list(GET lines ${at} line)
  endif()
  string(REPLACE "<semicolon>" ";" line "${line}")
  set(${out} "${line}" PARENT_SCOPE)
endfunction()

set(used_allowances "")
set(failures "")
set(failure_count 0)
math(EXPR last_file "${file_count} - 1")
foreach(file_index RANGE ${last_file})
  string(JSON path GET "${report}" files ${file_index} filename)
  get_filename_component(name "${path}" NAME)
  string(JSON warning_count LENGTH "${report}" files ${file_index} warnings)
  if(warning_count EQUAL 0)
    continue()
  endif()
  math(EXPR last_warning "${warning_count} - 1")
  foreach(warning_index RANGE ${last_warning})
    string(JSON type GET "${report}" files ${file_index} warnings ${warning_index} type)
    # Infos (an unused import) do not fail qmllint either.
    if(type STREQUAL "info")
      continue()
    endif()
    string(JSON message GET "${report}" files ${file_index} warnings ${warning_index} message)
    string(JSON line GET "${report}" files ${file_index} warnings ${warning_index} line)
    string(JSON column GET "${report}" files ${file_index} warnings ${warning_index} column)
    source_line("${path}" "${line}" code)
    set(allowance "")
    foreach(entry IN LISTS allowed)
      string(REPLACE "|" ";" parts "${entry}")
      list(GET parts 0 allowed_file)
      list(GET parts 1 allowed_message)
      list(GET parts 2 allowed_code)
      string(FIND "${message}" "${allowed_message}" in_message)
      string(FIND "${code}" "${allowed_code}" in_code)
      if(name STREQUAL allowed_file AND in_message GREATER_EQUAL 0 AND in_code GREATER_EQUAL 0)
        set(allowance "${entry}")
        break()
      endif()
    endforeach()
    if(allowance STREQUAL "")
      math(EXPR failure_count "${failure_count} + 1")
      if(failure_count EQUAL 1)
        string(STRIP "${code}" shown_code)
        set(failures "${name}:${line}:${column}: ${type}: ${message}\n    ${shown_code}")
      endif()
    else()
      list(APPEND used_allowances "${allowance}")
    endif()
  endforeach()
endforeach()

if(failure_count GREATER 0)
  math(EXPR others "${failure_count} - 1")
  message(FATAL_ERROR "qmllint: ${failures}\n(${others} more after it; qmllint exited ${status})")
endif()
foreach(entry IN LISTS allowed)
  if(NOT entry IN_LIST used_allowances)
    message(FATAL_ERROR "qmllint no longer warns about \"${entry}\": take it off the allowed list")
  endif()
endforeach()
if(NOT status EQUAL 0 AND used_allowances STREQUAL "")
  message(FATAL_ERROR "qmllint exited ${status} without a warning:\n${errors}")
endif()
message(STATUS "qmllint: ${scene_count} scenes, no warning beyond the allowed ones")
