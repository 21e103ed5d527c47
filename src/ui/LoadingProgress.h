#pragma once
// The loading screen's per-frame display while a background load runs: the bar follows the
// progress, the label shows it as a whole percentage cut toward zero, and from 0.9 on the bar
// is shown full while the label keeps its number (so the bar can be full at "90%").

namespace crank {

class Slider;
class Text;

void showLoadProgress(float progress, Slider* fillbar, Text* progressText);

// The progress of a fixed wait followed by a load, as one journey for that display: the wait
// fills the first part at an even pace (waited is its share done, 0..1), the load the rest, so
// the bar moves from the first frame to the last and never goes back.
inline constexpr float kWaitShareOfTheBar = 0.7f;
float waitThenLoadProgress(float waited, float loadProgress);

}  // namespace crank
