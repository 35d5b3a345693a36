// The input system's records: the raw record a device read function fills,
// the 20-byte pad record and the 164-byte input record of one fetch.
#pragma once
#include <cstddef>
#include <cstdint>

// One pad's state.  buttons: bits 0-3 the direction pad (1 up, 2 down,
// 4 right, 8 left; in the game layout 4 and 8 are exchanged), bits 4-15 the
// buttons b0-b11 (triangle, circle, cross, square, L1, R1, L2, R2, start,
// select, L3, R3; the game layout permutes b0-b4).
struct PADRECORD {
    uint16_t buttons;
    uint8_t sticks[4];      // left x, left y, right x, right y
    uint8_t pressure[12];   // left, right, up, down, then b0-b7
    uint16_t modeFlags;     // PADMODE_*
};
static_assert(sizeof(PADRECORD) == 20);
static_assert(offsetof(PADRECORD, pressure) == 6 && offsetof(PADRECORD, modeFlags) == 18);

enum : uint16_t {
    PADMODE_STICKS = 0x1,
    PADMODE_PRESSURE = 0x2,
};

enum : uint16_t {
    PADDIR_UP = 0x1,
    PADDIR_DOWN = 0x2,
    PADDIR_RIGHT = 0x4,
    PADDIR_LEFT = 0x8,
    PADDIR_MASK = 0xF,
    PADBTN_SHIFT = 4,  // button bi is bit PADBTN_SHIFT + i
    PADBTN_MASK = 0xFFF0,
    PADBTN_START = 0x100 << 4,
    PADBTN_SELECT = 0x200 << 4,
};

enum : int32_t { INPUT_SLOTS = 8, INPUT_BUTTONS = 12 };

// The menu and select layout after the header.
struct INPUTMENU {
    uint8_t pointer[8];
    uint16_t keyCode;
    uint16_t selection;  // INPUTSELW_*
    PADRECORD pad;
    uint8_t rest[128];
};
static_assert(sizeof(INPUTMENU) == 160);

// Fields of the selection word.
enum : uint16_t {
    INPUTSELW_SEEN = 0x1,
    INPUTSELW_KINDSHIFT = 1,    // 5 bits
    INPUTSELW_DEVICESHIFT = 6,  // 3 bits
    INPUTSELW_SLOTSHIFT = 9,    // 3 bits
    INPUTSELW_DPADSHIFT = 12,   // 4 bits
};

// header: bits 0-15 the camera yaw (game layout), 16-23 the hardware index
// of the first press, 24-29 its press code (INPUTPRESS_*).
struct INPUTRECORD {
    uint32_t header;
    union {
        PADRECORD pads[INPUT_SLOTS];  // game layout: entry k for slot k
        INPUTMENU menu;               // menu and select layouts
    };
};
static_assert(sizeof(INPUTRECORD) == 164);

enum : int32_t {
    INPUTPRESS_START = 1,
    INPUTPRESS_OTHER = 26,
};

inline int32_t INPUTRECORD_pressDevice(const INPUTRECORD &r) { return (r.header >> 16) & 0xFF; }
inline int32_t INPUTRECORD_pressCode(const INPUTRECORD &r) { return (r.header >> 24) & 0x3F; }
