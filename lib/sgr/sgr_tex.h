// The render layer's texture pages.
//
// PLACEHOLDER (until texture pages are built): the records the render
// objects bind, and empty start-up, purge and delete-all.
#pragma once
#include <cstdint>

struct SHAPE;
namespace VEXO {
class TAR;
}

// One texture page: its image and four-character id (first character in the
// top byte).
struct SGR_Texture {
    SHAPE *image;
    uint32_t pageId;
    uint32_t subImages[32][2];
    int32_t subImageCount;
    VEXO::TAR *tar;  // made on demand by the animated-texture binding
    int32_t refCount;
    int32_t ownsImage;
    int32_t inUse;
};

enum { SGR_TEXOBJ_PAGES = 64 };
// The pages of one loaded texture set.
struct SGR_TexObj {
    SGR_Texture *pages[SGR_TEXOBJ_PAGES];
    int32_t count;
    char name[4];
};

// PLACEHOLDERS: do nothing.
void sgrtex_init();
void sgrtex_purge();
void sgrtex_deleteAllTextures();
