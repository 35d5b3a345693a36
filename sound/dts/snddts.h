// The DTS encoder's interface as the driver link and thread call it.  Until
// the encoder is built this is a stand-in that records its start-up and
// counts its frames in the shared call log, and leaves the burst as it is.
#pragma once
#include <cstdint>

enum { DTS_MODE_FOUR = 1, DTS_MODE_FIVE = 2 };  // four main channels, or 5.1

// The work and scratch memory the encoder needs in a mode with the options'
// DTS parameter; the stand-in asks for DTS_STANDIN_WORK and
// DTS_STANDIN_SCRATCH bytes.
enum { DTS_STANDIN_WORK = 256, DTS_STANDIN_SCRATCH = 1024 };
void DTS_querymemsize(int32_t mode, int32_t param, int32_t *workBytes, int32_t *scratchBytes);
// Starts the encoder on its memory; 0.
int32_t DTS_init(int32_t mode, int32_t param, void *work, void *scratch);
// Encodes one frame of the six input channels into the 2,048-byte burst.
void DTS_encode(const int16_t *const *inputs, uint8_t *burst, void *scratch);
