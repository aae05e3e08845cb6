# The player's GUI controls and their manager, and the engine functions that
# scripts drive them with. The controls draw through a painter, so that their
# logic is tested without a renderer.
set(ORV_GUI_DIR "${CMAKE_CURRENT_SOURCE_DIR}/gui")
add_library(orvgui STATIC
  "${ORV_GUI_DIR}/GUI.cpp"
  "${ORV_GUI_DIR}/GUIButton.cpp"
  "${ORV_GUI_DIR}/GUIOption.cpp"
  "${ORV_GUI_DIR}/GUIProgress.cpp"
  "${ORV_GUI_DIR}/GUISlider.cpp"
  "${ORV_GUI_DIR}/GUISwitch.cpp"
  "${ORV_GUI_DIR}/GUITabBar.cpp"
  "${ORV_GUI_DIR}/GUIManager.cpp")
target_include_directories(orvgui PUBLIC "${ORV_GUI_DIR}")
# orvplayercore (Input, log, numbers) is defined after this fragment; target
# names link late.
target_link_libraries(orvgui PUBLIC orvplayercore)

orv_add_gtest(orvgui_tests
  SOURCES "${ORV_GUI_DIR}/tests/ControlsTest.cpp"
          "${ORV_GUI_DIR}/tests/ManagerTest.cpp"
  LIBS orvgui)

# The engine functions follow the engine's argument convention and draw
# through the game content's skins and font.
if(TARGET gsscript AND TARGET orvcontent)
  target_sources(orvgui PRIVATE "${ORV_GUI_DIR}/GuiFunctions.cpp" "${ORV_GUI_DIR}/ContentPainter.cpp")
  target_link_libraries(orvgui PUBLIC gsscript orvcontent)
  if(TARGET orvgui_tests)
    find_package(PNG REQUIRED)  # the skins of the test data are encoded PNGs
    target_sources(orvgui_tests PRIVATE "${ORV_GUI_DIR}/tests/GuiFunctionsTest.cpp"
                                        "${ORV_GUI_DIR}/tests/ContentPainterTest.cpp")
    target_link_libraries(orvgui_tests PRIVATE PNG::PNG)
    target_include_directories(orvgui_tests PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}/tests"
                               "${CMAKE_CURRENT_SOURCE_DIR}/platform/d3d9")
  endif()
endif()

# With the player (defined after this fragment, under the same conditions as
# its engine): scripts calling the registered functions, and whole games.
if(TARGET orvgui_tests AND TARGET gsscript AND TARGET orvcontent AND TARGET orvd3d9_sdl)
  target_sources(orvgui_tests PRIVATE "${ORV_GUI_DIR}/tests/MenuScriptTest.cpp"
                                      "${ORV_GUI_DIR}/tests/GuiPlayerTest.cpp")
  target_link_libraries(orvgui_tests PRIVATE orvengine)
  add_dependencies(orvgui_tests orvplayer)
  target_compile_definitions(orvgui_tests PRIVATE ORV_EXAMPLES_DIR="${PROJECT_SOURCE_DIR}/examples"
                             ORVPLAYER_PATH="$<TARGET_FILE:orvplayer>")
endif()
