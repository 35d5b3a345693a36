// Texture pages: building from shape files, sharing, updates, deletion with
// compaction, and the unbinding and rebinding around moves; see sgr_tex.h.
#include "lib/sgr/sgr_tex.h"

#include <cstdio>
#include <cstring>

#include "core/mem.h"
#include "core/shape.h"
#include "lib/sgr/sgr.h"
#include "lib/sgr/sgr_backbuffer.h"
#include "lib/sgr/sgr_da.h"
#include "lib/sgr/sgr_im.h"
#include "lib/sgr/sgr_obj.h"
#include "lib/sgr/sgr_texint.h"
#include "lib/sgr/sgrd.h"
#include "lib/sgr/sgrext_ps2.h"
#include "lib/sgr/sgrstate.h"
#include "vexo/include/cmn/vexo/model.h"
#include "vexo/include/cmn/vexo/tar.h"
#include "vexo/include/ps2/vexo/rendercontext.h"

// Turns shape files into texture pages, shares equal pages by reference count, and keeps page
// images either in place or as copies in one texture pool. SGRTEX_createObject and
// SGRTEX_updateObject both go through createSGRShapes, which gathers the sub-images of one page id
// at a time, converts them, looks for a matching page and otherwise makes or redraws a record.
// When the last reference goes, deleteTexture closes the gap in the pool; as images move then, the
// move is wrapped in sgrtex_unbindTARs and sgrtex_rebindTARs. sgrtex_init must have made the
// tables before a set can be created.
SGR_Texture *gaTexturePool;
int32_t gnNumTextures;
SGR_TexObj *gaTexObjPool;
int32_t gnNumTexObjs;
// Read by convert while a build runs, so a change affects later builds and leaves existing pages
// as they are.
int32_t gnDXTDecompress, gnHalfSizeTextures, gnConvert32BitTextures;

