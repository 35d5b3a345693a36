// The eight virtual controllers behind the pad library stand-in (pad.h), and
// the input sources that drive them.
//
// A controller is plugged into a slot (pad = port * 4 + slot) as one of the
// models below.  Its state (buttons, sticks, pressure) is set directly, from a
// script of timed steps (tests and the attract play) or by an input source
// hooked in with PADSIM_setsource.  Time is counted in frames of the pad
// library, PADSIM_FRAMECYCLES of the virtual clock each: a plugged controller
// is identified after a few frames, a request is carried out over a few
// frames, script steps fall due on their frame.
//
// Test knobs make a slot misbehave on purpose (requests refused or failed,
// a port that does not open, a read that returns given bytes), and observers
// report what the program sent (main mode, lock, actuator alignment and the
// motor values).
#pragma once
#include <cstdint>

#include "platform/kernel/kernel.h"

constexpr uint64_t PADSIM_FRAMECYCLES = KERNEL_CPU_HZ / 60;

enum : int32_t { PADSIM_PORTS = 2, PADSIM_SLOTS = 4, PADSIM_PADS = 8 };

// A controller model.  Index 0 of the per-mode arrays is the digital main
// mode, index 1 the analog one (id 0: the model has no analog mode).
struct PADSIM_DEVICE {
    uint8_t modeid[2];    // mode ids (scePadInfoMode PAD_MODECURID)
    uint8_t extid[2];     // extended ids (PAD_MODECUREXID)
    uint8_t modebyte[2];  // mode byte of the reads
    uint8_t pressbyte;    // mode byte in pressure mode; 0: no pressure mode
    uint8_t motors;       // number of actuators
};

// Built-in models (PADSIM_STEP.device and PADSIM_plug).
enum : uint8_t {
    PADSIM_DIGITALPAD = 0,   // digital only, no motors
    PADSIM_MOTORPAD = 1,     // digital and analog modes, two motors
    PADSIM_PRESSUREPAD = 2,  // as MOTORPAD, with button pressure
    PADSIM_OTHERPAD = 3,     // a device of another kind (mode id 1)
    PADSIM_MODELS = 4,
};
extern const PADSIM_DEVICE padsimmodels[PADSIM_MODELS];

// A controller's input.  Buttons: 1 = pressed, in the pad library's button
// word layout (0x0001 L2 ... 0x8000 left); sticks: right x, right y, left x,
// left y (128 at rest); pressure: right, left, up, down, triangle, circle,
// cross, square, L1, R1, L2, R2.
struct PADSIM_INPUT {
    uint16_t buttons;
    uint8_t sticks[4];
    uint8_t pressure[12];
};

// One timed step of a script.
enum : uint8_t {
    PADSIM_SETINPUT = 0,    // input
    PADSIM_PLUGIN = 1,      // plug in model `device` in main mode `mode`
    PADSIM_UNPLUG = 2,
    PADSIM_MODEBUTTON = 3,  // the player presses the controller's mode button
    // The script holds here until its wait is marked (PADSIM_markwait):
    // the steps after it then fall due as many frames after the mark as
    // their frames come after the wait's, and never before their own.
    PADSIM_WAIT = 4,
};
// Waits a script may hold (PADSIM_WAIT steps).
constexpr int32_t PADSIM_WAITS = 256;
struct PADSIM_STEP {
    uint32_t frame;  // frames after the script started
    uint8_t pad;     // 0..7
    uint8_t op;      // PADSIM_SETINPUT ...
    uint8_t device;  // PADSIM_PLUGIN: model
    uint8_t mode;    // PADSIM_PLUGIN: main mode
    PADSIM_INPUT input;
};

// Back to the start: nothing plugged in, multitaps attached, libraries and
// ports closed, no script, no source, knobs cleared; frame 0 is now.
void PADSIM_reset();
// Frames of the pad library since the last reset.
uint32_t PADSIM_frame();

