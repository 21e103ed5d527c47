/*
 * Turns the scene's objects into a flat list of placed widgets and works out how their canvas maps
 * onto the window. fitFor chooses the canvas for a window size; its size() is what collect takes,
 * and its scale and offsets carry the results to pixels. collect walks down from each root object,
 * handing every child its parent's shift, opacity, pointer flag and layer. The list is then sorted
 * by layer, and code that searches it for the topmost widget relies on that order.
 */
#include "app/controls/CanvasLayout.h"

#include <algorithm>

#include "platform/engine/ComponentCast.h"
#include "platform/engine/Runtime.h"
#include "platform/widgets/PortraitPlace.h"
#include "platform/widgets/Widgets.h"

namespace crank::app {

CanvasFit CanvasFit::forWindow(float width, float height, float portraitContentHeight) {
  CanvasFit f;
  width = std::max(width, 1.0f);
  height = std::max(height, 1.0f);
  // The product is the window's height in canvas units once its width is scaled to
  // PortraitCanvas::kWidth. A window too short for the content falls through to the letterbox.
  if (height > width && portraitContentHeight > 0.0f && PortraitCanvas::kWidth * height / width >= portraitContentHeight) {
    f.scale = width / PortraitCanvas::kWidth;
    f.width = PortraitCanvas::kWidth;
    f.height = height / f.scale;
    return f;
  }
  if (height > width) {
    // Portrait: the landscape layout across the middle, nothing anchored further out.
    f.portrait = true;
    f.scale = width / kCanvasWidth;
    // Half of the spare height goes above: in a 720 x 1280 window the scale is 0.5625, the canvas
    // takes 405 pixels and offsetY is 437.5.
    f.offsetY = (height - kCanvasHeight * f.scale) * 0.5f;
    return f;
  }
  f.scale = std::max(1e-4f, std::min(width / kCanvasWidth, height / kCanvasHeight));
  // The cap leaves side bars on very wide windows: 3440 x 1080 has scale 1.5 and would be 2293
  // units wide, but gets 1680, with 460 pixels free on each side.
  f.width = std::min(width / f.scale, kCanvasHeight * kWidestAspect);
  f.height = height / f.scale;
  f.offsetX = (width - f.width * f.scale) * 0.5f;
  return f;
}

bool CanvasLayout::isWidget(const GameObject& obj) {
  for (auto& c : obj.components()) {
    Component* p = c.get();
    if (componentAs<RectTransform>(p) || componentAs<Image>(p) || componentAs<Text>(p) || componentAs<Selectable>(p))
      return true;
  }
  return false;
}

CanvasFit CanvasLayout::fitFor(const Runtime& rt, float width, float height) {
  float content = 0.0f;
  for (auto& o : rt.objects())
    if (!o->transform().parent() && o->activeInHierarchy() && !o->destroyed())
      if (auto* c = o->GetComponent<PortraitCanvas>(); c && c->enabled()) content = std::max(content, c->contentHeight);
  return CanvasFit::forWindow(width, height, content);
}

namespace {

struct Place {
  CanvasRect rect;
  Vec2 shift;  // how far this widget moved from its reference place; children move with it
  float alpha;
  bool pointer;
  ScreenLayer layer;
};

// An object without a sized RectTransform keeps its parent's rectangle and shift, so plain
// grouping objects pass them on unchanged.
Place placeOf(const GameObject& obj, const Place& parent, Vec2 extra) {
  Place p = parent;
  // A canvas narrower than the reference is a menu filling a portrait screen.
  const PortraitPlace* place = extra.x < 0.0f ? obj.GetComponent<PortraitPlace>() : nullptr;
  if (place && !place->enabled()) place = nullptr;
  if (auto* rt = obj.GetComponent<RectTransform>(); rt && rt->width > 0 && rt->height > 0) {
    // With 320 extra units of width, an anchor x of 0 stays put, 0.5 moves by 160 and 1 by 320.
    // Without an anchor the parent's shift still applies.
    if (rt->anchor) p.shift = *rt->anchor * extra;
    if (place) p.shift = place->shift + place->anchor * extra;
    p.rect = {rt->x + p.shift.x, rt->y + p.shift.y, rt->width, rt->height};
    // A rectangle spanning the reference canvas spans the screen.
    if (rt->x <= 0 && rt->x + rt->width >= kCanvasWidth) p.rect.x = rt->x, p.rect.w += extra.x;
    // Only the rectangle drops the shift here; p.shift keeps it for the children.
    if (rt->y <= 0 && rt->y + rt->height >= kCanvasHeight) p.rect.y = rt->y, p.rect.h += extra.y;
    if (place && place->size.x > 0.0f) p.rect.w = place->size.x;
    if (place && place->size.y > 0.0f) p.rect.h = place->size.y;
  }
  for (auto* g : obj.GetComponents<CanvasGroup>()) {
    if (!g->enabled()) continue;
    p.alpha *= g->alpha;
    p.pointer = p.pointer && g->blocksRaycasts;
  }
  if (auto* l = obj.GetComponent<UiLayer>(); l && l->enabled()) p.layer = l->layer;
  return p;
}

void visit(GameObject& obj, const Place& parent, Vec2 extra, std::vector<WidgetItem>& out) {
  if (!obj.activeInHierarchy() || obj.destroyed()) return;
  const Place p = placeOf(obj, parent, extra);
  if (CanvasLayout::isWidget(obj)) out.push_back({&obj, p.rect, p.alpha, p.pointer, p.layer});
  for (Transform* child : obj.transform().children()) visit(child->gameObject(), p, extra, out);
}

}  // namespace

// One widget must do it alone: several pictures that cover the canvas together do not count.
bool CanvasLayout::coversCanvas(const std::vector<WidgetItem>& items, Vec2 canvas) {
  for (const WidgetItem& it : items) {
    if (it.alpha < 1.0f || it.rect.x > 0 || it.rect.y > 0 || it.rect.x + it.rect.w < canvas.x ||
        it.rect.y + it.rect.h < canvas.y)
      continue;
    auto* img = it.object->GetComponent<Image>();
    if (img && img->enabled() && img->color.a >= 1.0f && img->fillAmount >= 1.0f) return true;
  }
  return false;
}

std::vector<WidgetItem> CanvasLayout::collect(const Runtime& rt, Vec2 canvas) {
  std::vector<WidgetItem> out;
  // Grown past the reference canvas; narrower only on a portrait menu's canvas.
  const Vec2 extra = canvas.x < kCanvasWidth ? canvas - Vec2(kCanvasWidth, kCanvasHeight)
                                             : glm::max(canvas - Vec2(kCanvasWidth, kCanvasHeight), Vec2(0.0f));
  // Roots start with half the extra space, which keeps widgets without any anchor centred.
  const Place whole{{0, 0, canvas.x, canvas.y}, extra * 0.5f, 1.0f, true, ScreenLayer::Hud};
  for (auto& o : rt.objects())
    if (!o->transform().parent()) visit(*o, whole, extra, out);
  // The sort has to be stable, or parents and children on the same layer would lose their
  // hierarchy order.
  std::stable_sort(out.begin(), out.end(),
                   [](const WidgetItem& a, const WidgetItem& b) { return a.layer < b.layer; });
  // A dialog takes the player's attention: the riding controls under it fade and stay still.
  const bool dialogUp = std::any_of(out.begin(), out.end(), [](const WidgetItem& it) {
    return it.layer >= ScreenLayer::Dialog && it.alpha > 0.01f;
  });
  if (dialogUp)
    for (WidgetItem& it : out)
      if (it.layer == ScreenLayer::Touch) it.alpha *= kDimmedTouchAlpha, it.receivesPointer = false;
  return out;
}

}  // namespace crank::app