namespace {
// Converted images: kept ones (by page id and name id) until everything is
// deleted, transient ones until the end of the build that made them.
struct KeptShape {
    uint32_t pageId, nameId;
    SHAPE *image;
};
// A page used in place may point straight at a kept conversion, so these images have to last as
// long as the pages.
KeptShape gapTempStaticShapes[SGR_TEX_KEPTCONVERSIONS];
int32_t keptCount;
SHAPE *gapTempDynamicShapes[SGR_TEX_TRANSIENTCONVERSIONS];
int32_t transientCount;

// One sub-image of the page being built.
struct SGR_PreCompShapeID {
    // A uniqueId of 0 gives no identity; findMatch then compares image addresses instead.
    uint32_t nameId, uniqueId;
    const SHAPE *image;  // null: kept from the page being updated
};

// The texture is dropped from the immediate-mode state before its destructor runs, and the pointer
// is cleared so that a second call does nothing. The page's image is not touched.
void destroyTAR(SGR_Texture *t) {
    if (!t->tar) return;
    sgrim_forgetTexture(t->tar);
    t->tar->~TAR();
    _vexoDelete(t->tar, sizeof(VEXO::TAR));
    t->tar = nullptr;
}

SHAPE *findKept(uint32_t pageId, uint32_t nameId) {
    for (int32_t i = 0; i < keptCount; ++i)
        if (gapTempStaticShapes[i].pageId == pageId && gapTempStaticShapes[i].nameId == nameId)
            return gapTempStaticShapes[i].image;
    return nullptr;
}

// Files the build takes conversions to; false (with a message) when the
// list is full.
bool storeConversion(const SGR_ShapeComment &c, uint32_t nameId, SHAPE *image) {
    // Takes over the image: on failure it is destroyed here, and the caller must not use it again.
    if (!c.transient && !findKept(c.pageId, nameId)) {
        if (keptCount >= SGR_TEX_KEPTCONVERSIONS) {
            SGRD_console("error: %d kept texture conversions, no more\n", static_cast<int>(SGR_TEX_KEPTCONVERSIONS));
            SHAPE_destroy(image);
            return false;
        }
        gapTempStaticShapes[keptCount++] = {c.pageId, nameId, image};
        return true;
    }
    if (transientCount >= SGR_TEX_TRANSIENTCONVERSIONS) {
        SGRD_console("error: %d texture conversions in one build, no more\n",
                     static_cast<int>(SGR_TEX_TRANSIENTCONVERSIONS));
        SHAPE_destroy(image);
        return false;
    }
    gapTempDynamicShapes[transientCount++] = image;
    return true;
}

void freeTransient() {
    for (int32_t i = 0; i < transientCount; ++i) SHAPE_destroy(gapTempDynamicShapes[i]);
    transientCount = 0;
}

// The image the page takes for a shape of a file: unpacked, decompressed,
// halved or converted as the switches say.  Null (with a message) when a
// conversion cannot be stored.
const SHAPE *convert(const SHAPE *shape, uint32_t nameId, const SGR_ShapeComment &c) {
    // The steps chain: each one works on the result of the one before, and the shape in the file
    // is not changed.
    const SHAPE *image = shape;
    const bool dxt = gnDXTDecompress && shape->type == SHAPE_DXT1;
    if (dxt || (shape->type & SHAPE_PACKED)) {
        // A kept conversion is returned at once and the later steps are skipped. Transient shapes
        // are not looked up, so they are converted anew in each build.
        if (SHAPE *k = c.transient ? nullptr : findKept(c.pageId, nameId)) return k;
        SHAPE *plain = SHAPE_unpack(shape);
        if (!plain) {
            SGRD_console("error: texture '%s' cannot be unpacked\n", PageName(nameId).text);
            return nullptr;
        }
        if (dxt && sgrtex_typeBits(plain->type) == 32) {
            // If the 16-bit conversion fails, the unpacked 32-bit image is used as it is.
            if (SHAPE *sixteen = SHAPE_converttype(plain, SHAPE_TYPE16)) {
                SHAPE_destroy(plain);
                // The type set here differs from the one tested at the end of this function, so
                // the image is not converted a second time there.
                sixteen->type = 0x7E;
                plain = sixteen;
            }
        }
        if (!storeConversion(c, nameId, plain)) return nullptr;
        image = plain;
    }
    if (gnHalfSizeTextures && c.transient) {
        // When no half-size image can be made, the full-size one goes on to the next step.
        SHAPE *half = SHAPE_halfsize(image);
        if (half) {
            if (!storeConversion(c, nameId, half)) return nullptr;
            image = half;
        }
    }
    if (gnConvert32BitTextures && (image->type & 0x7F) == 0x7D) {
        if (SHAPE *k = c.transient ? nullptr : findKept(c.pageId, nameId); k && k != image) return k;
        if (SHAPE *sixteen = SHAPE_converttype(image, 0x6D)) {
            if (!storeConversion(c, nameId, sixteen)) return nullptr;
            image = sixteen;
        }
    }
    return image;
}

// An in-use page holding the same sub-images: name ids and unique ids at
// every place, and where a unique id is 0 the very image.
SGR_Texture *findMatch(const SGR_PreCompShapeID *list, int32_t n) {
    for (SGR_Texture &t : sgrtex_records()) {
        if (!t.inUse || t.subImageCount != n) continue;
        bool same = true;
        // Compared place by place, so lists must be in the same order; this is why createSGRShapes
        // sorts by name id before it asks.
        for (int32_t i = 0; i < n && same; ++i) {
            same = t.subImages[i][0] == list[i].nameId && t.subImages[i][1] == list[i].uniqueId;
            // A page copied into the pool has an image of its own, so with a zero unique id it
            // does not match a shape from a file.
            if (same && (list[i].uniqueId == 0 || t.subImages[i][1] == 0)) same = list[i].image == t.image;
        }
        if (same) return &t;
    }
    return nullptr;
}

// index is written only when a page is found; the caller presets it to -1 to tell the two cases
// apart.
SGR_Texture *pageOf(SGR_TexObj *set, uint32_t pageId, int32_t *index = nullptr) {
    for (int32_t i = 0; i < set->count; ++i)
        if (set->pages[i] && set->pages[i]->pageId == pageId) {
            if (index) *index = i;
            return set->pages[i];
        }
    return nullptr;
}

// Deletes the page; an image of the pool above it moves down into the gap.
void deleteTexture(SGR_Texture *t) {
    destroyTAR(t);
    // Ownership and address are saved first because the clearing below wipes them.
    const bool owned = t->ownsImage != 0;
    auto *image = reinterpret_cast<uint8_t *>(t->image);
    std::memset(t, 0, sizeof *t);
    --gnNumTextures;
    SGR_TexturePool *p = gpcTexturePool;
    // An image used in place lies outside the pool, so there is no gap to close.
    if (!owned || !image || !p) return;
    uint8_t *above = nullptr;
    // Looks for the lowest pool image above the deleted one; its start marks the end of the gap.
    for (const SGR_Texture &o : sgrtex_records()) {
        auto *at = reinterpret_cast<uint8_t *>(o.image);
        if (o.inUse && o.ownsImage && at > image && (!above || at < above)) above = at;
    }
    if (!above) {
        // The deleted image was the topmost, so lowering the fill mark is enough and nothing has
        // to be rebound.
        p->fill = image;
        p->used = static_cast<uint32_t>(image - p->base);
        return;
    }
    // With images at 0, 100 and 250 and the fill at 400, deleting the one at 100 gives a gap of
    // 150: the 150 bytes from 250 move down to 100 and the fill becomes 250.
    const uint32_t gap = static_cast<uint32_t>(above - image);
    // Bound textures refer to the image bytes, so they must be gone before those bytes move.
    sgrtex_unbindTARs();
    std::memmove(image, above, static_cast<size_t>(p->fill - above));
    p->fill -= gap;
    p->used -= gap;
    // The deleted record is already cleared, so this shifts just the images that were above it.
    for (SGR_Texture &o : sgrtex_records())
        if (o.inUse && o.ownsImage && reinterpret_cast<uint8_t *>(o.image) > image)
            o.image = reinterpret_cast<SHAPE *>(reinterpret_cast<uint8_t *>(o.image) - gap);
    sgrtex_rebindTARs();
}

// Gives up one reference; the page goes with the last one. Null and unused records are ignored.
void release(SGR_Texture *t) {
    if (t && t->inUse && --t->refCount <= 0) deleteTexture(t);
}

// Builds the pages of the files into the set: appended (create) or in place
// of the set's pages of the same id (update).  False when a limit stopped it.
bool createSGRShapes(int32_t count, void **files, bool update, SGR_TexObj *set) {
    // Page ids already handled. The loop below makes one page per pass, taking the first id not
    // listed here, so pages are made in the order in which their ids first appear in the files.
    uint32_t built[SGR_TEXOBJ_PAGES];
    int32_t builtCount = 0;
    bool ok = true;
    // A file is read only when its directory and records lie inside the
    // size its header gives.
    bool usable[64] = {};
    if (count > 64) {
        SGRD_console("warning: %d texture files given, only 64 read\n", static_cast<int>(count));
        count = 64;
    }
    for (int32_t f = 0; f < count; ++f) {
        if (!files[f]) continue;
        // The size is the second word of the file. It is checked before the cast, since a larger
        // value would turn negative.
        uint32_t size;
        std::memcpy(&size, static_cast<const uint8_t *>(files[f]) + 4, 4);
        usable[f] = size <= 0x7FFFFFFFu && SHAPE_validate(files[f], static_cast<int32_t>(size));
    }
    while (ok) {
        SGR_ShapeComment cur{};
        bool have = false;
        SGR_PreCompShapeID list[2 * SGR_TEX_SUBIMAGES];
        int32_t n = 0;
        // Goes through all files again in each pass, because the sub-images of one page may be
        // spread over several of them.
        for (int32_t f = 0; f < count && ok; ++f) {
            if (!usable[f]) continue;
            const auto *file = static_cast<const SHAPEFILE *>(files[f]);
            for (int32_t s = 0; s < file->count && ok; ++s) {
                const SHAPE *shape = SHAPE_pointer(file, s);
                const char *text = shape ? SHAPE_comment(shape) : nullptr;
                uint32_t length = 0;
                // The length of the comment is the word just in front of its text.
                if (text) std::memcpy(&length, text - 4, 4);
                SGR_ShapeComment c;
                // A shape without a readable comment names no page and is passed over.
                if (!text || length > 0x7FFFFFFFu || !SGRTEX_readComment(text, static_cast<int32_t>(length), &c))
                    continue;
                if (!have) {
                    bool done = false;
                    for (int32_t b = 0; b < builtCount; ++b) done = done || built[b] == c.pageId;
                    if (done) continue;
                    // The first shape found for a page decides its size, mipmaps, and single and
                    // transient settings.
                    cur = c;
                    have = true;
                } else if (c.pageId != cur.pageId) {
                    continue;
                }
                uint32_t nameId = 0;
                // The first character goes into the top byte, so "abcd" becomes 0x61626364 and
                // comparing ids orders them like the names.
                for (int32_t k = 0; k < 4; ++k)
                    nameId |= static_cast<uint32_t>(static_cast<uint8_t>(file->dir[s].name[k])) << (24 - 8 * k);
                if (n >= SGR_TEX_SUBIMAGES) {
                    SGRD_console("error: page '%s' has more than %d sub-images\n", PageName(cur.pageId).text,
                                 static_cast<int>(SGR_TEX_SUBIMAGES));
                    ok = false;
                    break;
                }
                const SHAPE *image = convert(shape, nameId, c);
                if (!image) {
                    ok = false;
                    break;
                }
                list[n++] = {nameId, c.uniqueId, image};
            }
        }
        // A pass that finds no unhandled page id ends the build.
        if (!ok || !have) break;
        if (builtCount >= SGR_TEXOBJ_PAGES) {
            SGRD_console("error: more than %d texture pages in one set\n", static_cast<int>(SGR_TEXOBJ_PAGES));
            ok = false;
            break;
        }
        // Noted before the page is made, so that the next pass goes on to another id.
        built[builtCount++] = cur.pageId;
        const int32_t type = list[0].image->type & 0x7F;
        const bool single = cur.singleImage != 0;
        int32_t oldIndex = -1;
        SGR_Texture *old = update ? pageOf(set, cur.pageId, &oldIndex) : nullptr;
        SGR_Texture *result = nullptr, *retire = nullptr;

        if (single && !cur.transient) {
            // One image used in place: shared when the same image is a page.
            n = 1;
            result = findMatch(list, 1);
            if (result) {
                ++result->refCount;
            } else if ((result = sgrtex_newRecord())) {
                // The page points at the shape itself, so the memory behind it must outlive the
                // page. ownsImage stays 0, which keeps deleteTexture from treating it as pool
                // memory.
                result->image = const_cast<SHAPE *>(list[0].image);
                result->refCount = 1;
                result->subImages[0][0] = list[0].nameId;
                result->subImages[0][1] = list[0].uniqueId;
                result->subImageCount = 1;
            }
            if (old) {
                // The new reference was counted first: when old and result are the same page, the
                // count ends where it started and the page is not retired.
                --old->refCount;
                if (old != result && old->refCount <= 0) retire = old;
            }
        } else {
            if (old && !single) {
                // Sub-images the new files do not bring stay part of the page. They exist only in
                // the old page's pixels, so they are listed without an image.
                for (int32_t i = 0; i < old->subImageCount; ++i) {
                    bool listed = false;
                    for (int32_t k = 0; k < n && !listed; ++k) listed = list[k].nameId == old->subImages[i][0];
                    if (listed) continue;
                    if (n >= SGR_TEX_SUBIMAGES) {
                        SGRD_console("error: page '%s' has more than %d sub-images\n", PageName(cur.pageId).text,
                                     static_cast<int>(SGR_TEX_SUBIMAGES));
                        ok = false;
                        break;
                    }
                    list[n++] = {old->subImages[i][0], old->subImages[i][1], nullptr};
                }
                if (!ok) break;
            }
            // Name ids descending; equal ones keep their order.
            for (int32_t i = 1; i < n; ++i)
                for (int32_t k = i; k > 0 && list[k - 1].nameId < list[k].nameId; --k) {
                    const SGR_PreCompShapeID t = list[k];
                    list[k] = list[k - 1];
                    list[k - 1] = t;
                }
            // A single page uses one image: after the sort, the one with the highest name id.
            if (single) n = 1;
            SGR_Texture *match = findMatch(list, n);
            const SHAPE *first = list[0].image;
            for (int32_t i = 0; i < n && !first; ++i) first = list[i].image;
            // The set's own reference is taken off first, so any count left below belongs to other
            // users of the page.
            if (old) --old->refCount;
            if (match) {
                ++match->refCount;
                result = match;
                if (old && old != match && old->refCount <= 0) retire = old;
                if (old == match) retire = nullptr;
            } else {
                // Drawing over a page that others still use would change their picture as well, so
                // a shared page gets a new record instead.
                const bool shared = old && old->refCount > 0;
                // The old record is drawn over only when it is this page's
                // alone, lies in the pool and can hold the new image.
                bool reuse = old && !shared && old->ownsImage && old->image;
                // A single image is replaced whole, so it is enough that the new clone fits into
                // the bytes of the old one.
                if (reuse && single) reuse = first && SHAPE_clonesize(first) <= SHAPE_clonesize(old->image);
                // A composed page is drawn over piece by piece, so size and bit depth must agree.
                if (reuse && !single)
                    reuse = old->image->w == cur.width && old->image->h == cur.height &&
                            sgrtex_typeBits(old->image->type) == sgrtex_typeBits(type);
                if (reuse) {
                    result = old;
                    // Restores the reference taken off above.
                    old->refCount = 1;
                    if (single) {
                        // The whole image is overwritten, so the textures made from it are dropped
                        // first and bound again afterwards.
                        sgrtex_unbindTARs();
                        SHAPE_cloneat(old->image, first);
                        sgrtex_rebindTARs();
                    }
                } else if ((result = sgrtex_newRecord())) {
                    result->image = single ? (first ? sgrtex_cloneShape(first) : nullptr)
                                           : sgrtex_createShape(cur.width, cur.height, type, cur.mipmap);
                    if (!result->image) {
                        // The record was counted as in use when it was taken, so it has to be
                        // given back when no image could be made.
                        sgrtex_freeRecord(result);
                        result = nullptr;
                    } else {
                        result->refCount = 1;
                        // The old picture is copied first: it supplies the sub-images listed
                        // without an image, and the new ones are drawn over it further down.
                        if (old && !single && old->image) sgrtex_composite(result->image, old->image);
                    }
                    if (old && old->refCount <= 0) retire = old;
                }
                if (result) result->ownsImage = 1;
            }
            // A matched page already has these ids and this picture, so it is left alone.
            if (result && !match) {
                result->subImageCount = n;
                for (int32_t i = 0; i < n; ++i) {
                    result->subImages[i][0] = list[i].nameId;
                    result->subImages[i][1] = list[i].uniqueId;
                }
                if (!single) {
                    // The palette of the first sub-image that has one.
                    for (int32_t i = 0; i < n; ++i)
                        if (list[i].image && SHAPE_clut(list[i].image)) {
                            sgrtex_copyPalette(result->image, list[i].image);
                            break;
                        }
                    for (int32_t i = 0; i < n; ++i)
                        if (list[i].image) sgrtex_composite(result->image, list[i].image);
                    // Mipmaps come last, since they are derived from the finished picture.
                    sgrtex_buildMipmaps(result->image);
                }
            }
        }
        if (!result) {
            // The count was lowered before the failure, while the set still points at the old
            // page.
            if (old) ++old->refCount;  // still the set's
            ok = false;
            break;
        }
        // A shared page keeps the id it was made with.
        if (result->refCount == 1) result->pageId = cur.pageId;
        // An update puts the page in the old one's place, so the other pages of the set keep their
        // index.
        if (oldIndex >= 0) {
            set->pages[oldIndex] = result;
        } else if (set->count < SGR_TEXOBJ_PAGES) {
            set->pages[set->count++] = result;
        } else {
            SGRD_console("error: texture set '%s' holds %d pages, no more\n", set->name,
                         static_cast<int>(SGR_TEXOBJ_PAGES));
            // Gives back the reference just taken, since no set will hold it.
            release(result);
            ok = false;
        }
        // Deleting waits until here: the old pixels may have been copied above, and the rebinding
        // it can trigger walks the sets, which must already point at the new page.
        if (retire) deleteTexture(retire);
    }
    // Freed after the last page, because composing reads the converted images.
    freeTransient();
    return ok;
}
}  // namespace

