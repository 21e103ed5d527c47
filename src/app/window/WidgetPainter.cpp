/*
 * Paints laid-out widgets into an ImGui draw list, in list order, so later ones cover earlier
 * ones. Each item's canvas rectangle is first converted to window pixels, and the state of its
 * control decides how the colours are tinted. Then the layers go down from back to front: picture,
 * bar or card, slider, toggle, text and focus ring. Nothing is kept between items; the pointer
 * state comes from the router, textures from the sprite store and fonts from the canvas.
 */
#include "app/window/WidgetPainter.h"

#include <algorithm>
#include <cstdint>
#include <cctype>
#include <sstream>
#include <string>

#include <imgui.h>

#include "app/window/IconPainter.h"
#include "app/window/PointerRouter.h"
#include "app/window/SpriteTextures.h"
#include "app/window/UiCanvas.h"
#include "platform/engine/GameObject.h"
#include "platform/touch/TouchControl.h"
#include "platform/widgets/Widgets.h"

namespace crank::app {
namespace {

constexpr Color kAccent{0.16f, 0.55f, 0.95f, 1.0f};

// Multiplies the colour's own alpha by the widget's, so a fading widget fades all its parts
// together.
ImU32 rgba(const Color& c, float alpha = 1.0f) {
  return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, std::clamp(c.a * alpha, 0.0f, 1.0f)));
}

// Brightness only; alpha is kept. The cap matters for factors above 1.
Color scaled(const Color& c, float k) {
  return {std::min(1.0f, c.r * k), std::min(1.0f, c.g * k), std::min(1.0f, c.b * k), c.a};
}

// Blends the colour channels and keeps c's alpha: 0.5 moved 0.18 of the way to white gives 0.59.
Color toward(const Color& c, const Color& t, float k) {
  return {c.r + (t.r - c.r) * k, c.g + (t.g - c.g) * k, c.b + (t.b - c.b) * k, c.a};
}

