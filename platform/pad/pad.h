// Stand-in for the console's pad and multitap libraries.
//
// Two controller ports, each with a multitap of four slots: eight virtual
// controllers (padsim.h), numbered port * 4 + slot.  The calls keep the
// console libraries' habits: 1 for success (or an accepted request) and 0 for
// failure or refusal unless stated otherwise.
//
// A slot goes through these states (scePadGetState):
//   PAD_STATE_DISCONN   nothing plugged in, or the port is not open
//   PAD_STATE_FINDPAD   a controller was plugged in and is being identified
//   PAD_STATE_EXECCMD   a request (main mode, actuator alignment, pressure
//                       mode) is being carried out
//   PAD_STATE_STABLE    ready: mode information and reads work
// A request that was accepted keeps the slot in PAD_STATE_EXECCMD for a few
// frames of the pad library (60 a second on the virtual clock); then
// scePadGetReqState reports PAD_RSTAT_COMPLETE or PAD_RSTAT_FAILED.
#pragma once
#include <cstdint>

enum : int32_t {
    PAD_STATE_DISCONN = 0,
    PAD_STATE_FINDPAD = 2,
    PAD_STATE_EXECCMD = 5,
    PAD_STATE_STABLE = 6,
};

enum : int32_t {
    PAD_RSTAT_COMPLETE = 0,
    PAD_RSTAT_FAILED = 1,
    PAD_RSTAT_BUSY = 2,
};

// What scePadInfoMode reports.
enum : int32_t {
    PAD_MODECURID = 1,    // id of the current mode: 4 digital, 7 analog (0 unknown)
    PAD_MODECUREXID = 2,  // extended id of the current mode (0 none)
    PAD_MODETABLE = 4,    // offs -1: number of modes; else the id of mode offs
};

// Main modes and the lock argument of scePadSetMainMode.
enum : int32_t {
    PAD_MMODE_DIGITAL = 0,
    PAD_MMODE_ANALOG = 1,
    PAD_MMODE_UNLOCK = 2,
    PAD_MMODE_LOCK = 3,
};

enum : int32_t {
    PAD_DMA_BUFFER_SIZE = 256,  // transfer area handed to scePadPortOpen
    PAD_DMA_BUFFER_ALIGN = 64,
    PAD_READ_SIZE = 32,         // bytes scePadRead writes
    PAD_ACT_SIZE = 6,           // actuator alignment and direct data
};

// Pad library.
int32_t scePadInit(int32_t mode);
int32_t scePadEnd();
// Opens a slot with its own transfer area (PAD_DMA_BUFFER_SIZE bytes,
// PAD_DMA_BUFFER_ALIGN-aligned).  Slots 1 to 3 need the port's multitap open.
int32_t scePadPortOpen(int32_t port, int32_t slot, void *dmaBuffer);
int32_t scePadPortClose(int32_t port, int32_t slot);
int32_t scePadGetState(int32_t port, int32_t slot);
int32_t scePadGetReqState(int32_t port, int32_t slot);
int32_t scePadInfoMode(int32_t port, int32_t slot, int32_t term, int32_t offs);
int32_t scePadSetMainMode(int32_t port, int32_t slot, int32_t offs, int32_t lock);
// actno -1: the number of actuators; else term 0..3 of actuator actno
// (0 function, 1 sub-function, 2 length, 3 current), 0 without it.
int32_t scePadInfoAct(int32_t port, int32_t slot, int32_t actno, int32_t term);
int32_t scePadSetActAlign(int32_t port, int32_t slot, const uint8_t *data);
int32_t scePadSetActDirect(int32_t port, int32_t slot, const uint8_t *data);
// 1 when the controller has a pressure mode.
int32_t scePadInfoPressMode(int32_t port, int32_t slot);
int32_t scePadEnterPressMode(int32_t port, int32_t slot);
int32_t scePadExitPressMode(int32_t port, int32_t slot);
// Reads the slot's latest frame into data (PAD_READ_SIZE bytes): byte 0 the
// status (0 good), byte 1 the mode byte (0x41 digital, 0x73 analog, 0x79
// analog with pressure), bytes 2-3 the buttons with 0 for pressed (byte 2
// the high byte of the button word), then the sticks (right x, right y, left
// x, left y) and the twelve pressure bytes as the mode carries them; bytes
// the mode does not carry are 0.  Returns the number of bytes written, 0 when
// nothing came back.
int32_t scePadRead(int32_t port, int32_t slot, uint8_t *data);

// Multitap library.
int32_t sceMtapInit();
int32_t sceMtapPortOpen(int32_t port);
int32_t sceMtapPortClose(int32_t port);
// 1 when the port's multitap is open and a multitap is plugged in.
int32_t sceMtapGetConnection(int32_t port);
