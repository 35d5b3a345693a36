// The USB keyboard module of the I/O processor stand-in ("usbkb.irx"): while
// loaded it serves remote calls on USBKB_SERVERID with the state of up to
// USBKB_SLOTS keyboards, which tests (and a host keyboard source) set here.
//
// Calls (128-byte send and receive buffers):
// - 1, information: byte 0 the number of slots, byte 1 non-zero when a
//   keyboard is connected, byte 2 + n non-zero when slot n holds one;
// - 2, read slot n (send word 0 = n): byte 0 the lock lights (bit 1 Caps
//   Lock), byte 1 the data length, then the report of that length: the
//   modifier bits, a reserved 0 and the usage codes of the held keys.
//   Length 0 when slot n holds no keyboard.
#pragma once
#include <cstdint>

constexpr uint32_t USBKB_SERVERID = 0x80000211u;

enum : int32_t {
    USBKB_SLOTS = 8,
    USBKB_BUFFER = 128,  // size of the send and receive buffers
    USBKB_KEYS = 6,      // held keys one report carries
    USBKB_LED_CAPS = 0x02,
};

// No keyboard connected, no keys held, lights off.
void USBKBSIM_reset();
void USBKBSIM_connect(int32_t slot, int32_t connected);
// The held keys: modifier bits and up to USBKB_KEYS usage codes.
void USBKBSIM_setkeys(int32_t slot, uint8_t modifiers, const uint8_t *usages, int32_t count);
void USBKBSIM_setlights(int32_t slot, uint8_t lights);
// Every later read of the slot answers exactly these bytes (at most
// USBKB_BUFFER); len 0 goes back to the report built from the keys.
void USBKBSIM_setrawreply(int32_t slot, const uint8_t *bytes, int32_t len);

// The module's start and stop functions (the loader calls them).
void USBKB_start();
void USBKB_stop();
