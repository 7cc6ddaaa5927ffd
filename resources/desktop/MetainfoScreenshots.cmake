# Writes the pictures the metainfo's screenshots name, from the app's
# offscreen tour, under OUTPUT/<version>/ as the addresses name them.
#   cmake -DAPP=…/quillow -DMETAINFO=…metainfo.xml -DOUTPUT=dir -P MetainfoScreenshots.cmake
file(READ ${METAINFO} metainfo)
string(REGEX MATCHALL "<image>[^<]*</image>" images "${metainfo}")
if(NOT images)
  message(FATAL_ERROR "${METAINFO} names no screenshot")
endif()

set(tour ${OUTPUT}/tour)
file(REMOVE_RECURSE ${tour})
file(MAKE_DIRECTORY ${tour}/home)
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen HOME=${tour}/home
    XDG_CONFIG_HOME=${tour}/home/config XDG_DATA_HOME=${tour}/home/data
    ${APP} --lang en --screenshot ${tour}/shots
  RESULT_VARIABLE result ERROR_VARIABLE errors OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the screenshot tour failed (${result}): ${errors}")
endif()

foreach(image IN LISTS images)
  if(NOT image MATCHES "<image>https://[^/]+/screenshots/([^/]+)/([^/<]+)</image>")
    message(FATAL_ERROR "not a screenshot address of the form https://HOST/screenshots/VERSION/FILE: ${image}")
  endif()
  set(version ${CMAKE_MATCH_1})
  set(name ${CMAKE_MATCH_2})
  if(NOT EXISTS ${tour}/shots/${name})
    message(FATAL_ERROR "the tour wrote no ${name}")
  endif()
  file(COPY ${tour}/shots/${name} DESTINATION ${OUTPUT}/${version})
  message(STATUS "${OUTPUT}/${version}/${name}")
endforeach()
file(REMOVE_RECURSE ${tour})
