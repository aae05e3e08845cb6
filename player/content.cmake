# Game content of the player: textured quads and the bitmap font, animated
# sprites, images, layers and object instances, the game data reader,
# drawing and effects, with their engine functions.
add_library(orvcontent STATIC
  "${CMAKE_CURRENT_SOURCE_DIR}/QuadSprite.cpp"
  "${CMAKE_CURRENT_SOURCE_DIR}/Font.cpp"
  "${CMAKE_CURRENT_SOURCE_DIR}/Sprite.cpp"
  "${CMAKE_CURRENT_SOURCE_DIR}/Images.cpp"
  "${CMAKE_CURRENT_SOURCE_DIR}/Effects.cpp"
  "${CMAKE_CURRENT_SOURCE_DIR}/StreamBuffer.cpp"
  "${CMAKE_CURRENT_SOURCE_DIR}/Pack.cpp"
  "${CMAKE_CURRENT_SOURCE_DIR}/Content.cpp"
  "${CMAKE_CURRENT_SOURCE_DIR}/Global/Layer.cpp"
  "${CMAKE_CURRENT_SOURCE_DIR}/DrawFunctions.cpp"
  "${CMAKE_CURRENT_SOURCE_DIR}/SpriteFunctions.cpp"
  "${CMAKE_CURRENT_SOURCE_DIR}/LayerFunctions.cpp")
target_include_directories(orvcontent PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}")
target_link_libraries(orvcontent PUBLIC orvrenderer orvbase gsscript PRIVATE orvfont)
