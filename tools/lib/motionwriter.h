// Writer of motion-animation ".big" images: animations in the motion
// system's key-frame format (frame 0 whole, later frames whole or
// delta-packed) inside a big-endian directory, beside other members (face
// and hand entries "!skel..." and "!vexo..." are carried as given).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/lib/bigwriter.h"

struct MOTIONFRAME {
    int16_t aiFlags = 0;
    int16_t facing = 0;
    int16_t phase = 0;
    int16_t root[3] = {0, 0, 0};   // 1/32 world unit
    int16_t ball[3] = {0, 0, 0};
    // Translations (x, y, z) of the translation mask's bones, then rotations
    // (x, y, z, w; 16384 = 1.0) of the rotation mask's bones, bones ascending.
    std::vector<int16_t> values;
};

struct MOTIONANIM {
    std::string name;            // no '.'
    uint32_t transMask = 0;
    uint32_t rotMask = 0;
    int16_t contactTick = -1;    // negative: none
    int16_t releaseTick = -2;    // below 0: none
    int16_t hitTick = -1;
    bool fourTicks = false;      // a key every 4 ticks, else every 2
    bool whole = false;          // every frame stored whole
    std::vector<MOTIONFRAME> frames;
    // Overrides for damaged fixtures: V (else 9 + the values of a frame) and
    // the packed bit widths (else the smallest that hold every difference).
    int32_t valueCount = -1;
    std::vector<uint8_t> widths;
};

// Bits of the smallest signed field that holds d (0 for 0, at most 16).
int32_t MOTIONWRITER_width(int32_t d);
// Values a frame of anim carries by its masks.
int32_t MOTIONWRITER_maskValues(const MOTIONANIM &anim);
// The animation's bytes; 0 (out cleared) when it has no frames, a frame's
// value count does not match the masks or the sizes do not fit their fields.
int32_t MOTIONWRITER_buildAnim(const MOTIONANIM &anim, std::vector<uint8_t> &out);
// The ".big" image of the animations followed by the other members.
int32_t MOTIONWRITER_build(const std::vector<MOTIONANIM> &anims, const std::vector<BIGMEMBER> &others,
                           std::vector<uint8_t> &out);
int32_t MOTIONWRITER_save(const char *path, const std::vector<MOTIONANIM> &anims,
                          const std::vector<BIGMEMBER> &others);