// Hands out a cleared record with a reference count of 0 and no image; the caller fills in both.
SGR_Texture *sgrtex_newRecord() {
    for (SGR_Texture &t : sgrtex_records())
        if (!t.inUse) {
            std::memset(&t, 0, sizeof t);
            t.inUse = 1;
            ++gnNumTextures;
            return &t;
        }
    SGRD_console("error: all %d texture pages are in use\n", static_cast<int>(SGR_MAX_TEXTURES));
    return nullptr;
}

// Clears the record alone, without destroying a texture or closing a gap in the pool; it suits a
// record that has received neither.
void sgrtex_freeRecord(SGR_Texture *t) {
    if (!t || !t->inUse) return;
    std::memset(t, 0, sizeof *t);
    --gnNumTextures;
}

// Returns null when the tables are missing or full. If the build fails, the set is still returned,
// but empty.
SGR_TexObj *SGRTEX_createObject(const char *name, int32_t count, void **files) {
    if (!gaTexObjPool) {
        SGRD_console("error: texture object '%s' asked for before the render layer started\n", name ? name : "");
        return nullptr;
    }
    if (gnNumTexObjs >= SGR_MAX_TEXOBJS) {
        SGRD_console("error: all %d texture objects are in use, '%s' not made\n", static_cast<int>(SGR_MAX_TEXOBJS),
                     name ? name : "");
        return nullptr;
    }
    SGR_TexObj *set = &gaTexObjPool[gnNumTexObjs++];
    std::memset(set, 0, sizeof *set);
    std::snprintf(set->name, sizeof set->name, "%.3s", name ? name : "");
    if (files && count > 0 && !createSGRShapes(count, files, false, set)) {
        // A build stopped by a limit leaves the set without its pages.
        for (int32_t i = set->count - 1; i >= 0; --i) release(set->pages[i]);
        std::memset(set->pages, 0, sizeof set->pages);
        set->count = 0;
    }
    if (set->count == 0) SGRD_console("ERROR: no texture pages created in '%s'\n", name ? name : "");
    return set;
}

