// Transfers between the host and GS local memory (gsxfer.cpp) and the CLUT
// buffer the texture unit reads (gsclut.cpp), driven by the register writes
// of gsregs.cpp.  platform/gs/README.md, "Transfers" and "CLUT", is the
// contract.
#pragma once
#include <cstdint>

// TRXDIR written: 0 host to local, 1 local to host, 2 local to local (done
// at once), 3 off.  The rectangle comes from BITBLTBUF, TRXPOS and TRXREG.
void GSXFER_start(uint32_t direction);
// IMAGE data of a host-to-local transfer, a stream of pixels in the
// destination mode's transfer size; data past the rectangle is dropped.
void GSXFER_image(const uint8_t *bytes, uint32_t count);
// Drawing off (GS_setdrawing): count bytes of IMAGE data taken without
// being read (the transfer moves on as GSXFER_image would move it).
void GSXFER_skip(uint32_t count);
// Local to host: up to qwc quadwords of the rectangle (the last one padded
// with 0) while BUSDIR is 1 and VIF1_STAT FDR is set; returns the quadwords given.
uint32_t GSXFER_give(void *data, uint32_t qwc);
// Bytes of the local-to-host rectangle not yet given.
uint64_t GSXFER_pending();
void GSXFER_reset();
// An upload of bytes that filled the same rectangle before, into pages
// nothing has written since, writes nothing: its data is compared with
// the bytes kept from then, and written from the first that differs (with
// those before it).  GSXFER_matching is 1 while a transfer's data so far
// matches; GSXFER_match takes count bytes of its data as GSXFER_image
// would while it matches (read as the hardware reads them: the bytes may
// lie between the allocator's blocks) and returns how many it took; the
// rest goes to GSXFER_image.  GSXFER_skipped counts the uploads left
// unwritten.
uint32_t GSXFER_matching();
uint32_t GSXFER_match(const void *bytes, uint32_t count);
uint32_t GSXFER_skipped();

// TEX0 (or TEX2 merged into TEX0) written for context ctx: the CLUT load
// its CLD field asks for.
void GSCLUT_load(uint64_t tex0);
// CLUT entry index (0-255) of a texture with this CPSM and CSA, as the
// texture unit reads it: 32 bits for PSMCT32, 16 bits for the 16-bit modes.
uint32_t GSCLUT_entry(uint32_t index, uint32_t cpsm, uint32_t csa);
void GSCLUT_reset();
// A number that changes whenever a load changes an entry of the CLUT
// buffer, and at a reset.
uint32_t GSCLUT_generation();
// The CLUT buffer as it stands now, as a copy (512 slots) that stays as it
// is while drawing queued with it may still read it: later loads go to
// other copies, and a load that would reuse this one waits for queued
// drawing first, unless no drawing that holds it is still queued.  *id
// tells copies apart (it changes with every load that changed the buffer).
const uint16_t *GSCLUT_snapshot(uint32_t *id);
// Drawing queued with a copy holds it (once for each hold) until it is
// drawn and releases it; a pointer that is no copy is ignored.
void GSCLUT_hold(const uint16_t *clut);
void GSCLUT_release(const uint16_t *clut);
// GSCLUT_entry from such a copy.
uint32_t GSCLUT_entryof(const uint16_t *clut, uint32_t index, uint32_t cpsm, uint32_t csa);
