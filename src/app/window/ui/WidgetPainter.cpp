/*
 * Paints the widget items in list order, so later ones cover earlier ones, which is the order the
 * PointerRouter searches backwards. Each item's rectangle is converted to screen pixels, and its
 * components are then drawn in layers: image or card, slider, toggle, steering wheel and text.
 * Pressed and hovered looks come from the router, pictures and fitted texts from caches, so
 * painting reads the widgets without changing them. In portrait a hint to turn the device is added
 * last.
 */
#include "app/window/ui/WidgetPainter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include <imgui.h>

#include "app/window/ui/IconPainter.h"
#include "app/window/ui/PointerRouter.h"
#include "app/window/ui/SpriteTextures.h"
#include "app/window/ui/SteeringWheelPainter.h"
#include "app/window/ui/TextFit.h"
#include "app/window/ui/TextFitCache.h"
#include "app/window/ui/UiCanvas.h"
#include "platform/engine/GameObject.h"
#include "platform/touch/TouchControl.h"
#include "platform/touch/TouchSteeringWheel.h"
#include "platform/widgets/Widgets.h"

namespace crank::app {
namespace {

constexpr Color kAccent{0.16f, 0.55f, 0.95f, 1.0f};

ImU32 rgba(const Color& c, float alpha = 1.0f) {
  // Only the alpha is clamped here; it is the colour's own alpha times the item's fade.
  return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, std::clamp(c.a * alpha, 0.0f, 1.0f)));
}

Color scaled(const Color& c, float k) {
  return {std::min(1.0f, c.r * k), std::min(1.0f, c.g * k), std::min(1.0f, c.b * k), c.a};
}

// A k of 0 gives c and 1 gives t; the alpha stays that of c.
Color toward(const Color& c, const Color& t, float k) {
  return {c.r + (t.r - c.r) * k, c.g + (t.g - c.g) * k, c.b + (t.b - c.b) * k, c.a};
}

float luminance(const Color& c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

bool hasTextOnOrBelow(const GameObject& obj) {
  // Disabled or empty texts do not count, so a button whose caption is blank can still show its
  // icon.
  for (auto* t : obj.GetComponentsInChildren<Text>())
    if (t->enabled() && !t->text.empty()) return true;
  return false;
}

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

// A card: one rounded rectangle. Shadows, gloss and rims cost the software renderer a
// blended pass each and hardly show at phone sizes. Screen-sized backdrops are drawn square.
void card(ImDrawList& dl, const Box& b, const Color& c, float alpha, const CanvasFit& fit) {
  const float scale = fit.scale;
  // The box is in pixels while the canvas size is in canvas units, hence the scale. Both sides
  // must reach 95 percent, so a full-width strip keeps its round corners.
  const bool backdrop = b.w() >= 0.95f * fit.width * scale && b.h() >= 0.95f * kCanvasHeight * scale;
  if (backdrop) {
    dl.AddRectFilled(b.min, b.max, rgba(c, alpha));
    return;
  }
  // The radius may not exceed half of either side, or a thin card's corners would overlap.
  const float r = std::min({14.0f * scale, b.w() * 0.5f, b.h() * 0.5f});
  dl.AddRectFilled(b.min, b.max, rgba(c, alpha), r);
}

// A big touch pad shows a square plate inside its touch area: a thumb still presses the whole
// area, and the software renderer blends about half the pixels.
Box padPlate(const Box& b, float scale) {
  if (std::min(b.w(), b.h()) < 100.0f * scale) return b;
  // At scale 1 a pad of 300 by 150 gets a centred plate of 120 by 120. Only the drawing shrinks;
  // hits are tested on the item's own rectangle.
  const float half = std::min(b.w(), b.h()) * 0.4f;
  const ImVec2 c = b.centre();
  return {ImVec2(c.x - half, c.y - half), ImVec2(c.x + half, c.y + half)};
}

void paintText(ImDrawList& dl, const UiCanvas& canvas, TextFitCache& fits, const Text& t,
               const Box& b, float alpha, float scale) {
  if (t.text.empty()) return;
  // The face is chosen for the wanted size and kept when the text is fitted smaller, so one font
  // pointer serves both as the cache key and for drawing.
  ImFont* font = canvas.font(std::max(6.0f, t.fontSize * scale));
  const TextFit::Measure measure = [font](float size, const std::string& line) {
    return font->CalcTextSizeA(size, FLT_MAX, 0, line.c_str()).x;
  };
  // This reference lives in the cache and may be dropped by a later fit, so it is used up within
  // this call.
  const FittedLines& fitted = fits.fit(font, measure, t.text, std::max(6.0f, t.fontSize * scale),
                                       std::max(1.0f, b.w()), b.h());
  const float size = fitted.text.size;
  const auto& lines = fitted.text.lines;
  const float lineH = size * TextFit::kLineHeight;
  // Centres the block of lines, then moves down by half the gap between lines. With size 20 a line
  // takes 23, so two lines around a centre of 100 start at 100 - 23 + 1.5 = 78.5.
  float y = b.centre().y - lineH * static_cast<float>(lines.size()) * 0.5f + (lineH - size) * 0.5f;
  const ImU32 col = rgba(t.color, alpha);
  // Only big light texts get a shadow (the countdown, banners, titles over the 3D view): each
  // shadow is the whole text drawn again, and captions sit on their own cards anyway.
  const bool shadow = luminance(t.color) > 0.5f && t.fontSize >= 40.0f;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const float w = fitted.widths[i];
    float x = t.alignment == TextAnchor::Left    ? b.min.x
              : t.alignment == TextAnchor::Right ? b.max.x - w
                                                 : b.centre().x - w * 0.5f;
    // Glyphs start on a whole pixel. For y the fraction is kept in the running value and floored
    // only when drawing, so rounding does not add up over many lines.
    x = std::floor(x);
    // The shadow goes in first to lie under the text, and it fades with both the item and the
    // text's own alpha.
    if (shadow)
      dl.AddText(font, size, ImVec2(x + std::max(1.0f, 1.5f * scale), y + std::max(1.0f, 2.0f * scale)),
                 rgba({0, 0, 0, 0.45f}, alpha * t.color.a), line.c_str());
    dl.AddText(font, size, ImVec2(x, std::floor(y)), col, line.c_str());
    y += lineH;
  }
}

}  // namespace