// Unlike creation, a stopped update is not undone: pages already replaced stay replaced, and the
// others remain as they were.
void SGRTEX_updateObject(SGR_TexObj *set, int32_t count, void **files) {
    if (!set || !files || count <= 0) return;
    createSGRShapes(count, files, true, set);
}

void SGRTEX_setDXTDecompress(int32_t on) { gnDXTDecompress = on; }
void SGRTEX_setHalfSizeTextures(int32_t on) { gnHalfSizeTextures = on; }
void SGRTEX_setTextureConvert32To16(int32_t on) { gnConvert32BitTextures = on; }

// ------------------------------------------------------------ binding

void sgrtex_unbindTARs() {
    // Two empty frames: no frame in flight still reads texture memory.
    if (gpRenderContext)
        for (int32_t i = 0; i < 2; ++i) {
            gpRenderContext->BeginFrame();
            gpRenderContext->EndFrame();
        }
    // The users let go of the textures first: models, then immediate mode, then the sgrda side.
    // The textures themselves are destroyed after that, so no model that is on keeps a pointer to
    // one.
    for (int32_t o = 0; o < gnNumObjects && o < SGR_MAX_OBJECTS; ++o) {
        SGR_Obj &obj = gaObjectPool[o];
        for (int32_t m = 0; m < obj.modelCount && m < SGR_OBJ_MODELS; ++m)
            if (obj.models[m] && obj.models[m]->model && obj.models[m]->model->IsOn())
                obj.models[m]->model->SetTextures(nullptr);
    }
    sgrim_unbindTARs();
    sgrda_unbindTARs();
    for (SGR_Texture &t : sgrtex_records()) destroyTAR(&t);
}

