// Walking the directory of a motion ".big" image of known size.
#pragma once
#include <cstdint>

struct MOBIGENTRY {
    const uint8_t *image;
    uint32_t size;
    uint32_t end;     // end of the directory
    uint32_t at;      // this entry's position
    uint32_t offset;  // data offset and size
    uint32_t bytes;
    const char *name;
};

// 0 when the directory ends.
int32_t MOBIG_findfirst(const void *image, uint32_t size, MOBIGENTRY *e);
int32_t MOBIG_findnext(MOBIGENTRY *e);
