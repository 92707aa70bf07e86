# Helpers that give every folder the same shape: one library per subsystem folder,
# one test program per test folder, one fuzz target per source in tests/fuzz.

# The standard headers that nearly every file reaches through the engine's headers: nine tenths
# of what a file compiled was theirs. Each library and test program parses them once.
set(QUARVINE_PCH_HEADERS
  <algorithm> <array> <atomic> <bit> <cmath> <cstddef> <cstdint> <cstdio> <cstdlib> <cstring>
  <deque> <functional> <initializer_list> <iterator> <limits> <list> <map> <memory> <mutex> <new>
  <optional> <set> <span> <string> <string_view> <thread> <tuple> <type_traits> <unordered_map>
  <utility> <vector>)

# quarvine_precompile(<target> [headers...]): the standard headers, and those given, precompiled
# for the target's files.
function(quarvine_precompile target)
  if(QUARVINE_PCH)
    target_precompile_headers(${target} PRIVATE ${QUARVINE_PCH_HEADERS} ${ARGN})
  endif()
endfunction()

# quarvine_library(<target> DEPS <targets...>)
# Builds every .cpp under the calling folder into one static library of the engine, whose
# users see engine/ on their include path and nothing above it.
function(quarvine_library target)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/engine)
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
    quarvine_precompile(${target})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR}/engine)
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# quarvine_test(<target> DEPS <targets...> [LABELS <labels...>] [RESOURCE_LOCK <name>])
# Builds every .cpp in the calling folder and in its room sub-folders (those without a
# CMakeLists.txt of their own) into one GoogleTest program registered with CTest, each test on its
# own and, for unit and window tests, the program whole.
# Tests that hold the same resource lock never run at the same time (tests that move the
# display's focus or pointer, for instance).
function(quarvine_test target)
  cmake_parse_arguments(ARG "" "RESOURCE_LOCK" "DEPS;LABELS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB rooms LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(room ${rooms})
    if(IS_DIRECTORY ${room} AND NOT EXISTS ${room}/CMakeLists.txt)
      file(GLOB room_sources CONFIGURE_DEPENDS ${room}/*.cpp)
      list(APPEND sources ${room_sources})
    endif()
  endforeach()
  if(NOT sources OR (ARG_LABELS STREQUAL "gl" AND NOT QUARVINE_GL_TESTS))
    return()
  endif()
  add_executable(${target} ${sources})
  set_property(GLOBAL APPEND PROPERTY QUARVINE_TEST_PROGRAMS ${target})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} quarvine_testsupport quarvine_testmain GTest::gtest GTest::gmock)
  quarvine_precompile(${target} <chrono> <filesystem> <fstream> <sstream> <gtest/gtest.h>)
  if(NOT ARG_LABELS)
    set(ARG_LABELS unit)
  endif()
  set(lock)
  if(ARG_RESOURCE_LOCK)
    # Tests that take turns start before the others (tests/e2e/test_e2e_locks.cmake).
    set(lock RESOURCE_LOCK ${ARG_RESOURCE_LOCK} COST 1)
  endif()
  # Each after the test run's program folder is made (tests/CMakeLists.txt).
  gtest_discover_tests(${target}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES LABELS "${ARG_LABELS}" FIXTURES_REQUIRED modder_folder ${lock}
    DISCOVERY_MODE PRE_TEST)
  # The program once more in one process, as a developer runs it: a test that leaves the engine
  # changed fails a later one here, never under CTest's one test a process. Labelled "whole" only,
  # so that the sanitizer build's unit run does not repeat it. Window tests keep their display lock.
  if(ARG_LABELS STREQUAL "unit" OR ARG_LABELS STREQUAL "gl")
    add_test(NAME ${target}.whole COMMAND ${target} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    set_tests_properties(${target}.whole PROPERTIES LABELS whole TIMEOUT 300 FIXTURES_REQUIRED modder_folder ${lock})
  endif()
endfunction()

# quarvine_fuzz(<source> DEPS <targets...>)
# A libFuzzer target, plus a short smoke run of it as a CTest test labelled "fuzz".
function(quarvine_fuzz source)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  if(NOT QUARVINE_FUZZ)
    return()
  endif()
  get_filename_component(name ${source} NAME_WE)
  add_executable(${name} ${source})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  # libFuzzer writes what it finds into its first corpus folder: keep that in the build tree
  # and give the checked-in seeds as a second, read-only folder.
  set(found ${CMAKE_CURRENT_BINARY_DIR}/corpus/${name})
  file(MAKE_DIRECTORY ${found})
  set(seeds ${CMAKE_CURRENT_SOURCE_DIR}/corpus/${name})
  if(NOT EXISTS ${seeds})
    set(seeds)
  endif()
  # A fixed seed: the smoke run tries the same inputs on every machine, so what it finds can be
  # run again; longer campaigns run the target by hand with seeds of their own.
  add_test(NAME fuzz.${name} COMMAND ${name} -seed=1 -runs=5000 -max_total_time=30 -max_len=4096 ${found} ${seeds})
  set_tests_properties(fuzz.${name} PROPERTIES LABELS fuzz)
  # The fuzzing is guided only by the coverage of what it reaches: the libraries of the
  # readers it drives must carry libFuzzer's counters (quarvine_fuzz_coverage).
  foreach(dep ${ARG_DEPS})
    if(NOT TEST fuzz.coverage.${dep})
      add_test(NAME fuzz.coverage.${dep}
        COMMAND sh -c "${CMAKE_NM} -A \"$1\" | grep -q __sanitizer_cov_8bit_counters_init" sh $<TARGET_FILE:${dep}>)
      set_tests_properties(fuzz.coverage.${dep} PROPERTIES LABELS fuzz)
    endif()
  endforeach()
endfunction()

# quarvine_fuzz_coverage(<directory>)
# Compiles every static library of the directory and its subdirectories with libFuzzer's
# coverage counters, so the fuzz targets see inside the code they call. Programs that are not
# fuzz targets link the sanitizers' runtime, which answers the counters' calls.
function(quarvine_fuzz_coverage directory)
  get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(kind ${target} TYPE)
    if(kind STREQUAL "STATIC_LIBRARY")
      target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
    endif()
  endforeach()
  get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
  foreach(subdirectory ${subdirectories})
    quarvine_fuzz_coverage(${subdirectory})
  endforeach()
endfunction()

# quarvine_bench(<source> DEPS <targets...>)
function(quarvine_bench source)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  get_filename_component(name ${source} NAME_WE)
  add_executable(${name} ${source})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
endfunction()

# quarvine_sample_data_beside(<target>): after each build of the target, a Data folder of its
# own beside it with a link to each entry of the sample Data, so that the save the game writes
# there (the game goes on from it at its next start) is the program's, never the sample's.
function(quarvine_sample_data_beside target)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -Dfrom=${QUARVINE_SAMPLE_DATA} -Dto=$<TARGET_FILE_DIR:${target}>/Data
            -P ${PROJECT_SOURCE_DIR}/cmake/QuarvineSampleDataLinks.cmake
    VERBATIM)
endfunction()
