// The virtual controllers: models, time, scripts and input sources.
#include <cstring>

#include "platform/pad/padstate.h"

// The rows stand in the order of the model constants, which index this table. A zero second mode
// id is what keeps plug and modeButton from ever putting a model into main mode 1.
const PADSIM_DEVICE padsimmodels[PADSIM_MODELS] = {
    {{4, 0}, {0, 0}, {0x41, 0}, 0, 0},        // PADSIM_DIGITALPAD
    {{4, 7}, {4, 7}, {0x41, 0x73}, 0, 2},     // PADSIM_MOTORPAD
    {{4, 7}, {4, 7}, {0x41, 0x73}, 0x79, 2},  // PADSIM_PRESSUREPAD
    {{1, 0}, {0, 0}, {0x12, 0}, 0, 0},        // PADSIM_OTHERPAD
};

namespace padsim {

namespace {

State state;

// Buttons whose pressure the controller reports, in pressure-byte order.
constexpr uint16_t PRESSUREBUTTONS[12] = {0x2000, 0x8000, 0x1000, 0x4000, 0x0010, 0x0020,
                                          0x0040, 0x0080, 0x0004, 0x0008, 0x0001, 0x0002};

// Larger than any frame a wait is expected to be marked on, so it can stand for "not marked".
constexpr uint32_t NOMARK = 0xFFFFFFFFu;

// State gives waitmarks no initial value, and a zeroed entry would read as a mark on frame 0. So
// this has to follow a reset of State as well as the start of a script.
void clearWaits(State &st) {
    for (uint32_t &m : st.waitmarks) m = NOMARK;
    st.waitspassed = 0;
}

uint32_t currentFrame() {
    uint64_t now = VCLOCK_now();
    State &st = state;
    return now <= st.epoch ? 0 : static_cast<uint32_t>((now - st.epoch) / PADSIM_FRAMECYCLES);
}

// Ends the slot's request. A failure is counted here, not on acceptance, and leaves the
// controller's settings as they were; in both cases the slot is STABLE again and can take the next
// request.
void complete(Slot &s) {
    s.phase = STABLE;
    if (s.fail > 0) {
        s.fail--;
        s.reqstate = PAD_RSTAT_FAILED;
    } else {
        switch (s.request) {
        case REQ_MAINMODE:
            s.mainmode = s.requestargs[0];
            s.locked = s.requestargs[1] == PAD_MMODE_LOCK;
            s.pressure = false;
            break;
        case REQ_ALIGN:
            std::memcpy(s.alignment, s.requestdata, PAD_ACT_SIZE);
            s.aligned = true;
            break;
        case REQ_PRESSMODE:
            s.pressure = true;
            break;
        case REQ_NONE:
            break;
        }
        s.reqstate = PAD_RSTAT_COMPLETE;
    }
    s.request = REQ_NONE;
}

// Ends whatever is due by the given frame: with a request time of 2, a request begun on frame 10
// ends at the first call for frame 12 or later.
void advanceTo(uint32_t frame) {
    for (Slot &s : state.slots) {
        if (s.phase == FINDING && frame >= s.readyframe) s.phase = STABLE;
        if (s.phase == EXECUTING && frame >= s.readyframe) complete(s);
    }
}

void restInput(PADSIM_INPUT &in) {
    in = PADSIM_INPUT{};
    std::memset(in.sticks, 128, sizeof in.sticks);
}

// Whatever is not copied below falls back to its default: phase UNPLUGGED, no request under way,
// no alignment, a direct count of 0.
void unplug(Slot &s) {
    Slot fresh;
    // The library side of the slot and the test knobs stay.
    fresh.open = s.open;
    fresh.dma = s.dma;
    fresh.refuse = s.refuse;
    fresh.fail = s.fail;
    fresh.failopen = s.failopen;
    s = fresh;
}

// The pad number comes from the slot's address, so s must be an element of state.slots, not a
// copy.
void plug(Slot &s, const PADSIM_DEVICE &device, int32_t mainMode) {
    int32_t pad = static_cast<int32_t>(&s - state.slots);
    // Without a multitap only slot 0 of a port has a socket.
    if (pad % PADSIM_SLOTS != 0 && !state.mtapattached[pad / PADSIM_SLOTS]) return;
    // Has to be read before unplug clears the flag.
    bool swap = s.plugged;
    unplug(s);
    s.plugged = true;
    s.device = device;
    s.mainmode = (mainMode == 1 && device.modeid[1] != 0) ? 1 : 0;
    restInput(s.input);
    if (swap) {
        // Swapped between two frames: the library never saw the slot empty.
        s.phase = STABLE;
    } else {
        s.phase = FINDING;
        // Counts from state.frame, so that must be current: the public calls sync first, and sync
        // sets it to the step's frame before applying a step.
        s.readyframe = state.frame + static_cast<uint32_t>(state.findframes);
    }
}

int32_t modeButton(Slot &s) {
    if (!s.plugged || s.locked || s.device.modeid[1] == 0) return 0;
    s.mainmode ^= 1;
    s.pressure = false;
    return 1;
}

// A wait lands in the default case, as sync has already dealt with it; steps for a pad out of
// range do nothing.
void apply(const PADSIM_STEP &step) {
    Slot *s = padAt(step.pad);
    if (!s) return;
    switch (step.op) {
    case PADSIM_SETINPUT:
        s->input = step.input;
        break;
    case PADSIM_PLUGIN:
        if (step.device < PADSIM_MODELS) plug(*s, padsimmodels[step.device], step.mode);
        break;
    case PADSIM_UNPLUG:
        unplug(*s);
        break;
    case PADSIM_MODEBUTTON:
        modeButton(*s);
        break;
    default:
        break;
    }
}

}  // namespace

State &S() { return state; }

Slot *slotAt(int32_t port, int32_t slot) {
    if (port < 0 || port >= PADSIM_PORTS || slot < 0 || slot >= PADSIM_SLOTS) return nullptr;
    return &state.slots[port * PADSIM_SLOTS + slot];
}

Slot *padAt(int32_t pad) { return pad < 0 || pad >= PADSIM_PADS ? nullptr : &state.slots[pad]; }

// Plays the due steps one by one, each at its own frame, then lets the remaining time pass and
// asks the input source last, so the source's input overrides the script's. The syncing flag makes
// nested calls return at once, which lets a source call the PADSIM functions without recursion.
void sync() {
    State &st = state;
    if (st.syncing) return;
    st.syncing = true;
    uint32_t now = currentFrame();
    while (st.script && st.scriptnext < st.scriptcount) {
        const PADSIM_STEP &step = st.script[st.scriptnext];
        uint32_t due = st.scriptstart + step.frame;
        if (due > now) break;
        if (step.op == PADSIM_WAIT) {
            const int32_t n = st.waitspassed;
            // An unmarked wait stops the loop, and sync looks at the same step again next time.
            if (n < PADSIM_WAITS && st.waitmarks[n] == NOMARK) break;
            // A mark later than the wait's frame moves every later step.
            if (n < PADSIM_WAITS && st.waitmarks[n] > due) {
                // With the script started on frame 100, a wait at 10 is due on 110. Marked on 150,
                // it moves the start to 140, so a step at 15 falls due on 155. Marked on 90, it
                // moves nothing.
                st.scriptstart += st.waitmarks[n] - due;
                due = st.waitmarks[n];
            }
            st.waitspassed++;
        }
        // Requests and identifications ending by this frame finish before the step acts, even when
        // many frames are caught up in one call.
        advanceTo(due);
        st.frame = due;
        apply(step);
        st.scriptnext++;
    }
    advanceTo(now);
    st.frame = now;
    if (st.source && st.sourceframe != now) {
        st.sourceframe = now;
        st.source(st.sourcearg, now);
    }
    st.syncing = false;
}

// The refuse count goes down only for requests that would otherwise be accepted. The arguments are
// read when the request completes, so they must stay unchanged until then.
int32_t beginRequest(Slot &s, Request request) {
    if (!state.libopen || !s.open || !s.plugged || s.phase != STABLE) return 0;
    if (s.refuse > 0) {
        s.refuse--;
        return 0;
    }
    s.request = request;
    s.phase = EXECUTING;
    s.reqstate = PAD_RSTAT_BUSY;
    s.readyframe = state.frame + static_cast<uint32_t>(state.requestframes);
    return 1;
}

}  // namespace padsim

