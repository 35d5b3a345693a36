// The texture descriptor of one front-end image: found by the name of the
// texture file the image was cut from and its four-character shape id, and
// resolved to its place on a 256 x 256 texture page of its art file.
#pragma once
#include <cstdint>

struct SHAPE;

enum : uint32_t {
    FETEX_INUSE = 0x1,
    FETEX_PERMANENT = 0x2,
    FETEX_RESOLVED = 0x4,
    FETEX_PURGEATRELEASE = 0x8,
};

struct FETEXDESC {
    char name[16];      // texture file name, NUL-terminated (compared without case)
    uint32_t shapeId;   // the image's four characters, first in the top byte
    void *shapeFile;    // the loaded shape file (or art file) holding the image
    SHAPE *page;        // the page the image lies on, or the image itself
    int32_t pageX;      // the image's top-left corner on the page
    int32_t pageY;
    int32_t width;
    int32_t height;
    uint32_t uses;
    uint32_t flags;     // FETEX_*
    uint32_t group;     // 0 global art, 1 the screen's art, 2 uploaded images
    FETEXDESC *next;    // the free list
};
static_assert(sizeof(FETEXDESC) == 60);
