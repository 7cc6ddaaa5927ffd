# Installs the build for /usr into a staging folder (DESTDIR), as the Debian
# package lays it out, checks what is there, and runs the installed app from
# it offscreen in Swedish: no build path may be needed to find its
# translations and pictures.
#   cmake -DBUILD=build/dev -DSOURCE=… -DAPP_ID=… -DPAGES="quillow.1;…" -P installed_layout_check.cmake
# The programs look for their files in the folders above them, so the stage
# lies outside the build tree, where nothing of the build can stand in.
set(temporary /tmp)
if(DEFINED ENV{TMPDIR} AND IS_DIRECTORY "$ENV{TMPDIR}")
  set(temporary $ENV{TMPDIR})
endif()
string(RANDOM LENGTH 10 token)
set(STAGE ${temporary}/quillow-staged-${token})
file(REMOVE_RECURSE ${STAGE})
execute_process(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${STAGE} ${CMAKE_COMMAND} --install ${BUILD} --prefix /usr
  RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${errors}")
endif()
set(usr ${STAGE}/usr)

# What the package must hold.
set(expected
  bin/quillow bin/quillow-driver
  share/applications/quillow.desktop
  share/metainfo/${APP_ID}.metainfo.xml
  share/icons/hicolor/scalable/apps/quillow.svg)
foreach(size 16 22 24 32 48 64 128 256 512)
  list(APPEND expected share/icons/hicolor/${size}x${size}/apps/quillow.png)
endforeach()
foreach(language en sv de)
  list(APPEND expected share/locale/${language}/LC_MESSAGES/quillow.mo)
endforeach()
foreach(page IN LISTS PAGES)
  string(REGEX MATCH "[0-9]$" section ${page})
  list(APPEND expected share/man/man${section}/${page}.gz)
endforeach()
file(GLOB photos RELATIVE ${SOURCE}/resources/images ${SOURCE}/resources/images/*.jpg)
foreach(photo IN LISTS photos)
  list(APPEND expected share/quillow/images/${photo})
endforeach()
set(problems)
foreach(file IN LISTS expected)
  if(NOT EXISTS ${usr}/${file})
    list(APPEND problems "not installed: /usr/${file}")
  endif()
endforeach()

# Each rendered icon is the size its folder says (a PNG's width and height
# follow its 16-byte signature and chunk header, big-endian).
foreach(size 16 22 24 32 48 64 128 256 512)
  set(png ${usr}/share/icons/hicolor/${size}x${size}/apps/quillow.png)
  if(EXISTS ${png})
    file(READ ${png} header OFFSET 16 LIMIT 8 HEX)
    string(SUBSTRING "${header}" 0 8 width)
    string(SUBSTRING "${header}" 8 8 height)
    math(EXPR width "0x${width}")
    math(EXPR height "0x${height}")
    if(NOT width EQUAL size OR NOT height EQUAL size)
      list(APPEND problems "the ${size} px icon is ${width}x${height}")
    endif()
  endif()
endforeach()

# The metainfo names the programs installed, no more and no fewer.
file(READ ${usr}/share/metainfo/${APP_ID}.metainfo.xml metainfo)
string(REGEX MATCHALL "<binary>[^<]+</binary>" provided "${metainfo}")
string(REGEX REPLACE "</?binary>" "" provided "${provided}")
file(GLOB programs RELATIVE ${usr}/bin ${usr}/bin/*)
list(SORT provided)
list(SORT programs)
if(NOT provided STREQUAL programs)
  list(APPEND problems "the metainfo provides \"${provided}\", the package installs \"${programs}\"")
endif()

# The installed tree as software centres read it: metainfo, entry and icon together.
find_program(appstreamcli appstreamcli)
if(appstreamcli)
  execute_process(COMMAND ${appstreamcli} validate-tree --strict --no-net ${STAGE}
    RESULT_VARIABLE result OUTPUT_VARIABLE report ERROR_VARIABLE report)
  if(NOT result EQUAL 0)
    list(APPEND problems "appstreamcli validate-tree: ${report}")
  endif()
else()
  list(APPEND problems "appstreamcli is missing: scripts/install-deps installs appstream")
endif()

# The installed app, alone: no override of where its files are, a home of its own.
set(run ${STAGE}-run)
file(REMOVE_RECURSE ${run})
file(MAKE_DIRECTORY ${run}/home)
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=QUILLOW_LOCALE_DIR --unset=QUILLOW_IMAGE_DIR --unset=DISPLAY
    --unset=WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen HOME=${run}/home XDG_CONFIG_HOME=${run}/home/.config
    XDG_DATA_HOME=${run}/home/.local/share
    ${usr}/bin/quillow --lang sv --screenshot ${run}/shots
  RESULT_VARIABLE result OUTPUT_VARIABLE shots ERROR_VARIABLE errors)
if(errors MATCHES "translation catalogue missing")
  list(APPEND problems "the installed app found no translations: ${errors}")
endif()
if(NOT result EQUAL 0)
  # The tour stops at the first screen it cannot draw, as when pictures are missing.
  list(APPEND problems "the installed app's tour failed (${result}): ${errors}")
else()
  # The screenshots software centres show come from this tour, so they are
  # of screens every language has (Swedish has no quiz tab).
  string(REGEX MATCHALL "<image>[^<]+</image>" images "${metainfo}")
  foreach(image IN LISTS images)
    string(REGEX REPLACE ".*/([^/<]+)</image>" "\\1" name "${image}")
    if(NOT EXISTS ${run}/shots/${name})
      list(APPEND problems "the metainfo shows ${name}, which the tour no longer takes")
    endif()
  endforeach()
endif()

file(REMOVE_RECURSE ${STAGE} ${run})
if(problems)
  list(JOIN problems "\n  " text)
  message(FATAL_ERROR "the installed layout:\n  ${text}")
endif()
