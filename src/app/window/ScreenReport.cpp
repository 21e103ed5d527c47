/*
 * Lays the widgets out on the canvas fitted to the window, then scales the result back to window
 * pixels and serialises it as JSON with the keys in insertion order.
 */
#include "app/window/ScreenReport.h"

#include <nlohmann/json.hpp>

#include "app/controls/CanvasLayout.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/widgets/Widgets.h"

namespace crank::app {

std::string screenReport(Runtime& rt, int windowWidth, int windowHeight) {
  const CanvasFit fit = CanvasFit::forWindow(static_cast<float>(windowWidth), static_cast<float>(windowHeight));
  nlohmann::ordered_json widgets = nlohmann::ordered_json::array();
  for (const WidgetItem& item : CanvasLayout::collect(rt, fit.size())) {
    // Widgets of 1% opacity or less are left out even when they take the pointer.
    if (!item.receivesPointer || item.alpha <= 0.01f) continue;
    const Vec2 topLeft = fit.toScreen({item.rect.x, item.rect.y});
    const auto* text = item.object->GetComponent<Text>();
    widgets.push_back({{"name", item.object->name()},
                       {"text", text && text->enabled() ? text->text : ""},
                       {"x", topLeft.x},
                       {"y", topLeft.y},
                       {"w", item.rect.w * fit.scale},
                       {"h", item.rect.h * fit.scale}});
  }
  nlohmann::ordered_json report;
  report["scene"] = rt.scenes().activeScene().name;
  report["portrait"] = fit.portrait;
  report["widgets"] = std::move(widgets);
  // The key is absent when nothing carries the tag, so a reader must check for it.
  if (GameObject* bike = rt.FindWithTag("Player")) {
    const Vec3 p = bike->transform().position();
    report["bike"] = {p.x, p.y, p.z};
  }
  // With no indent argument dump() adds no line breaks and escapes those inside texts.
  return report.dump();
}

}  // namespace crank::app
