#pragma once
// The keys and controller buttons, as both help screens list them.

namespace crank::scenes {

inline constexpr const char* kControlsHelp =
    "KEYBOARD: Up/W pedal, Down/S brake, Left/Right or A/D steer. F/V lean forward/back, Q/E lean "
    "left/right. Space hop, hold N to flip or M to half turn and let go to stop, B side hop, 2 wheelie "
    "(balance it with F/V), / hold a stunt. X rear brake, "
    "C reverse, R restart. Esc or P pause, H key hints, Enter presses OK.\n"
    "CONTROLLER: left stick steers and pedals, RT pedal, LT brake. A hop, B flip, X half turn, Y side "
    "hop, LB wheelie, RB rear brake, d-pad lean. Back restart, Start pause. In menus: d-pad, A, B.";

}  // namespace crank::scenes
