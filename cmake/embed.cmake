# spirehold_embed(target file symbol): the text of `file` as `extern const char symbol[]` in
# `target`, so every program and test has the game's own rows without finding a data folder.
# A change to the file configures again and rebuilds the one generated source.
function(spirehold_embed target file symbol)
  file(READ ${file} text)
  get_filename_component(name ${file} NAME)
  set(out ${CMAKE_BINARY_DIR}/embedded/${name}.cpp)
  file(CONFIGURE OUTPUT ${out} @ONLY
       CONTENT "extern const char ${symbol}[];\nconst char ${symbol}[] = R\"embedded(@text@)embedded\";\n")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
  target_sources(${target} PRIVATE ${out})
endfunction()
