// The shaders are GLSL files built into the program: what the renderer compiles must be the
// files' text to the character (the build's embedding step must not lose a semicolon, a
// bracket or a backslash on the way).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/window/render/SkyShader.h"
#include "app/window/render/SurfaceShaders.h"

namespace crank::app {
namespace {

std::string shaderFile(const std::string& name) {
  const char* env = std::getenv("CRANKSET_SOURCE_DIR");
  const auto root = env ? std::filesystem::path(env) : std::filesystem::current_path();
  std::ifstream in(root / "src/app/window/render/shaders" / name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(ShaderSources, TheProgramCarriesEachShaderFileAsWritten) {
  const struct {
    const char* file;
    std::string built;
  } cases[] = {
      {"sky.vert.glsl", SkyShader::vertex()},
      {"depth.vert.glsl", SurfaceShaders::depthVertex()},
      {"depth.frag.glsl", SurfaceShaders::depthFragment()},
      {"stain.vert.glsl", SurfaceShaders::stainVertex()},
      {"stain.frag.glsl", SurfaceShaders::stainFragment()},
      {"surface.vert.glsl", SurfaceShaders::litVertex(false)},
  };
  for (const auto& c : cases) {
    const std::string file = shaderFile(c.file);
    ASSERT_FALSE(file.empty()) << c.file;
    EXPECT_EQ(c.built, file) << c.file;
  }
  // Pieces joined: the sky after the shared noise, a surface after the shared lighting.
  EXPECT_EQ(std::string(SkyShader::fragment()),
            shaderFile("noise.glsl") + shaderFile("sky.frag.glsl"));
  EXPECT_EQ(SurfaceShaders::litFragment(Surface::Asphalt, false),
            shaderFile("noise.glsl") + shaderFile("surface.frag.glsl") +
                shaderFile("surface_asphalt.frag.glsl") + shaderFile("surface_main_lit.frag.glsl"));
  EXPECT_EQ(SurfaceShaders::litVertex(true),
            "#define HIGH_DETAIL 1\n" + shaderFile("surface.vert.glsl"));
}

}  // namespace
}  // namespace crank::app
