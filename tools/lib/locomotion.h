// Locomotion test sets for the run and turn blenders: looping cycles with
// known step lengths, their phase records and ground velocity records.
#pragma once
#include <cstdint>
#include <vector>

struct LOCOCYCLE {
    uint16_t frames = 33;          // F: one loop is frames 0 to F - 1
    uint8_t steps[2] = {16, 16};   // step lengths in frames
    float speed = 1;               // ground speed along +z
    float drift = 0;               // facing turn over one loop, degrees about +y
};

// Per cycle c: a raw pose of one root bone (a quaternion, then a
// translation) whose local y axis faces +z turned by drift x k / (F - 1)
// about +y at frame k, its translation (k, 0, c); a cyclic phase record
// rising evenly from -180 to +180 over the loop, with the two step lengths
// and the start frame as stored at 0; a constant velocity record (0, speed).
struct LOCOMOTIONSET {
    std::vector<std::vector<uint8_t>> cycles, phases, velocities;
};
LOCOMOTIONSET LOCOMOTION_set(const std::vector<LOCOCYCLE> &cycles);