using namespace padsim;

void PADSIM_reset() {
    State &st = S();
    st = State{};
    // Must come after the assignment, which sets epoch to 0.
    st.epoch = VCLOCK_now();
    clearWaits(st);
}

uint32_t PADSIM_frame() {
    sync();
    return S().frame;
}

void PADSIM_plug(int32_t pad, uint8_t model, int32_t mainMode) {
    if (model < PADSIM_MODELS) PADSIM_plugdevice(pad, &padsimmodels[model], mainMode);
}

void PADSIM_plugdevice(int32_t pad, const PADSIM_DEVICE *device, int32_t mainMode) {
    sync();
    Slot *s = padAt(pad);
    if (s && device) plug(*s, *device, mainMode);
}

void PADSIM_unplug(int32_t pad) {
    sync();
    if (Slot *s = padAt(pad)) unplug(*s);
}

void PADSIM_setmultitap(int32_t port, int32_t attached) {
    sync();
    if (port < 0 || port >= PADSIM_PORTS) return;
    S().mtapattached[port] = attached != 0;
    // Attaching the multitap again does not bring these controllers back.
    if (!attached)
        for (int32_t slot = 1; slot < PADSIM_SLOTS; slot++) unplug(*slotAt(port, slot));
}

int32_t PADSIM_modebutton(int32_t pad) {
    sync();
    Slot *s = padAt(pad);
    return s ? modeButton(*s) : 0;
}

