// The demo's body animations for "data/cmn/be/moai.viv": a 26-bone body with
// the root's translation and every bone's rotation in each key.
#pragma once
#include <vector>

#include "tools/lib/motionwriter.h"

std::vector<MOTIONANIM> DEMOMOTION_anims();

// The front-end 3D player's animations for "data/cmn/be/mofe.viv", by the
// names it plays (bind pose, idle, and five showing-off poses), made from
// the body animations above.
std::vector<MOTIONANIM> DEMOMOTION_frontEndAnims();
