// Writer of crowd data images (".crd", little-endian):
//   +0 "CRDl", +4 s8 version 2, +5 s8 relocated flag (0 here), +6 s8 start
//   event, +7 s8 control share (percent), +8 i16 low level, +10 i16 low
//   spread, +12 i32 fall time, +16 i32 fall spread, +20 i16 high level,
//   +22 i16 high spread, +24 i32 rise time, +28 i32 rise spread, +32 8 x s8
//   track patches (-1 none), +40 16 event records of 16 bytes (s8 defined,
//   s8 one-shot patch, 2 bytes unused, i16 increase, i16 ceiling, i32
//   attack step 16.16, i32 release value), +296 8 x u32 volume-curve
//   offsets and +328 8 x u32 pitch-curve offsets, each counted from its own
//   table entry, then the curves: 512 signed bytes each.
#pragma once
#include <cstdint>
#include <stdexcept>
#include <vector>

struct CRDEVENTDESC {
    int8_t defined = 0;
    int8_t patch = -1;
    int16_t increase = 0;
    int16_t ceiling = 0;
    int32_t attackStep = 0;
    int32_t release = 0;
};

struct CRDTRACKDESC {
    int8_t patch = -1;
    std::vector<int8_t> volume;  // 512 values
    std::vector<int8_t> pitch;   // 512 values
};

struct CRDDESC {
    int8_t version = 2;
    int8_t startEvent = 0;
    int8_t controlShare = 50;
    int16_t low = 0, lowSpread = 0;
    int32_t fall = 1, fallSpread = 0;
    int16_t high = 0, highSpread = 0;
    int32_t rise = 1, riseSpread = 0;
    CRDEVENTDESC events[16];
    std::vector<CRDTRACKDESC> tracks;  // at most 8
};

// The image; throws std::invalid_argument for what the format cannot hold
// (more than 8 tracks, a curve not of 512 values, levels outside 0..511).
// Tracks without a curve share one silent curve; identical curves are
// written once.
std::vector<uint8_t> CRDWRITER_build(const CRDDESC &d);

// The crowd event index ("crowd.inf"): for each event id the MIDI sequence
// variants that may play for it, and the catalogue ("crowd.cat") they are
// concatenated in.  Index: u16 N, 4 unused bytes, u16 x (N + 1) first
// variant numbers at 6, then a u32 catalogue offset per variant (at 8 + 2N,
// unaligned when N is odd).
struct CRDSEQUENCES {
    std::vector<uint8_t> index;
    std::vector<uint8_t> catalogue;
};
CRDSEQUENCES CRDWRITER_sequences(const std::vector<std::vector<std::vector<uint8_t>>> &variantsPerId);
