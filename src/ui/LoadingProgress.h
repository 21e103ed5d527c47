#pragma once
// The loading screen's per-frame display while a background load runs: the bar follows the
// progress, the label shows it as a whole percentage cut toward zero, and from 0.9 on the bar
// is shown full while the label keeps its number (so the bar can be full at "90%").

namespace crank {

class Slider;
class Text;

void showLoadProgress(float progress, Slider* fillbar, Text* progressText);

}  // namespace crank
