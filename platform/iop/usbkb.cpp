// The USB keyboard module stand-in: keyboard slots and the remote call
// server that reports them.
#include "platform/iop/usbkb.h"

#include <cstring>

#include "platform/iop/iop.h"

namespace {

enum { REPORTLEN = 2 + USBKB_KEYS };  // modifiers, reserved byte, keys

// State of one slot. The USBKBSIM_ setters write it and serve reads it on each call, so a change
// shows in the next read.
struct Keyboard {
    bool connected;
    uint8_t lights;
    uint8_t modifiers;
    uint8_t usages[USBKB_KEYS];
    int32_t rawlen;  // > 0: answer raw instead
    uint8_t raw[USBKB_BUFFER];
};

Keyboard keyboards[USBKB_SLOTS];

// Gives null for a slot outside 0..USBKB_SLOTS - 1; callers rely on that as their only range
// check.
Keyboard *at(int32_t slot) { return slot >= 0 && slot < USBKB_SLOTS ? &keyboards[slot] : nullptr; }

// Copies no more than the receive buffer holds. Bytes past len keep what the caller had there.
void answer(void *receive, int32_t receiveSize, const uint8_t *reply, int32_t len) {
    if (len > receiveSize) len = receiveSize;
    if (len > 0) std::memcpy(receive, reply, static_cast<size_t>(len));
}

int32_t serve(uint32_t function, const void *send, int32_t sendSize, void *receive, int32_t receiveSize) {
    uint8_t reply[USBKB_BUFFER] = {};
    if (function == 1) {
        reply[0] = USBKB_SLOTS;
        for (int32_t n = 0; n < USBKB_SLOTS; n++) {
            reply[2 + n] = keyboards[n].connected ? 1 : 0;
            if (keyboards[n].connected) reply[1] = 1;
        }
        answer(receive, receiveSize, reply, USBKB_BUFFER);
        return 0;
    }
    if (function == 2) {
        // Stays -1 when the send data is shorter than one word, so at gives null and the reply is
        // all zeros, length 0.
        int32_t slot = -1;
        if (sendSize >= 4) std::memcpy(&slot, send, 4);
        const Keyboard *k = at(slot);
        if (k && k->connected && k->rawlen > 0) {
            answer(receive, receiveSize, k->raw, k->rawlen);
            return 0;
        }
        if (k && k->connected) {
            reply[0] = k->lights;
            reply[1] = REPORTLEN;
            reply[2] = k->modifiers;
            // Starts at 4 because byte 3 is the reserved 0. The length of 8 covers bytes 2 to 9:
            // modifiers, reserved byte, six keys.
            std::memcpy(reply + 4, k->usages, USBKB_KEYS);
        }
        answer(receive, receiveSize, reply, USBKB_BUFFER);
        return 0;
    }
    return -1;
}

}  // namespace

void USBKBSIM_reset() {
    for (Keyboard &k : keyboards) k = Keyboard{};
}

void USBKBSIM_connect(int32_t slot, int32_t connected) {
    // Only the flag changes: keys, lights and a raw reply set earlier come back when the slot is
    // connected again.
    if (Keyboard *k = at(slot)) k->connected = connected != 0;
}

void USBKBSIM_setkeys(int32_t slot, uint8_t modifiers, const uint8_t *usages, int32_t count) {
    Keyboard *k = at(slot);
    if (!k) return;
    k->modifiers = modifiers;
    // Cleared first so a shorter list leaves no old keys held; a null list or count 0 releases
    // them all.
    std::memset(k->usages, 0, sizeof k->usages);
    if (count > USBKB_KEYS) count = USBKB_KEYS;
    if (usages && count > 0) std::memcpy(k->usages, usages, static_cast<size_t>(count));
}

void USBKBSIM_setlights(int32_t slot, uint8_t lights) {
    if (Keyboard *k = at(slot)) k->lights = lights;
}

void USBKBSIM_setrawreply(int32_t slot, const uint8_t *bytes, int32_t len) {
    Keyboard *k = at(slot);
    if (!k) return;
    if (len > USBKB_BUFFER) len = USBKB_BUFFER;
    // Null bytes or a negative length act as len 0, which ends the raw reply.
    if (!bytes || len < 0) len = 0;
    std::memset(k->raw, 0, sizeof k->raw);
    if (len > 0) std::memcpy(k->raw, bytes, static_cast<size_t>(len));
    k->rawlen = len;
}

void USBKB_start() { IOP_addserver(USBKB_SERVERID, serve); }

void USBKB_stop() { IOP_removeserver(USBKB_SERVERID); }
