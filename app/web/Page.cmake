# The page: crease.js, crease.wasm and crease.data (the content and the fonts) beside index.html,
# all in build-web/page so that folder is what a server hands out.
set(page_dir "${CMAKE_BINARY_DIR}/page")
set_target_properties(crease PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${page_dir}" SUFFIX ".js")

# Only the glyphs the game can show: printable ASCII and Latin-1 (typed names), and the
# replacement character drawn for anything else. Every text the game ships is ASCII.
find_program(PYFTSUBSET pyftsubset REQUIRED)
set(font_src /usr/share/fonts/truetype/dejavu)
set(font_dir "${CMAKE_BINARY_DIR}/fonts")
set(font_unicodes "U+0020-007E,U+00A0-00FF,U+FFFD")
set(fonts)
foreach(face DejaVuSans DejaVuSans-Bold)
  add_custom_command(
    OUTPUT "${font_dir}/${face}.ttf"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${font_dir}"
    COMMAND ${PYFTSUBSET} "${font_src}/${face}.ttf" "--unicodes=${font_unicodes}" --layout-features=kern
            --no-hinting --desubroutinize "--output-file=${font_dir}/${face}.ttf"
    DEPENDS "${font_src}/${face}.ttf"
    COMMENT "Subsetting ${face} to the game's glyphs")
  list(APPEND fonts "${font_dir}/${face}.ttf")
endforeach()
add_custom_target(crease_web_fonts DEPENDS ${fonts})
add_dependencies(crease crease_web_fonts)

file(GLOB_RECURSE content_files CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/content/*.json")
set_property(TARGET crease APPEND PROPERTY LINK_DEPENDS ${content_files} ${fonts}
                                                          "${CMAKE_CURRENT_SOURCE_DIR}/web/pre.js"
                                                          "${CMAKE_CURRENT_SOURCE_DIR}/web/library.js")

set(exported _main _crease_drive _crease_pointer _crease_key _crease_char _crease_field_at _crease_css_rect _crease_resume_sound
             _crease_sound_state)
list(JOIN exported "," exported)
target_link_options(
  crease PRIVATE
  -sENVIRONMENT=web,node
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB
  -sEXIT_RUNTIME=0
  "-sEXPORTED_FUNCTIONS=${exported}"
  -sEXPORTED_RUNTIME_METHODS=ccall,cwrap,FS
  -lidbfs.js
  "--pre-js=${CMAKE_CURRENT_SOURCE_DIR}/web/pre.js"
  "--js-library=${CMAKE_CURRENT_SOURCE_DIR}/web/library.js"
  "--preload-file=${CMAKE_SOURCE_DIR}/content/data@/content/data"
  "--preload-file=${font_dir}@/usr/share/fonts/truetype/dejavu")

configure_file("${CMAKE_CURRENT_SOURCE_DIR}/web/index.html" "${page_dir}/index.html" COPYONLY)
