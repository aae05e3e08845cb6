# _orv_define_where_used(<sources> <include-dirs> <definitions>)
# Gives each definition only to the sources that name its macro, in their
# own text or in a header they include with quotes (looked up beside the
# source and in <include-dirs>, which also hold the folders of the test's
# libraries, so a shared fixture's macro reaches the tests that include it).
# The definitions carry absolute folders of this checkout; kept off every
# other source, those compile the same in any clone, and a compiler cache
# serves them to a clone in another folder.
function(_orv_define_where_used sources includes definitions)
  foreach(src IN LISTS sources)
    get_filename_component(path "${src}" ABSOLUTE)
    get_filename_component(dir "${path}" DIRECTORY)
    file(READ "${path}" text)
    string(REGEX MATCHALL "#include \"[^\"]+\"" quoted "${text}")
    foreach(inc IN LISTS quoted)
      string(REGEX REPLACE "#include \"([^\"]+)\"" "\\1" inc "${inc}")
      foreach(d IN LISTS dir includes)
        if(EXISTS "${d}/${inc}")
          file(READ "${d}/${inc}" more)
          string(APPEND text "${more}")
          break()
        endif()
      endforeach()
    endforeach()
    foreach(def IN LISTS definitions)
      string(REGEX REPLACE "=.*" "" macro "${def}")
      string(FIND "${text}" "${macro}" at)
      if(at GREATER -1)
        set_property(SOURCE "${src}" APPEND PROPERTY COMPILE_DEFINITIONS "${def}")
      endif()
    endforeach()
  endforeach()
endfunction()

# orv_add_gtest(<name> SOURCES <files...> LIBS <targets...>
#               [INCLUDES <dirs...>] [DEFINES <definitions...>]
#               [DEPENDS <targets...>])
# One GoogleTest executable, run by CTest as one test. INCLUDES and DEFINES
# are private to the test; DEPENDS names targets that must be built before it
# runs (a program it starts, files it reads).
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
  set(lookup ${ARG_INCLUDES})
  foreach(lib IN LISTS ARG_LIBS)
    if(TARGET ${lib})
      get_target_property(dirs ${lib} INTERFACE_INCLUDE_DIRECTORIES)
      if(dirs)
        list(FILTER dirs EXCLUDE REGEX "\\$<")
        list(APPEND lookup ${dirs})
      endif()
    endif()
  endforeach()
  _orv_define_where_used("${ARG_SOURCES}" "${lookup}" "${ARG_DEFINES}")
  if(ARG_DEPENDS)
    add_dependencies(${name} ${ARG_DEPENDS})
  endif()
  # One test a program: every case of it runs in one process, as GoogleTest
  # runs them, so the sanitizers' start-up is paid once a program rather than
  # once a case. A program that selects no case fails. No test registers the
  # editor's file type in the user's folders.
  add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}")
  set_tests_properties(${name} PROPERTIES FAIL_REGULAR_EXPRESSION "Running 0 tests from"
                                          ENVIRONMENT "ORV_NO_REGISTER=1")
endfunction()
