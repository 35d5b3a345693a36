// The render layer's texture pages: shape images of loaded ".ssh" files
// turned into pages (composited from sub-images placed by their "TXLY"
// comments, or single images copied or used in place), kept in a pool of
// their own with their mipmap levels, shared between texture sets by
// reference count, updated in place, and compacted when a page goes.
#pragma once
#include <cstdint>

// The back-buffer capture (SGRTEX_captureBackBuffer and its companions).
#include "lib/sgr/sgr_backbuffer.h"

struct SHAPE;
namespace VEXO {
class TAR;
}

enum {
    SGR_MAX_TEXTURES = 225,   // page records
    SGR_MAX_TEXOBJS = 200,    // texture sets
    SGR_TEXOBJ_PAGES = 64,    // pages of one set, and pages built by one call
    SGR_TEX_SUBIMAGES = 32,   // sub-images of one page
    SGR_TEX_KEPTCONVERSIONS = 64,
    SGR_TEX_TRANSIENTCONVERSIONS = 256,
};
constexpr uint32_t SGR_TEXIMAGEPOOL_BYTES = 4928307;

// One texture page: its image and four-character id (first character in the
// top byte).
struct SGR_Texture {
    SHAPE *image;
    uint32_t pageId;
    uint32_t subImages[SGR_TEX_SUBIMAGES][2];  // (name id, unique id), sorted
    int32_t subImageCount;
    VEXO::TAR *tar;  // made on demand by the animated-texture binding
    int32_t refCount;
    int32_t ownsImage;  // 1: the image lies in the pool; 0: a loaded file's, used in place
    int32_t inUse;
};

// The pages of one loaded texture set.
struct SGR_TexObj {
    SGR_Texture *pages[SGR_TEXOBJ_PAGES];
    int32_t count;
    char name[4];
};

// The page image pool.
struct SGR_TexturePool {
    uint8_t *base, *end, *fill;
    uint32_t used, size;
};

// A shape's "TXLY" comment: page id, mode (flags), mipmaps, page size and
// the unique id of the sub-image's contents.
struct SGR_ShapeComment {
    uint32_t pageId;
    int32_t width, height;
    int32_t mipmap;
    int32_t singleImage;
    int32_t transient;
    uint32_t uniqueId;
};

extern SGR_TexturePool *gpcTexturePool;
// The page and texture-set tables, made with the pool (null before).
extern SGR_Texture *gaTexturePool;
extern int32_t gnNumTextures;
extern SGR_TexObj *gaTexObjPool;
extern int32_t gnNumTexObjs;
// The page records as a range (empty before start-up).
struct SGR_TextureRange {
    SGR_Texture *first, *last;
    SGR_Texture *begin() const { return first; }
    SGR_Texture *end() const { return last; }
};
inline SGR_TextureRange sgrtex_records() {
    return {gaTexturePool, gaTexturePool ? gaTexturePool + SGR_MAX_TEXTURES : nullptr};
}
// Conversion switches (all off at start).
extern int32_t gnDXTDecompress, gnHalfSizeTextures, gnConvert32BitTextures;

// Reads a comment text of at most length bytes (it may end earlier at a 0
// byte): "TXLY,<page id>,<mode>,<mipmap>,<width>,<height>,<unique id>,..."
// with the unique id decimal or "0x" hexadecimal.  Mode 0: composited,
// transient; 1: one image copied, transient; 2: one image used in place;
// others: composited, conversions kept.  1 when it is a sub-image comment
// with a page of 1..1024 pixels a side, else 0.
int32_t SGRTEX_readComment(const char *text, int32_t length, SGR_ShapeComment *out);

// A new texture set named by the first three characters of name, with the
// pages built from the shape files (null files skipped).  Without any page
// "ERROR: no texture pages created in '<name>'"; null (with a message) when
// all SGR_MAX_TEXOBJS sets are taken.  A build that exhausts a limit (pool,
// page records, sub-images, pages of a call, conversion lists) stops with
// a message and the set keeps none of the pages of this call.
SGR_TexObj *SGRTEX_createObject(const char *name, int32_t count, void **files);
// Rebuilds the pages of the set from new shape files: each page built
// replaces the set's page of the same id (appended when it has none).
void SGRTEX_updateObject(SGR_TexObj *set, int32_t count, void **files);

// The page of the set with that four-character id; null (with
// "couldn't SGRTEX_getTexture on '%s'") for a set without it, and for a
// null set.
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

void SGRTEX_setDXTDecompress(int32_t on);
void SGRTEX_setHalfSizeTextures(int32_t on);
void SGRTEX_setTextureConvert32To16(int32_t on);

// A page that text is rendered into (id "font"): a 4-bit pool image of
// width x height (each 8 to 1024) whose 16 palette entries run from clear to
// the colour 0xAARRGGBB, with mipmap levels when mipmaps is non-zero,
// cleared; appended to the set's pages while it has room.  Pages live until
// sgrtex_deleteAllTextures; null (with a warning) when the sizes are
// unusable or the page records or the pool are full.
SGR_Texture *SGRTEX_createFontTexture(SGR_TexObj *set, int32_t width, int32_t height, uint32_t colour,
                                      int32_t mipmaps);
// Font pages alive.
int32_t SGRTEX_fontTextureCount();

// Builds the image's mipmap levels (the level count in the top 4 bits of
// its flags; each level right after the one before, half its size) by 2 x 2
// boxes: per-channel means, truncating (a 1-bit alpha survives only when
// all four are set); 8-bit palette indices take the top-left pixel (with a
// warning).  Levels stop before one whose source is narrower than 2 pixels
// or of odd width.  Types without a rule (16-bit type 19, 24-bit, block
// types) build no levels.
void sgrtex_buildMipmaps(SHAPE *image);

// Inside the render layer: the pool from SGR_init to SGR_purge; every page
// and set deleted by SGR_deleteAllObjects.
void sgrtex_init();
void sgrtex_purge();
void sgrtex_deleteAllTextures();
// Detach every texture object from the page images (after two empty
// frames) and bind them again; used when page images move.
void sgrtex_unbindTARs();
void sgrtex_rebindTARs();
