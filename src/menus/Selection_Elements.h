#pragma once
// The bike-selection screen's widgets that its controller drives.

#include "platform/engine/ObjectRef.h"

namespace crank {

class Button;
class Image;
class Slider;
class Text;

struct Selection_Elements {
  ObjectRef LoadingScreen;
  Slider* FillBar = nullptr;
  Image* Speed_Bar = nullptr;
  Image* Handling_Bar = nullptr;
  Image* Acceleration_Bar = nullptr;
  Image* Race_Bar = nullptr;
  Button* PlayBtn = nullptr;
  Button* NextBtn = nullptr;
  Button* PrevBtn = nullptr;
  Text* progress_text = nullptr;
};

}  // namespace crank
