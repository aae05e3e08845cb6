# bench_render: 2,000 blended bilinear sprites and a full-screen quad at
# 640x480, drawn by the software Direct3D 9 device and by SDL2's software
# renderer; prints both frame rates and their ratio.
find_package(SDL2 REQUIRED)
add_executable(bench_render "${CMAKE_CURRENT_LIST_DIR}/bench_render.cpp")
target_link_libraries(bench_render PRIVATE orvd3d9 SDL2::SDL2)
