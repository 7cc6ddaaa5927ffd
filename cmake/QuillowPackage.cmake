# The Debian package: `cpack -G DEB` in a build tree (or `cpack --preset
# package`) makes quillow_<version>_<arch>.deb of everything the install
# rules name, for the /usr prefix.
#
# Its dependencies on shared libraries come from dpkg-shlibdeps. What the
# linker cannot see comes from the maps that name it once: the QML modules
# the scenes import (app/qt/qml/module-packages.txt, which the offscreen
# tests keep complete) and the fonts below.

# The QML modules' packages, each once, in a stable order.
function(quillow_qml_module_packages out_var)
  file(STRINGS ${PROJECT_SOURCE_DIR}/app/qt/qml/module-packages.txt lines)
  set(packages)
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "#.*" "" line "${line}")
    string(STRIP "${line}" line)
    if(line STREQUAL "")
      continue()
    endif()
    separate_arguments(words UNIX_COMMAND "${line}")
    list(LENGTH words count)
    if(NOT count EQUAL 2)
      message(FATAL_ERROR "module-packages.txt: not a module and its package: ${line}")
    endif()
    list(GET words 1 package)
    if(NOT package STREQUAL "-")
      list(APPEND packages ${package})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES packages)
  list(SORT packages)
  set(${out_var} ${packages} PARENT_SCOPE)
endfunction()

quillow_qml_module_packages(qml_packages)
# Fonts are found through fontconfig at run time: the tab bar's and the
# texts' emoji need a colour emoji font, the rest the DejaVu faces the
# scenes were laid out with.
set(font_packages fonts-dejavu-core fonts-noto-color-emoji)
list(JOIN qml_packages ", " qml_depends)
list(JOIN font_packages ", " font_depends)

set(CPACK_PACKAGE_NAME quillow)
set(CPACK_PACKAGE_VENDOR Quillow)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Quillow <support@quillow.app>")
set(CPACK_PACKAGE_HOMEPAGE_URL https://quillow.app)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "light meter for houseplants")
# The long description in lines of Debian's width (control files keep them).
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Quillow turns a camera into a light meter for houseplants: the exposure of"
  "what the camera sees becomes lux or foot-candles, classed as very low, low,"
  "medium or high light beside the light need of the plant you pick."
  "It holds a catalogue of houseplants (133 in English, a regional list in"
  "Swedish and German), a quiz in English that teaches you to recognise them,"
  "and a journal of the spots you measure over time. On the desktop it"
  "measures the photos a phone took (JPEG or HEIC), or a simulated scene."
  "The package also holds quillow-driver, which runs the app headless from a"
  "script of commands and answers in JSON.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${qml_depends}, ${font_depends}")
# Mail and links open through the desktop's tools; without them the app
# can neither start a mail nor open a link.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS xdg-utils)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

include(CPack)

# The pictures the metainfo's screenshots name, rendered by the app's
# offscreen tour into build/metainfo-screenshots/<version>/, ready to publish
# where the metainfo says (not part of the package).
if(TARGET quillow)
  add_custom_target(metainfo_screenshots
    COMMAND ${CMAKE_COMMAND}
      -DAPP=$<TARGET_FILE:quillow>
      -DMETAINFO=${PROJECT_SOURCE_DIR}/resources/desktop/${QUILLOW_APP_ID}.metainfo.xml
      -DOUTPUT=${CMAKE_BINARY_DIR}/metainfo-screenshots
      -P ${PROJECT_SOURCE_DIR}/resources/desktop/MetainfoScreenshots.cmake
    DEPENDS quillow
    COMMENT "Rendering the screenshots the metainfo names"
    VERBATIM)
endif()
