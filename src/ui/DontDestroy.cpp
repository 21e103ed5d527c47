/*
 * Hands its object to the runtime once, in Start.
 */
#include "ui/DontDestroy.h"

#include "platform/engine/Runtime.h"

namespace crank {

void DontDestroy::Start() { runtime().DontDestroyOnLoad(gameObject()); }

}  // namespace crank
