// VIF1's state, shared by its sources: vif1.cpp (registers, the code
// decoder, stalls) and unpack.cpp (UNPACK into VU1 data memory).
#pragma once
#include <cstdint>

namespace vif1state {

struct State {
    // Registers.
    uint32_t err, mark, cycle, mode, mask, code, num, itops, base, ofst, tops, itop, top;
    uint32_t row[4], col[4];
    bool dbf, mrk, intr;
    // Stalls and errors (VIF1_STAT VSS, VFS, VIS, ER0, ER1) and the FIFO's
    // direction: side by side, so that whether VIF1 is stalled is two loads.
    bool vss, vfs, vis, er0, er1, fdr;
    bool stopAfterCode;  // FBRST STP: stop before the next code
    // The code in progress.
    uint32_t pending;   // data words still to come
    uint32_t words[4];  // STMASK/STROW/STCOL/DIRECT data gathered so far
    uint32_t gathered;
    uint32_t mpgAddress;  // MPG: next instruction
    uint32_t mpgLow;
    bool mpgHalf;
    // UNPACK progress.
    uint32_t unpackAddress, unpackWrites, unpackWritten, unpackBits;
    bool unpackMasked, unpackUnsigned;
    uint32_t vn, vl;
    uint8_t bytes[24];
    uint32_t have;
    // Words of the last quadword after a stall, decoded once it is cancelled.
    uint32_t left[4];
    uint32_t leftCount;
    // Diagnostics.
    uint32_t madr;  // the block being decoded
    uint32_t interrupts;
    int32_t error;
    char message[200];
};

State &S();

// UNPACK (unpack.cpp): starts a code (its data follows), takes one data
// word, and writes the filled quadwords that need no data.
void unpackStart(State &s, uint32_t code);
void unpackWord(State &s, uint32_t word);
void unpackFill(State &s);
// Whole elements straight from count data words at w (all of the open
// UNPACK's, count at most its pending words), as unpackWord would take them
// one by one; only while no part of an element waits and elements are whole
// words.  The words taken (0 when none); the caller counts them off.
uint32_t unpackWords(State &s, const uint32_t *w, uint32_t count);

}  // namespace vif1state