void PADSIM_setinput(int32_t pad, const PADSIM_INPUT *input) {
    sync();
    Slot *s = padAt(pad);
    if (s && input) s->input = *input;
}

void PADSIM_setbuttons(int32_t pad, uint16_t buttons) {
    sync();
    Slot *s = padAt(pad);
    if (!s) return;
    s->input.buttons = buttons;
    // For buttons 0x2040, entries 0 and 6 become 255 and the other ten 0.
    for (int32_t i = 0; i < 12; i++) s->input.pressure[i] = (buttons & PRESSUREBUTTONS[i]) ? 255 : 0;
}

void PADSIM_setsticks(int32_t pad, uint8_t rx, uint8_t ry, uint8_t lx, uint8_t ly) {
    sync();
    Slot *s = padAt(pad);
    if (!s) return;
    s->input.sticks[0] = rx;
    s->input.sticks[1] = ry;
    s->input.sticks[2] = lx;
    s->input.sticks[3] = ly;
}

void PADSIM_playscript(const PADSIM_STEP *steps, int32_t count) {
    // The sync above has played the old script's due steps and brought st.frame up to now, the new
    // script's start.
    sync();
    State &st = S();
    st.script = count > 0 ? steps : nullptr;
    st.scriptcount = count > 0 ? count : 0;
    st.scriptnext = 0;
    st.scriptstart = st.frame;
    clearWaits(st);
    // Steps due at once (frame 0) apply now.
    sync();
}

void PADSIM_markwait(int32_t n) {
    State &st = S();
    // Takes the frame from the clock, since st.frame may be older; the script itself moves on at
    // the next sync.
    if (n >= 0 && n < PADSIM_WAITS && st.waitmarks[n] == NOMARK) st.waitmarks[n] = currentFrame();
}

// Steps that fell due since the last sync are dropped, and the controllers keep their present
// state.
void PADSIM_stopscript() {
    State &st = S();
    st.script = nullptr;
    st.scriptcount = 0;
    st.scriptnext = 0;
}

