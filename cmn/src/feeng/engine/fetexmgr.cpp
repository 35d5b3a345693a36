// The texture manager.
#include "cmn/src/feeng/engine/fetexmgr.h"

#include <strings.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/feeng/engine/feobj.h"
#include "cmn/src/feeng/engine/fesub.h"
#include "cmn/src/feeng/feres.h"
#include "core/calllog.h"
#include "core/mem.h"
#include "core/memown.h"
#include "core/print.h"
#include "core/shape.h"
#include "lib/sgr/sgr.h"

namespace {

// Each table entry is either on the free list or among the first inUse slots of sorted, and moves
// between them only through findEmptyDescriptor and FETEXMGR_purgeDescriptor. The two cached
// fields remember the file FETEXMGR_update looked up last.
struct TEXMGR {
    FETEXDESC *table;
    FETEXDESC **sorted;  // the descriptors in use, by (shape id, name without case)
    FETEXDESC *free;
    int32_t capacity;
    int32_t inUse;
    int32_t inUseMax;
    char cachedName[64];
    void *cachedPtr;
};

TEXMGR mgr;

int32_t compare(uint32_t id, const char *name, const FETEXDESC *d) {
    if (id != d->shapeId) return id < d->shapeId ? -1 : 1;
    return strncasecmp(name, d->name, sizeof d->name);
}

// The first sorted slot not below (id, name).
int32_t lowerBound(uint32_t id, const char *name) {
    // Searches the half-open range [lo, hi), so a key above every entry gives inUse, one past the
    // last used slot. Callers must check for that before reading the slot.
    int32_t lo = 0, hi = mgr.inUse;
    while (lo < hi) {
        const int32_t mid = (lo + hi) / 2;
        if (compare(id, name, mgr.sorted[mid]) > 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

FETEXDESC *find(uint32_t id, const char *name) {
    if (!mgr.table) return nullptr;
    const int32_t at = lowerBound(id, name);
    return at < mgr.inUse && compare(id, name, mgr.sorted[at]) == 0 ? mgr.sorted[at] : nullptr;
}

// Page images are recognised by their first two characters alone, which sit in the top two bytes
// of the id.
bool isPageId(uint32_t id) { return (id >> 24) == 'X' && ((id >> 16) & 0xFF) == 'X'; }

// The header of image index of a loaded shape file; null when the index or
// the directory entry's offset lies outside the file.
const uint8_t *imageAt(const void *shapeFile, int32_t index) {
    if (!shapeFile || index < 0) return nullptr;
    const auto *f = static_cast<const uint8_t *>(shapeFile);
    // A file inside a loaded archive has no size of its own here.
    const int32_t size = MEM_ownsize(shapeFile);
    if (size > 0 && size < 16) return nullptr;
    int32_t count;
    std::memcpy(&count, f + 8, 4);
    // Directory entries are 8 bytes each from byte 16, so index 2 needs 16 + 8 * 3 = 40 bytes. The
    // 64-bit sum cannot overflow for a large index.
    if (index >= count || (size > 0 && 16 + 8 * (int64_t{index} + 1) > size)) return nullptr;
    uint32_t offset;
    std::memcpy(&offset, f + 16 + 8 * index + 4, 4);
    // Testing offset > size first keeps the unsigned subtraction from wrapping. At least 16 bytes
    // must remain for the image header.
    if (size > 0 && (offset > static_cast<uint32_t>(size) || static_cast<uint32_t>(size) - offset < 16)) return nullptr;
    // Its comment and its page are looked up by walking the file's records:
    // every one of them must lie inside the file.
    if (size > 0 && !SHAPE_validate(f, size)) return nullptr;
    return f + offset;
}

int16_t read16(const uint8_t *p) {
    int16_t v;
    std::memcpy(&v, p, 2);
    return v;
}

// Takes the low twelve bits as a signed number and ignores the top four: 0x7FF gives 2047, 0xFFF
// gives 4095 - 4096 = -1.
int32_t signed12(const uint8_t *p) {
    const int32_t v = static_cast<uint16_t>(read16(p)) & 0xFFF;
    return v & 0x800 ? v - 0x1000 : v;
}

void zero16(SHAPE *s, int32_t offset) { std::memset(reinterpret_cast<uint8_t *>(s) + offset, 0, 2); }

// An image at (300, 520) lies on page 8 * 2 + 1 = 17, "XX17", with its corner at (300 - 256, 520 -
// 512) = (44, 8). Without a page name or a matching page the descriptor's place and size stay as
// they were.
void locatePage(FETEXDESC *d, const uint8_t *image) {
    const int32_t x = signed12(image + 12), y = signed12(image + 14);
    char page[8];
    if (!FETEXMGR_pageName(x, y, page)) return;
    SHAPE *p = SHAPE_locatez(d->shapeFile, page);
    if (!p) return;
    d->page = p;
    d->pageX = x - 256 * (x / 256);
    d->pageY = y - 256 * (y / 256);
    d->width = read16(image + 8);
    d->height = read16(image + 10);
    zero16(p, 8);
    zero16(p, 10);
}

FETEXDESC *findEmptyDescriptor() {
    FETEXDESC *d = mgr.free;
    if (!d) {
        PRINT_string(PRINT_ALERT, "FETEXMGR: all %d texture descriptors are in use\n", static_cast<int>(mgr.capacity));
        return nullptr;
    }
    // The link must be taken before the memset wipes it. inUse rises here, before the caller has
    // put the descriptor into sorted.
    mgr.free = d->next;
    std::memset(d, 0, sizeof *d);
    if (++mgr.inUse > mgr.inUseMax) mgr.inUseMax = mgr.inUse;
    return d;
}

}  // namespace

// Purging first lets this be called again with another size. If either block is missing, the other
// is freed too and the manager stays empty, so lookups and registrations return null.
void FETEXMGR_init(int32_t descriptors) {
    CALLLOG_add("FETEXMGR_init(%d)", static_cast<int>(descriptors));
    FETEXMGR_purge();
    if (descriptors <= 0) return;
    mgr.table = static_cast<FETEXDESC *>(
        FERES_reservememadr("textbl", descriptors * static_cast<int32_t>(sizeof(FETEXDESC)), 0));
    mgr.sorted = static_cast<FETEXDESC **>(
        FERES_reservememadr("texNodes", descriptors * static_cast<int32_t>(sizeof(FETEXDESC *)), 0));
    if (!mgr.table || !mgr.sorted) {
        FETEXMGR_purge();
        return;
    }
    mgr.capacity = descriptors;
    for (int32_t i = 0; i < descriptors; ++i) mgr.table[i].next = i + 1 < descriptors ? &mgr.table[i + 1] : nullptr;
    mgr.free = mgr.table;
}

void FETEXMGR_purge() {
    if (mgr.table) FERES_purgememadr(mgr.table);
    if (mgr.sorted) FERES_purgememadr(mgr.sorted);
    // The reset also sets capacity to 0, so the loops over the table do nothing afterwards.
    // Descriptor pointers handed out earlier are no longer valid.
    mgr = TEXMGR{};
}

// The key is the name in the image's own comment; textureFile only has to be non-empty. Images
// with the same id and name share one descriptor, which keeps the group and flags of its first
// registration.
FETEXDESC *FETEXMGR_registerTexture(const char *textureFile, void *shapeFile, uint32_t shapeId, int32_t index,
                                    uint32_t group) {
    if (!mgr.table || isPageId(shapeId) || !textureFile || !textureFile[0]) return nullptr;
    const uint8_t *image = imageAt(shapeFile, index);
    if (!image) return nullptr;
    char name[16];
    FETEXMGR_getShapeNameFromComment(SHAPE_comment(image), name, sizeof name);
    FETEXDESC *d = find(shapeId, name);
    if (!d) {
        // The slot is found before findEmptyDescriptor raises inUse; searching afterwards would
        // read a sorted slot that is not filled yet.
        const int32_t at = lowerBound(shapeId, name);
        d = findEmptyDescriptor();
        if (!d) return nullptr;
        d->flags = FETEX_INUSE | (group == 0 ? static_cast<int32_t>(FETEX_PERMANENT) : 0) |
                   (group == 2 ? static_cast<int32_t>(FETEX_PURGEATRELEASE) : 0);
        std::memcpy(d->name, name, sizeof d->name);
        d->shapeId = shapeId;
        d->group = group;
        // inUse already counts the new entry, hence the - 1. With inUse now 5 and at = 2, the two
        // pointers in slots 2 and 3 move to slots 3 and 4.
        std::memmove(mgr.sorted + at + 1, mgr.sorted + at, sizeof(FETEXDESC *) * static_cast<size_t>(mgr.inUse - 1 - at));
        mgr.sorted[at] = d;
    }
    // Only the use that takes the count from 0 to 1 sets the file and the place. A descriptor
    // released down to 0 is therefore placed again from the file of its next registration.
    if (++d->uses == 1) {
        d->shapeFile = shapeFile;
        d->flags |= FETEX_RESOLVED;
        locatePage(d, image);
    }
    return d;
}

// Stops at the first failure as well as at the first page, so the result can be below the file's
// count and the rest of out is left untouched. A file with AAAA, BBBB, XX00 gives 2.
int32_t FETEXMGR_uploadShapeFile(const char *textureFile, void *shapeFile, FETEXDESC **out) {
    if (!shapeFile) return 0;
    const int32_t count = SHAPE_count(shapeFile);
    int32_t n = 0;
    for (int32_t i = 0; i < count; ++i) {
        char id[5] = {};
        if (!SHAPE_name(shapeFile, i, id) || (id[0] == 'X' && id[1] == 'X')) break;
        FETEXDESC *d = FETEXMGR_uploadShape(textureFile, FE_ID(id), i, shapeFile);
        if (!d) break;
        if (out) out[n] = d;
        ++n;
    }
    return n;
}

FETEXDESC *FETEXMGR_uploadShape(const char *textureFile, uint32_t shapeId, int32_t index, void *shapeFile) {
    return FETEXMGR_registerTexture(textureFile, shapeFile, shapeId, index, 2);
}

// Only looks up: the use count does not change, so this call needs no matching
// FETEXMGR_purgeTexture.
FETEXDESC *FETEXMGR_getDescriptor(const char *name, uint32_t shapeId) {
    if (!mgr.table || !name || !name[0]) return nullptr;
    char cut[64];
    FESUB_cutPathname(name, cut, sizeof cut);
    return find(shapeId, cut);
}

// Releases one use. A purge-at-release descriptor goes at once, whatever its count, and a
// permanent one is not changed. Others only count down and keep their slot at 0 until their group
// or file is purged.
void FETEXMGR_purgeTexture(FETEXDESC *d) {
    if (!d || !(d->flags & FETEX_INUSE)) return;
    if (d->flags & FETEX_PURGEATRELEASE) {
        FETEXMGR_purgeDescriptor(d);
        return;
    }
    if (!(d->flags & FETEX_PERMANENT) && d->uses > 0) --d->uses;
}

void FETEXMGR_purgeDescriptor(FETEXDESC *d) {
    if (!d || !(d->flags & FETEX_INUSE) || !mgr.table) return;
    for (int32_t i = 0; i < mgr.inUse; ++i)
        if (mgr.sorted[i] == d) {
            std::memmove(mgr.sorted + i, mgr.sorted + i + 1, sizeof(FETEXDESC *) * static_cast<size_t>(mgr.inUse - 1 - i));
            break;
        }
    // Clearing the flags makes a repeated purge of the same free descriptor return early, which
    // keeps it from entering the free list twice.
    std::memset(d, 0, sizeof *d);
    d->next = mgr.free;
    mgr.free = d;
    --mgr.inUse;
}

// Walks the table instead of sorted because each purge shifts sorted, while table entries stay in
// place. Use counts and the permanent flag are ignored.
void FETEXMGR_purgeTextureGroup(uint32_t group) {
    for (int32_t i = 0; i < mgr.capacity; ++i) {
        FETEXDESC *d = &mgr.table[i];
        if ((d->flags & FETEX_INUSE) && d->group == group) FETEXMGR_purgeDescriptor(d);
    }
}

void FETEXMGR_update() {
    FETEXMGR_purgeAllTextures();
    for (int32_t i = 0; i < mgr.capacity; ++i) {
        FETEXDESC *d = &mgr.table[i];
        if (!(d->flags & FETEX_INUSE) || (d->flags & FETEX_RESOLVED)) continue;
        void *file;
        // Consecutive descriptors cut from the same file reuse the last pointer. After a failed
        // lookup the pointer is null, so the next descriptor tries the file again.
        if (strncasecmp(d->name, mgr.cachedName, sizeof d->name) == 0 && mgr.cachedPtr) {
            file = mgr.cachedPtr;
        } else {
            int32_t size = 0;
            file = FERES_getFilePointerSized(d->name, &size);
            // Names come from image comments: only plain names are loaded.
            bool loaded = false;
            if (!file && FERES_isPlainName(d->name)) {
                file = FERES_loadFileadraPath(0, d->name, 0, 0, 0);
                size = MEM_size(file);
                loaded = file != nullptr;
            }
            // The image is looked up by name in the file: it must be a
            // shape file whose records lie inside its bytes.
            if (file && ((reinterpret_cast<uintptr_t>(file) & 3) || !SHAPE_validate(file, size, d->name))) {
                // Only a file loaded in this pass is freed; one that FERES_getFilePointerSized
                // found was already loaded and is left alone.
                if (loaded) FERES_purgememadr(file);
                file = nullptr;
            }
            std::snprintf(mgr.cachedName, sizeof mgr.cachedName, "%s", d->name);
            mgr.cachedPtr = file;
        }
        // Set before the file is checked, so a descriptor whose file or image is missing is tried
        // once and not on each update.
        d->flags |= FETEX_RESOLVED;
        if (!file) continue;
        d->shapeFile = file;
        char id[5] = {static_cast<char>(d->shapeId >> 24), static_cast<char>(d->shapeId >> 16),
                      static_cast<char>(d->shapeId >> 8), static_cast<char>(d->shapeId), 0};
        SHAPE *image = SHAPE_locatez(file, id);
        if (!image) continue;
        // Here the image serves as its own page, so its corner is (0, 0). The size is read before
        // the two fields at bytes 8 and 10 are cleared.
        d->page = image;
        d->width = image->w;
        d->height = image->h;
        d->pageX = d->pageY = 0;
        zero16(image, 8);
        zero16(image, 10);
    }
}

// Flushes the renderer's texture cache and leaves the descriptors alone; during a match it does
// nothing.
void FETEXMGR_purgeAllTextures() {
    if (!FEENGINE_isIngame()) SGRIM_flushTextureCache();
}

void FETEXMGR_purgeFile(const void *block, int32_t size) {
    if (!block || size <= 0) return;
    const auto *lo = static_cast<const uint8_t *>(block), *hi = lo + size;
    const auto inside = [&](const void *p) {
        const auto *q = static_cast<const uint8_t *>(p);
        return q >= lo && q < hi;
    };
    for (int32_t i = 0; i < mgr.capacity; ++i) {
        FETEXDESC *d = &mgr.table[i];
        if ((d->flags & FETEX_INUSE) && (inside(d->shapeFile) || inside(d->page))) FETEXMGR_purgeDescriptor(d);
    }
    if (inside(mgr.cachedPtr)) FETEXMGR_clearCached();
}

void FETEXMGR_clearCached() {
    mgr.cachedName[0] = 0;
    mgr.cachedPtr = nullptr;
}

int32_t FETEXMGR_getTextureWidth(const FETEXDESC *d) { return d ? d->width : 0; }
int32_t FETEXMGR_getTextureHeight(const FETEXDESC *d) { return d ? d->height : 0; }
int32_t FETEXMGR_inUse() { return mgr.inUse; }

void FETEXMGR_getShapeNameFromComment(const char *comment, char *out, int32_t size) {
    if (size <= 0) return;
    int32_t n = 0;
    while (comment && comment[n] && comment[n] != ',' && n < size - 1) {
        out[n] = comment[n];
        ++n;
    }
    out[n] = 0;
}

// The index counts only when two commas are present: "kits,3,12" gives 3, as atoi stops at the
// second comma, and "kits,12" gives 0.
int32_t FETEXMGR_getShapeIndexFromComment(const char *comment) {
    if (!comment) return 0;
    const char *first = std::strchr(comment, ','), *last = std::strrchr(comment, ',');
    if (!first || first == last) return 0;
    return std::atoi(first + 1);
}

int32_t FETEXMGR_getShapeCountFromComment(const char *comment) {
    const char *last = comment ? std::strrchr(comment, ',') : nullptr;
    return last ? std::atoi(last + 1) : 0;
}

// Pages are numbered in rows of eight. The 12-bit positions from locatePage end at 2047, so they
// reach at most 8 * 7 + 7 = 63. out must have room for 8 bytes.
bool FETEXMGR_pageName(int32_t x, int32_t y, char *out) {
    if (x < 0 || y < 0) return false;
    // Positions past page 99 name no page (the name holds two digits).
    const int32_t page = 8 * (y / 256) + x / 256;
    if (page > 99) return false;
    std::snprintf(out, 8, "XX%02d", static_cast<int>(page));
    return true;
}
