// The face and hand assets of the motion image: a 51-bone skeleton (the 26
// body bones, face bones 26-40 under the head, hand bones 41-50 under the
// wrists) and a bank of face ("_face") and hand ("_hands") animations, each a
// compound record of a raw pose channel and delta-coded quaternion channels
// of each kind turning their bones about x.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/lib/bigwriter.h"

struct FACEANIM {
    std::string name;
    std::vector<int32_t> bones;  // turned together
    std::vector<float> angles;   // radians, one per frame
    uint8_t frameRate = 30;
    // Turned with them, kept as a delta-compressed quaternion channel.
    std::vector<int32_t> deltaBones = {};
    // Turned with them, kept as a delta-quantised quaternion channel (with
    // key times, leaving out frames that hold their neighbours' angle), a
    // fast delta-quaternion channel and a single-axis delta channel.
    std::vector<int32_t> deltaQBones = {};
    std::vector<int32_t> fastQBones = {};
    std::vector<int32_t> singleQBones = {};
};

// The asset object of the skeleton named "skeleton".
// extraBones more bones under the root make a skeleton the layers refuse.
std::vector<uint8_t> DEMOFACES_skeleton(int32_t extraBones = 0);
// The asset object of the bank named "bank" holding anims.
std::vector<uint8_t> DEMOFACES_bank(const std::vector<FACEANIM> &anims);
// The demo's animations: a blink loop, a shout, open, closed and clapping
// hands.
std::vector<FACEANIM> DEMOFACES_anims();
// The image members "!skel.o" and "!vexo".
std::vector<BIGMEMBER> DEMOFACES_members();
