// The bank table's record: one per bank slot; a bank handle is the slot
// index.
#pragma once
#include <cstdint>

struct SNDBANK {
    const void *header;  // image or its header copy; 0 free, 1 held by a load before its header arrives
    void *iopdata;       // block of data on the I/O processor
    uint32_t sramdata;   // sound-RAM address of the sound-RAM block
    uint8_t loading;     // set while the bank is being added or loaded
};
static_assert(sizeof(SNDBANK) == 16);
