// Pads, multitap and actuators: up to eight controllers (pad = port * 4 +
// multitap slot) identified, read once per timer tick and described to the
// input system.
#pragma once
#include <cstddef>
#include <cstdint>

// Pad types.
enum : int32_t {
    PADTYPE_NONE = 0,
    PADTYPE_OTHER = 1,
    PADTYPE_DIGITAL = 2,
    PADTYPE_ACTUATORS = 3,  // motors, not switched to analog
    PADTYPE_ANALOG = 4,
    PADTYPE_PRESSURE = 5,   // analog with button pressure
};

// Button word bits (1 = pressed).
enum : uint16_t {
    PADBUTTON_L2 = 0x0001,
    PADBUTTON_R2 = 0x0002,
    PADBUTTON_L1 = 0x0004,
    PADBUTTON_R1 = 0x0008,
    PADBUTTON_TRIANGLE = 0x0010,
    PADBUTTON_CIRCLE = 0x0020,
    PADBUTTON_CROSS = 0x0040,
    PADBUTTON_SQUARE = 0x0080,
    PADBUTTON_SELECT = 0x0100,
    PADBUTTON_L3 = 0x0200,
    PADBUTTON_R3 = 0x0400,
    PADBUTTON_START = 0x0800,
    PADBUTTON_UP = 0x1000,
    PADBUTTON_RIGHT = 0x2000,
    PADBUTTON_DOWN = 0x4000,
    PADBUTTON_LEFT = 0x8000,
};

// Connection states of the per-pad identification.
enum : uint8_t {
    PADCONN_IDENTIFY = 0,
    PADCONN_MODEWAIT = 10,
    PADCONN_MOTORS = 40,
    PADCONN_MOTORWAIT = 41,
    PADCONN_PRESSURE = 70,
    PADCONN_PRESSENTER = 71,
    PADCONN_PRESSWAIT = 72,
    PADCONN_MOTORS2 = 73,  // second motor set-up, not entered by identification
    PADCONN_MOTORS2SET = 74,
    PADCONN_MOTORS2WAIT = 75,
    PADCONN_STABLE = 'c',  // read every tick
};

struct CONTROLLERtag {
    int32_t type;
    uint8_t mode;      // current mode id
    uint8_t extmode;   // extended mode id; bit 2 set: vibration motors
    uint8_t modebyte;  // last mode byte read: 0x41, 0x73 or 0x79
    uint8_t connstate;
    uint8_t unused0;
    uint8_t actuator[2];  // motors 0 and 1; the 6 bytes from here are sent as direct data
    uint8_t unused1;
    uint16_t buttons;
    uint16_t prevbuttons;  // as seen by the last PAD_eventpress
    uint8_t sticks[4];     // right x, right y, left x, left y
    uint8_t pressure[12];  // right, left, up, down, triangle, circle, cross, square, L1, R1, L2, R2
};
static_assert(sizeof(CONTROLLERtag) == 32);
static_assert(offsetof(CONTROLLERtag, actuator) == 9);
static_assert(offsetof(CONTROLLERtag, buttons) == 12);
static_assert(offsetof(CONTROLLERtag, sticks) == 16);

// Pad options (four 32-bit words).
struct PADCONFIG {
    int32_t analog;             // switch pads with motors to analog and lock it (default 1)
    int32_t unused;
    int32_t loadmodules;        // load the pad and multitap modules (default 1)
    const char *moduleprefix;   // module path prefix
};
static_assert(sizeof(PADCONFIG) == 16);

enum : int32_t { PAD_COUNT = 8, INPUT_DEVICES = 10 };

// Input device records of INPUT_getstate.
enum : int32_t {
    INPUTKIND_NONE = 0,
    INPUTKIND_KEYBOARD = 1027,
    INPUTKIND_PAD = 1028,
    INPUT_DESCSIZE = 540,
    INPUT_DATASIZE = 260,
    INPUT_NAMEOFFSET = 20,
    INPUT_MODELOFFSET = 280,
    INPUT_BUTTONOFFSET = 52,
};

void PAD_setconfigopts(const PADCONFIG *opts);
void PAD_getconfigopts(PADCONFIG *opts);
// Once: loads the modules when asked, opens the multitap ports and the eight
// slots and registers PAD_update as a synchronous task.  1 when started (or
// already running), 0 when a slot did not open (everything opened is closed
// again).
int32_t PAD_init();
void PAD_restore();
// One identification or read step for every pad; 0.  Also the synchronous
// task, so it takes the task's arguments.
int32_t PAD_update(int32_t arg = 0, int32_t lateness = 0);

CONTROLLERtag *PAD_getdataptr(int32_t pad);
int32_t PAD_getpadtype(int32_t pad);
int32_t PAD_active(int32_t pad);
int32_t PAD_state(int32_t pad);
int32_t PAD_scan(int32_t mask);
int32_t PAD_eventpress(int32_t pad);
uint8_t *PAD_getstickinfo(int32_t pad);
uint8_t *PAD_getpressureinfo(int32_t pad);
int32_t PAD_getbuttonpressure(int32_t pad, int32_t button);
int32_t PAD_setmode(int32_t pad, int32_t mode, int32_t lock);
int32_t PAD_setactuator(int32_t pad, int32_t motor, int32_t value);
int32_t PAD_getactuator(int32_t pad, int32_t motor);
int32_t PAD_isstable(int32_t pad);

// what 1: the number of devices (10); 2: the device's description record
// (540 bytes); 6: its data record (260 bytes); anything else 0.  Devices 0-7
// are the pads, 8 the keyboard, 9 always absent.
intptr_t INPUT_getstate(int32_t device, int32_t what);
