// Shared state of the pad library stand-in and its virtual controllers.
#pragma once
#include <cstdint>

#include "platform/pad/pad.h"
#include "platform/pad/padsim.h"

namespace padsim {

enum Phase : int32_t { UNPLUGGED, FINDING, STABLE, EXECUTING };
enum Request : int32_t { REQ_NONE, REQ_MAINMODE, REQ_ALIGN, REQ_PRESSMODE };

struct Slot {
    // The controller.
    bool plugged = false;
    PADSIM_DEVICE device = {};
    int32_t mainmode = 0;
    bool locked = false;
    bool pressure = false;
    PADSIM_INPUT input = {};
    bool aligned = false;
    uint8_t alignment[PAD_ACT_SIZE] = {};
    uint8_t direct[PAD_ACT_SIZE] = {};
    int32_t directcount = 0;
    // The library's view of the slot.
    bool open = false;
    uint8_t *dma = nullptr;
    Phase phase = UNPLUGGED;
    uint32_t readyframe = 0;  // end of FINDING or EXECUTING
    Request request = REQ_NONE;
    int32_t requestargs[2] = {};
    uint8_t requestdata[PAD_ACT_SIZE] = {};
    int32_t reqstate = PAD_RSTAT_COMPLETE;
    // Test knobs.
    int32_t refuse = 0;
    int32_t fail = 0;
    bool failopen = false;
    bool queued = false;
    int32_t queuedlen = 0;
    uint8_t queuedread[PAD_READ_SIZE] = {};
};

struct State {
    Slot slots[PADSIM_PADS];
    bool mtapattached[PADSIM_PORTS] = {true, true};
    bool mtapopen[PADSIM_PORTS] = {};
    bool libopen = false;
    uint64_t epoch = 0;
    uint32_t frame = 0;
    int32_t findframes = 2;
    int32_t requestframes = 2;
    const PADSIM_STEP *script = nullptr;
    int32_t scriptcount = 0;
    int32_t scriptnext = 0;
    uint32_t scriptstart = 0;
    // The frame each wait of the script was marked on (NOMARK: not yet) and
    // the waits the script has passed.
    uint32_t waitmarks[PADSIM_WAITS];
    int32_t waitspassed = 0;
    PADSIM_SOURCEFN source = nullptr;
    void *sourcearg = nullptr;
    uint32_t sourceframe = 0xFFFFFFFFu;
    bool syncing = false;
};

State &S();
// Brings the controllers up to the current frame: due script steps, the end
// of identification and of requests, the input source.
void sync();
// The slot of (port, slot), or null when out of range.
Slot *slotAt(int32_t port, int32_t slot);
// The slot of a pad number, or null.
Slot *padAt(int32_t pad);
// Starts a request when the slot can take one; 1 when accepted.
int32_t beginRequest(Slot &s, Request request);

}  // namespace padsim
