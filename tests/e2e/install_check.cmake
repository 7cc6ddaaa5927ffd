# Installs the build into PREFIX and runs the installed driver in Swedish.
#   cmake -DBUILD=build/dev -DPREFIX=/tmp/quillow -P install_check.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
  RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${errors}")
endif()
foreach(file bin/quillow-driver share/locale/sv/LC_MESSAGES/quillow.mo share/locale/de/LC_MESSAGES/quillow.mo
             share/applications/quillow.desktop share/icons/hicolor/scalable/apps/quillow.svg)
  if(NOT EXISTS ${PREFIX}/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
# Moved away from the build, the prefix must still find its translations.
# The programs look for them in the folders above themselves, so the new
# place lies outside the build tree, where the build's own cannot stand in.
set(temporary /tmp)
if(DEFINED ENV{TMPDIR} AND IS_DIRECTORY "$ENV{TMPDIR}")
  set(temporary $ENV{TMPDIR})
endif()
string(RANDOM LENGTH 10 token)
set(moved ${temporary}/quillow-moved-${token})
file(COPY ${PREFIX}/ DESTINATION ${moved})
file(REMOVE_RECURSE ${PREFIX})
file(WRITE ${moved}/script "launch\ndump\nquit\n")
file(WRITE ${moved}/prefs.json "{\"welcomeKey\": true}")
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=QUILLOW_LOCALE_DIR ${moved}/bin/quillow-driver --lang sv --region SE --permission denied
                        --prefs ${moved}/prefs.json
  INPUT_FILE ${moved}/script OUTPUT_VARIABLE output RESULT_VARIABLE result)
file(REMOVE_RECURSE ${moved})
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the installed driver exited with ${result}")
endif()
# The camera alert's buttons, in Swedish.
if(NOT output MATCHES "Avbryt")
  message(FATAL_ERROR "the installed driver printed: ${output}")
endif()
