# Writes the header of the build identity: a digest of every source file of the program and its
# document module, and of the settings they were compiled with. The program and the module
# compare it when the module is loaded, so that they agree only when they were built together;
# a module of another commit or another build is refused even when the version is the same.
#
#   cmake -DSOURCE_DIR=... -DSETTINGS=... -DOUTPUT=... -P build_identity.cmake
file(GLOB_RECURSE sources LIST_DIRECTORIES false "${SOURCE_DIR}/src/*")
list(SORT sources)
set(digests "${SETTINGS}")
foreach(source IN LISTS sources)
  file(SHA256 "${source}" digest)
  file(RELATIVE_PATH name "${SOURCE_DIR}" "${source}")
  string(APPEND digests "\n${name} ${digest}")
endforeach()
string(SHA256 identity "${digests}")
set(text "// Written by cmake/build_identity.cmake: the digest of the sources and settings of this build.
#pragma once
#define MUSURVEY_BUILD_IDENTITY \"${identity}\"
")
# Written only when it changes, so that a build without changes compiles nothing again.
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUTPUT}" "${text}")
endif()
