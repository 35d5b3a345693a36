// The render layer's texture pages.
//
// PLACEHOLDER (until page building is here): the records the render
// objects bind, the page readers, and empty start-up, purge and delete-all.
#pragma once
#include <cstdint>

// The back-buffer capture (SGRTEX_captureBackBuffer and its companions).
#include "lib/sgr/sgr_backbuffer.h"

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

// The page of the set with that four-character id; null (with a console
// warning) for a set without it, and for a null set.
SGR_Texture *SGRTEX_getTexture(const SGR_TexObj *set, uint32_t pageId);
// Width and height of the page image (0 without one); either pointer may
// be null.
void SGRTEX_getTextureSize(const SGR_Texture *texture, int32_t *width, int32_t *height);
// Position and size of a named sub-image from the page image's hotspot
// record (rectangles of six words: name id, unused, x, y, width, height);
// the non-null outputs are filled.  Without a hotspot record or the name, a
// warning and the outputs are left alone.
void SGRTEX_getShapeInfo(const SGR_Texture *texture, uint32_t nameId, int32_t *x, int32_t *y, int32_t *width,
                         int32_t *height);

// The page of a texture set with the four-character code; null (with
// "couldn't SGRTEX_getTexture on '%s'") when the set has none.
SGR_Texture *SGRTEX_getTexture(const SGR_TexObj *set, uint32_t code);

enum { SGRTEX_FONTTEXTURES = 96 };
// A page that text is rendered into (code "font"): a 4-bit image of width x
// height (each 8 to 1024) whose 16 palette entries run from clear to the
// colour 0xAARRGGBB, with mipmap levels when mipmaps is non-zero, cleared.
// The set is the owner's and is not changed.  Pages live until
// sgrtex_deleteAllTextures; null (with a warning) when the sizes are
// unusable, the pool of SGRTEX_FONTTEXTURES pages is full or memory runs out.
SGR_Texture *SGRTEX_createFontTexture(SGR_TexObj *set, int32_t width, int32_t height, uint32_t colour,
                                      int32_t mipmaps);
int32_t SGRTEX_fontTextureCount();

// Builds the image's mipmap levels (the level count in the top 4 bits of
// its flags; each level right after the one before, half its size) by 2 x 2
// boxes: 4-bit indices (type 1) and 8-bit single channels (type 100)
// averaged, truncating.  Levels stop before one whose source is narrower
// than 2 pixels or of odd width.  Other types build no levels.
void sgrtex_buildMipmaps(SHAPE *image);

// PLACEHOLDERS (until page building is here): start-up does nothing; purge
// and delete-all free only the font pages and the back-buffer copy.
void sgrtex_init();
void sgrtex_purge();
void sgrtex_deleteAllTextures();
