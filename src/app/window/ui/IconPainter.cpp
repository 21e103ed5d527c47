/*
 * Picks an icon from the words in a sprite's name, then draws it with ImGui primitives. iconOf
 * splits the name and runs through an ordered list of word tests, where the first match wins. draw
 * works in a box running from -1 to 1 around the centre, with y pointing down, so one set of
 * coordinates serves every size. Neither keeps any state between calls.
 */
#include "app/window/ui/IconPainter.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

namespace crank::app {
namespace {

// Splits at anything that is not a letter or digit, and lowers the case: "touch_left" gives
// "touch" and "left". A change of case does not split, so "btnPause" is the single word
// "btnpause", and digits stay attached to their word.
std::vector<std::string> words(const std::string& s) {
  std::vector<std::string> out;
  std::string cur;
  for (char ch : s) {
    // The character functions are undefined for negative values, which a plain char can hold for
    // bytes above 127.
    const auto c = static_cast<unsigned char>(ch);
    if (std::isalnum(c)) {
      cur.push_back(static_cast<char>(std::tolower(c)));
    } else if (!cur.empty()) {
      out.push_back(cur);
      cur.clear();
    }
  }
  // The last word usually has no separator after it to push it out.
  if (!cur.empty()) out.push_back(cur);
  return out;
}

}  // namespace

Icon IconPainter::iconOf(const std::string& sprite) {
  const auto w = words(sprite);
  // True when some word equals some key in full, so "up" is not found in "upload", nor "start" in
  // "restart".
  auto has = [&](std::initializer_list<const char*> keys) {
    return std::any_of(w.begin(), w.end(), [&](const std::string& x) {
      return std::any_of(keys.begin(), keys.end(), [&](const char* k) { return x == k; });
    });
  };
  // Lean words turn a direction into a chevron instead of a solid arrow: "touch_left" gives Left,
  // "lean_left" gives ChevronLeft.
  const bool lean = has({"lean", "shift", "weight"});
  if (has({"bell"})) return has({"on", "ringing", "ring"}) ? Icon::BellRinging : Icon::Bell;
  if (has({"sprint", "dash"})) return Icon::Sprint;
  // Comes before the test for "up", so "time_up" is a clock and not an arrow.
  if (has({"clock", "timer", "time"})) return Icon::Clock;
  if (has({"reverse"})) return has({"on", "active"}) ? Icon::ReverseOn : Icon::Reverse;
  if (has({"restart", "retry", "replay", "reload", "reset"})) return Icon::Restart;
  if (has({"left"})) return lean ? Icon::ChevronLeft : Icon::Left;
  if (has({"right"})) return lean ? Icon::ChevronRight : Icon::Right;
  if (has({"forward", "front"}) && lean) return Icon::ChevronUp;
  // Only a lean takes "back" here; "btn_back" falls through to the test near the end and becomes
  // ChevronLeft.
  if (has({"back", "rear"}) && lean) return Icon::ChevronDown;
  if (has({"pedal", "accelerate", "accel", "gas", "throttle", "up"})) return Icon::Up;
  if (has({"brake", "down"})) return Icon::Down;
  if (has({"gameover", "failed", "crash"})) return Icon::GameOver;
  if (has({"trophy", "cup"})) return Icon::Trophy;
  // Comes before Play, so "video_play" gets the video badge.
  if (has({"ad", "ads", "video"})) return Icon::Ad;
  if (has({"tick", "check", "chosen", "selected"})) return Icon::Check;
  if (has({"pause"})) return Icon::Pause;
  if (has({"play", "start", "resume"})) return Icon::Play;
  if (has({"home", "menu"})) return Icon::Home;
  if (has({"settings", "setting", "gear", "options"})) return Icon::Settings;
  if (has({"sound", "music", "volume", "audio"})) return Icon::Sound;
  if (has({"lock", "locked"})) return Icon::Lock;
  if (has({"star", "stars"})) return Icon::Star;
  if (has({"coin", "coins", "gold"})) return Icon::Coin;
  if (has({"close", "exit", "quit", "cross"})) return Icon::Close;
  if (has({"next"})) return Icon::ChevronRight;
  if (has({"back", "prev", "previous"})) return Icon::ChevronLeft;
  return Icon::None;
}

// Each icon has a case that returns, and there is no default, so a compiler can warn when a new
// Icon is not handled.
void IconPainter::draw(ImDrawList& dl, Icon icon, ImVec2 c, float size, ImU32 col) {
  const float s = size * 0.5f;  // half extent
  // Never thinner than 2 pixels: size 40 gives 3.6, while size 16 would give 1.44 and is raised to
  // 2.
  const float t = std::max(2.0f, size * 0.09f);  // stroke
  // Maps box coordinates to the screen: at size 40 around (100, 100), P(-0.7, 0) is (86, 100).
  // Lengths such as radii do not pass through it and must be multiplied by s.
  auto P = [&](float x, float y) { return ImVec2(c.x + x * s, c.y + y * s); };
  switch (icon) {
    case Icon::None: return;
    // The four arrows list their corners clockwise on screen, the winding ImGui's anti-aliased
    // fill expects.
    case Icon::Left: dl.AddTriangleFilled(P(-0.7f, 0), P(0.5f, -0.7f), P(0.5f, 0.7f), col); return;
    case Icon::Right: dl.AddTriangleFilled(P(0.7f, 0), P(-0.5f, 0.7f), P(-0.5f, -0.7f), col); return;
    case Icon::Up: dl.AddTriangleFilled(P(0, -0.7f), P(0.7f, 0.5f), P(-0.7f, 0.5f), col); return;
    case Icon::Down: dl.AddTriangleFilled(P(0, 0.7f), P(-0.7f, -0.5f), P(0.7f, -0.5f), col); return;
    case Icon::ChevronLeft: {
      ImVec2 pts[] = {P(0.3f, -0.6f), P(-0.3f, 0), P(0.3f, 0.6f)};
      // Flags of 0 leave the line open; ImDrawFlags_Closed would join the ends and make a
      // triangle.
      dl.AddPolyline(pts, 3, col, 0, t * 1.4f);
      return;
    }
    case Icon::ChevronRight: {
      ImVec2 pts[] = {P(-0.3f, -0.6f), P(0.3f, 0), P(-0.3f, 0.6f)};
      dl.AddPolyline(pts, 3, col, 0, t * 1.4f);
      return;
    }
    case Icon::ChevronUp: {
      ImVec2 pts[] = {P(-0.6f, 0.3f), P(0, -0.3f), P(0.6f, 0.3f)};
      dl.AddPolyline(pts, 3, col, 0, t * 1.4f);
      return;
    }
    case Icon::ChevronDown: {
      ImVec2 pts[] = {P(-0.6f, -0.3f), P(0, 0.3f), P(0.6f, -0.3f)};
      dl.AddPolyline(pts, 3, col, 0, t * 1.4f);
      return;
    }
    case Icon::Reverse:
    case Icon::ReverseOn: {
      // A gear-selector "R": outlined when off, filled when engaged.
      const float r = s * 0.62f;
      if (icon == Icon::ReverseOn)
        dl.AddCircleFilled(c, r, col, 28);
      else
        dl.AddCircle(c, r, col, 28, t);
      // On the filled disc the letter needs another colour than the disc's to be seen.
      const ImU32 ink = icon == Icon::ReverseOn ? IM_COL32(255, 255, 255, 255) : col;
      const float k = r * 0.5f;
      dl.AddLine(ImVec2(c.x - k * 0.55f, c.y - k), ImVec2(c.x - k * 0.55f, c.y + k), ink, t);
      // The bowl is the right half of a circle, from straight up to straight down. Centred at
      // -0.45k with radius 0.55k it spans -k to 0.1k, the heights of the two bars drawn below, so
      // they must change together.
      dl.PathArcTo(ImVec2(c.x, c.y - k * 0.45f), k * 0.55f, -1.5708f, 1.5708f, 12);
      dl.PathStroke(ink, 0, t);
      dl.AddLine(ImVec2(c.x - k * 0.55f, c.y - k), ImVec2(c.x, c.y - k), ink, t);
      dl.AddLine(ImVec2(c.x - k * 0.55f, c.y + k * 0.1f), ImVec2(c.x, c.y + k * 0.1f), ink, t);
      dl.AddLine(ImVec2(c.x, c.y + k * 0.1f), ImVec2(c.x + k * 0.6f, c.y + k), ink, t);
      return;
    }
    case Icon::Restart: {
      const float r = s * 0.55f;
      const float a0 = -0.6f;
      // 4.6 radians is about 264 degrees, which leaves a gap for the arrowhead. With y pointing
      // down, growing angles run clockwise.
      const float sweep = 4.6f;
      dl.PathArcTo(c, r, a0, a0 + sweep, 24);
      dl.PathStroke(col, 0, t);
      const float ae = a0 + sweep;
      const ImVec2 tip(c.x + std::cos(ae) * r, c.y + std::sin(ae) * r);
      const float dir = sweep > 0 ? 1.0f : -1.0f;
      // The circle's direction of travel at the arc's end. The head points along it and spreads
      // along the radius, so it follows the arc if the angles change; dir turns it round for a
      // negative sweep.
      const ImVec2 tangent(-std::sin(ae) * dir, std::cos(ae) * dir);
      const ImVec2 normal(std::cos(ae), std::sin(ae));
      const float h = s * 0.28f;
      dl.AddTriangleFilled(ImVec2(tip.x + tangent.x * h, tip.y + tangent.y * h),
                           ImVec2(tip.x + normal.x * h * 0.8f, tip.y + normal.y * h * 0.8f),
                           ImVec2(tip.x - normal.x * h * 0.8f, tip.y - normal.y * h * 0.8f), col);
      return;
    }
    case Icon::Pause:
      dl.AddRectFilled(P(-0.45f, -0.55f), P(-0.12f, 0.55f), col, t * 0.5f);
      dl.AddRectFilled(P(0.12f, -0.55f), P(0.45f, 0.55f), col, t * 0.5f);
      return;
    case Icon::Play: dl.AddTriangleFilled(P(-0.4f, -0.6f), P(0.6f, 0), P(-0.4f, 0.6f), col); return;
    case Icon::Home:
      dl.AddTriangleFilled(P(0, -0.7f), P(0.7f, -0.05f), P(-0.7f, -0.05f), col);
      // Starts slightly above the roof's lower edge, so no seam shows between them.
      dl.AddRectFilled(P(-0.45f, -0.1f), P(0.45f, 0.6f), col);
      return;
    case Icon::Settings: {
      for (int i = 0; i < 8; ++i) {
        // Eight teeth, 45 degrees apart.
        const float a = static_cast<float>(i) * 0.785398f;
        const ImVec2 d(std::cos(a), std::sin(a));
        dl.AddLine(ImVec2(c.x + d.x * s * 0.3f, c.y + d.y * s * 0.3f), ImVec2(c.x + d.x * s * 0.68f, c.y + d.y * s * 0.68f),
                   col, t * 1.6f);
      }
      // At size 40 the ring covers radii of about 6.2 to 10.6, and the teeth run from 6 to 13.6,
      // so they stick out while the middle stays open.
      dl.AddCircle(c, s * 0.42f, col, 24, t * 1.2f);
      return;
    }
    case Icon::Sound:
      dl.AddRectFilled(P(-0.6f, -0.2f), P(-0.3f, 0.2f), col);
      dl.AddTriangleFilled(P(-0.45f, 0), P(0.05f, -0.55f), P(0.05f, 0.55f), col);
      // Both sound waves are centred on the cone's mouth and reach 0.8 radians up and down from
      // straight right.
      dl.PathArcTo(P(0.05f, 0), s * 0.35f, -0.8f, 0.8f, 12);
      dl.PathStroke(col, 0, t);
      dl.PathArcTo(P(0.05f, 0), s * 0.6f, -0.8f, 0.8f, 12);
      dl.PathStroke(col, 0, t);
      return;
    case Icon::Lock:
      dl.AddRectFilled(P(-0.5f, -0.05f), P(0.5f, 0.65f), col, t);
      // From pi to two pi is the upper half of a circle here, because y points down.
      dl.PathArcTo(P(0, -0.1f), s * 0.32f, 3.14159f, 6.28318f, 12);
      dl.PathStroke(col, 0, t * 1.2f);
      return;
    case Icon::Star: {
      ImVec2 pts[10];
      for (int i = 0; i < 10; ++i) {
        // Starts at the top and steps 36 degrees, with even points on the outer radius and odd
        // ones on the inner.
        const float a = -1.5708f + static_cast<float>(i) * 0.628318f;
        const float r = (i % 2 == 0) ? 0.72f : 0.3f;
        pts[i] = P(std::cos(a) * r, std::sin(a) * r);
      }
      // A star is not convex, so it is filled as triangles from the centre, two for each tip.
      // Adding 9 modulo 10 is the point before, without going below zero: tip 0 uses points 9 and
      // 1.
      for (int i = 0; i < 10; i += 2)
        dl.AddTriangleFilled(c, pts[i], pts[(i + 1) % 10], col), dl.AddTriangleFilled(c, pts[(i + 9) % 10], pts[i], col);
      return;
    }
    case Icon::Coin:
      dl.AddCircleFilled(c, s * 0.62f, col, 28);
      // Translucent black darkens whatever colour the coin has, so the rim shows without a second
      // colour.
      dl.AddCircle(c, s * 0.45f, IM_COL32(0, 0, 0, 60), 28, t * 0.7f);
      return;
    case Icon::GameOver: {
      // A bike on its side: two wheels, a frame between them and a burst where it hit.
      const float r = s * 0.3f;
      const ImVec2 w1 = P(-0.42f, 0.32f), w2 = P(0.38f, 0.05f);
      dl.AddCircle(w1, r, col, 20, t);
      dl.AddCircle(w2, r, col, 20, t);
      dl.AddLine(w1, P(-0.05f, -0.25f), col, t);
      dl.AddLine(P(-0.05f, -0.25f), w2, col, t);
      dl.AddLine(w1, w2, col, t);
      ImVec2 burst[8];
      for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * 0.785398f;
        const float k = i % 2 == 0 ? 0.28f : 0.12f;
        burst[i] = P(0.45f + std::cos(a) * k, -0.5f + std::sin(a) * k);
      }
      dl.AddConvexPolyFilled(burst, 8, col);
      return;
    }
    case Icon::Trophy:
      dl.AddRectFilled(P(-0.45f, -0.65f), P(0.45f, -0.05f), col, s * 0.25f, ImDrawFlags_RoundCornersBottom);
      // The handles are centred on the cup's sides, so their inner halves merge into its fill and
      // only the outer halves show.
      dl.AddCircle(P(-0.45f, -0.38f), s * 0.2f, col, 16, t);
      dl.AddCircle(P(0.45f, -0.38f), s * 0.2f, col, 16, t);
      dl.AddRectFilled(P(-0.08f, -0.1f), P(0.08f, 0.4f), col);
      dl.AddRectFilled(P(-0.4f, 0.4f), P(0.4f, 0.62f), col, t * 0.5f);
      return;
    case Icon::Ad:
      dl.AddRect(P(-0.65f, -0.45f), P(0.65f, 0.45f), col, s * 0.15f, 0, t);
      dl.AddTriangleFilled(P(-0.2f, -0.25f), P(0.3f, 0), P(-0.2f, 0.25f), col);
      return;
    case Icon::Check: {
      ImVec2 pts[] = {P(-0.55f, 0.0f), P(-0.15f, 0.4f), P(0.6f, -0.45f)};
      dl.AddPolyline(pts, 3, col, 0, t * 1.6f);
      return;
    }
    case Icon::Bell:
    case Icon::BellRinging: {
      // A handlebar bell from the side: a dome on its clamp round the bar, the thumb lever
      // beside it, and when it rings, sound arcs to both sides.
      const float k = icon == Icon::BellRinging ? 0.7f : 1.0f;  // room for the arcs
      // Shrinks positions only, so the radii below carry their own factor k.
      auto Q = [&](float x, float y) { return P(x * k, y * k); };
      dl.PathArcTo(Q(0, 0.2f), s * 0.7f * k, 3.14159f, 6.28318f, 24);
      // Filling joins the arc's two ends with a straight line, which makes the half disc, and
      // clears the path for the next shape.
      dl.PathFillConvex(col);
      dl.AddRectFilled(Q(-0.85f, 0.16f), Q(0.85f, 0.34f), col, t * 0.4f);
      dl.AddRectFilled(Q(-0.12f, 0.34f), Q(0.12f, 0.72f), col);
      dl.AddLine(Q(0.1f, 0.6f), Q(0.72f, 0.78f), col, t * 1.3f);
      dl.AddCircleFilled(Q(0, -0.55f), s * 0.13f * k, col, 12);
      if (icon == Icon::BellRinging)
        for (float side : {-1.0f, 1.0f})
          for (float r : {0.78f, 0.98f}) {
            const float mid = side > 0 ? 0.0f : 3.14159f;
            // Uses P and the full s, not Q, so the waves keep clear of the shrunken bell: its bar
            // reaches 0.85 * 0.7 = 0.595, and the inner wave lies at 0.78.
            dl.PathArcTo(P(0, 0.0f), s * r, mid - 0.5f, mid + 0.5f, 10);
            dl.PathStroke(col, 0, t * 0.8f);
          }
      return;
    }
    case Icon::Clock: {
      // A clock face with its hands near twelve: time up.
      dl.AddCircle(c, s * 0.68f, col, 28, t * 1.2f);
      dl.AddLine(c, P(0, -0.5f), col, t * 1.2f);
      dl.AddLine(c, P(0.3f, -0.15f), col, t * 1.2f);
      // Hides the joint where the two hands meet.
      dl.AddCircleFilled(c, t, col, 10);
      return;
    }
    case Icon::Sprint: {
      // Two chevrons pressing ahead with speed streaks behind them.
      for (float x : {-0.05f, 0.35f}) {
        ImVec2 pts[] = {P(x - 0.22f, -0.45f), P(x + 0.18f, 0), P(x - 0.22f, 0.45f)};
        dl.AddPolyline(pts, 3, col, 0, t * 1.5f);
      }
      // The middle streak runs further, to -0.35 against -0.48, following the chevron's point.
      // Comparing with 0.0f is exact because y comes straight from the list.
      for (float y : {-0.3f, 0.0f, 0.3f}) dl.AddLine(P(-0.7f, y), P(-0.4f + (y == 0.0f ? 0.05f : -0.08f), y), col, t);
      return;
    }
    case Icon::Close:
      dl.AddLine(P(-0.45f, -0.45f), P(0.45f, 0.45f), col, t * 1.4f);
      dl.AddLine(P(-0.45f, 0.45f), P(0.45f, -0.45f), col, t * 1.4f);
      return;
  }
}

}  // namespace crank::app
