# cmake -DSOURCE_DIR=... -DBUILD_DIR=... -DPROGRAM_VERSION=... -DSCRATCH=... -P check_package_version.cmake
# The package's version carries the content version, and raising
# data/content-version raises the package version as apt compares versions.
include(${SOURCE_DIR}/packaging/version.cmake)
set(content_file ${SOURCE_DIR}/data/content-version)
qelvora_content_version(content ${content_file})
qelvora_package_version(expected ${content_file} ${PROGRAM_VERSION})
if(NOT expected STREQUAL "${PROGRAM_VERSION}.${content}")
  message(FATAL_ERROR "package version ${expected} does not end in the content version ${content}")
endif()

# What the configured build packs (CMake reconfigures when the file changes).
include(${BUILD_DIR}/CPackConfig.cmake)
if(NOT CPACK_PACKAGE_VERSION STREQUAL expected)
  message(FATAL_ERROR "the build packs version ${CPACK_PACKAGE_VERSION}, not ${expected}")
endif()

# The same file with the number raised by one, comments kept.
file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${SCRATCH})
file(READ ${content_file} text)
math(EXPR raised_content "${content} + 1")
string(REGEX REPLACE "(^|\n)[ \t]*${content}[ \t]*(\n|$)" "\\1${raised_content}\\2" raised_text "${text}")
file(WRITE ${SCRATCH}/content-version "${raised_text}")
qelvora_package_version(raised ${SCRATCH}/content-version ${PROGRAM_VERSION})

find_program(DPKG dpkg)
set(cases "${expected}|${raised}" "${PROGRAM_VERSION}|${expected}") # older|newer
foreach(c ${cases})
  string(REPLACE "|" ";" pair "${c}")
  list(GET pair 0 older)
  list(GET pair 1 newer)
  if(DPKG)
    execute_process(COMMAND ${DPKG} --compare-versions ${newer} gt ${older} RESULT_VARIABLE rc)
  elseif(newer VERSION_GREATER older)
    set(rc 0)
  else()
    set(rc 1)
  endif()
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "package version ${newer} is not newer than ${older}")
  endif()
endforeach()
message(STATUS "package ${expected}; with content ${raised_content}: ${raised}")
