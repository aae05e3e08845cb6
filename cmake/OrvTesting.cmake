# orv_add_gtest(<name> SOURCES <files...> LIBS <targets...>
#               [INCLUDES <dirs...>] [DEFINES <definitions...>]
#               [DEPENDS <targets...>])
# One GoogleTest executable whose cases CTest lists one by one. INCLUDES and
# DEFINES are private to the test; DEPENDS names targets that must be built
# before it runs (a program it starts, files it reads). Discovery runs when
# the tests run, not after linking, so building never executes test code.
function(orv_add_gtest name)
  if(NOT ORV_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;INCLUDES;DEFINES;DEPENDS" ${ARGN})
  if(ARG_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "orv_add_gtest(${name}): unknown arguments ${ARG_UNPARSED_ARGUMENTS}")
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${ARG_INCLUDES})
  target_compile_definitions(${name} PRIVATE ${ARG_DEFINES})
  if(ARG_DEPENDS)
    add_dependencies(${name} ${ARG_DEPENDS})
  endif()
  # A case whose name does not select it again (say, a parameter printed as
  # raw bytes of a pointer) would run nothing and pass: make that a failure.
  # No test registers the editor's file type in the user's folders.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}"
                       PROPERTIES FAIL_REGULAR_EXPRESSION "Running 0 tests from"
                                  ENVIRONMENT "ORV_NO_REGISTER=1")
endfunction()
