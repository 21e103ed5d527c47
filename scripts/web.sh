#!/usr/bin/env bash
# The game for the browser (WebAssembly + WebGL 2).
#   bash scripts/web.sh          # installs the tools, builds the libraries once, builds build/web/
#   bash scripts/web.sh serve    # serves build/web/ on 127.0.0.1 and prints the address
#   bash scripts/web.sh test     # builds, serves and plays it in headless Chromium (tests/web)
# The libraries are built from Debian's own sources with Debian's Emscripten, into a cache
# outside the repository ($CRANKSET_WEB_CACHE, else ~/.cache/crankset-web) that later runs reuse.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
repo="$PWD"
cache="${CRANKSET_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/crankset-web}"
prefix="$cache/prefix"
jobs="${CRANKSET_WEB_JOBS:-4}"
# Raise when the recipe below changes, so that an old cache is built again.
recipe=3

serve() {
  local port="${CRANKSET_WEB_PORT:-8642}"
  [ -f build/web/index.html ] || { echo "web: no build/web/index.html; run bash scripts/web.sh first" >&2; exit 1; }
  echo "web: serving build/web at http://127.0.0.1:$port/"
  exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build/web
}

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

# The game's own list brings the header-only libraries, the font and CMake; the web list the
# compiler and the browser.
install_tools() {
  bash scripts/install-deps.sh
  bash scripts/install-deps.sh scripts/web-packages.txt
}

# Source packages come from the same archive as the machine's binary ones.
fetch_sources() {
  local src="$cache/src"
  if [ -f "$src/.fetched-$recipe" ]; then return; fi
  local list=/etc/apt/sources.list.d/crankset-web-src.sources
  if [ ! -f "$list" ]; then
    local uri
    uri=$(awk '/^URIs:/{print $2; exit}' /etc/apt/sources.list.d/debian.sources)
    printf 'Types: deb-src\nURIs: %s\nSuites: bookworm bookworm-updates\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
      "$uri" | as_root tee "$list" >/dev/null
    as_root env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  fi
  rm -rf "$src" && mkdir -p "$src"
  (cd "$src" && apt-get source -qq --download-only libsdl2 libsdl2-mixer bullet imgui pugixml &&
    for d in *.dsc; do dpkg-source -q --no-check -x "$d" >/dev/null; done)
  touch "$src/.fetched-$recipe"
}

build_libraries() {
  if [ -f "$prefix/.built-$recipe" ]; then
    echo "web: libraries reused from $prefix"
    return
  fi
  fetch_sources
  local src="$cache/src" b="$cache/build"
  rm -rf "$prefix" "$b" && mkdir -p "$prefix/lib/pkgconfig" "$prefix/include" "$b"
  export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig" PKG_CONFIG_PATH=
  local find=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix"
              -DCMAKE_FIND_ROOT_PATH="$prefix")

  echo "web: SDL2 (the configure step takes about two minutes)"
  emcmake cmake -S "$src"/libsdl2-2.*/ -B "$b/sdl2" "${find[@]}" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF >/dev/null
  cmake --build "$b/sdl2" -j "$jobs" >/dev/null && cmake --install "$b/sdl2" >/dev/null

  echo "web: SDL2_mixer"
  emcmake cmake -S "$src"/libsdl2-mixer-2.*/ -B "$b/mixer" "${find[@]}" -DBUILD_SHARED_LIBS=OFF \
    -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF \
    -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
    -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON >/dev/null
  cmake --build "$b/mixer" -j "$jobs" >/dev/null && cmake --install "$b/mixer" >/dev/null

  echo "web: Bullet"
  local bullet=("$src"/bullet-3.*/)
  emcmake cmake -S "${bullet[0]}" -B "$b/bullet" "${find[@]}" -DBUILD_SHARED_LIBS=OFF -DUSE_DOUBLE_PRECISION=OFF \
    -DBUILD_BULLET3=OFF -DBUILD_EXTRAS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF \
    -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF \
    -DINSTALL_LIBS=ON -DINSTALL_CMAKE_FILES=OFF >/dev/null
  cmake --build "$b/bullet" -j "$jobs" --target BulletDynamics BulletCollision LinearMath >/dev/null
  for d in LinearMath BulletCollision BulletDynamics; do cmake --install "$b/bullet/src/$d" >/dev/null; done
  install -m644 "${bullet[0]}"/src/btBulletCollisionCommon.h "${bullet[0]}"/src/btBulletDynamicsCommon.h "$prefix/include/bullet/"
  cat >"$prefix/lib/pkgconfig/bullet.pc" <<EOF
