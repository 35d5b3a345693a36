// The real-time DTS encoder: each driver frame's 512 samples per channel at
// 48 kHz become one Coherent Acoustics frame inside a 2,048-byte IEC 61937
// data burst, which leaves the console as if it were two-channel 16-bit PCM.
//
// The game links the encoder with SNDSYS_linkdts before the sound system
// starts; the driver link then asks it for its memory (DTS_querymemsize),
// starts it once (DTS_init) and encodes every frame (DTS_encode) through the
// sound system's three DTS hooks.  One encoder exists at a time.
#pragma once
#include <cstdint>

enum { DTS_MODE_FOUR = 1, DTS_MODE_FIVE = 2 };  // L R SL SR, or C L R SL SR + LFE
enum { DTS_BURSTBYTES = 2048, DTS_FRAMESAMPLES = 512 };
// Result codes.
enum { DTS_BADMODE = -1, DTS_BADQUALITY = -2, DTS_BADBUFFER = -3 };

// The persistent and scratch bytes the encoder needs in mode (1 or 2) at
// quality (0..100): 0, -2 for another quality, -1 for another mode.
int32_t DTS_querymemsize(int32_t mode, int32_t quality, int32_t *persistent, int32_t *scratch);
// Starts the encoder in memory of the persistent size: clears it, every
// channel history and the LFE filter.  0, -2 or -1 as above (nothing is
// touched then).
int32_t DTS_init(int32_t mode, int32_t quality, void *memory);
// Encodes one frame.  channels: 4 (mode 1) or 6 (mode 2, the sixth the LFE)
// pointers to 512 samples, each 16-byte aligned; output: the burst, at an
// even address; scratch: memory of the scratch size.  0; -3 for an odd
// output or a missing or misaligned channel, found before anything is
// written; -1 before DTS_init.
int32_t DTS_encode(const int16_t *const *channels, uint8_t *output, void *scratch);

// Installs the three calls above in the sound system's DTS hooks; 0.
int32_t SNDSYS_linkdts();
