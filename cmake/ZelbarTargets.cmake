# Helpers shared by every target of the project.

# Our own code builds with warnings as errors; third-party headers come in as SYSTEM includes
# so their warnings never stop the build. -Wnull-dereference is left out: at -O3 gcc 12 reports
# it inside the standard library's own containers, where no null pointer exists. For the same
# reason gcc's -Wrestrict stays a warning: at -O3 gcc 12 reports overlapping copies inside
# std::string's own concatenation (char_traits.h), which would stop the Release build. Its
# -Warray-bounds and -Wstringop-overflow twins (a memcpy "out of the bounds" of a std::string, or
# past the largest object, in the same concatenation) are hidden as a system header's only without
# precompiled headers: gcc 12 loses that state for the standard headers it reads from a precompiled
# one, so they stay warnings too.
function(zelbar_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                           -Wold-style-cast -Wcast-align -Woverloaded-virtual
                                           -Wimplicit-fallthrough -Werror
                                           $<$<CXX_COMPILER_ID:GNU>:-Wno-error=restrict -Wno-error=array-bounds
                                             -Wno-error=stringop-overflow>)
endfunction()

# The standard headers most of our files include, precompiled once per target (with GoogleTest
# and the JSON library for the tests). A precompiled header is seen by every file of its target,
# so -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON is the build that shows a file missing an include.
set(ZELBAR_STANDARD_HEADERS <algorithm> <functional> <map> <memory> <optional> <string> <string_view>
                            <utility> <vector>)

# One static library per layer, made of every source file in its folder (recursively), but those
# whose path matches the optional EXCLUDE regular expression (the files of the other platform).
# Adding a file to a layer needs no edit here; CONFIGURE_DEPENDS re-globs at build time.
function(zelbar_layer_library target folder)
  cmake_parse_arguments(PARSE_ARGV 2 layer "" "EXCLUDE" "")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${folder}/*.cpp" "${folder}/*.c")
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS "${folder}/*.h")
  if(layer_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${layer_EXCLUDE}")
    list(FILTER headers EXCLUDE REGEX "${layer_EXCLUDE}")
  endif()
  if(sources)
    add_library(${target} STATIC ${sources} ${headers})
    target_precompile_headers(${target} PRIVATE ${ZELBAR_STANDARD_HEADERS})
    target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    zelbar_warnings(${target})
  else()
    # A layer that holds only headers so far.
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE "${PROJECT_SOURCE_DIR}/src")
  endif()
endfunction()

# Links a layer library to its dependencies, whether it is a static or a header-only library.
function(zelbar_link target)
  get_target_property(kind ${target} TYPE)
  if(kind STREQUAL "INTERFACE_LIBRARY")
    target_link_libraries(${target} INTERFACE ${ARGN})
  else()
    target_link_libraries(${target} PUBLIC ${ARGN})
  endif()
endfunction()

# One test binary per layer, made of every test source in its folder. Under ctest each test runs
# in a process of its own, unless ONE_PROCESS is given: then the binary is one ctest test, for
# tests that share a costly set-up made once per process (a database server started for them).
function(zelbar_layer_tests target folder)
  cmake_parse_arguments(PARSE_ARGV 2 layer "ONE_PROCESS" "" "")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${folder}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${target} ${sources})
  # GoogleTest, the JSON library and the standard containers, parsed once for all the test
  # binaries (the first one makes the precompiled header, the others reuse it: the macros
  # they define apart, such as ZELBAR_PROGRAM, appear in none of those headers).
  get_property(pch_owner GLOBAL PROPERTY ZELBAR_TEST_PCH_OWNER)
  if(pch_owner)
    target_precompile_headers(${target} REUSE_FROM ${pch_owner})
  else()
    target_precompile_headers(${target} PRIVATE <gtest/gtest.h> <nlohmann/json.hpp> ${ZELBAR_STANDARD_HEADERS})
    set_property(GLOBAL PROPERTY ZELBAR_TEST_PCH_OWNER ${target})
  endif()
  target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
  target_link_libraries(${target} PRIVATE ${layer_UNPARSED_ARGUMENTS} GTest::gmock GTest::gtest_main)
  target_compile_definitions(${target} PRIVATE ZELBAR_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data"
                                               ZELBAR_ASSETS_DIR="${ZELBAR_ASSETS_DIR}")
  zelbar_warnings(${target})
  if(layer_ONE_PROCESS)
    add_test(NAME ${target} COMMAND ${target})
    set_tests_properties(${target} PROPERTIES LABELS ${target})
  else()
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS ${target})
  endif()
endfunction()
