# The player's engine: the base library (errors, log, numeric helpers) that
# every player layer links, then the engine core, window, game loop and the
# program itself.

add_library(orvbase STATIC
  "${CMAKE_CURRENT_SOURCE_DIR}/Exception.cpp"
  "${CMAKE_CURRENT_SOURCE_DIR}/Log.cpp")
target_include_directories(orvbase PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}")

orv_add_gtest(orvbase_tests
  SOURCES "${CMAKE_CURRENT_SOURCE_DIR}/tests/LogTest.cpp"
          "${CMAKE_CURRENT_SOURCE_DIR}/tests/ExceptionTest.cpp"
          "${CMAKE_CURRENT_SOURCE_DIR}/tests/FloatToIntTest.cpp"
  LIBS orvbase)