void sgrtex_rebindTARs() {
    // Rebuilds the bindings from the lists each object keeps. Texture sets come first and single
    // pages after them, so that a page bound by id is applied over what a set supplied.
    for (int32_t o = 0; o < gnNumObjects && o < SGR_MAX_OBJECTS; ++o) {
        SGR_Obj *obj = &gaObjectPool[o];
        for (int32_t i = 0; i < obj->texObjCount && i < SGR_OBJ_TEXOBJS; ++i) SGR_bindTextureObject(obj, obj->texObjs[i]);
        for (int32_t b = 0; b < obj->bindingCount && b < SGR_OBJ_BINDINGS; ++b)
            SGR_bindTexture(obj, obj->bindings[b].pageId, obj->bindings[b].page);
        // The K value is kept in the model record, so it can be set again once the textures are
        // bound.
        for (int32_t m = 0; m < obj->modelCount && m < SGR_OBJ_MODELS; ++m)
            if (obj->models[m]) SGREXT_setModelKValue(obj->models[m], obj->models[m]->kValue);
    }
    sgrda_rebindTARs();
}

// ------------------------------------------------------------ lifecycle

void sgrtex_init() {
    sgrtex_createPool();
    // A repeated call keeps the existing tables and their pages.
    if (!gaTexturePool) {
        gaTexturePool = static_cast<SGR_Texture *>(
            MEM_alloc("SGR - gaTexturePool", static_cast<int32_t>(SGR_MAX_TEXTURES * sizeof(SGR_Texture)), 0));
        gaTexObjPool = static_cast<SGR_TexObj *>(
            MEM_alloc("SGR - gaTexObjPool", static_cast<int32_t>(SGR_MAX_TEXOBJS * sizeof(SGR_TexObj)), 0));
        // Both tables exist or neither does, so a half-made state is undone at once.
        if (!gaTexturePool || !gaTexObjPool) {
            SGRD_console("error: no memory for the texture tables\n");
            MEM_free(gaTexturePool);
            MEM_free(gaTexObjPool);
            gaTexturePool = nullptr;
            gaTexObjPool = nullptr;
        } else {
            // The records must start as zero, because inUse is what marks a record as taken.
            std::memset(gaTexturePool, 0, SGR_MAX_TEXTURES * sizeof(SGR_Texture));
            std::memset(gaTexObjPool, 0, SGR_MAX_TEXOBJS * sizeof(SGR_TexObj));
            gnNumTextures = gnNumTexObjs = 0;
        }
    }
}

