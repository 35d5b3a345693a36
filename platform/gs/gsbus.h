// The graphics bus: where the DMA controller's channel 1 (the VIF1 FIFO)
// and channel 2 (the GIF's PATH3) deliver their data, and where channel 1
// reads from when its FIFO runs towards memory (frame-buffer read-back).
//
// Each place holds at most one unit; the units (VIF1, GIF, the GS's
// local-to-host path) attach here.  Delivery is synchronous: a unit takes
// a block in its take function and acts on it before the channel goes on.
// A unit that cannot take more (a VIF code with the interrupt bit waiting
// for its release, a full path) returns fewer quadwords than offered and
// reports itself stalled; the channel then waits with the rest of the
// block, and the unit calls GSBUS_wake once the stall is over so that the
// DMA controller's scheduler delivers the rest.  Interrupts a unit raises
// (KERNEL_raiseIntc) are delivered by the kernel after the scheduler's pass.
// platform/gs/README.md is the contract.
#pragma once
#include <cstdint>

enum : int32_t {
    GSBUS_VIF1 = 0,  // channel 1 from memory
    GSBUS_GIF,       // channel 2 (PATH3)
    GSBUS_READBACK,  // channel 1 towards memory
    GSBUS_PLACES,
};

struct GSBUSUNIT {
    // Takes up to qwc quadwords at data (console address madr); returns how
    // many it took.  Null on the read-back place.
    uint32_t (*take)(const void *data, uint32_t madr, uint32_t qwc);
    // Read-back: writes up to qwc quadwords to data; returns how many it
    // gave.  Null on the other places.
    uint32_t (*give)(void *data, uint32_t qwc);
    // 1 while the unit takes nothing (null: never stalled).
    int32_t (*stalled)();
    // Back to the idle state (null: nothing to reset).
    void (*reset)();
};

// Attaches a unit to a place (null detaches); the record must outlive the
// attachment.
void GSBUS_attach(int32_t place, const GSBUSUNIT *unit);
const GSBUSUNIT *GSBUS_attached(int32_t place);

// The DMA controller's side.  With nothing attached a place takes every
// quadword offered (the data is only recorded) and gives none.
uint32_t GSBUS_take(int32_t place, const void *data, uint32_t madr, uint32_t qwc);
uint32_t GSBUS_give(void *data, uint32_t qwc);
int32_t GSBUS_stalled(int32_t place);

// A unit's stall has ended: the channels go on at the next kernel-call
// boundary.
void GSBUS_wake();
// Resets the unit at a place and ends a stall injected there.
void GSBUS_reset(int32_t place);

// Test hook: while on, the place takes nothing and reads stalled, as a unit
// that never comes out of a stall; GSBUS_reset or turning it off ends it.
void GSBUS_injectstall(int32_t place, int32_t on);
