# crankset_embed_glsl(<target> <dir>): every <name>.glsl in src/<dir> becomes a header
# <dir>/<name>.glsl.h in the build tree, holding the file's text as
# `crank::app::glsl::<name>` (dots made underscores: sky.vert.glsl is glsl::sky_vert).
# The shaders stay plain GLSL files to edit, and the program carries them: nothing to find
# at run time, the same on the desktop and in the browser.
set(CRANKSET_EMBED_GLSL_SCRIPT "${CMAKE_CURRENT_LIST_FILE}")

function(crankset_embed_glsl target dir)
  file(GLOB shaders CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/src/${dir}/*.glsl")
  set(root "${CMAKE_CURRENT_BINARY_DIR}/embedded/${target}")
  set(headers "")
  foreach(shader IN LISTS shaders)
    get_filename_component(file "${shader}" NAME)
    set(header "${root}/${dir}/${file}.h")
    add_custom_command(OUTPUT "${header}"
      COMMAND "${CMAKE_COMMAND}" -DIN=${shader} -DOUT=${header} -P "${CRANKSET_EMBED_GLSL_SCRIPT}"
      DEPENDS "${shader}" "${CRANKSET_EMBED_GLSL_SCRIPT}"
      COMMENT "Embedding ${dir}/${file}" VERBATIM)
    list(APPEND headers "${header}")
  endforeach()
  target_sources(${target} PRIVATE ${headers})
  target_include_directories(${target} PRIVATE "${root}")
endfunction()

# Script mode (cmake -DIN=... -DOUT=... -P this file): writes one header.
if(CMAKE_SCRIPT_MODE_FILE AND DEFINED IN AND DEFINED OUT)
  file(READ "${IN}" text)
  string(FIND "${text}" ")glsl\"" clash)
  if(NOT clash EQUAL -1)
    message(FATAL_ERROR "${IN} holds the text that ends its embedded string: )glsl\"")
  endif()
  get_filename_component(file "${IN}" NAME)
  string(REGEX REPLACE "\\.glsl$" "" name "${file}")
  string(REGEX REPLACE "[^A-Za-z0-9_]" "_" name "${name}")
  file(WRITE "${OUT}.tmp"
    "#pragma once\n// Made from ${file} by the build: edit that file, not this one.\n\n"
    "namespace crank::app::glsl {\ninline constexpr const char ${name}[] = R\"glsl(${text})glsl\";\n}\n")
  file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
  file(REMOVE "${OUT}.tmp")
endif()
