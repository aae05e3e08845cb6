# The player's GUI controls and their manager, and the engine functions that
# scripts drive them with. The controls draw through a painter, so that their
# logic is tested without a renderer; the engine functions draw through the
# game content's skins and font.
set(ORV_GUI_DIR "${CMAKE_CURRENT_SOURCE_DIR}/gui")
add_library(orvgui STATIC
  "${ORV_GUI_DIR}/GUI.cpp"
  "${ORV_GUI_DIR}/GUIButton.cpp"
  "${ORV_GUI_DIR}/GUIOption.cpp"
  "${ORV_GUI_DIR}/GUIProgress.cpp"
  "${ORV_GUI_DIR}/GUISlider.cpp"
  "${ORV_GUI_DIR}/GUISwitch.cpp"
  "${ORV_GUI_DIR}/GUITabBar.cpp"
  "${ORV_GUI_DIR}/GUIManager.cpp"
  "${ORV_GUI_DIR}/GuiFunctions.cpp"
  "${ORV_GUI_DIR}/ContentPainter.cpp")
target_include_directories(orvgui PUBLIC "${ORV_GUI_DIR}")
target_link_libraries(orvgui PUBLIC orvplayercore gsscript orvcontent)
