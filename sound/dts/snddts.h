// The DTS encoder's interface as the driver thread calls it.  Until the
// encoder is built this is a stand-in that counts its frames in the shared
// call log and leaves the burst as it is.
#pragma once
#include <cstdint>

// Encodes one frame of the six input channels into the 2,048-byte burst.
void DTS_encode(const int16_t *const *inputs, uint8_t *burst, void *scratch);
