# The metainfo speaks of this build: its newest release is the project's
# version, its screenshots are this version's pictures, and it launches the
# desktop entry the build installs.
#   cmake -DMETAINFO=… -DVERSION=x.y.z -DSOURCE=… -P metainfo_check.cmake
file(READ ${METAINFO} metainfo)
set(problems)

string(REGEX MATCH "<release version=\"([^\"]+)\"" newest "${metainfo}")
if(NOT CMAKE_MATCH_1 STREQUAL VERSION)
  list(APPEND problems "its newest release is \"${CMAKE_MATCH_1}\", the project is ${VERSION}: add the release's notes")
endif()

string(REGEX MATCHALL "<image>[^<]*</image>" images "${metainfo}")
if(NOT images)
  list(APPEND problems "it shows no screenshot")
endif()
foreach(image IN LISTS images)
  if(NOT image MATCHES "<image>https://quillow\\.app/screenshots/([^/]+)/[^/<]+\\.png</image>")
    list(APPEND problems "${image} is not https://quillow.app/screenshots/VERSION/FILE.png")
  elseif(NOT CMAKE_MATCH_1 STREQUAL VERSION)
    list(APPEND problems "${image} shows version ${CMAKE_MATCH_1}, not ${VERSION}")
  endif()
endforeach()

string(REGEX MATCH "<launchable type=\"desktop-id\">([^<]+)</launchable>" launchable "${metainfo}")
if(NOT launchable OR NOT EXISTS ${SOURCE}/resources/desktop/${CMAKE_MATCH_1})
  list(APPEND problems "it launches \"${CMAKE_MATCH_1}\", which is not a desktop entry in resources/desktop")
endif()

if(problems)
  list(JOIN problems "\n  " text)
  message(FATAL_ERROR "${METAINFO}:\n  ${text}")
endif()
