# Runs quillow-measure as a user would and checks what it says and returns.
#   cmake -DMEASURE=… -DPHOTOS=… -DWORK=… -P measure_cli.cmake

function(run expected_status)
  execute_process(COMMAND ${MEASURE} ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err
                  WORKING_DIRECTORY ${PHOTOS})
  if(NOT status EQUAL expected_status)
    message(FATAL_ERROR "quillow-measure ${ARGN}: status ${status}, not ${expected_status}\n${out}\n${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()

function(expect text haystack what)
  string(FIND "${haystack}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${what} lacks \"${text}\":\n${haystack}")
  endif()
endfunction()

set(prefs --prefs ${WORK}/no-preferences.json)

# Every photo read: status 0, one JSON line each, in the order given.
run(0 ${prefs} --json --unit lux bv.jpg apex.jpg leaf.heic)
string(REGEX MATCHALL "\n" lines "${out}")
list(LENGTH lines count)
if(NOT count EQUAL 3)
  message(FATAL_ERROR "three photos, ${count} lines:\n${out}")
endif()
expect("{\"colourCorrection\":null" "${out}" "the JSON")
expect("\"file\":\"bv.jpg\"" "${out}" "the JSON")
expect("\"unit\":\"lux\"" "${out}" "the JSON")
string(FIND "${out}" "bv.jpg" first)
string(FIND "${out}" "leaf.heic" last)
if(first GREATER last)
  message(FATAL_ERROR "lines out of order:\n${out}")
endif()

# Some without a reading: status 1, each named on standard error, then the count.
run(1 ${prefs} --unit fc .)
expect("Reading" "${out}" "the table's heading")
expect("apex.jpg" "${out}" "the table")
expect(" Fc " "${out}" "the table")
expect("iso0.jpg: This photo's exposure data cannot be right: ISO 0" "${err}" "standard error")
expect("pipe.jpg: Not a photo: is a named pipe, not a photo file" "${err}" "standard error")
expect("5 photos gave no reading." "${err}" "standard error")

# Subfolders on request; the folder's named pipe does not hold it up.
run(1 ${prefs} --recursive --csv .)
expect("path,file,taken" "${out}" "the CSV")
expect("with_pipe/a.jpg" "${out}" "the CSV")
expect("6 photos gave no reading." "${err}" "standard error")

# In Swedish, from the translations beside the program.
run(1 ${prefs} --lang sv noexif.jpg)
expect("Fotot saknar exponeringsdata" "${err}" "standard error")

# Usage errors: status 2.
run(2 --mode desk bv.jpg)
expect("unknown mode desk" "${err}" "standard error")
run(2 ${prefs})
expect("no photo or folder given" "${err}" "standard error")
run(0 --version)
expect("quillow-measure 3.20.0" "${out}" "--version")