void WidgetPainter::paint(ImDrawList& dl, const std::vector<WidgetItem>& items, const CanvasFit& fit) const {
  for (auto& item : items) {
    if (item.alpha <= 0.003f) continue;
    paintItem(dl, item, fit);
    // The ring follows its item directly, so an item later in the list can still cover it.
    if (focused_ != 0 && item.object->id() == focused_) paintFocus(dl, item.rect, fit);
  }
  if (fit.portrait) paintTurnHint(dl, fit);
}

void WidgetPainter::paintFocus(ImDrawList& dl, const CanvasRect& rect, const CanvasFit& fit) {
  const Box b = screenBox(rect, fit);
  const float s = fit.scale;
  const float pad = 4.0f * s;
  // The ring lies pad outside the box, so its radius limit grows by pad as well.
  const float r = std::min({16.0f * s, b.w() * 0.5f + pad, b.h() * 0.5f + pad});
  dl.AddRect(ImVec2(b.min.x - pad, b.min.y - pad), ImVec2(b.max.x + pad, b.max.y + pad),
             rgba({1.0f, 0.92f, 0.35f, 1.0f}), r, 0, std::max(2.0f, 3.0f * s));
}

void WidgetPainter::paintTurnHint(ImDrawList& dl, const CanvasFit& fit) const {
  // The bar above the letterbox: a phone turning on its side and the request to turn it.
  const float bar = fit.offsetY;
  // A bar under 40 pixels has no room for the phone and a line of text.
  if (bar < 40.0f) return;
  const float w = fit.width * fit.scale;
  // A bar of 200 pixels at scale 0.5 gives min(100, 48) = 48, so the scale caps the drawing on
  // tall bars.
  const float size = std::min(bar * 0.5f, 64.0f * fit.scale * 1.5f);
  const ImVec2 c(w * 0.5f, bar * 0.42f);
  const ImU32 ink = rgba({0.85f, 0.88f, 0.95f, 1.0f});
  const float ph = size * 0.5f, pw = size * 0.28f;
  dl.AddRect(ImVec2(c.x - pw, c.y - ph), ImVec2(c.x + pw, c.y + ph), ink, pw * 0.3f, 0, std::max(2.0f, size * 0.05f));
  IconPainter::draw(dl, Icon::Restart, ImVec2(c.x + size * 0.9f, c.y), size * 0.7f, ink);
  // A temporary Text lets the hint go through the same wrapping, fitting and cache as widget
  // texts.
  Text hint;
  hint.text = "Best played sideways: turn your device";
  hint.fontSize = 30.0f * 1.5f;
  hint.color = {0.85f, 0.88f, 0.95f, 1.0f};
  paintText(dl, canvas_, fits_, hint,
            {ImVec2(0, c.y + ph + 10.0f), ImVec2(w, std::min(bar, c.y + ph + 10.0f + size))}, 1.0f,
            fit.scale);
}

