# The browser build's libraries: built by scripts/web.sh from Debian's sources into
# CRANKSET_WEB_PREFIX, with Debian's header-only libraries linked in there by name.
set(CRANKSET_WEB_PREFIX "" CACHE PATH "Where scripts/web.sh installed the browser build's libraries")
if(NOT IS_DIRECTORY "${CRANKSET_WEB_PREFIX}/include")
  message(FATAL_ERROR "CRANKSET_WEB_PREFIX does not name the libraries' folder: build with bash scripts/web.sh")
endif()
set(web_include "${CRANKSET_WEB_PREFIX}/include")
# pkg-config must see only the browser's .pc files, also when ninja runs CMake again.
set(ENV{PKG_CONFIG_LIBDIR} "${CRANKSET_WEB_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
find_package(PkgConfig REQUIRED)

function(web_interface target)
  cmake_parse_arguments(W "" "" "DEFINES;LIBS" ${ARGN})
  add_library(${target} INTERFACE IMPORTED)
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${web_include}"
                        INTERFACE_COMPILE_DEFINITIONS "${W_DEFINES}" INTERFACE_LINK_LIBRARIES "${W_LIBS}")
endfunction()

web_interface(glm::glm)
web_interface(nlohmann_json::nlohmann_json)
web_interface(CLI11::CLI11)
# Debian's spdlog is built for an external fmt: both header-only here.
web_interface(spdlog::spdlog DEFINES SPDLOG_FMT_EXTERNAL FMT_HEADER_ONLY)
web_interface(pugixml::pugixml LIBS "${CRANKSET_WEB_PREFIX}/lib/libpugixml.a")
# No threads in the browser build; the WebGL library comes with the linker.
web_interface(Threads::Threads)
web_interface(OpenGL::GL)
web_interface(OpenGL::EGL)

pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
web_interface(SDL2_mixer::SDL2_mixer LIBS SDL2_mixer::SDL2_mixer-static)
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)

# libc++ 13 has no <coroutine> yet.
include_directories(SYSTEM BEFORE "${PROJECT_SOURCE_DIR}/cmake/web/include")
# SDL 2 is ours, never the toolchain's downloading port.
add_compile_options(-sUSE_SDL=0 -fexceptions)
add_link_options(-sUSE_SDL=0 -fexceptions)

# crankset_web_program(<target>): the program as a page, build/web-cmake/site/index.html with
# its .js, .wasm and packed assets (.data).
function(crankset_web_program target)
  set(shell "${PROJECT_SOURCE_DIR}/web/shell.html")
  set(library_funcs "${PROJECT_SOURCE_DIR}/web/library-functions.json")
  set(font /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME index SUFFIX ".html"
                        RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/site"
                        LINK_DEPENDS "${shell};${library_funcs}")
  target_link_options(${target} PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sMINIFY_HTML=0
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${library_funcs}" -sEXPORTED_RUNTIME_METHODS=FS,ccall,UTF8ToString -lidbfs.js
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets"
    "SHELL:--preload-file ${font}@${font}"
    "SHELL:--shell-file ${shell}")
endfunction()
