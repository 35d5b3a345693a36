// The pad and multitap library calls over the virtual controllers.
#include <cstring>

#include "platform/pad/padstate.h"

using namespace padsim;

namespace {

// The open slot of (port, slot) with the library running, or null.
Slot *openSlot(int32_t port, int32_t slot) {
    // Callers that begin with openSlot or readySlot need no sync() of their own, because it has
    // run before the slot is looked at.
    sync();
    Slot *s = slotAt(port, slot);
    return s && S().libopen && s->open ? s : nullptr;
}

// An open slot whose controller answers questions (identified).
Slot *readySlot(int32_t port, int32_t slot) {
    Slot *s = openSlot(port, slot);
    // A slot that is carrying out a request still counts as identified, so mode, actuator and
    // pressure questions keep their answers while scePadGetState reports PAD_STATE_EXECCMD.
    return s && s->plugged && (s->phase == STABLE || s->phase == EXECUTING) ? s : nullptr;
}

uint8_t modeByte(const Slot &s) {
    // Pressure mode takes precedence over the main mode's own byte.
    return s.pressure ? s.device.pressbyte : s.device.modebyte[s.mainmode];
}

}  // namespace

int32_t scePadInit(int32_t) {
    sync();
    S().libopen = true;
    return 1;
}

int32_t scePadEnd() {
    sync();
    // Slots keep their open flag and transfer area. openSlot refuses them until scePadInit runs
    // again, and a slot left open cannot be opened a second time without scePadPortClose.
    S().libopen = false;
    return 1;
}

int32_t scePadPortOpen(int32_t port, int32_t slot, void *dmaBuffer) {
    sync();
    Slot *s = slotAt(port, slot);
    if (!s || !S().libopen || s->open || s->failopen) return 0;
    // The caller keeps ownership of the area and must keep it valid until scePadPortClose, since
    // scePadRead writes into it on ordinary reads.
    if (!dmaBuffer || reinterpret_cast<uintptr_t>(dmaBuffer) % PAD_DMA_BUFFER_ALIGN != 0) return 0;
    // Slot 0 is reachable without a multitap; port is used as an index only after slotAt accepted
    // it.
    if (slot > 0 && !S().mtapopen[port]) return 0;
    s->open = true;
    s->dma = static_cast<uint8_t *>(dmaBuffer);
    std::memset(s->dma, 0, PAD_DMA_BUFFER_SIZE);
    return 1;
}

int32_t scePadPortClose(int32_t port, int32_t slot) {
    sync();
    Slot *s = slotAt(port, slot);
    // Uses slotAt rather than openSlot, so a slot can be closed even after scePadEnd.
    if (!s || !s->open) return 0;
    s->open = false;
    s->dma = nullptr;
    return 1;
}

int32_t scePadGetState(int32_t port, int32_t slot) {
    Slot *s = openSlot(port, slot);
    if (!s || !s->plugged) return PAD_STATE_DISCONN;
    switch (s->phase) {
    case FINDING:
        return PAD_STATE_FINDPAD;
    case EXECUTING:
        return PAD_STATE_EXECCMD;
    case STABLE:
        return PAD_STATE_STABLE;
    default:
        return PAD_STATE_DISCONN;
    }
}

int32_t scePadGetReqState(int32_t port, int32_t slot) {
    Slot *s = openSlot(port, slot);
    // A slot that is not open reads as a failed request, so a caller polling for the end of
    // PAD_RSTAT_BUSY does not wait forever.
    return s ? s->reqstate : PAD_RSTAT_FAILED;
}

int32_t scePadInfoMode(int32_t port, int32_t slot, int32_t term, int32_t offs) {
    Slot *s = readySlot(port, slot);
    if (!s) return 0;
    const PADSIM_DEVICE &d = s->device;
    switch (term) {
    case PAD_MODECURID:
        return d.modeid[s->mainmode];
    case PAD_MODECUREXID:
        return d.extid[s->mainmode];
    case PAD_MODETABLE:
        // A zero id marks a missing second mode: ids 4 and 7 give a count of 2, ids 4 and 0 give
        // 1, and asking for mode 1 of the latter returns 0.
        if (offs == -1) return d.modeid[1] ? 2 : 1;
        return offs == 0 || offs == 1 ? d.modeid[offs] : 0;
    default:
        return 0;
    }
}

int32_t scePadSetMainMode(int32_t port, int32_t slot, int32_t offs, int32_t lock) {
    Slot *s = openSlot(port, slot);
    // A controller without the wanted mode is refused here, before any request starts.
    if (!s || offs < 0 || offs > 1 || !s->plugged || s->device.modeid[offs] == 0) return 0;
    if (!beginRequest(*s, REQ_MAINMODE)) return 0;
    // The arguments are stored only after the request was accepted, so a refused call leaves those
    // of an earlier request alone.
    s->requestargs[0] = offs;
    s->requestargs[1] = lock;
    return 1;
}

