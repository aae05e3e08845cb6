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
#               [DEPENDS <targets...>] [SHARDS <n>])
# One GoogleTest executable, run by CTest as one test. INCLUDES and DEFINES
# are private to the test; DEPENDS names targets that must be built before it
# runs (a program it starts, files it reads). SHARDS splits a long program's
# cases into n CTest tests (<name>.1of<n> ...), each a process of its own,
# so that no one test's run on a slow or busy machine nears CTest's timeout
# and the cases spread over the cores.
function(orv_add_gtest name)
  if(NOT ORV_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "SHARDS" "SOURCES;LIBS;INCLUDES;DEFINES;DEPENDS" ${ARGN})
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
  if(NOT ARG_SHARDS)
    add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}")
    set_tests_properties(${name} PROPERTIES FAIL_REGULAR_EXPRESSION "Running 0 tests from"
                                            ENVIRONMENT "ORV_NO_REGISTER=1")
    return()
  endif()
  math(EXPR last "${ARG_SHARDS} - 1")
  foreach(index RANGE ${last})
    math(EXPR shown "${index} + 1")
    set(test ${name}.${shown}of${ARG_SHARDS})
    add_test(NAME ${test} COMMAND ${name} WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}")
    set_tests_properties(${test} PROPERTIES
      FAIL_REGULAR_EXPRESSION "Running 0 tests from"
      ENVIRONMENT "ORV_NO_REGISTER=1;GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${index}")
  endforeach()
endfunction()

# orv_support_headers_alone(<library> <header>... [DEFINES <definitions>...])
# Each header of a test-support library compiled alone, in a file of its own
# that includes nothing else, with only <library> linked: a test that links
# the library and includes its header then finds everything the header
# includes. Built with the tests, so a header that reaches a layer its
# library does not link fails the build and is named. Headers are given
# relative to the calling folder; DEFINES are the macros a header says its
# test defines (a program's path).
function(orv_support_headers_alone lib)
  if(NOT ORV_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "DEFINES" ${ARGN})
  set(sources "")
  foreach(header IN LISTS ARG_UNPARSED_ARGUMENTS)
    get_filename_component(name "${header}" NAME)
    get_filename_component(stem "${header}" NAME_WE)
    set(source "${CMAKE_CURRENT_BINARY_DIR}/${lib}_alone/${stem}.cpp")
    file(CONFIGURE OUTPUT "${source}" CONTENT "#include \"${name}\"\n")
    list(APPEND sources "${source}")
  endforeach()
  # Alone means alone: never in a unity batch with another header's file.
  set_source_files_properties(${sources} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  add_library(${lib}_headers_alone OBJECT ${sources})
  target_link_libraries(${lib}_headers_alone PRIVATE ${lib})
  target_compile_definitions(${lib}_headers_alone PRIVATE ${ARG_DEFINES})
endfunction()
