# What keeps the two builds of `make test` small enough for a 2-core machine:
# a faster linker, less debug information where nobody steps through the
# code, and precompiled headers shared between targets.
#
# None of this changes what the programs do: the linker and the amount of
# debug information change only how the binaries are made, and a
# precompiled header that does not fit a target is skipped by the compiler
# and the headers are read as usual (-Winvalid-pch says so, which fails a
# build with ORV_WERROR).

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
    # A syntax check reads no precompiled header: it shows what a source
    # compiles from its own includes.
    get_target_property(of "${t}" ORV_SYNTAX_OF)
    if(of)
      continue()
    endif()
    _orv_link_closure("${t}" closure unseen)
    _orv_test_code_unoptimised(${t} "${closure}")
    # Each Qt module defines a macro of its own (QT_QML_LIB, and through it
    # QT_NETWORK_LIB), and the compiler takes a precompiled header only
    # under the definitions it was made with: a target that reaches a
    # module the shared headers leave out (only the calculator's evaluator
    # uses Qt's QML module) is compiled without one.
    set(others "")
    foreach(lib IN LISTS closure unseen)
      if(NOT lib MATCHES "^Qt6::" OR lib IN_LIST _orv_pch_libs)
        continue()
      endif()
      if(TARGET ${lib})
        get_target_property(defines ${lib} INTERFACE_COMPILE_DEFINITIONS)
        if(NOT defines MATCHES "QT_[A-Z]+_LIB")
          continue()
        endif()
      endif()
      list(APPEND others ${lib})
    endforeach()
    if(others)
      continue()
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
# only when named; CI builds it) compiles each C++ source of the programs
# and their libraries alone, with -fsyntax-only, without a batch and
# without a precompiled header. A source that compiles only beside another
# of its batch (a missing include, a name from another file's anonymous
# namespace) or only after the headers a precompiled header brings in (a
# forgotten <vector>) fails it.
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
# by `syntax_check`, each with the definitions, options and include folders
# that <target>'s own compile gives it (read where <target> is defined,
# which sees its libraries' imported targets): the tree's folders as -I,
# the libraries' as system folders, as the build sees them. The check waits
# for <target> itself, so that its generated headers exist.
function(_orv_syntax_check t sources)
  _orv_link_closure("${t}" closure)
  if(NOT sources OR "GTest::gtest" IN_LIST closure)
    return()
  endif()
  set(check "${t}_syntax")
  add_library(${check} OBJECT EXCLUDE_FROM_ALL ${sources})
  set(dirs "$<TARGET_PROPERTY:${t},INCLUDE_DIRECTORIES>")
  target_include_directories(${check} PRIVATE "$<FILTER:${dirs},INCLUDE,${_orv_own_folders}>")
  # CMake adds the folders of a target's libraries once a property, so the
  # system folders go in as options, less the compiler's own (which CMake
  # leaves out too: named again they would break the standard library's
  # #include_next); the check's own folder, which holds no header, ends
  # their list, so that -isystem never stands without one.
  set(system "$<FILTER:$<FILTER:${dirs},EXCLUDE,${_orv_own_folders}>,EXCLUDE,${_orv_compiler_folders}>")
  set(none "${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${check}.dir")
  target_compile_options(${check} PRIVATE "-isystem$<JOIN:${system};${none},$<SEMICOLON>-isystem>")
  target_compile_definitions(${check} PRIVATE "$<TARGET_PROPERTY:${t},COMPILE_DEFINITIONS>")
  target_compile_options(${check} PRIVATE "$<TARGET_PROPERTY:${t},COMPILE_OPTIONS>" -fsyntax-only)
  set_property(TARGET ${check} PROPERTY ORV_SYNTAX_OF ${t})
  add_dependencies(${check} ${t})
  add_dependencies(syntax_check ${check})
endfunction()

# _orv_checked_alone(<target> <source> <out-var>): the absolute path of a
# source compiled alone in <target> (flags of its own), for its syntax check,
# with its own flags given to it where the check is defined; empty for
# generated sources and for what is no C++ source.
function(_orv_checked_alone target src out)
  set(${out} "" PARENT_SCOPE)
  get_target_property(srcdir "${target}" SOURCE_DIR)
  get_filename_component(path "${src}" ABSOLUTE BASE_DIR "${srcdir}")
  get_source_file_property(generated "${path}" DIRECTORY "${srcdir}" GENERATED)
  if(src MATCHES "[$<>]" OR NOT src MATCHES "\\.cpp$" OR generated)
    return()
  endif()
  foreach(prop COMPILE_DEFINITIONS COMPILE_OPTIONS COMPILE_FLAGS INCLUDE_DIRECTORIES)
    get_source_file_property(value "${path}" DIRECTORY "${srcdir}" ${prop})
    if(value)
      set_source_files_properties("${path}" PROPERTIES ${prop} "${value}")
    endif()
  endforeach()
  set(${out} "${path}" PARENT_SCOPE)
endfunction()

# _orv_folders_pattern(<out-var> <tail> <folders>...): a regular expression
# matching each of <folders> followed by <tail>.
function(_orv_folders_pattern out tail)
  set(escaped "")
  foreach(folder IN LISTS ARGN)
    string(REGEX REPLACE "([][+.*()^$?|\\])" "\\\\\\1" folder "${folder}")
    list(APPEND escaped "${folder}")
  endforeach()
  list(JOIN escaped "|" escaped)
  set(${out} "^(${escaped})${tail}" PARENT_SCOPE)
endfunction()

# orv_unity_batches(): called once, after every target is defined.
function(orv_unity_batches)
  add_custom_target(syntax_check)
  if(NOT ORV_UNITY)
    return()
  endif()
  # As patterns: the tree's own folders (sources and generated headers) and
  # below, and the compiler's own include folders.
  _orv_folders_pattern(_orv_own_folders "(/|$)" "${PROJECT_SOURCE_DIR}" "${PROJECT_BINARY_DIR}")
  _orv_folders_pattern(_orv_compiler_folders "/?$" ${CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES})
  _orv_compiled_targets(targets)
  foreach(t IN LISTS targets)
    get_target_property(srcdir "${t}" SOURCE_DIR)
    get_target_property(bindir "${t}" BINARY_DIR)
    get_target_property(sources "${t}" SOURCES)
    set(dir "${bindir}/CMakeFiles/${t}.dir/batches")
    set(kept "")
    set(folders "")
    set(alone "")
    foreach(src IN LISTS sources)
      _orv_batchable("${t}" "${src}" path)
      if(NOT path)
        list(APPEND kept "${src}")
        _orv_checked_alone("${t}" "${src}" path)
        list(APPEND alone ${path})
        continue()
      endif()
      list(APPEND alone "${path}")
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
      endforeach()
      list(SORT in_${key})
      foreach(path IN LISTS in_${key})
        get_filename_component(name "${path}" NAME)
        string(MD5 hash "${name}")
        string(SUBSTRING "${hash}" 0 6 hash)
        math(EXPR b "0x${hash} % ${buckets} + 1")
        file(RELATIVE_PATH rel "${dir}" "${path}")
        string(APPEND text_${b} "#include \"${rel}\"\n")
      endforeach()
      foreach(b RANGE 1 ${buckets})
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
    _orv_syntax_check("${t}" "${alone}")
  endforeach()
endfunction()

