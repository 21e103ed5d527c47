# Every third-party library comes from Debian's packages (see scripts/install-deps.sh); the
# browser build's are built from their Debian sources (see scripts/web.sh).
if(EMSCRIPTEN)
  include(cmake/WebDependencies.cmake)
  return()
endif()
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(glm CONFIG REQUIRED)
find_package(nlohmann_json CONFIG REQUIRED)
find_package(spdlog CONFIG REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(pugixml CONFIG REQUIRED)
find_package(CLI11 CONFIG REQUIRED)

# Bullet's own CMake config is broken in the Debian package; pkg-config is reliable.
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)

if(CRANKSET_WINDOW)
  find_package(SDL2 CONFIG REQUIRED)
  find_package(SDL2_mixer CONFIG REQUIRED)
  find_package(OpenGL REQUIRED COMPONENTS OpenGL EGL)
  pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
  pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
endif()

if(CRANKSET_TESTS)
  find_package(GTest CONFIG REQUIRED)
  include(GoogleTest)
endif()
if(CRANKSET_BENCH)
  find_package(benchmark CONFIG REQUIRED)
endif()
