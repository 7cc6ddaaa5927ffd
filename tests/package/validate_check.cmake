# Validates a desktop entry (KIND=desktop) or a metainfo file (KIND=metainfo)
# with the tool desktops use, and fails on anything it reports, hints too.
#   cmake -DFILE=… -DKIND=desktop|metainfo -P validate_check.cmake
if(KIND STREQUAL "desktop")
  find_program(validator desktop-file-validate)
  set(arguments ${FILE})
  set(package desktop-file-utils)
else()
  find_program(validator appstreamcli)
  set(arguments validate --strict --pedantic --explain --no-net ${FILE})
  set(package appstream)
endif()
if(NOT validator)
  message(FATAL_ERROR "no validator for ${FILE}: scripts/install-deps installs ${package}")
endif()
execute_process(COMMAND ${validator} ${arguments}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
# appstreamcli closes with its verdict; anything else it or desktop-file-validate says is a finding that fails the test.
string(REGEX REPLACE "[^\n]*Validation was successful[^\n]*\n?" "" issues "${output}${errors}")
string(STRIP "${issues}" issues)
if(NOT result EQUAL 0 OR NOT issues STREQUAL "")
  message(FATAL_ERROR "${FILE} does not validate (${result}):\n${output}${errors}")
endif()
