# orv_add_artwork(<library> GENERATOR <program> RESOURCE <name> COMMENT <text>
#                 LISTS <list> <count> [<list> <count> ...])
# Artwork drawn at build time: <program> (our own code) draws every image of
# each <list> into <build folder>/artwork/<list>/<index>.png, three digits,
# <count> of them, and the PNGs are embedded as the resource <name> of
# <library>, where the kit's image lists read them from ":/kitlook/<list>/".
# The generator runs without a display; sanitizer builds leave its exit
# alone (Qt's process-lifetime caches are no leaks of ours).
function(orv_add_artwork library)
  cmake_parse_arguments(ART "" "GENERATOR;RESOURCE;COMMENT" "LISTS" ${ARGN})
  set(dir "${CMAKE_CURRENT_BINARY_DIR}/artwork")
  set(files)
  while(ART_LISTS)
    list(POP_FRONT ART_LISTS list_name list_count)
    math(EXPR last "${list_count} - 1")
    foreach(i RANGE 0 ${last})
      set(padded "00${i}")
      string(LENGTH "${padded}" len)
      math(EXPR start "${len} - 3")
      string(SUBSTRING "${padded}" ${start} 3 padded)
      list(APPEND files "${dir}/${list_name}/${padded}.png")
    endforeach()
  endwhile()

  add_custom_command(
    OUTPUT ${files}
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
            $<TARGET_FILE:${ART_GENERATOR}> "${dir}"
    DEPENDS ${ART_GENERATOR}
    COMMENT "${ART_COMMENT}"
    VERBATIM)
  qt_add_resources(${library} ${ART_RESOURCE}
    PREFIX "/kitlook"
    BASE "${dir}"
    FILES ${files})
endfunction()
