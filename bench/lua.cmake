# bench_script: the script language against Lua 5.4 on the same small
# programs. Lua is a benchmark-only dependency (Debian liblua5.4-dev).
if(TARGET gsscript AND EXISTS "${CMAKE_CURRENT_LIST_DIR}/bench_script.cpp")
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(LUA54 REQUIRED IMPORTED_TARGET lua5.4)
  add_executable(bench_script "${CMAKE_CURRENT_LIST_DIR}/bench_script.cpp")
  target_link_libraries(bench_script PRIVATE gsscript PkgConfig::LUA54)
endif()