// Plugs a controller in (replacing one already there without a disconnected
// frame: a hot swap) or pulls it out.  The controller starts at rest.
void PADSIM_plug(int32_t pad, uint8_t model, int32_t mainMode = 0);
void PADSIM_plugdevice(int32_t pad, const PADSIM_DEVICE *device, int32_t mainMode = 0);
void PADSIM_unplug(int32_t pad);
// Attaches or removes a port's multitap; without one, slots 1 to 3 of the
// port are disconnected.
void PADSIM_setmultitap(int32_t port, int32_t attached);
// The player presses the controller's mode button: an unlocked controller
// with an analog mode switches between digital and analog (leaving pressure
// mode).  1 when the mode changed.
int32_t PADSIM_modebutton(int32_t pad);

void PADSIM_setinput(int32_t pad, const PADSIM_INPUT *input);
// Buttons only; the pressure bytes become 255 for the pressed buttons that
// carry pressure and 0 for the others.
void PADSIM_setbuttons(int32_t pad, uint16_t buttons);
void PADSIM_setsticks(int32_t pad, uint8_t rx, uint8_t ry, uint8_t lx, uint8_t ly);

// Scripts: the steps (sorted by frame; the array must stay valid while the
// script plays) fall due relative to the frame of this call.
void PADSIM_playscript(const PADSIM_STEP *steps, int32_t count);
void PADSIM_stopscript();
// 1 when no step of the script is left.
int32_t PADSIM_scriptdone();
// What the script's wait number n (its PADSIM_WAIT steps counted from 0)
// waits for has happened, now; a wait marked before the script reaches it
// holds nothing.  Only the first mark of a wait counts.
void PADSIM_markwait(int32_t n);

// An input source (a host keyboard or game pad): fn(arg, frame) runs before
// every library call looks at the controllers, at most once per frame, and
// may plug, unplug and set input.  Null removes it.
typedef void (*PADSIM_SOURCEFN)(void *arg, uint32_t frame);
void PADSIM_setsource(PADSIM_SOURCEFN fn, void *arg);

// Test knobs.
// Frames a plugged controller spends in PAD_STATE_FINDPAD (default 2) and a
// request in PAD_STATE_EXECCMD (default 2).
void PADSIM_settiming(int32_t findFrames, int32_t requestFrames);
// The next n requests of the slot are refused (the call returns 0) / accepted
// but end with PAD_RSTAT_FAILED.
void PADSIM_refuserequests(int32_t pad, int32_t n);
void PADSIM_failrequests(int32_t pad, int32_t n);
// scePadPortOpen of the slot fails while set.
void PADSIM_failportopen(int32_t pad, int32_t fail);
// The next scePadRead of the slot writes these bytes (at most PAD_READ_SIZE)
// and returns len; len 0: nothing comes back.
void PADSIM_queueread(int32_t pad, const uint8_t *data, int32_t len);

// Observers.
int32_t PADSIM_plugged(int32_t pad);
int32_t PADSIM_mainmode(int32_t pad);
int32_t PADSIM_locked(int32_t pad);
int32_t PADSIM_pressuremode(int32_t pad);
// The actuator alignment last set on the controller (PAD_ACT_SIZE bytes),
// null while none is set.
const uint8_t *PADSIM_alignment(int32_t pad);
// The last direct actuator data sent (PAD_ACT_SIZE bytes) and how many times
// it was sent since the controller was plugged in.
const uint8_t *PADSIM_directdata(int32_t pad);
int32_t PADSIM_directcount(int32_t pad);
// What motor m runs at: the direct data byte the alignment assigns to it, 0
// when no byte is assigned.
int32_t PADSIM_motor(int32_t pad, int32_t motor);
int32_t PADSIM_libraryopen();
int32_t PADSIM_portopen(int32_t pad);
int32_t PADSIM_mtapopen(int32_t port);
