# What keeps the two builds of `make test` small enough for a 2-core machine:
# a faster linker, less debug information where nobody steps through the
# code, and precompiled headers shared between targets.
#
# None of this changes what the programs do: the linker and the amount of
# debug information change only how the binaries are made, and a
# precompiled header that does not fit a target is skipped by the compiler
# (-Winvalid-pch says so) and the headers are read as usual.

include(CheckLinkerFlag)
include("${CMAKE_CURRENT_LIST_DIR}/OrvTargetGraph.cmake")


# mold, then lld: both link the sanitizer builds of the Qt test programs in a
# fraction of the time of the BFD linker. Either is used only if present.
foreach(linker mold lld)
  check_linker_flag(CXX "-fuse-ld=${linker}" ORV_HAVE_LD_${linker})
  if(ORV_HAVE_LD_${linker})
    add_link_options("-fuse-ld=${linker}")
    break()
  endif()
endforeach()

# The sanitizer build and the optimised build keep line tables (stack traces
# of the sanitizers, profilers and crash reports name file and line) but not
# the full description of types and variables, which is most of the compile
# and link time of debug information. A plain Debug build keeps full -g for
# the debugger. GCC takes the last -g level given.
if(ORV_SANITIZE)
  add_compile_options(-g1)
endif()
add_compile_options($<$<CONFIG:RelWithDebInfo>:-g1>)

# Precompiled headers. Every C++ target is given one, shared with every other
# target that sees the same third-party libraries (the same Qt modules, with
# or without GoogleTest): the compiler accepts a precompiled header only
# under the flags and definitions it was made with, and those follow from
# the libraries a target links. One small "anchor" object library per such
# set makes the header once a build.

set(_orv_pch_std <algorithm> <array> <cstdint> <cstring> <functional> <map> <memory> <optional> <string>
                 <string_view> <utility> <vector>)
set(_orv_pch_Core <QByteArray> <QList> <QString>)
set(_orv_pch_Gui <QColor> <QFont> <QFontMetrics> <QGuiApplication> <QImage> <QPainter>)
set(_orv_pch_Widgets <QApplication> <QWidget>)
set(_orv_pch_Test <QTest>)
set(_orv_pch_GTest <filesystem> <gtest/gtest.h>)

# The libraries whose headers go into a shared precompiled header, by the
# name used in anchor names, in the order the names are joined.
set(_orv_pch_libs Core Qt6::Core Gui Qt6::Gui Widgets Qt6::Widgets Test Qt6::Test GTest GTest::gtest)

# _orv_compiled_targets(<out-var>): the targets of the tree that compile
# sources (libraries and programs, not interface or imported ones).
function(_orv_compiled_targets out)
  _orv_targets_in("${PROJECT_SOURCE_DIR}" targets)
  set(compiled "")
  foreach(t IN LISTS targets)
    get_target_property(type "${t}" TYPE)
    if(type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      list(APPEND compiled "${t}")
    endif()
  endforeach()
  set(${out} "${compiled}" PARENT_SCOPE)
endfunction()

# _orv_test_code_unoptimised(<target> <libraries>): in the optimised build,
# code that links GoogleTest (the tests and their helpers) is compiled
# without optimisation. What the tests check, the programs' own libraries,
# stays optimised as `make run` builds it; the tests' own code takes a
# fraction of the time to compile that way. The anchor of a precompiled
# header is given the same, since the header must be made under the flags
# of the code that reads it.
function(_orv_test_code_unoptimised target libs)
  if("GTest::gtest" IN_LIST libs)
    target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo,Release,MinSizeRel>:-O0>)
  endif()
endfunction()

