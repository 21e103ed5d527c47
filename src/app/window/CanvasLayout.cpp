/*
 * Turns the object tree into a flat list of widgets with their rectangles, opacity and pointer
 * state, and fits the fixed-size canvas into a window. The walk starts at the objects without a
 * parent and goes depth first, handing down what each parent worked out, so parents come before
 * their children in the list. The items point at the live objects and do not own them.
 */
#include "app/window/CanvasLayout.h"

#include <algorithm>

#include "platform/engine/Runtime.h"
#include "platform/widgets/Widgets.h"

namespace crank::app {

CanvasFit CanvasFit::forWindow(float width, float height) {
  CanvasFit f;
  // The smaller ratio keeps the whole canvas in view, and the offsets split the spare space
  // evenly. The floor keeps the scale above zero for a window of no size.
  f.scale = std::max(1e-4f, std::min(width / kCanvasWidth, height / kCanvasHeight));
  f.offsetX = (width - kCanvasWidth * f.scale) * 0.5f;
  f.offsetY = (height - kCanvasHeight * f.scale) * 0.5f;
  return f;
}

bool CanvasLayout::isWidget(const GameObject& obj) {
  for (auto& c : obj.components()) {
    Component* p = c.get();
    if (dynamic_cast<RectTransform*>(p) || dynamic_cast<Image*>(p) || dynamic_cast<Text*>(p) ||
        dynamic_cast<Selectable*>(p))
      return true;
  }
  return false;
}

namespace {

void visit(GameObject& obj, CanvasRect parentRect, float parentAlpha, bool parentPointer,
           std::vector<WidgetItem>& out) {
  if (!obj.activeInHierarchy() || obj.destroyed()) return;
  CanvasRect rect = parentRect;
  // A rectangle without a positive size counts as unset and the parent's is used. A set one
  // replaces the parent's instead of adding to it.
  if (auto* rt = obj.GetComponent<RectTransform>(); rt && rt->width > 0 && rt->height > 0)
    rect = {rt->x, rt->y, rt->width, rt->height};
  float alpha = parentAlpha;
  bool pointer = parentPointer;
  for (auto* g : obj.GetComponents<CanvasGroup>()) {
    if (!g->enabled()) continue;
    // Nested groups multiply, so 0.5 inside 0.5 gives 0.25.
    alpha *= g->alpha;
    pointer = pointer && g->blocksRaycasts;
  }
  if (CanvasLayout::isWidget(obj)) out.push_back({&obj, rect, alpha, pointer});
  for (Transform* child : obj.transform().children())
    visit(child->gameObject(), rect, alpha, pointer, out);
}

}  // namespace

// One opaque, completely filled image has to cover the canvas alone; two halves do not count.
bool CanvasLayout::coversCanvas(const std::vector<WidgetItem>& items) {
  for (const WidgetItem& it : items) {
    if (it.alpha < 1.0f || it.rect.x > 0 || it.rect.y > 0 || it.rect.x + it.rect.w < kCanvasWidth ||
        it.rect.y + it.rect.h < kCanvasHeight)
      continue;
    auto* img = it.object->GetComponent<Image>();
    if (img && img->enabled() && img->color.a >= 1.0f && img->fillAmount >= 1.0f) return true;
  }
  return false;
}

std::vector<WidgetItem> CanvasLayout::collect(const Runtime& rt) {
  std::vector<WidgetItem> out;
  const CanvasRect whole{0, 0, kCanvasWidth, kCanvasHeight};
  for (auto& o : rt.objects())
    if (!o->transform().parent()) visit(*o, whole, 1.0f, true, out);
  return out;
}

}  // namespace crank::app
