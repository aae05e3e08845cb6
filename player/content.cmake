# Game content of the player: textured quads and the bitmap font, animated
# sprites, images, layers and object instances, the game data reader,
# drawing and effects, with their engine functions.
if(TARGET orvrenderer AND TARGET orvfont)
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
endif()

if(TARGET orvcontent)
  find_package(PNG REQUIRED)  # the tests encode their fixture images
  orv_add_gtest(orvcontent_tests
    SOURCES "${CMAKE_CURRENT_SOURCE_DIR}/tests/FontTest.cpp"
            "${CMAKE_CURRENT_SOURCE_DIR}/tests/SpriteTest.cpp"
            "${CMAKE_CURRENT_SOURCE_DIR}/tests/LayerTest.cpp"
            "${CMAKE_CURRENT_SOURCE_DIR}/tests/DrawFunctionsTest.cpp"
            "${CMAKE_CURRENT_SOURCE_DIR}/tests/ExtremeArgumentsTest.cpp"
            "${CMAKE_CURRENT_SOURCE_DIR}/tests/PackTest.cpp"
    LIBS orvcontent orvengine PNG::PNG)
  if(TARGET orvcontent_tests)
    target_include_directories(orvcontent_tests PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}/tests"
                               "${CMAKE_CURRENT_SOURCE_DIR}/platform/d3d9")
  endif()
endif()

# The end-to-end suite runs the program, which the engine fragment defines
# after this one: its target is added once the whole folder is read.
function(orv_content_end_to_end)
  if(TARGET orvplayer AND TARGET orvcontent_tests)
    orv_add_gtest(orvcontent_end_to_end_tests
      SOURCES "${CMAKE_CURRENT_SOURCE_DIR}/tests/EndToEndTest.cpp"
      LIBS orvbase PNG::PNG)
    target_include_directories(orvcontent_end_to_end_tests PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}/tests")
    add_dependencies(orvcontent_end_to_end_tests orvplayer)
    target_compile_definitions(orvcontent_end_to_end_tests PRIVATE ORVPLAYER_PATH="$<TARGET_FILE:orvplayer>")
  endif()
endfunction()
cmake_language(DEFER CALL orv_content_end_to_end)
