// Writer of the camera library ("camera.dat") and the camera scripts
// ("camscrpt.dat"), for test fixtures and the demo data set.  Both are
// little-endian: u32 header length (12), a header whose second word is the
// record count, then the records.  A camera: 64-byte name, u32 type, u32
// tail length, i32 pitch LoD, a zero run-time word, then its tail (fixed 40
// bytes, cinema 52, data-driven: a 36-byte head, two unread tables, the x
// and z breakpoints and the grid of 16-byte records of eight big-endian
// i16 values).  A script: a 28-byte head, its name padded to a multiple of
// four bytes, then 44-byte steps.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

using CAMW_POINT = std::array<float, 3>;

struct CAMW_FIXED {
    uint32_t absolutePosition = 0, absoluteTarget = 0;
    CAMW_POINT position{}, target{};
    float roll = 0, fov = 0.5f;
};

struct CAMW_CINEMA {
    uint32_t absolutePosition = 0;
    int32_t vertical = 0, horizontal = 0;  // thirds framing; other values centre
    uint32_t fixedSize = 0;
    float size = 0;
    CAMW_POINT position{};
    float roll = 0, fov = 0.5f;
};

// One grid record: position, target (world units or offsets), field of
// view and roll (value * pi / 32768 radians).
using CAMW_GRIDREC = std::array<int16_t, 8>;

struct CAMW_DATADRIVEN {
    uint32_t absolute = 0;
    uint32_t tableCount = 0;  // K entries of the two unread tables
    std::vector<float> xs, zs;
    std::vector<CAMW_GRIDREC> grid;  // zs.size() rows of xs.size() records
};

struct CAMW_CAMERA {
    std::string name;
    uint32_t type = 0;  // 0 fixed, 1 cinema, 2 data-driven
    int32_t pitchLoD = -130;
    CAMW_FIXED fixed;
    CAMW_CINEMA cinema;
    CAMW_DATADRIVEN data;
};

struct CAMW_STEP {
    float time = 0;
    uint32_t mask = 0;  // bit c: the step keys channel c
    std::array<float, 9> value{};
};

struct CAMW_SCRIPT {
    std::string name;
    float duration = 0;
    int32_t shake = 0;
    uint32_t originFrozen = 0;
    std::vector<CAMW_STEP> steps;
};

std::vector<uint8_t> CAMWRITER_buildLibrary(const std::vector<CAMW_CAMERA> &cameras);
std::vector<uint8_t> CAMWRITER_buildScripts(const std::vector<CAMW_SCRIPT> &scripts);
// 1 when written, else 0.
int32_t CAMWRITER_save(const char *path, const std::vector<uint8_t> &image);

// The demo's cameras, for a pitch of the given half width and half length:
// every camera the schemes, the situation cameras (kick-off, throw-ins, goal
// kicks, corners, free kicks, penalties, match facts), the demo scheme and
// the replays name, and the stadium variants of their names; and the
// scripts ("DEFAULT", a goal-line sweep and a close-up of each reaction to
// a stoppage, named after its sequence).
std::vector<CAMW_CAMERA> CAMWRITER_demoCameras(int32_t halfWidth, int32_t halfLength);
std::vector<CAMW_SCRIPT> CAMWRITER_demoScripts();
