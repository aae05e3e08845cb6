# The player's tests that drive the engine or run the program, read once
# both are defined. The platform seams, the renderer and the core keep their
# tests beside their libraries.
find_package(PNG REQUIRED)  # the tests encode their fixture images

orv_add_gtest(orvengine_tests
  SOURCES "${CMAKE_CURRENT_SOURCE_DIR}/tests/EngineFunctionsTest.cpp"
          "${CMAKE_CURRENT_SOURCE_DIR}/tests/StartupTest.cpp"
  LIBS orvengine
  DEFINES ORVPLAYER_PATH="$<TARGET_FILE:orvplayer>"
  DEPENDS orvplayer)

orv_add_gtest(orvcontent_tests
  SOURCES "${CMAKE_CURRENT_SOURCE_DIR}/tests/FontTest.cpp"
          "${CMAKE_CURRENT_SOURCE_DIR}/tests/SpriteTest.cpp"
          "${CMAKE_CURRENT_SOURCE_DIR}/tests/LayerTest.cpp"
          "${CMAKE_CURRENT_SOURCE_DIR}/tests/DrawFunctionsTest.cpp"
          "${CMAKE_CURRENT_SOURCE_DIR}/tests/ExtremeArgumentsTest.cpp"
          "${CMAKE_CURRENT_SOURCE_DIR}/tests/PackTest.cpp"
  LIBS orvcontent orvengine PNG::PNG
  INCLUDES "${CMAKE_CURRENT_SOURCE_DIR}/tests" "${CMAKE_CURRENT_SOURCE_DIR}/platform/d3d9")

orv_add_gtest(orvcontent_end_to_end_tests
  SOURCES "${CMAKE_CURRENT_SOURCE_DIR}/tests/EndToEndTest.cpp"
  LIBS orvbase PNG::PNG
  INCLUDES "${CMAKE_CURRENT_SOURCE_DIR}/tests"
  DEFINES ORVPLAYER_PATH="$<TARGET_FILE:orvplayer>"
  DEPENDS orvplayer)

# The controls and their manager, their engine functions through the content
# painter, scripts calling the registered functions, and whole games.
orv_add_gtest(orvgui_tests
  SOURCES "${CMAKE_CURRENT_SOURCE_DIR}/gui/tests/ControlsTest.cpp"
          "${CMAKE_CURRENT_SOURCE_DIR}/gui/tests/ManagerTest.cpp"
          "${CMAKE_CURRENT_SOURCE_DIR}/gui/tests/GuiFunctionsTest.cpp"
          "${CMAKE_CURRENT_SOURCE_DIR}/gui/tests/ContentPainterTest.cpp"
          "${CMAKE_CURRENT_SOURCE_DIR}/gui/tests/MenuScriptTest.cpp"
          "${CMAKE_CURRENT_SOURCE_DIR}/gui/tests/GuiPlayerTest.cpp"
  LIBS orvgui orvengine PNG::PNG
  INCLUDES "${CMAKE_CURRENT_SOURCE_DIR}/tests" "${CMAKE_CURRENT_SOURCE_DIR}/platform/d3d9"
  DEFINES ORV_GUI_TESTS_DIR="${CMAKE_CURRENT_SOURCE_DIR}/gui/tests" ORVPLAYER_PATH="$<TARGET_FILE:orvplayer>"
  DEPENDS orvplayer)
