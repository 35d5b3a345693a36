// The demo's scripted sequences (see the header).
#include "tools/lib/demoscripts.h"

#include <utility>

#include "tools/lib/scriptwriter.h"

namespace {
enum {
    PLACE = 104, GOTO = 103, HEIGHT = 107, HEADYAW = 111, TRANSITION = 116, AUDIO = 200, DONE = 202,
    INDICATOR = 204, CROWD = 205, VISUAL_FLASH = 206, VISUAL_STREAMER = 207, SLOWMO = 219, BALLPLACE = 300
};
const int32_t REFEREE = DEMOSCRIPTS_actor(-1, 0);

// A 32-bit operand: the high word, then the low word.
void put32(std::vector<int32_t> &c, int32_t v) {
    c.push_back((v >> 16) & 0xFFFF);
    c.push_back(v & 0xFFFF);
}

// A little-endian 32-bit word of a record read in place.
void putWord(std::vector<uint8_t> &out, int32_t v) {
    for (int32_t i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
}

// A frame block of visual commands only: each its opcode, then its
// aligned record (16-byte name, word count, a slot the script fills, the
// words), read in place as little-endian words.
void visualBlock(std::vector<uint8_t> &out, int32_t frame,
                 const std::vector<std::pair<int32_t, std::pair<const char *, std::vector<int32_t>>>> &commands) {
    SCRIPTWRITER_put16(out, frame);
    SCRIPTWRITER_put16(out, static_cast<int32_t>(commands.size()));
    for (const auto &[opcode, record] : commands) {
        SCRIPTWRITER_put16(out, opcode);
        SCRIPTWRITER_align(out);
        char name[16] = {};
        for (int32_t i = 0; i < 15 && record.first[i]; ++i) name[i] = record.first[i];
        out.insert(out.end(), name, name + 16);
        putWord(out, static_cast<int32_t>(record.second.size()));
        putWord(out, 0);
        for (int32_t w : record.second) putWord(out, w);
    }
}
}  // namespace

int32_t DEMOSCRIPTS_actor(int32_t side, int32_t role) { return (side & 0xFF) | (role << 8); }

void DEMOSCRIPTS_block(std::vector<uint8_t> &out, int32_t frame, const std::vector<std::vector<int32_t>> &commands) {
    SCRIPTWRITER_put16(out, frame);
    SCRIPTWRITER_put16(out, static_cast<int32_t>(commands.size()));
    for (const std::vector<int32_t> &c : commands)
        for (int32_t w : c) SCRIPTWRITER_put16(out, w);
}

std::vector<uint8_t> DEMOSCRIPTS_walkOn() {
    std::vector<uint8_t> out;
    std::vector<std::vector<int32_t>> start = {{AUDIO, 22}, {PLACE, REFEREE, 0, -1500}, {GOTO, REFEREE, 0, -60}};
    std::vector<std::vector<int32_t>> go;
    for (int32_t side = 0; side < 2; ++side)
        for (int32_t role = 0; role < 11; ++role) {
            const int32_t x = (side ? 60 : -60) - (side ? -1 : 1) * 40 * role;
            start.push_back({PLACE, DEMOSCRIPTS_actor(side, role), x, -1560 - 30 * role});
            // Side 0 lines up in its half, side 1 in the other.
            go.push_back({GOTO, DEMOSCRIPTS_actor(side, role), 90 * role - 450, side ? 240 : -240});
        }
    DEMOSCRIPTS_block(out, 0, start);
    DEMOSCRIPTS_block(out, 8, go);
    DEMOSCRIPTS_block(out, 20, {{HEADYAW, DEMOSCRIPTS_actor(0, 1), 30}, {HEADYAW, DEMOSCRIPTS_actor(1, 1), -30},
                                {CROWD, 1}});
    DEMOSCRIPTS_block(out, 36, {{BALLPLACE, 0, 0, 0}, {HEADYAW, DEMOSCRIPTS_actor(0, 1), 0},
                                {HEADYAW, DEMOSCRIPTS_actor(1, 1), 0}});
    DEMOSCRIPTS_block(out, 38, {{DONE}});
    return out;
}

std::vector<uint8_t> DEMOSCRIPTS_corner() {
    std::vector<uint8_t> out;
    std::vector<std::vector<int32_t>> start = {{PLACE, DEMOSCRIPTS_actor(0, 1), 1740, 2740}, {CROWD, 2}};
    for (int32_t role = 2; role < 7; ++role)
        start.push_back({GOTO, DEMOSCRIPTS_actor(0, role), 150 * role - 600, 2400 + 30 * role});
    for (int32_t role = 1; role < 7; ++role)
        start.push_back({GOTO, DEMOSCRIPTS_actor(1, role), 150 * role - 500, 2500});
    DEMOSCRIPTS_block(out, 0, start);
    DEMOSCRIPTS_block(out, 30, {{BALLPLACE, 1730, 0, 2730}});
    DEMOSCRIPTS_block(out, 38, {{DONE}});
    return out;
}

std::vector<uint8_t> DEMOSCRIPTS_goal() {
    std::vector<uint8_t> out;
    std::vector<std::vector<int32_t>> start = {{AUDIO, 24}, {INDICATOR, 101, 10}, {GOTO, DEMOSCRIPTS_actor(0, 1), 1500, 2400}};
    for (int32_t role = 2; role < 6; ++role)
        start.push_back({GOTO, DEMOSCRIPTS_actor(0, role), 1500 - 120 * role, 2300 - 60 * role});
    DEMOSCRIPTS_block(out, 0, start);
    // The stands light up with camera flashes at their most excited and
    // every end throws streamers at one and a half times its usual rate.
    visualBlock(out, 2, {{VISUAL_FLASH, {"flash", {0, 2}}}, {VISUAL_STREAMER, {"streamer", {0, 0, 150}}}});
    // Slow motion down to half speed over a second, released later.
    std::vector<int32_t> slow = {SLOWMO, 4, 60};
    put32(slow, 0x10000);
    put32(slow, 0x8000);
    put32(slow, 0x800);
    DEMOSCRIPTS_block(out, 10, {slow});
    DEMOSCRIPTS_block(out, 20, {{HEIGHT, DEMOSCRIPTS_actor(0, 1), 24}});
    // Down again over six frames: the transition record (start: the
    // current offset) is aligned.
    DEMOSCRIPTS_block(out, 22, {{TRANSITION, DEMOSCRIPTS_actor(0, 1)}});
    SCRIPTWRITER_align(out);
    for (int32_t v : {0x08000000, 0, 0, 6, 0}) SCRIPTWRITER_put32(out, v);
    DEMOSCRIPTS_block(out, 30, {{SLOWMO, 1}, {CROWD, 3}});
    // The flashes and the streamers die away before the script ends.
    visualBlock(out, 34, {{VISUAL_FLASH, {"flash", {1}}}, {VISUAL_STREAMER, {"streamer", {1}}}});
    DEMOSCRIPTS_block(out, 38, {{DONE}});
    return out;
}

std::vector<uint8_t> DEMOSCRIPTS_kickOffCamera() {
    std::vector<uint8_t> out;
    DEMOSCRIPTS_block(out, 0, {{405, 45}, {401, 0, 600, -2400}, {418, 0x8000, 0x0600}});
    DEMOSCRIPTS_block(out, 8, {{419, 120, 0x8000, 0x0600, 0x7000, 0x0400}, {404, 120, 35}});
    DEMOSCRIPTS_block(out, 30, {{406}});
    return out;
}

std::vector<uint8_t> DEMOSCRIPTS_goalCamera() {
    std::vector<uint8_t> out;
    // Focus on the scorer (side 0, role 1) with depth of field: shake 0,
    // aperture 8, depth 100, blur 20.
    DEMOSCRIPTS_block(out, 0, {{405, 30}, {401, 1100, 120, 2000}, {409, DEMOSCRIPTS_actor(0, 1), 8 << 8, 100, 20}});
    DEMOSCRIPTS_block(out, 4, {{400, 60, 1300, 160, 2200}, {404, 60, 40}});
    DEMOSCRIPTS_block(out, 20, {{414, 0, 0}});
    DEMOSCRIPTS_block(out, 36, {{406}});
    return out;
}
