# Helpers shared by every module's CMakeLists.txt.

# w16_library(NAME [LIBS ...]): a static library from the *.cpp files of the current folder
# (main.cpp excluded), included as "folder/file.h" from the project root.
function(w16_library name)
  cmake_parse_arguments(ARG "" "" "LIBS;SOURCES" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  add_library(${name} STATIC ${sources} ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
endfunction()

# w16_program(NAME [LIBS ...]): an executable from the current folder's main.cpp.
function(w16_program name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  add_executable(${name} ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
endfunction()

# w16_module_test(NAME SOURCES ... LIBS ...): one GoogleTest binary, each case registered with CTest.
# Tests run offscreen, in their own folder, with the source and build roots known to them.
function(w16_module_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    W16_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    W16_BINARY_DIR="${PROJECT_BINARY_DIR}"
    W16_TEST_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    # Cases are named by their generators (tests/support/case_name.h); the printed parameter
    # would only make the name long.
    NO_PRETTY_VALUES
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;W16_UI=headless"
               TIMEOUT 300)
endfunction()

# w16_fuzz_target(NAME SOURCES ... LIBS ...): a libFuzzer target when W16_FUZZ is on (clang);
# otherwise the same entry point linked with a driver that replays the seed corpus, run by CTest.
function(w16_fuzz_target name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  if(W16_FUZZ)
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  else()
    target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/fuzz/replay_main.cpp)
    set(corpus ${PROJECT_SOURCE_DIR}/fuzz/corpus/${name})
    add_test(NAME fuzz_replay.${name} COMMAND ${name} ${corpus})
  endif()
endfunction()

# w16_benchmark(NAME SOURCES ... LIBS ...): a Google Benchmark binary (not run by CTest).
function(w16_benchmark name)
  if(NOT TARGET benchmark::benchmark)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark)
  target_compile_definitions(${name} PRIVATE W16_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                             W16_BINARY_DIR="${PROJECT_BINARY_DIR}")
endfunction()
