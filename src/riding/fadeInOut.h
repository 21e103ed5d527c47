#pragma once
// Drives the full-screen black picture used by the finish cut-scene and the revive: each call
// cross-fades its opacity from where it is to a target over a few seconds, and a new fade
// replaces a running one. A canvas that starts active opens the scene from black.

#include "platform/engine/Component.h"
#include "platform/engine/ComponentRef.h"
#include "platform/widgets/Widgets.h"

namespace crank {

class fadeInOut : public Component {
 public:
  ComponentRef<Image> blackFade;

  void Start() override;
  void Update() override;

  void fadeIn();
  void fadeOut();
  void fadeOutForDelay();
  void fadeInScenes();

  // The running fade, for tests and the state report.
  bool fading() const { return running_; }
  float targetAlpha() const { return to_; }

 private:
  void crossFade(float alpha, float seconds, bool realTime);

  float from_ = 0.0f, to_ = 0.0f, duration_ = 0.0f, elapsed_ = 0.0f;
  bool realTime_ = false;
  bool running_ = false;
};

}  // namespace crank
