// The demo's road through the menus as a pad script: the timed presses of
// controller 0 that walk a start with DEMO_MODE=0 and an empty memory card
// from the title to a friendly between two computer-controlled sides.
#pragma once
#include <string>

// The script's text (the pad script format of platform/pad/padscript.h).
std::string DEMOROAD_script();
