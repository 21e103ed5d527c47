/*
 * Drives the loading bar and its label, and folds a timed wait and a load into one progress value.
 */
#include "ui/LoadingProgress.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/widgets/Widgets.h"

namespace crank {

void showLoadProgress(float progress, Slider* fillbar, Text* progressText) {
  if (fillbar) fillbar->setValue(progress);
  if (progressText)
    progressText->text = std::to_string(static_cast<int>(std::trunc(progress * 100.0f))) + "%";
  if (fillbar && progress >= 0.9f) fillbar->setValue(1.0f);
}

}  // namespace crank

namespace crank {

float waitThenLoadProgress(float waited, float loadProgress) {
  // Half the wait gives 0.7 * 0.5 = 0.35; a finished wait with half the load gives 0.7 + 0.3 * 0.5
  // = 0.85.
  return kWaitShareOfTheBar * std::clamp(waited, 0.0f, 1.0f) + (1.0f - kWaitShareOfTheBar) * std::clamp(loadProgress, 0.0f, 1.0f);
}

}  // namespace crank