prefix=$prefix
Name: bullet
Description: Bullet physics (float)
Version: 3.24
Libs: -L\${prefix}/lib -lBulletDynamics -lBulletCollision -lLinearMath
Cflags: -I\${prefix}/include/bullet
EOF

  echo "web: Dear ImGui, pugixml, stb"
  local imgui=("$src"/imgui-1.*/) pugi=("$src"/pugixml-1.*/) o="$b/small"
  mkdir -p "$o" "$prefix/include/imgui/backends"
  local f
  for f in imgui imgui_draw imgui_tables imgui_widgets misc/cpp/imgui_stdlib backends/imgui_impl_sdl backends/imgui_impl_opengl3; do
    em++ -O2 -std=c++17 -DIMGUI_IMPL_OPENGL_ES3 -I"${imgui[0]}" -I"$prefix/include/SDL2" -c "${imgui[0]}/$f.cpp" -o "$o/$(basename "$f").o" &
  done
  em++ -O2 -c "${pugi[0]}/src/pugixml.cpp" -o "$o/pugixml.o" &
  printf '#define STB_IMAGE_IMPLEMENTATION\n#define STB_IMAGE_WRITE_IMPLEMENTATION\n#define STB_RECT_PACK_IMPLEMENTATION\n#define STB_TRUETYPE_IMPLEMENTATION\n#include <stb_image.h>\n#include <stb_image_write.h>\n#include <stb_rect_pack.h>\n#include <stb_truetype.h>\n' >"$o/stb.c"
  ln -sfn /usr/include/stb "$prefix/include/stb"
  emcc -O2 -I"$prefix/include/stb" -c "$o/stb.c" -o "$o/stb.o" &
  wait
  emar rcs "$prefix/lib/libimgui.a" "$o"/imgui*.o
  emar rcs "$prefix/lib/libpugixml.a" "$o/pugixml.o"
  emar rcs "$prefix/lib/libstb.a" "$o/stb.o"
  cp "${imgui[0]}"/*.h "${imgui[0]}/misc/cpp/imgui_stdlib.h" "$prefix/include/imgui/"
  cp "${imgui[0]}"/backends/imgui_impl_sdl.h "${imgui[0]}"/backends/imgui_impl_opengl3*.h "$prefix/include/imgui/backends/"
  cp "${pugi[0]}"/src/pugixml.hpp "${pugi[0]}"/src/pugiconfig.hpp "$prefix/include/"
  cat >"$prefix/lib/pkgconfig/imgui.pc" <<EOF
prefix=$prefix
Name: imgui
Description: Dear ImGui with the SDL2 and OpenGL ES 3 back ends
Version: 1.86
Libs: -L\${prefix}/lib -limgui -lstb
Cflags: -I\${prefix}/include/imgui -DIMGUI_IMPL_OPENGL_ES3
EOF
  cat >"$prefix/lib/pkgconfig/stb.pc" <<EOF
prefix=$prefix
Name: stb
Description: stb single-file libraries
Version: 0
Libs: -L\${prefix}/lib -lstb
Cflags: -I\${prefix}/include/stb
EOF

  # Header-only libraries are Debian's own, linked in by name (never all of /usr/include).
  for f in glm nlohmann CLI spdlog fmt; do ln -sfn "/usr/include/$f" "$prefix/include/$f"; done
  touch "$prefix/.built-$recipe"
}

build_game() {
  export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig" PKG_CONFIG_PATH=
  echo "web: the game"
  emcmake cmake --preset web -DCRANKSET_WEB_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" >/dev/null
  cmake --build --preset web -j "$jobs"
  rm -rf build/web && mkdir -p build/web
  cp build/web-cmake/site/* build/web/
  ls -l build/web
}

build() {
  install_tools
  # emcc's JavaScript optimiser loads Debian's acorn.
  export NODE_PATH=/usr/share/nodejs
  build_libraries
  build_game
}

# The browser test on a free port of its own; its screenshots go to build/web-test/.
browser_test() {
  command -v npm >/dev/null || as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends npm
  (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
  local port
  port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
  CRANKSET_WEB_PORT=$port serve >build/web-serve.log 2>&1 &
  web_server=$!
  trap 'kill "$web_server" 2>/dev/null || true' EXIT
  for _ in $(seq 50); do
    python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/')" 2>/dev/null && break
    sleep 0.2
  done
  node tests/web/play-in-browser.js --url "http://127.0.0.1:$port/" --out build/web-test "${@}"
}

case "${1:-build}" in
  serve) serve ;;
  build) build ;;
  test) shift; build; browser_test "$@" ;;
  *) echo "usage: bash scripts/web.sh [serve | test [--measure]]" >&2; exit 2 ;;
esac
