# The player's engine (the game loop, its system, the registration of every
# engine function) and the program itself.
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
