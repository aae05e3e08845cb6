# The player's engine: the base library (errors, log, numeric helpers) that
# every player layer links, the core that needs no script language (lists,
# input, window, sound, frame pacing), then the engine, its script functions
# and the program itself.

add_library(orvbase STATIC
  "${CMAKE_CURRENT_SOURCE_DIR}/Exception.cpp"
  "${CMAKE_CURRENT_SOURCE_DIR}/Log.cpp")
target_include_directories(orvbase PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}")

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

# The engine and the program need the script language and the renderer.
if(TARGET gsscript AND TARGET orvrenderer AND TARGET orvd3d9_sdl)
  add_library(orvengine STATIC
    "${CMAKE_CURRENT_SOURCE_DIR}/System.cpp"
    "${CMAKE_CURRENT_SOURCE_DIR}/EngineBuiltins.cpp"
    "${CMAKE_CURRENT_SOURCE_DIR}/GameFunctions.cpp"
    "${CMAKE_CURRENT_SOURCE_DIR}/InputFunctions.cpp"
    "${CMAKE_CURRENT_SOURCE_DIR}/MathFunctions.cpp"
    "${CMAKE_CURRENT_SOURCE_DIR}/Global/Game.cpp")
  target_link_libraries(orvengine PUBLIC orvplayercore gsscript orvrenderer orvd3d9_sdl orvcontent orvgui)

  add_executable(orvplayer "${CMAKE_CURRENT_SOURCE_DIR}/main.cpp")
  target_link_libraries(orvplayer PRIVATE orvengine)

  orv_add_gtest(orvengine_tests
    SOURCES "${CMAKE_CURRENT_SOURCE_DIR}/tests/EngineFunctionsTest.cpp"
            "${CMAKE_CURRENT_SOURCE_DIR}/tests/StartupTest.cpp"
    LIBS orvengine)
  if(TARGET orvengine_tests)
    add_dependencies(orvengine_tests orvplayer)
    target_compile_definitions(orvengine_tests PRIVATE
      ORVPLAYER_PATH="$<TARGET_FILE:orvplayer>")
  endif()
endif()
