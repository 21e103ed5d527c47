#pragma once
// Two shadow maps taken in turn. Each frame reads the map drawn during the frame before and
// draws the one the next frame will read: the software renderer holds up the first draw that
// reads a texture drawn earlier in the same frame (about a millisecond a frame), while a map
// drawn a frame ago is long finished. Casters that move go into the next frame's map where
// they will be by then, moved on as far as they moved since the last frame, so a bike's
// shadow keeps up with it. Without a map from the frame before (the first frame, a jump of the
// camera, another camera or scene, another sun), the frame draws its own.

#include <unordered_map>
#include <vector>

#include "app/window/render/SceneDrawList.h"
#include "app/window/render/ShadowMap.h"

namespace crank::app {

class ShadowMapPair {
 public:
  // Starts a frame whose light matrix is `lightViewProj`, seen by the camera `viewId` (a new
  // camera object, as a reloaded scene has, starts afresh). True when the map drawn last frame
  // for this one still covers the square it asks for: then read `current()` with
  // `currentLight()`. False: draw `current()` now, with `lightViewProj`.
  bool begin(int size, bool smooth, const Mat4& lightViewProj, long long viewId);
  ShadowMap& current() { return slot(frame_).map; }
  const Mat4& currentLight() { return slot(frame_).light; }
  // The map to draw this frame for the next one; the next frame reads it with the light
  // matrix it was drawn with.
  ShadowMap& next() { return slot(frame_ + 1).map; }
  void drewNext(const Mat4& lightViewProj) {
    Slot& s = slot(frame_ + 1);
    s.light = lightViewProj;
    s.drawnFor = frame_ + 1;
  }
  // Moves each caster on by its motion since the last frame (its turn stays as it is now).
  // Casters that jumped, or were not seen last frame, stay where they are.
  void predict(std::vector<DrawItem>& casters);

  // Whether a map drawn for `drawn` serves a frame asking for `wanted`: the same sun and size,
  // and a square moved by less than a few metres.
  static bool covers(const Mat4& drawn, const Mat4& wanted);

 private:
  struct Slot {
    ShadowMap map;
    Mat4 light{1.0f};
    long long drawnFor = -1;
  };
  Slot& slot(long long frame) { return slots_[static_cast<size_t>(frame & 1)]; }

  Slot slots_[2];
  long long frame_ = 0;
  long long viewId_ = -1;
  std::unordered_map<const void*, Vec3> lastPlaces_;
};

}  // namespace crank::app