void WidgetPainter::paintItem(ImDrawList& dl, const WidgetItem& item, const CanvasFit& fit) const {
  const GameObject& obj = *item.object;
  const Box b = screenBox(item.rect, fit);
  const float s = fit.scale;
  const float alpha = item.alpha;
  auto* control = obj.GetComponent<Selectable>();
  // A disabled control counts as none, so its image keeps its plain colour instead of turning
  // grey.
  if (control && !control->enabled()) control = nullptr;
  const bool usable = control && control->canInteract();
  // The control is looked up on this very object, so an image on a child of a button is not tinted
  // along with the button.
  const bool pressed = control && (router_.isPressed(obj.id()) ||
                                   (dynamic_cast<TouchControl*>(control) && static_cast<TouchControl*>(control)->isHeld()));
  const bool hovered = control && router_.hoveredObject() == obj.id();

  // The order of the tests matters: an unusable control stays grey even under the pointer, and
  // pressed wins over hovered.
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
  // No picture means the sprite name gave no loadable file; the image is then drawn as an icon, a
  // bar or a card below.
  const SpriteTexture* picture = image ? pictures_.get(image->sprite) : nullptr;
  if (picture) {
    const Color c = tint(image->color);
    const float r = std::min({12.0f * s, b.w() * 0.5f, b.h() * 0.5f});
    dl.AddImageRounded(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(picture->texture)), b.min, b.max,
                       ImVec2(0, 0), ImVec2(1, 1), rgba(c, alpha), r);
  } else if (image) {
    const Color c = tint(image->color);
    // A caption takes the place of the icon, so the two do not overlap on one card.
    const bool labelled = hasTextOnOrBelow(obj);
    const Icon icon = labelled ? Icon::None : IconPainter::iconOf(image->sprite);
    // A picture that is only an icon (a star, the game-over mark) is drawn as the icon in
    // its own colour; on a control or a card the icon sits on the card in ink.
    const bool bareIcon = icon != Icon::None && !control && obj.transform().childCount() == 0;
    if (image->fillAmount < 0.999f) {
      // A bar: a faint track and the filled part from the left.
      const float f = std::clamp(image->fillAmount, 0.0f, 1.0f);
      const float r = std::min(b.h() * 0.5f, 10.0f * s);
      dl.AddRectFilled(b.min, b.max, rgba({0, 0, 0, 0.25f}, alpha * c.a), r);
      // The fill is measured along the width: 0.25 of a 200 pixel box paints 50 pixels. At zero
      // only the track is left.
      if (f > 0) dl.AddRectFilled(b.min, ImVec2(b.min.x + b.w() * f, b.max.y), rgba(c, alpha), r);
    } else if (!bareIcon) {
      card(dl, dynamic_cast<TouchControl*>(control) && icon != Icon::None ? padPlate(b, s) : b, c,
           alpha, fit);
    }
    // Ink contrasts with the tinted card: the accent blue has a luminance of about 0.48, so it
    // gets white, while a white card gets the dark ink.
    const Color ink = luminance(c) > 0.55f ? Color{0.12f, 0.14f, 0.2f, 1} : Color::white();
    if (bareIcon)
      IconPainter::draw(dl, icon, b.centre(), std::min(b.w(), b.h()), rgba(c, alpha));
    else if (icon != Icon::None)
      IconPainter::draw(dl, icon, b.centre(), std::min(b.w(), b.h()) * 0.6f, rgba(ink, alpha * std::max(c.a, 0.6f)));
  } else if (auto* button = dynamic_cast<const Button*>(control)) {
    (void)button;
    // A button without an enabled Image would otherwise have no body, so it gets a card in the
    // accent colour.
    card(dl, b, tint(kAccent), alpha, fit);
  }

  auto* slider = obj.GetComponent<Slider>();
  // The interactable flag alone picks this look; other sliders get a track and a knob below.
  if (slider && slider->enabled() && !slider->interactable) {
    // A progress display: a bar that fills, and while nothing has loaded yet a light that
    // runs along it, so the screen never looks stuck.
    const float t = std::clamp(slider->normalizedValue(), 0.0f, 1.0f);
    const float r = std::min(b.h() * 0.5f, 10.0f * s);
    dl.AddRectFilled(b.min, b.max, rgba({0.1f, 0.12f, 0.18f, 0.8f}, alpha), r);
    if (t > 0.0f) dl.AddRectFilled(b.min, ImVec2(b.min.x + b.w() * t, b.max.y), rgba(kAccent, alpha), r);
    if (t <= 0.0f) {
      // The phase runs from 0 to 1 in 1.25 seconds and then starts over. The light is a fifth of
      // the bar wide and travels only the remaining four fifths, so it stays inside.
      const float phase = std::fmod(static_cast<float>(ImGui::GetTime()) * 0.8f, 1.0f);
      const float w = b.w() * 0.2f;
      const float x0 = b.min.x + (b.w() - w) * phase;
      dl.AddRectFilled(ImVec2(x0, b.min.y), ImVec2(x0 + w, b.max.y), rgba(kAccent, alpha * 0.6f), r);
    }
  } else if (slider && slider->enabled()) {
    const float t = std::clamp(slider->normalizedValue(), 0.0f, 1.0f);
    const float cy = b.centre().y;
    const float th = std::max(4.0f, std::min(b.h() * 0.3f, 12.0f * s));
    // A box 40 high at scale 1 gives a track of 12 and a knob radius of 18. The first bound keeps
    // the knob wider than the track when the box is low.
    const float knob = std::max(th * 1.1f, std::min(b.h() * 0.5f, 18.0f * s));
    // The knob's centre spans the full rectangle, the same range dragSlider uses, so it sits under
    // the pointer while dragged.
    const float x = b.min.x + b.w() * t;
    dl.AddRectFilled(ImVec2(b.min.x, cy - th * 0.5f), ImVec2(b.max.x, cy + th * 0.5f), rgba({0.1f, 0.12f, 0.18f, 0.55f}, alpha), th);
    dl.AddRectFilled(ImVec2(b.min.x, cy - th * 0.5f), ImVec2(x, cy + th * 0.5f), rgba(tint(kAccent), alpha), th);
    // A knob-sized shadow, shifted slightly right and down, has to be drawn before the knob
    // itself.
    dl.AddCircleFilled(ImVec2(x + 1, cy + 2 * s), knob, rgba({0, 0, 0, 0.3f}, alpha), 24);
    dl.AddCircleFilled(ImVec2(x, cy), knob, rgba(tint(Color::white()), alpha), 24);
  }

  if (auto* toggle = obj.GetComponent<Toggle>(); toggle && toggle->enabled()) {
    // With a picture of its own the toggle's card is that picture and only the tick is
    // added; without one it gets a check box at the left of its rectangle.
    const float side = std::min(b.h(), 40.0f * s);
    ImVec2 mn(b.min.x, b.centre().y - side * 0.5f);
    const bool pictured = image && (picture || IconPainter::iconOf(image->sprite) != Icon::None);
    // With an image the tick's square is centred on it and no check box is drawn.
    if (image) {
      mn = ImVec2(b.centre().x - side * 0.5f, b.centre().y - side * 0.5f);
    } else {
      const ImVec2 mx(mn.x + side, mn.y + side);
      const Color box = toggle->isOn() ? kAccent : Color{0.2f, 0.22f, 0.28f, 0.8f};
      dl.AddRectFilled(mn, mx, rgba(tint(box), alpha), side * 0.25f);
    }
    // The tick appears on a check box or a plain card; an image with a loaded picture or a known
    // icon gets none.
    if (toggle->isOn() && !pictured) {
      // Three points in fractions of the square: for a side of 40 the stroke goes from (8.8, 20.8)
      // down to (17.2, 28.8) and up to (31.2, 12).
      ImVec2 pts[] = {ImVec2(mn.x + side * 0.22f, mn.y + side * 0.52f), ImVec2(mn.x + side * 0.43f, mn.y + side * 0.72f),
                      ImVec2(mn.x + side * 0.78f, mn.y + side * 0.3f)};
      dl.AddPolyline(pts, 3, rgba(Color::white(), alpha), 0, std::max(2.0f, side * 0.12f));
    }
  }

  if (auto* wheel = obj.GetComponent<TouchSteeringWheel>(); wheel && wheel->enabled())
    SteeringWheelPainter::draw(dl, b.min, b.max, wheel->turnDegrees(), alpha, wheel->isHeld());
  // Text comes last so that it lies over the item's own card, bar or wheel.
  if (auto* text = obj.GetComponent<Text>(); text && text->enabled())
    paintText(dl, canvas_, fits_, *text, b, alpha, s);
}

}  // namespace crank::app
