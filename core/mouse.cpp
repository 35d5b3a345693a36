// The mouse imitated with pad 0.
#include "core/mouse.h"

#include <cstdio>
#include <cstring>

#include "core/kova.h"
#include "core/pad.h"

namespace {

// Turns pad 0 into a pointer with a position and four buttons. Each MOUSE_getstate call first runs
// update(), which advances the pads, adds one stick step and refreshes the buttons, so the
// pointer's speed follows the number of calls. The setters only store values; a changed position
// or rectangle meets the clamp at the next MOUSE_getstate.
MOUSEstruct mouse = {256, 224, 0, 0, 0, 0, 0};
int32_t mouseminx = 0, mouseminy = 0, mousemaxx = 512, mousemaxy = 448;
int32_t mouseclamp = 1;
int32_t mousestarted = 0;
uint8_t mousedesc[540];

// Movement of one stick byte: -4..0 towards 0, 0..3 towards 255, nothing in
// the middle.  An arithmetic shift rounds down, as the movement needs.
int32_t stickstep(int32_t v) {
    // Rounding down makes the two sides differ: 63 gives -1 >> 4 = -1, while 207 gives 15 >> 4 =
    // 0, so the rest zone is 64 to 207.
    if (v < 65) return (v - 64) >> 4;
    if (v >= 192) return (v - 192) >> 4;
    return 0;
}

int32_t clamp(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : v > hi ? hi : v; }

void update() {
    PAD_update();
    // During identification the last position and buttons stay. An unplugged pad counts as stable,
    // so it gets past this test and PAD_state then releases the buttons.
    if (!PAD_isstable(0)) return;
    int32_t type = PAD_getpadtype(0);
    if (type == PADTYPE_ANALOG || type == PADTYPE_PRESSURE) {
        const uint8_t *sticks = PAD_getdataptr(0)->sticks;
        mouse.x += stickstep(sticks[2]);
        mouse.y += stickstep(sticks[3]);
    }
    if (mouseclamp) {
        mouse.x = clamp(mouse.x, mouseminx, mousemaxx);
        mouse.y = clamp(mouse.y, mouseminy, mousemaxy);
    }
    int32_t buttons = PAD_state(0);
    mouse.square = (buttons & PADBUTTON_SQUARE) ? 1 : 0;
    mouse.triangle = (buttons & PADBUTTON_TRIANGLE) ? 1 : 0;
    mouse.circle = (buttons & PADBUTTON_CIRCLE) ? 1 : 0;
    mouse.cross = (buttons & PADBUTTON_CROSS) ? 1 : 0;
}

}  // namespace

void MOUSE_init() {
    PAD_init();
    mouse = MOUSEstruct{256, 224, 0, 0, 0, 0, 0};
    mouseminx = 0;
    mouseminy = 0;
    mousemaxx = 512;
    mousemaxy = 448;
    mouseclamp = 1;
    mousestarted = 1;
    KOVA_addexit(MOUSE_restore);
}

void MOUSE_restore() { mousestarted = 0; }

intptr_t MOUSE_getstate(int32_t what) {
    update();
    switch (what) {
    case 2: {
        std::memset(mousedesc, 0, sizeof mousedesc);
        int32_t kind = 2, flags = 1;
        std::memcpy(mousedesc, &kind, 4);
        std::memcpy(mousedesc + 4, &flags, 4);
        // Each text field holds 260 bytes with its terminator: 20 + 260 = 280, and 280 + 260 = 540
        // ends the record.
        std::snprintf(reinterpret_cast<char *>(mousedesc + 20), 260, "%s", "PS2 USB mouse");
        std::snprintf(reinterpret_cast<char *>(mousedesc + 280), 260, "%s", "PS2 USB mouse");
        return reinterpret_cast<intptr_t>(mousedesc);
    }
    case 3:
        return mouse.x;
    case 4:
        return mouse.y;
    case 5:
        return mouse.state;
    case 6:
        // This is the live record, so one call gives position and buttons from the same update,
        // and later calls change it in place.
        return reinterpret_cast<intptr_t>(&mouse);
    default:
        return 0;
    }
}

int32_t MOUSE_setstate(int32_t what, int32_t value) {
    switch (what) {
    case 3:
        mouse.x = value;
        return 1;
    case 4:
        mouse.y = value;
        return 1;
    case 5:
        mouse.state = value;
        return 1;
    case 8:
        return 1;
    case 9:
        // Any nonzero value turns clamping on.
        mouseclamp = value;
        return 1;
    default:
        return 0;
    }
}

void MOUSE_setbounds(int32_t minX, int32_t minY, int32_t maxX, int32_t maxY) {
    mouseminx = minX;
    mouseminy = minY;
    mousemaxx = maxX;
    mousemaxy = maxY;
}

void MOUSE_getbounds(int32_t *minX, int32_t *minY, int32_t *maxX, int32_t *maxY) {
    if (minX) *minX = mouseminx;
    if (minY) *minY = mouseminy;
    if (maxX) *maxX = mousemaxx;
    if (maxY) *maxY = mousemaxy;
}
