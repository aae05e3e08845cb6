# Compile speed of the script front end (about 1 MB of generated script).
if(TARGET gsscript)
  add_executable(bench_compile "${CMAKE_CURRENT_LIST_DIR}/bench_compile.cpp")
  target_link_libraries(bench_compile PRIVATE gsscript)
endif()