void sgrtex_purge() {
    // The pages go first, since deleting them still walks the table and resets the pool that are
    // freed next. With the pointers null, sgrtex_init can allocate the tables again.
    sgrtex_deleteAllTextures();
    sgrtex_freePool();
    MEM_free(gaTexturePool);
    MEM_free(gaTexObjPool);
    gaTexturePool = nullptr;
    gaTexObjPool = nullptr;
}

void sgrtex_deleteAllTextures() {
    // The textures are destroyed before the table is cleared, as the records hold the only
    // pointers used here to reach them. Reference counts are ignored: pointers to pages or sets
    // are stale after this call.
    for (SGR_Texture &t : sgrtex_records()) destroyTAR(&t);
    if (gaTexturePool) std::memset(gaTexturePool, 0, SGR_MAX_TEXTURES * sizeof(SGR_Texture));
    if (gaTexObjPool) std::memset(gaTexObjPool, 0, SGR_MAX_TEXOBJS * sizeof(SGR_TexObj));
    if (gpcTexturePool) {
        // The whole pool is emptied by moving the fill mark back to the base, with no compaction
        // page by page.
        gpcTexturePool->fill = gpcTexturePool->base;
        gpcTexturePool->used = 0;
    }
    gnNumTextures = 0;
    gnNumTexObjs = 0;
    sgrbackbuffercopy_purge();
    // With all page records cleared, no page points at a kept conversion any more, so they can be
    // destroyed.
    for (int32_t i = 0; i < keptCount; ++i) SHAPE_destroy(gapTempStaticShapes[i].image);
    keptCount = 0;
    freeTransient();
}