// Weighted by how bright the eye finds each channel: pure green gives 0.587, pure blue only 0.114.
float luminance(const Color& c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

// One enabled, non-empty text is enough. It keeps paintItem from adding an icon or caption beside
// a real label.
bool hasTextOnOrBelow(const GameObject& obj) {
  for (auto* t : obj.GetComponentsInChildren<Text>())
    if (t->enabled() && !t->text.empty()) return true;
  return false;
}

// Matches anywhere in the name, ignoring case, so "TopBar" counts and so does "barrel". Such
// images get no caption.
bool looksLikeBackground(const std::string& sprite) {
  std::string s = sprite;
  // The unsigned char parameter matters: tolower is undefined for negative values, which plain
  // char can hold.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const char* w : {"bg", "background", "panel", "frame", "fill", "bar", "card", "white", "black", "overlay", "fade"})
    if (s.find(w) != std::string::npos) return true;
  return false;
}

std::string captionOf(const std::string& sprite) {
  std::string out;
  for (char c : sprite) out.push_back(c == '_' || c == '-' ? ' ' : c);
  return out;
}

// A rectangle in window pixels, unlike WidgetItem::rect, which is in canvas units.
struct Box {
  ImVec2 min, max;
  float w() const { return max.x - min.x; }
  float h() const { return max.y - min.y; }
  ImVec2 centre() const { return ImVec2((min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f); }
};

Box screenBox(const CanvasRect& r, const CanvasFit& fit) {
  const Vec2 a = fit.toScreen({r.x, r.y});
  const Vec2 b = fit.toScreen({r.x + r.w, r.y + r.h});
  return {ImVec2(a.x, a.y), ImVec2(b.x, b.y)};
}

// A card: soft shadow, body, a gloss on the upper half and a thin darker rim. Screen-sized
// backdrops are drawn flat.
void card(ImDrawList& dl, const Box& b, const Color& c, float alpha, float scale) {
  const bool backdrop = b.w() >= 0.95f * kCanvasWidth * scale && b.h() >= 0.95f * kCanvasHeight * scale;
  if (backdrop) {
    dl.AddRectFilled(b.min, b.max, rgba(c, alpha));
    return;
  }
  // Capped at half of each side so that the corners never overlap: a box 20 pixels wide gets at
  // most 10.
  const float r = std::min({14.0f * scale, b.w() * 0.5f, b.h() * 0.5f});
  const float lift = 4.0f * scale;
  // The shadow only where it shows, below the card: blended pixels are what the software
  // renderer pays for.
  dl.AddRectFilled(ImVec2(b.min.x + 1, b.max.y - r - 1), ImVec2(b.max.x + 1, b.max.y + lift),
                   rgba({0, 0, 0, 0.28f}, alpha * c.a), r, ImDrawFlags_RoundCornersBottom);
  dl.AddRectFilled(b.min, b.max, rgba(c, alpha), r);
  if (b.h() < 110.0f * scale)  // buttons get a gloss; panels stay calm
    dl.AddRectFilled(b.min, ImVec2(b.max.x, b.min.y + b.h() * 0.4f), rgba({1, 1, 1, 0.14f}, alpha * c.a), r,
                     ImDrawFlags_RoundCornersTop);
  dl.AddRect(b.min, b.max, rgba(scaled(c, 0.6f), alpha * 0.55f), r, 0, std::max(1.0f, 1.5f * scale));
}

// Word-wrapped lines that fit the width (explicit newlines kept).
std::vector<std::string> wrap(ImFont* font, float size, const std::string& text, float width) {
  std::vector<std::string> lines;
  std::istringstream paragraphs(text);
  std::string para;
  while (std::getline(paragraphs, para)) {
    // Reading word by word drops leading spaces and turns runs of blanks into one space.
    std::istringstream words(para);
    std::string word, line;
    while (words >> word) {
      const std::string candidate = line.empty() ? word : line + " " + word;
      // The check for an empty line gives a word wider than the box a line of its own, spilling
      // over, instead of pushing an empty line before it.
      if (!line.empty() && font->CalcTextSizeA(size, FLT_MAX, 0, candidate.c_str()).x > width) {
        lines.push_back(line);
        line = word;
      } else {
        line = candidate;
      }
    }
    // Also runs for a blank paragraph, so "a\n\nb" gives three lines with an empty one between.
    lines.push_back(line);
  }
  return lines;
}

void paintText(ImDrawList& dl, const UiCanvas& canvas, const Text& t, const Box& b, float alpha, float scale) {
  if (t.text.empty()) return;
  // The minimum of 6 pixels applies to the starting size; the shrinking below can go under it.
  float size = std::max(6.0f, t.fontSize * scale);
  ImFont* font = canvas.font(size);
  auto lines = wrap(font, size, t.text, std::max(1.0f, b.w()));
  // Shrink text that would spill out of its box, down to two thirds of its size.
  for (int i = 0; i < 4 && static_cast<float>(lines.size()) * size * 1.15f > b.h() && size > t.fontSize * scale * 0.67f; ++i) {
    // Wraps again after each step, since smaller glyphs may need fewer lines. At scale 1 a size of
    // 30 goes through 27, 24.3 and 21.9 to 19.7 at the least, even if the text still spills.
    size *= 0.9f;
    lines = wrap(font, size, t.text, std::max(1.0f, b.w()));
  }
  const float lineH = size * 1.15f;
  // Centres the whole block, then moves down by half the spare line spacing. Two lines of size 20
  // are 23 apart, so around a centre of 100 the first starts at 100 - 23 + 1.5 = 78.5.
  float y = b.centre().y - lineH * static_cast<float>(lines.size()) * 0.5f + (lineH - size) * 0.5f;
  const ImU32 col = rgba(t.color, alpha);
  const bool shadow = luminance(t.color) > 0.5f;
  for (auto& line : lines) {
    const float w = font->CalcTextSizeA(size, FLT_MAX, 0, line.c_str()).x;
    float x = t.alignment == TextAnchor::Left    ? b.min.x
              : t.alignment == TextAnchor::Right ? b.max.x - w
                                                 : b.centre().x - w * 0.5f;
    // Whole pixels keep the glyphs sharp.
    x = std::floor(x);
    if (shadow)
      dl.AddText(font, size, ImVec2(x + std::max(1.0f, 1.5f * scale), y + std::max(1.0f, 2.0f * scale)),
                 rgba({0, 0, 0, 0.45f}, alpha * t.color.a), line.c_str());
    dl.AddText(font, size, ImVec2(x, std::floor(y)), col, line.c_str());
    y += lineH;
  }
}

// A bright double ring just outside the control: seen on any colour of button.
void focusRing(ImDrawList& dl, const Box& b, float scale) {
  const float pad = 4.0f * scale;
  const ImVec2 mn(b.min.x - pad, b.min.y - pad), mx(b.max.x + pad, b.max.y + pad);
  const float r = std::min({16.0f * scale, (mx.x - mn.x) * 0.5f, (mx.y - mn.y) * 0.5f});
  // The dark ring goes first and is twice as thick at normal scales, so it shows on both sides of
  // the bright one drawn over it.
  dl.AddRect(mn, mx, rgba({0.05f, 0.07f, 0.12f, 0.9f}), r, 0, std::max(2.0f, 6.0f * scale));
  dl.AddRect(mn, mx, rgba({1.0f, 0.85f, 0.25f, 1.0f}), r, 0, std::max(2.0f, 3.0f * scale));
}

}  // namespace

void WidgetPainter::paint(ImDrawList& dl, const std::vector<WidgetItem>& items, const CanvasFit& fit) const {
  for (auto& item : items)
    if (item.alpha > 0.003f) paintItem(dl, item, fit);
}

void WidgetPainter::paintItem(ImDrawList& dl, const WidgetItem& item, const CanvasFit& fit) const {
  const GameObject& obj = *item.object;
  const Box b = screenBox(item.rect, fit);
  const float s = fit.scale;
  const float alpha = item.alpha;
  auto* control = obj.GetComponent<Selectable>();
  // A disabled control counts as none: its image keeps its plain colours instead of turning grey.
  if (control && !control->enabled()) control = nullptr;
  const bool usable = control && control->canInteract();
  // A touch control can report being held by itself, so either source shows the widget as pressed.
  const bool pressed = control && (router_.isPressed(obj.id()) ||
                                   (dynamic_cast<TouchControl*>(control) && static_cast<TouchControl*>(control)->isHeld()));
  const bool hovered = control && router_.hoveredObject() == obj.id();

  // The order sets the priority: unusable beats pressed, and pressed beats hovered. Objects
  // without a control keep their colour.
  auto tint = [&](Color c) {
    if (!control) return c;
    if (!usable) {
      Color grey = toward(c, Color::gray(), 0.5f);
      grey.a = c.a * 0.7f;
      return grey;
    }
    if (pressed) return scaled(c, 0.78f);
    if (hovered) return toward(c, Color::white(), 0.18f);
    return c;
  };

  auto* image = obj.GetComponent<Image>();
  if (image && !image->enabled()) image = nullptr;
  // Null without an enabled image or when the store gives no texture; the image is then drawn as a
  // bar or card.
  const SpriteTexture* picture = image ? pictures_.get(image->sprite) : nullptr;
  if (picture) {
    const Color c = tint(image->color);
    const float r = std::min({12.0f * s, b.w() * 0.5f, b.h() * 0.5f});
    dl.AddImageRounded(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(picture->texture)), b.min, b.max,
                       ImVec2(0, 0), ImVec2(1, 1), rgba(c, alpha), r);
  } else if (image) {
    const Color c = tint(image->color);
    // Only a partly filled image is a bar; a full one is drawn as a card like any other.
    if (image->fillAmount < 0.999f) {
      // A bar: a faint track and the filled part from the left.
      const float f = std::clamp(image->fillAmount, 0.0f, 1.0f);
      const float r = std::min(b.h() * 0.5f, 10.0f * s);
      dl.AddRectFilled(b.min, b.max, rgba({0, 0, 0, 0.25f}, alpha * c.a), r);
      if (f > 0) dl.AddRectFilled(b.min, ImVec2(b.min.x + b.w() * f, b.max.y), rgba(c, alpha), r);
    } else {
      card(dl, b, c, alpha, s);
    }
    const bool labelled = hasTextOnOrBelow(obj);
    const Icon icon = labelled ? Icon::None : IconPainter::iconOf(image->sprite);
    // Dark ink on bright cards, white on the rest, judged after tinting so it follows the colour
    // really drawn.
    const Color ink = luminance(c) > 0.55f ? Color{0.12f, 0.14f, 0.2f, 1} : Color::white();
    if (icon != Icon::None) {
      // The floor of 0.6 keeps the icon visible when the image's own colour is nearly transparent.
      IconPainter::draw(dl, icon, b.centre(), std::min(b.w(), b.h()) * 0.6f, rgba(ink, alpha * std::max(c.a, 0.6f)));
    } else if (!labelled && !image->sprite.empty() && !looksLikeBackground(image->sprite) &&
               obj.transform().childCount() == 0 && b.h() > 20 * s) {
      // Last resort for an image with neither label nor icon: a temporary Text shows the sprite's
      // name.
      Text caption;
      caption.text = captionOf(image->sprite);
      // In canvas units, as paintText applies the scale itself. A height of 100 gives 18, while 50
      // is raised to 12 and 200 held at 22.
      caption.fontSize = std::clamp(item.rect.h * 0.18f, 12.0f, 22.0f);
      caption.color = ink;
      paintText(dl, canvas_, caption, b, alpha * 0.8f, s);
    }
  } else if (auto* button = dynamic_cast<const Button*>(control)) {
    (void)button;
    // A button without an enabled image still needs a visible body. A disabled one was nulled
    // above and draws nothing here.
    card(dl, b, tint(kAccent), alpha, s);
  }

  if (auto* slider = obj.GetComponent<Slider>(); slider && slider->enabled()) {
    const float t = std::clamp(slider->normalizedValue(), 0.0f, 1.0f);
    const float cy = b.centre().y;
    const float th = std::max(4.0f, std::min(b.h() * 0.3f, 12.0f * s));
    // This is a radius, kept above the track's thickness so the knob stands out. At scale 1 a box
    // 40 high gets a track of 12 and a radius of 18.
    const float knob = std::max(th * 1.1f, std::min(b.h() * 0.5f, 18.0f * s));
    const float x = b.min.x + b.w() * t;
    dl.AddRectFilled(ImVec2(b.min.x, cy - th * 0.5f), ImVec2(b.max.x, cy + th * 0.5f), rgba({0.1f, 0.12f, 0.18f, 0.55f}, alpha), th);
    // The fill ends at the knob's centre, so the knob, drawn later, covers its rounded end.
    dl.AddRectFilled(ImVec2(b.min.x, cy - th * 0.5f), ImVec2(x, cy + th * 0.5f), rgba(tint(kAccent), alpha), th);
    dl.AddCircleFilled(ImVec2(x + 1, cy + 2 * s), knob, rgba({0, 0, 0, 0.3f}, alpha), 24);
    dl.AddCircleFilled(ImVec2(x, cy), knob, rgba(tint(Color::white()), alpha), 24);
  }

  if (auto* toggle = obj.GetComponent<Toggle>(); toggle && toggle->enabled()) {
    // With a picture of its own the toggle's card is that picture and only the tick is
    // added; without one it gets a check box at the left of its rectangle.
    const float side = std::min(b.h(), 40.0f * s);
    ImVec2 mn(b.min.x, b.centre().y - side * 0.5f);
    const bool pictured = image && (picture || IconPainter::iconOf(image->sprite) != Icon::None);
    if (image) {
      mn = ImVec2(b.centre().x - side * 0.5f, b.centre().y - side * 0.5f);
    } else {
      const ImVec2 mx(mn.x + side, mn.y + side);
      const Color box = toggle->isOn() ? kAccent : Color{0.2f, 0.22f, 0.28f, 0.8f};
      dl.AddRectFilled(mn, mx, rgba(tint(box), alpha), side * 0.25f);
    }
    if (toggle->isOn() && !pictured) {
      // Fractions of the square's side, so the tick scales with it: for a side of 40 the points
      // lie at (8.8, 20.8), (17.2, 28.8) and (31.2, 12).
      ImVec2 pts[] = {ImVec2(mn.x + side * 0.22f, mn.y + side * 0.52f), ImVec2(mn.x + side * 0.43f, mn.y + side * 0.72f),
                      ImVec2(mn.x + side * 0.78f, mn.y + side * 0.3f)};
      dl.AddPolyline(pts, 3, rgba(Color::white(), alpha), 0, std::max(2.0f, side * 0.12f));
    }
  }

  if (auto* text = obj.GetComponent<Text>(); text && text->enabled()) paintText(dl, canvas_, *text, b, alpha, s);
  // Last, so no part of this widget covers the ring. A zero focused_ means that nothing has the
  // focus.
  if (focused_ && obj.id() == focused_) focusRing(dl, b, s);
}

}  // namespace crank::app
