# The Debian package's version: the program's version followed by the content
# stamp of data/content-version (23.2 and content 3 make 23.2.3), so that a
# package with newer content is newer to apt even when the program is not.

# qelvora_content_version(<out> <content-version file>): the one number of the
# file (comment lines start with #).
function(qelvora_content_version out file)
  file(STRINGS ${file} lines)
  set(version "")
  foreach(line IN LISTS lines)
    string(STRIP "${line}" line)
    if(line STREQUAL "" OR line MATCHES "^#")
      continue()
    endif()
    if(NOT version STREQUAL "" OR NOT line MATCHES "^[1-9][0-9]*$")
      message(FATAL_ERROR "${file}: one positive whole number expected, found \"${line}\"")
    endif()
    set(version ${line})
  endforeach()
  if(version STREQUAL "")
    message(FATAL_ERROR "${file}: no content version")
  endif()
  set(${out} ${version} PARENT_SCOPE)
endfunction()

# qelvora_package_version(<out> <content-version file> <program version>)
function(qelvora_package_version out file program_version)
  qelvora_content_version(content ${file})
  set(${out} ${program_version}.${content} PARENT_SCOPE)
endfunction()
