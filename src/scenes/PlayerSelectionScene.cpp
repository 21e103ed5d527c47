#include "platform/engine/Runtime.h"
#include "scenes/SceneBuilders.h"

namespace crank::scenes {

void buildPlayerSelection(Runtime& rt) {
  // Filled in with the scene's objects as its controller lands.
  rt.CreateObject("PlayerSelectionRoot");
}

}  // namespace crank::scenes
