# Helpers that give every module the same shape: a static library of the folder's .cpp files
# and, when the folder has tests/, one GoogleTest binary run by CTest.

set(VIDI_WARNINGS -Wall -Wextra)

# vidi_library(NAME [DEPS lib...] [SOURCES extra...])
function(vidi_library name)
  cmake_parse_arguments(A "" "" "DEPS;SOURCES" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(APPEND srcs ${A_SOURCES})
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${A_DEPS})
  target_compile_options(${name} PRIVATE ${VIDI_WARNINGS})
endfunction()

# vidi_tests(NAME [DEPS lib...]): builds tests/*.cpp into NAME_tests and registers each test case.
function(vidi_tests name)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  file(GLOB tsrcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(NOT tsrcs)
    return()
  endif()
  add_executable(${name}_tests ${tsrcs})
  target_link_libraries(${name}_tests PRIVATE ${name} ${A_DEPS} GTest::gtest GTest::gtest_main)
  target_compile_options(${name}_tests PRIVATE ${VIDI_WARNINGS})
  target_compile_definitions(${name}_tests PRIVATE
    VIDI_SOURCE_DIR="${PROJECT_SOURCE_DIR}" VIDI_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(${name}_tests DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES ENVIRONMENT "VIDI_TEST=1")
endfunction()

# vidi_tool(NAME [DEPS lib...] [TEST_DEPS lib...]): a command-line tool whose work lives in the
# library NAME_core (the folder's .cpp files but main.cpp) and whose program is main.cpp. Its
# tests, in tests/, link the library (and TEST_DEPS) and may run the built program.
function(vidi_tool name)
  cmake_parse_arguments(A "" "" "DEPS;TEST_DEPS" ${ARGN})
  vidi_library(${name}_core DEPS ${A_DEPS})
  get_target_property(srcs ${name}_core SOURCES)
  list(FILTER srcs EXCLUDE REGEX "/main\\.cpp$")
  set_property(TARGET ${name}_core PROPERTY SOURCES ${srcs})
  add_executable(${name} main.cpp)
  target_link_libraries(${name} PRIVATE ${name}_core)
  target_compile_options(${name} PRIVATE ${VIDI_WARNINGS})
  vidi_tests(${name}_core DEPS ${A_TEST_DEPS})
  if(TARGET ${name}_core_tests)
    add_dependencies(${name}_core_tests ${name})
  endif()
endfunction()
