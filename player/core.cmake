# The base library (errors, log, numeric helpers) that every player layer
# links, and the core that needs no script language: lists, input, window,
# sound, frame pacing.
add_library(orvbase STATIC
  "${CMAKE_CURRENT_SOURCE_DIR}/Exception.cpp"
  "${CMAKE_CURRENT_SOURCE_DIR}/Log.cpp")
target_include_directories(orvbase PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}")
target_link_libraries(orvbase PUBLIC orvcontract)

orv_add_gtest(orvbase_tests
  SOURCES "${CMAKE_CURRENT_SOURCE_DIR}/tests/LogTest.cpp"
          "${CMAKE_CURRENT_SOURCE_DIR}/tests/ExceptionTest.cpp"
          "${CMAKE_CURRENT_SOURCE_DIR}/tests/FloatToIntTest.cpp"
  LIBS orvbase)

add_library(orvplayercore STATIC
  "${CMAKE_CURRENT_SOURCE_DIR}/Input.cpp"
  "${CMAKE_CURRENT_SOURCE_DIR}/SoundManager.cpp"
  "${CMAKE_CURRENT_SOURCE_DIR}/Core/WindowWin.cpp"
  "${CMAKE_CURRENT_SOURCE_DIR}/Global/FramePacer.cpp")
target_link_libraries(orvplayercore PUBLIC orvbase orvsdl)

orv_add_gtest(orvplayercore_tests
  SOURCES "${CMAKE_CURRENT_SOURCE_DIR}/tests/CListTest.cpp"
          "${CMAKE_CURRENT_SOURCE_DIR}/tests/InputTest.cpp"
          "${CMAKE_CURRENT_SOURCE_DIR}/tests/FramePacerTest.cpp"
          "${CMAKE_CURRENT_SOURCE_DIR}/tests/SoundManagerTest.cpp"
  LIBS orvplayercore)