# orv_precompile_headers(): called once, after every target is defined.
function(orv_precompile_headers)
  _orv_compiled_targets(targets)
  foreach(t IN LISTS targets)
    # A syntax check reads the precompiled header of the target it checks.
    get_target_property(of "${t}" ORV_SYNTAX_OF)
    if(of)
      _orv_link_closure("${of}" closure)
    else()
      _orv_link_closure("${t}" closure)
    endif()
    set(key "")
    set(libs "")
    set(headers ${_orv_pch_std})
    set(pairs ${_orv_pch_libs})
    while(pairs)
      list(POP_FRONT pairs name lib)
      if(lib IN_LIST closure)
        string(APPEND key "${name}")
        list(APPEND libs "${lib}")
        list(APPEND headers ${_orv_pch_${name}})
      endif()
    endwhile()
    if(NOT key)
      set(key "Std")
    endif()
    set(anchor "orv_pch_${key}")
    if(NOT TARGET ${anchor})
      set(source "${PROJECT_BINARY_DIR}/pch/${anchor}.cpp")
      file(CONFIGURE OUTPUT "${source}" CONTENT "// Makes the shared precompiled header ${anchor}.\n")
      add_library(${anchor} OBJECT "${source}")
      target_link_libraries(${anchor} PRIVATE ${libs})
      _orv_test_code_unoptimised(${anchor} "${libs}")
      foreach(h IN LISTS headers)
        target_precompile_headers(${anchor} PRIVATE "$<$<COMPILE_LANGUAGE:CXX>:${h}>")
      endforeach()
    endif()
    target_precompile_headers(${t} REUSE_FROM ${anchor})
    _orv_test_code_unoptimised(${t} "${closure}")
  endforeach()
endfunction()

# Unity batches: each target's C++ sources are compiled in batches of about
# 16, one compiler run a batch, so the Qt and GoogleTest headers are read and
# their inline code generated once a batch rather than once a file. A batch
# is a generated file that includes its sources by paths relative to itself:
# its text, and so its compiler-cache key, is the same in every clone of the
# tree (CMake's own unity files name the sources by absolute paths). Sources
# with flags of their own (tuned optimisation, test paths) and generated
# sources are compiled alone.
#
# A source's batch follows from its own folder and name, never from its
# place in the list: the sources of one folder of a target go to a power of
# two of buckets (enough for about 16 sources each) by a hash of the file's
# name. Adding or removing a file changes the one batch it falls in, not
# every later one, unless the folder's number of buckets doubles or halves.
# Every source still compiles on its own: the `syntax_check` target (built
# only when named; CI builds it) checks each source of the programs and
# their libraries that follows another in its batch alone, with
# -fsyntax-only. A source
# that compiles only beside another of its batch (a missing include, a name
# from another file's anonymous namespace) fails it, as it would fail
# -DORV_UNITY=OFF.
set(_orv_batch_size 16)
set(_orv_batch_blockers COMPILE_DEFINITIONS COMPILE_OPTIONS COMPILE_FLAGS INCLUDE_DIRECTORIES GENERATED
                        SKIP_UNITY_BUILD_INCLUSION)

# _orv_batchable(<target> <source> <out-var>): the absolute path of <source>
# when it may share a batch, else empty.
function(_orv_batchable target src out)
  set(${out} "" PARENT_SCOPE)
  if(src MATCHES "[$<>]" OR NOT src MATCHES "\\.cpp$")
    return()
  endif()
  get_target_property(srcdir "${target}" SOURCE_DIR)
  get_filename_component(path "${src}" ABSOLUTE BASE_DIR "${srcdir}")
  foreach(prop IN LISTS _orv_batch_blockers)
    get_source_file_property(value "${path}" DIRECTORY "${srcdir}" ${prop})
    if(value)
      return()
    endif()
  endforeach()
  set(${out} "${path}" PARENT_SCOPE)
endfunction()

