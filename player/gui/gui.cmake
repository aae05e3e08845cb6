# The player's GUI controls and their manager; with the script language, the
# engine functions that scripts drive them with. The controls draw through a
# painter: the game content's skins and font when the content library is
# there.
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

# The engine functions follow the engine's argument convention (ScriptArgs.h).
if(TARGET gsscript AND EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/ScriptArgs.h")
  target_sources(orvgui PRIVATE "${ORV_GUI_DIR}/GuiFunctions.cpp")
  target_link_libraries(orvgui PUBLIC gsscript)
  if(TARGET orvcontent)
    target_sources(orvgui PRIVATE "${ORV_GUI_DIR}/ContentPainter.cpp")
    target_link_libraries(orvgui PUBLIC orvcontent)
    if(TARGET orvgui_tests)
      find_package(PNG REQUIRED)  # the skins of the test data are encoded PNGs
      target_sources(orvgui_tests PRIVATE "${ORV_GUI_DIR}/tests/ContentPainterTest.cpp")
      target_link_libraries(orvgui_tests PRIVATE PNG::PNG)
      target_include_directories(orvgui_tests PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}/tests"
                                 "${CMAKE_CURRENT_SOURCE_DIR}/platform/d3d9")
    endif()
  else()
    target_sources(orvgui PRIVATE "${ORV_GUI_DIR}/BlankPainter.cpp")
  endif()
  if(TARGET orvgui_tests)
    target_sources(orvgui_tests PRIVATE "${ORV_GUI_DIR}/tests/GuiFunctionsTest.cpp"
                                        "${ORV_GUI_DIR}/tests/MenuScriptTest.cpp")
    # The sample game's menu script runs in the tests.
    target_compile_definitions(orvgui_tests PRIVATE ORV_EXAMPLES_DIR="${PROJECT_SOURCE_DIR}/examples")
  endif()
endif()