int32_t PADSIM_scriptdone() {
    sync();
    const State &st = S();
    return st.scriptnext >= st.scriptcount ? 1 : 0;
}

void PADSIM_setsource(PADSIM_SOURCEFN fn, void *arg) {
    State &st = S();
    st.source = fn;
    st.sourcearg = arg;
    // Forgets the last frame served, so a new source runs at the next sync even within the same
    // frame.
    st.sourceframe = 0xFFFFFFFFu;
}

// Applies to later plugs and requests; those under way keep their end frame.
void PADSIM_settiming(int32_t findFrames, int32_t requestFrames) {
    S().findframes = findFrames < 0 ? 0 : findFrames;
    S().requestframes = requestFrames < 0 ? 0 : requestFrames;
}

void PADSIM_refuserequests(int32_t pad, int32_t n) {
    if (Slot *s = padAt(pad)) s->refuse = n;
}

void PADSIM_failrequests(int32_t pad, int32_t n) {
    if (Slot *s = padAt(pad)) s->fail = n;
}

void PADSIM_failportopen(int32_t pad, int32_t fail) {
    if (Slot *s = padAt(pad)) s->failopen = fail != 0;
}

void PADSIM_queueread(int32_t pad, const uint8_t *data, int32_t len) {
    Slot *s = padAt(pad);
    if (!s) return;
    if (len < 0) len = 0;
    if (len > PAD_READ_SIZE) len = PAD_READ_SIZE;
    std::memset(s->queuedread, 0, sizeof s->queuedread);
    if (data && len > 0) std::memcpy(s->queuedread, data, static_cast<size_t>(len));
    // A length of 0 is still queued, and null data with a positive length queues zeros.
    s->queuedlen = len;
    s->queued = true;
}

int32_t PADSIM_plugged(int32_t pad) {
    sync();
    Slot *s = padAt(pad);
    return s && s->plugged ? 1 : 0;
}

int32_t PADSIM_mainmode(int32_t pad) {
    sync();
    Slot *s = padAt(pad);
    return s ? s->mainmode : 0;
}

int32_t PADSIM_locked(int32_t pad) {
    sync();
    Slot *s = padAt(pad);
    return s && s->locked ? 1 : 0;
}

int32_t PADSIM_pressuremode(int32_t pad) {
    sync();
    Slot *s = padAt(pad);
    return s && s->pressure ? 1 : 0;
}

// Points into the slot itself, so the bytes change with the next alignment or when the controller
// is replaced.
const uint8_t *PADSIM_alignment(int32_t pad) {
    sync();
    Slot *s = padAt(pad);
    return s && s->aligned ? s->alignment : nullptr;
}

const uint8_t *PADSIM_directdata(int32_t pad) {
    Slot *s = padAt(pad);
    return s ? s->direct : nullptr;
}

int32_t PADSIM_directcount(int32_t pad) {
    Slot *s = padAt(pad);
    return s ? s->directcount : 0;
}

int32_t PADSIM_motor(int32_t pad, int32_t motor) {
    sync();
    Slot *s = padAt(pad);
    // Without the aligned test, the zeroed default alignment would match motor 0.
    if (!s || !s->aligned || motor < 0 || motor >= s->device.motors) return 0;
    // The first match counts: if the alignment starts 1, 0, motor 0 runs at direct byte 1.
    for (int32_t i = 0; i < PAD_ACT_SIZE; i++)
        if (s->alignment[i] == motor) return s->direct[i];
    return 0;
}

int32_t PADSIM_libraryopen() { return S().libopen ? 1 : 0; }

int32_t PADSIM_portopen(int32_t pad) {
    Slot *s = padAt(pad);
    return s && s->open ? 1 : 0;
}

int32_t PADSIM_mtapopen(int32_t port) {
    return port >= 0 && port < PADSIM_PORTS && S().mtapopen[port] ? 1 : 0;
}