# _orv_syntax_check(<target> <sources>): <sources> of <target> checked alone
# by `syntax_check`, each with the flags, libraries and precompiled header
# of <target> as its own compile sees them (read where <target> is
# defined, which sees its libraries' imported targets). The check waits for
# <target> itself, so that its generated headers exist: in a build that has
# built everything it costs only the parsing.
function(_orv_syntax_check t sources)
  _orv_link_closure("${t}" closure)
  if(NOT sources OR "GTest::gtest" IN_LIST closure)
    return()
  endif()
  set(check "${t}_syntax")
  add_library(${check} OBJECT EXCLUDE_FROM_ALL ${sources})
  target_include_directories(${check} PRIVATE "$<TARGET_PROPERTY:${t},INCLUDE_DIRECTORIES>")
  target_compile_definitions(${check} PRIVATE "$<TARGET_PROPERTY:${t},COMPILE_DEFINITIONS>")
  target_compile_options(${check} PRIVATE "$<TARGET_PROPERTY:${t},COMPILE_OPTIONS>" -fsyntax-only)
  set_property(TARGET ${check} PROPERTY ORV_SYNTAX_OF ${t})
  add_dependencies(${check} ${t})
  add_dependencies(syntax_check ${check})
endfunction()

# orv_unity_batches(): called once, after every target is defined.
function(orv_unity_batches)
  add_custom_target(syntax_check)
  if(NOT ORV_UNITY)
    return()
  endif()
  _orv_compiled_targets(targets)
  foreach(t IN LISTS targets)
    get_target_property(srcdir "${t}" SOURCE_DIR)
    get_target_property(bindir "${t}" BINARY_DIR)
    get_target_property(sources "${t}" SOURCES)
    set(dir "${bindir}/CMakeFiles/${t}.dir/batches")
    set(kept "")
    set(folders "")
    foreach(src IN LISTS sources)
      _orv_batchable("${t}" "${src}" path)
      if(NOT path)
        list(APPEND kept "${src}")
        continue()
      endif()
      get_filename_component(folder "${path}" DIRECTORY)
      file(RELATIVE_PATH key "${srcdir}" "${folder}")
      string(MAKE_C_IDENTIFIER "f_${key}" key)
      if(NOT key IN_LIST folders)
        list(APPEND folders "${key}")
        set(in_${key} "")
      endif()
      list(APPEND in_${key} "${path}")
    endforeach()
    set(batches "")
    set(shared "")
    foreach(key IN LISTS folders)
      list(LENGTH in_${key} n)
      set(buckets 1)
      math(EXPR room "${_orv_batch_size}")
      while(n GREATER room)
        math(EXPR buckets "${buckets} * 2")
        math(EXPR room "${buckets} * ${_orv_batch_size}")
      endwhile()
      foreach(b RANGE 1 ${buckets})
        set(text_${b} "")
        set(paths_${b} "")
      endforeach()
      list(SORT in_${key})
      foreach(path IN LISTS in_${key})
        get_filename_component(name "${path}" NAME)
        string(MD5 hash "${name}")
        string(SUBSTRING "${hash}" 0 6 hash)
        math(EXPR b "0x${hash} % ${buckets} + 1")
        file(RELATIVE_PATH rel "${dir}" "${path}")
        string(APPEND text_${b} "#include \"${rel}\"\n")
        list(APPEND paths_${b} "${path}")
      endforeach()
      foreach(b RANGE 1 ${buckets})
        # The first source of a batch sees nothing of the others.
        list(LENGTH paths_${b} size)
        if(size GREATER 1)
          list(SUBLIST paths_${b} 1 -1 after)
          list(APPEND shared ${after})
        endif()
        if(text_${b})
          set(file "${dir}/${key}_${b}.cpp")
          # Written only when its text changed, so a configure rebuilds nothing.
          file(CONFIGURE OUTPUT "${file}" CONTENT "// Generated: one compile of these sources.\n${text_${b}}" @ONLY)
          list(APPEND batches "${file}")
        endif()
      endforeach()
    endforeach()
    if(batches)
      set_property(TARGET "${t}" PROPERTY SOURCES ${kept} ${batches})
    endif()
    _orv_syntax_check("${t}" "${shared}")
  endforeach()
endfunction()

