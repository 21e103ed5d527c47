/*
 * Owns the Dear ImGui context, its fonts and its OpenGL backend, and wraps a caller's paint
 * function in one full-screen window. A frame goes through build, which records the draw lists,
 * and then render, which submits them; both do nothing if the backend failed to start. The GL
 * context must be current for construction, drawing and destruction.
 */
#include "app/window/ui/UiCanvas.h"

#include <filesystem>
#include <string>

#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>

#include "app/window/gl/GlApi.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Log.h"

namespace crank::app {
namespace {

// The game's own font if it ships one, else a common system face.
std::string fontFile() {
  std::error_code ec;
  const std::filesystem::path candidates[] = {
      Assets::path("fonts/ui.ttf"),
      "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
      "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf",
  };
  for (auto& c : candidates)
    if (std::filesystem::is_regular_file(c, ec)) return c.string();
  return {};
}

}  // namespace

UiCanvas::UiCanvas() {
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  // Null file names keep ImGui from writing its settings and log files to the working directory.
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  // Feathered edges double the triangles of every shape and blend a ring of pixels around
  // it; on the software renderer that was half the frame, and at these sizes it hardly shows.
  ImGuiStyle& style = ImGui::GetStyle();
  style.AntiAliasedFill = false;
  style.AntiAliasedLines = false;
  const std::string file = fontFile();
  for (float size : {18.0f, 32.0f, 56.0f}) {
    ImFont* f = nullptr;
    if (!file.empty()) {
      ImFontConfig cfg;
      cfg.OversampleH = 2;
      f = io.Fonts->AddFontFromFileTTF(file.c_str(), size, &cfg, io.Fonts->GetGlyphRangesDefault());
    }
    // Covers both a missing file and one that failed to load, so there is a font entry for each
    // size and font() can rely on back().
    if (!f) {
      ImFontConfig cfg;
      cfg.SizePixels = size;
      f = io.Fonts->AddFontDefault(&cfg);
    }
    fonts_.push_back({size, f});
  }
  if (file.empty()) Log::warning("No TrueType font found; menus use the built-in pixel font");
  ok_ = ImGui_ImplOpenGL3_Init(gl::kShadingVersion);
  if (!ok_) Log::error("The widget renderer could not start");
}

UiCanvas::~UiCanvas() {
  // The backend keeps its state in the ImGui context, so it has to shut down first.
  if (ok_) ImGui_ImplOpenGL3_Shutdown();
  ImGui::DestroyContext();
}

ImFont* UiCanvas::font(float pixelSize) const {
  // Sizes are stored in ascending order, and a face may be enlarged by about a tenth: 34 asks for
  // at least 30.6 and gets 32, while 40 asks for 36 and gets 56. Larger requests than that fall
  // back to the biggest face.
  for (auto& [size, f] : fonts_)
    if (size >= pixelSize * 0.9f) return f;
  return fonts_.back().second;
}

void UiCanvas::build(float dt, int width, int height, const std::function<void(ImDrawList&)>& paint) {
  if (!ok_) return;
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
  // ImGui needs a positive time step, so a zero or negative one is replaced by a sixtieth of a
  // second.
  io.DeltaTime = dt > 0.0f ? dt : 1.0f / 60.0f;
  ImGui_ImplOpenGL3_NewFrame();
  ImGui::NewFrame();
  ImGui::SetNextWindowPos(ImVec2(0, 0));
  ImGui::SetNextWindowSize(io.DisplaySize);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
  const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                                 ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_NoSavedSettings |
                                 ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoBringToFrontOnFocus;
  ImGui::Begin("##canvas", nullptr, flags);
  paint(*ImGui::GetWindowDrawList());
  ImGui::End();
  // The count must match the two PushStyleVar calls above.
  ImGui::PopStyleVar(2);
  ImGui::Render();
  built_ = true;
}

void UiCanvas::render() {
  if (!ok_ || !built_) return;
  // Each build is submitted at most once; a second render without a new build draws nothing.
  built_ = false;
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace crank::app