int32_t scePadInfoAct(int32_t port, int32_t slot, int32_t actno, int32_t term) {
    Slot *s = readySlot(port, slot);
    if (!s) return 0;
    if (actno == -1) return s->device.motors;
    if (actno < 0 || actno >= s->device.motors) return 0;
    switch (term) {
    case 0:  // function: a motor
        return 1;
    case 2:  // data bits: motor 0 is on or off, motor 1 takes a byte
        return actno == 0 ? 1 : 8;
    default:
        return 0;
    }
}

int32_t scePadSetActAlign(int32_t port, int32_t slot, const uint8_t *data) {
    Slot *s = openSlot(port, slot);
    if (!s || !data || !beginRequest(*s, REQ_ALIGN)) return 0;
    std::memcpy(s->requestdata, data, PAD_ACT_SIZE);
    return 1;
}

int32_t scePadSetActDirect(int32_t port, int32_t slot, const uint8_t *data) {
    Slot *s = readySlot(port, slot);
    if (!s || !data) return 0;
    // Takes effect without a request: the slot's state does not change, and directcount rises on
    // every accepted call, even when the bytes are the same.
    std::memcpy(s->direct, data, PAD_ACT_SIZE);
    s->directcount++;
    return 1;
}

int32_t scePadInfoPressMode(int32_t port, int32_t slot) {
    Slot *s = readySlot(port, slot);
    return s && s->device.pressbyte != 0 ? 1 : 0;
}

int32_t scePadEnterPressMode(int32_t port, int32_t slot) {
    Slot *s = openSlot(port, slot);
    // Pressure mode can be entered only from main mode 1, the analog one.
    if (!s || !s->plugged || s->device.pressbyte == 0 || s->mainmode != 1) return 0;
    return beginRequest(*s, REQ_PRESSMODE);
}

int32_t scePadRead(int32_t port, int32_t slot, uint8_t *data) {
    Slot *s = openSlot(port, slot);
    if (!s || !data) return 0;
    // A queued read goes out once and ahead of the plugged and phase checks, with its own length
    // as the result. It bypasses the transfer area, and data must have room for queuedlen bytes.
    if (s->queued) {
        s->queued = false;
        std::memcpy(data, s->queuedread, static_cast<size_t>(s->queuedlen));
        return s->queuedlen;
    }
    // Reads go on while a request is being carried out; only identification holds them back.
    if (!s->plugged || s->phase == FINDING) return 0;
    uint8_t frame[PAD_READ_SIZE] = {};
    uint8_t mode = modeByte(*s);
    frame[1] = mode;
    // The input holds 1 for pressed and the frame 0. With only cross down (0x0040) the inverted
    // word is 0xFFBF, so byte 2 is 0xFF and byte 3 is 0xBF.
    uint16_t released = static_cast<uint16_t>(~s->input.buttons);
    frame[2] = static_cast<uint8_t>(released >> 8);
    frame[3] = static_cast<uint8_t>(released);
    // The mode byte's low nibble counts the half-words after the header,
    // the button word included.
    int32_t analog = (mode & 0xF) * 2 - 2;
    // Sticks and pressures are laid end to end, so one length cuts off whatever the mode does not
    // carry: 0x41 gives 0 bytes, 0x73 gives the 4 stick bytes, 0x79 gives all 16.
    uint8_t values[16];
    std::memcpy(values, s->input.sticks, 4);
    std::memcpy(values + 4, s->input.pressure, 12);
    // A nibble above 9 would ask for more than the 16 bytes of values; a nibble of 0 gives -2 and
    // copies nothing.
    if (analog > 16) analog = 16;
    if (analog > 0) std::memcpy(frame + 4, values, static_cast<size_t>(analog));
    std::memcpy(s->dma, frame, PAD_READ_SIZE);
    std::memcpy(data, frame, PAD_READ_SIZE);
    return PAD_READ_SIZE;
}

int32_t sceMtapInit() { return 1; }

int32_t sceMtapPortOpen(int32_t port) {
    sync();
    if (port < 0 || port >= PADSIM_PORTS) return 0;
    // Succeeds whether or not a multitap is attached, and again when already open;
    // sceMtapGetConnection tells the difference.
    S().mtapopen[port] = true;
    return 1;
}

int32_t sceMtapPortClose(int32_t port) {
    sync();
    if (port < 0 || port >= PADSIM_PORTS || !S().mtapopen[port]) return 0;
    S().mtapopen[port] = false;
    return 1;
}

int32_t sceMtapGetConnection(int32_t port) {
    sync();
    if (port < 0 || port >= PADSIM_PORTS) return 0;
    return S().mtapopen[port] && S().mtapattached[port] ? 1 : 0;
}
