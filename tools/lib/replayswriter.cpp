#include "tools/lib/replayswriter.h"

#include <cstdio>

namespace {
void put(std::vector<uint8_t> &out, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// Director row ids.
enum : uint32_t {
    END = 0, REWINDTOEVENT = 1, REWINDTICKS = 2, PLAYTOEVENT = 3, PLAYTOBEFORE = 4, PLAYTOEND = 5, SETCAMERA = 6,
    SETCAMERALIBRARY = 7, SETFOCUS = 8, SETSPEED = 9, RAMPSPEED = 10, PLAYTICKS = 11, PAUSE = 12, XFADE = 13
};
constexpr int32_t HALF = 0x8000, NORMAL = 0x10000;
}  // namespace

std::vector<uint8_t> REPLAYSWRITER_build(const REPW_FILE &file) {
    std::vector<uint8_t> out(30500, 0);
    for (size_t list = 0; list < file.lists.size(); ++list) {
        for (size_t row = 0; row < file.lists[list].size() && row < 50; ++row) {
            const size_t at = 4 + 600 * list + 12 * row;
            const REPW_ROW &r = file.lists[list][row];
            put(out, at, r.id);
            put(out, at + 4, static_cast<uint32_t>(r.first));
            put(out, at + 8, static_cast<uint32_t>(r.second));
        }
    }
    for (size_t n = 0; n < file.cameras.size(); ++n)
        for (size_t i = 0; i < file.cameras[n].size() && i < 63; ++i)
            out[26404 + 64 * n + i] = static_cast<uint8_t>(file.cameras[n][i]);
    return out;
}

int32_t REPLAYSWRITER_save(const char *path, const std::vector<uint8_t> &image) {
    FILE *f = std::fopen(path, "wb");
    if (!f) return 0;
    bool ok = std::fwrite(image.data(), 1, image.size(), f) == image.size();
    ok = std::fclose(f) == 0 && ok;
    return ok ? 1 : 0;
}

REPW_FILE REPLAYSWRITER_demo() {
    REPW_FILE f;
    // The replay cameras of the demo's library, by slot.
    enum { BROADCAST, BEHIND, BEHINDANGLE, FOLLOW, BEHINDLOW, GOALLINE, SIDE, OFFSIDELINE, ENDHIGH };
    f.cameras[BROADCAST] = "Broadcast Pos";
    f.cameras[BEHIND] = "Goal Behind Pos";
    f.cameras[BEHINDANGLE] = "Goal Behind Angle";
    f.cameras[FOLLOW] = "Focus float";
    f.cameras[BEHINDLOW] = "Goal Behind Low";
    f.cameras[GOALLINE] = "Goal Line Pos";
    f.cameras[SIDE] = "Replay Side";
    f.cameras[OFFSIDELINE] = "Replay Offside Line";
    f.cameras[ENDHIGH] = "Replay End High";
    // A foul: back to the tackle from low beside it on the fouler, then
    // again slowed down on the player fouled.
    f.lists[0] = {{REWINDTOEVENT, 25, 0}, {REWINDTICKS, 90, 0},    {SETFOCUS, 3, 0}, {SETCAMERALIBRARY, SIDE, 0},
                  {PLAYTOEVENT, 25, 0},   {SETSPEED, HALF, 0},     {SETFOCUS, 4, 0}, {PLAYTICKS, 60, 0},
                  {SETSPEED, NORMAL, 0},  {PLAYTICKS, 30, 0},      {END, 0, 0}};
    // An offside: the pass and the run level with the line.
    f.lists[1] = {{REWINDTICKS, 180, 0}, {SETFOCUS, 1, 0}, {SETCAMERALIBRARY, OFFSIDELINE, 0}, {PLAYTICKS, 150, 0},
                  {END, 0, 0}};
    // A near miss and a save: the last three seconds before the ball went
    // out (the recording stops there), the shot side-on, then the finish
    // from the goal line slowed down, on the recorded ball throughout.
    f.lists[2] = {{REWINDTICKS, 180, 0},   {SETFOCUS, 0, 0},       {SETCAMERALIBRARY, BROADCAST, 0}, {PLAYTICKS, 100, 0},
                  {XFADE, 0, 12},          {SETCAMERALIBRARY, GOALLINE, 0}, {RAMPSPEED, HALF, 30},  {PLAYTOEND, 0, 0},
                  {END, 0, 0}};
    // After a corner the finish from behind the goal.
    f.lists[3] = f.lists[2];
    f.lists[3][5].first = BEHIND;
    // Highlights: each from its start low side-on on the recorded ball, the
    // finish through the net, the near misses slowed and from the goal line.
    for (int32_t c = 4; c <= 9; ++c)
        f.lists[c] = {{REWINDTICKS, 100000, 0}, {SETFOCUS, 0, 0}, {SETCAMERALIBRARY, SIDE, 0}, {PLAYTICKS, 100, 0},
                      {XFADE, 0, 12},           {SETCAMERALIBRARY, BEHINDLOW, 0}, {PLAYTOEND, 0, 0},  {END, 0, 0}};
    for (int32_t c : {7, 8}) {
        f.lists[c][5].first = GOALLINE;
        f.lists[c].insert(f.lists[c].begin() + 3, {SETSPEED, 0xC000, 0});
    }
    // Goals: the last four seconds before the goal (the recording stops
    // with it), the build-up at full speed, the finish slowed, then the
    // scorer from low beside him.  Three pairs of angles, taken in turn by
    // the contexts (so the three a plain goal is given by chance differ):
    // side-on then from behind the goal, from high behind the attack then
    // low through the net, low side-on then along the goal line.  The
    // mirrored contexts (a scorer on the far side) see the first pair's
    // finish from behind the goal's far corner.  The camera turns itself to
    // whichever goal the ball is at.
    const int32_t angles[3][2] = {{BROADCAST, BEHIND}, {ENDHIGH, BEHINDLOW}, {SIDE, GOALLINE}};
    for (int32_t c = 10; c <= 43; ++c) {
        const int32_t kind = (c >= 27 ? c - 27 : c - 10) % 3;
        const int32_t buildUp = angles[kind][0];
        const int32_t finish = kind == 0 && c >= 27 ? BEHINDANGLE : angles[kind][1];
        f.lists[c] = {{REWINDTICKS, 240, 0},   {SETFOCUS, 0, 0},        {SETCAMERALIBRARY, buildUp, 0},
                      {PLAYTICKS, 150, 0},     {XFADE, 0, 12},          {SETCAMERALIBRARY, finish, 0},
                      {RAMPSPEED, HALF, 20},   {PLAYTICKS, 50, 0},      {SETFOCUS, 12, 0},
                      {SETCAMERA, 22, 12},     {SETSPEED, NORMAL, 0},   {PLAYTOEND, 0, 0},
                      {END, 0, 0}};
    }
    return f;
}
