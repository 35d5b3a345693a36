// The flag loader; see aflag.h.
#include "cmn/src/fescrn/aflag.h"

#include <strings.h>

#include <cstdio>
#include <cstring>

#include "cmn/src/feeng/engine/fescreen.h"
#include "cmn/src/feeng/engine/fetexmgr.h"
#include "cmn/src/feeng/feres.h"
#include "core/asyncfile.h"
#include "core/mem.h"
#include "core/print.h"
#include "core/refpack.h"
#include "core/synctask.h"

namespace {

// Shows images from shape files in screen objects through two tables, one of object bindings and
// one of file entries shared between bindings. AFLAG_loadFile claims a binding and finds or starts
// a file entry; the entry becomes LOADED when its bytes have arrived, and AFLAG_tick turns it into
// a READY entry with a registered image. AFLAG_changeShape only notes the wanted shape in the
// binding, and the tick sends it to the picture once the file is ready. Releasing the last binding
// of a file releases the file too. AFLAG_init has to come first, because loading and ticking do
// nothing until the name block exists.
enum : uint32_t { FLAGMEMORY = 0x80000400u };
enum { PICT_SETTEXTURE = 705, PICT_SETCOUNT = 706, PACKAGE_NUMBER = 5000 };

struct FLAGNAME {
    int32_t number;
    const char *small;
    const char *large;
};

// League ids, then the league flags, the trophies and the cups.
const FLAGNAME sFilenames[] = {
    {193, "vk", "vk1"},           {80, "austria", "austria1"},  {4, "belgium", "belgium1"},
    {7, "brazil", "brazil1"},     {10, "denmark", "denmark1"},  {13, "english", "english1"},
    {16, "france", "france1"},    {19, "germany", "germany1"},  {28, "israel", "israel1"},
    {31, "italy", "italy1"},      {83, "korea", "korea1"},      {39, "zuz", "zuz1"},
    {25, "holland", "holland1"},  {41, "norway", "norway1"},    {308, "port", "port1"},
    {50, "scot", "scot1"},        {53, "spain", "spain1"},      {56, "sweden", "sweden1"},
    {189, "switz", "switz1"},     {76, "restofw", "restofw1"},  {78, "wcup", "wcup1"},
    {332, "trov", "trov1"},       {9999, "leagues", "leagues1"}, {9998, "trophy", ""},
    {0, "cups", ""},              {-1, nullptr, nullptr},
};

struct LOADER {
    int32_t initialised;
    char *names;  // AFLAG_FILES slots of AFLAG_NAMECHARS
    AFLAGBINDING bindings[AFLAG_BINDINGS];
    AFLAGFILE files[AFLAG_FILES];
};
LOADER aflag;

// The handle is reset to -1 because 0 counts as a real handle. Nothing is released here; freeFile
// does that before it calls this.
void clearFile(AFLAGFILE &f) { f = AFLAGFILE{0, nullptr, nullptr, -1, AFLAG_READY, 0, nullptr, 0}; }

void clearTables() {
    for (AFLAGBINDING &b : aflag.bindings) b = AFLAGBINDING{};
    for (AFLAGFILE &f : aflag.files) clearFile(f);
}

// An object has at most one binding, since AFLAG_loadFile purges the old one before it makes
// another, so the first match is the only one.
int32_t bindingOf(FEOBJID object) {
    for (int32_t i = 0; i < AFLAG_BINDINGS; ++i)
        if (aflag.bindings[i].inUse && aflag.bindings[i].object == object) return i;
    return -1;
}

// The name the file's images are registered under: the file name without
// a leading '|'.
const char *textureName(const AFLAGFILE &f) { return f.name && f.name[0] == '|' ? f.name + 1 : f.name; }

// Runs when an asynchronous read ends and finds the entry by its request id. It only records the
// size and the new state; unpacking and registering wait for AFLAG_tick. An id that no loading
// entry holds is ignored.
void completed(uint32_t id) {
    for (AFLAGFILE &f : aflag.files)
        if (f.inUse && f.state == AFLAG_LOADING && f.request == id) {
            // If no size is reported this stays 0, which imageData treats as a failed read.
            int32_t size = 0;
            ASYNCFILE_release(id, nullptr, &size);
            f.rawSize = size;
            f.request = 0;
            f.state = AFLAG_LOADED;
            return;
        }
}

// Purges the textures of the file's images, up to its image count or the
// first texture page ("XX..."), reading only the directory the block holds.
void purgeTextures(const AFLAGFILE &f) {
    if (!f.image) return;
    const auto *bytes = static_cast<const uint8_t *>(f.image);
    const int32_t size = MEM_size(f.image);
    int32_t count = 0;
    if (size >= 16) std::memcpy(&count, bytes + 8, 4);
    // The directory starts at byte 16 with 8 bytes per entry, and the size test keeps a wrong
    // count inside the block. With a 40-byte block and a count of 10, the loop stops after three
    // entries, as 16 + 8 * 3 is 40.
    for (int32_t i = 0; i < count && 16 + 8 * (i + 1) <= size; ++i) {
        const uint8_t *e = bytes + 16 + 8 * i;
        if (e[0] == 'X' && e[1] == 'X') break;
        // The first byte goes into the top bits, the same packing AFLAG_makeShapeID uses, so the
        // bytes "0045" give 0x30303435 in both places.
        const FEOBJID shape = static_cast<uint32_t>(e[0]) << 24 | static_cast<uint32_t>(e[1]) << 16 |
                              static_cast<uint32_t>(e[2]) << 8 | e[3];
        FETEXMGR_purgeTexture(FETEXMGR_getDescriptor(textureName(f), shape));
    }
}

void freeFile(int32_t index) {
    AFLAGFILE &f = aflag.files[index];
    if (!f.inUse) return;
    if (f.state == AFLAG_LOADING) {
        // The read writes into the raw buffer until it completes.
        SYNCTASK_run(0);
        // State and request are read again after SYNCTASK_run, because completed may have changed
        // both in the meantime.
        const uint32_t request = f.request;
        if (f.state == AFLAG_LOADING && request) {
            ASYNCFILE_release(request, nullptr, nullptr);
            f.state = AFLAG_LOADED;
        }
    }
    // The textures go first, since purgeTextures reads their ids from the image block, which must
    // still be there. An entry that is only LOADED has no image yet and skips to its raw buffer.
    if (f.state == AFLAG_READY && f.image) {
        purgeTextures(f);
        if (f.handle >= 0)
            FERES_removeABGFile(f.handle);
        else
            FERES_purgememadr(f.image);
    }
    // Still set when the entry is freed before a tick took the buffer; imageData clears the
    // pointer when it takes it.
    if (f.raw) FERES_purgememadr(f.raw);
    clearFile(f);
}

void freeBinding(int32_t index) {
    AFLAGBINDING &b = aflag.bindings[index];
    if (!b.inUse) return;
    const int32_t file = b.file;
    // Cleared before the scan so that the binding does not count itself as a remaining user. With
    // two objects on file 3, freeing the first stops at the scan and freeing the second releases
    // the file.
    b = AFLAGBINDING{};
    for (const AFLAGBINDING &other : aflag.bindings)
        if (other.inUse && other.file == file) return;
    if (file >= 0 && file < AFLAG_FILES) freeFile(file);
}

void emptyPicture(FESCREENREC *screen, FEOBJID object) {
    if (!screen || !FEOBJ_findObj(screen, object)) return;
    FESCREEN_sendMessage(screen, object, PICT_SETCOUNT, 0, 0);
    FESCREEN_sendMessage(screen, object, PICT_SETTEXTURE, 0, 0);
}

// The image data of a loaded file: a packed file unpacked into a block of
// its own (checked against the bytes read and the size it announces), else
// the raw buffer.  Null for a damaged file.
void *imageData(AFLAGFILE &f) {
    void *raw = f.raw;
    // The buffer leaves the entry here, so from now on this function must release it or return it,
    // and freeFile cannot release it a second time.
    f.raw = nullptr;
    if (!raw || f.rawSize <= 0) {
        if (raw) FERES_purgememadr(raw);
        if (f.name) PRINT_alert("AFLAG: %s could not be read\n", f.name);
        return nullptr;
    }
    const int32_t unpacked = REF_unpacksize(raw, f.rawSize);
    // Zero or less means the file is not packed, and the raw buffer itself becomes the image.
    if (unpacked <= 0) return raw;
    void *block = FERES_reservememadr("unpacked flag", unpacked, FLAGMEMORY);
    // When no block could be reserved, got is 0 and differs from the positive size, so that case
    // takes the same failure path below.
    const int32_t got = block ? REF_unpack(raw, f.rawSize, block, MEM_size(block)) : 0;
    FERES_purgememadr(raw);
    if (got != unpacked) {
        PRINT_alert("AFLAG: %s does not unpack to the %d bytes it announces\n", f.name, static_cast<int>(unpacked));
        if (block) FERES_purgememadr(block);
        return nullptr;
    }
    return block;
}

void finishFile(AFLAGFILE &f) {
    // Set before the outcome is known, so a damaged file is not tried again on every tick. Failure
    // shows as READY with a null image.
    f.state = AFLAG_READY;
    f.image = imageData(f);
    if (!f.image) return;
    f.handle = FERES_addABGFile(f.image, 0, f.name);
    if (f.handle < 0) {
        FERES_purgememadr(f.image);
        f.image = nullptr;
        return;
    }
    FETEXMGR_update();
}

// Starts reading a file into a new entry; the entry index or -1.
int32_t startRead(const char *fileName, const char *path, const char *fullPath, int32_t async) {
    int32_t index = -1;
    for (int32_t i = 0; i < AFLAG_FILES && index < 0; ++i)
        if (!aflag.files[i].inUse) index = i;
    if (index < 0) return -1;
    AFLAGFILE &f = aflag.files[index];
    clearFile(f);
    const int32_t size = FERES_fileSize(0, path);
    // The upper bound keeps size + AFLAG_EXTRABYTES within 32 bits: the largest size accepted is
    // 2147479551.
    if (size <= 0 || size > 0x7FFFFFFF - AFLAG_EXTRABYTES) return -1;
    f.raw = FERES_reservememadr("async flag", size + AFLAG_EXTRABYTES, FLAGMEMORY);
    if (!f.raw) return -1;
    // Set only once the buffer exists, so the earlier returns leave the entry free. freeFile needs
    // it set to release the buffer when the read below cannot start.
    f.inUse = 1;
    // Each entry has a fixed slot in the name block; entry 3 starts at byte 384.
    f.name = aflag.names + index * AFLAG_NAMECHARS;
    std::snprintf(f.name, AFLAG_NAMECHARS, "%s", fileName);
    if (async) {
        f.state = AFLAG_LOADING;
        f.request = ASYNCFILE_loadat(fullPath, f.raw, size);
        if (!f.request) {
            freeFile(index);
            return -1;
        }
        // The request id is already in the entry at this point, because completed looks the entry
        // up by it.
        ASYNCFILE_setcallback(f.request, completed);
    } else {
        // Through the resources' load-into slot (the file layer's plain read).
        f.rawSize = FERES_loadFileAtadraPath(0, path, f.raw, 0, 0) ? size : 0;
        f.state = AFLAG_LOADED;
    }
    return index;
}

}  // namespace

void AFLAG_init() {
    if (aflag.names) FERES_purgememadr(aflag.names);
    clearTables();
    aflag.names = static_cast<char *>(
        FERES_reservememadr("flag filenames", AFLAG_FILES * AFLAG_NAMECHARS, FLAGMEMORY));
    // Without the name block the loader stays off, and AFLAG_loadFile and AFLAG_tick return at
    // once.
    aflag.initialised = aflag.names != nullptr;
}

void AFLAG_purge(FESCREENREC *screen) {
    for (int32_t i = 0; i < AFLAG_BINDINGS; ++i)
        if (aflag.bindings[i].inUse) AFLAG_purgeFlag(screen, aflag.bindings[i].object);
    for (int32_t i = 0; i < AFLAG_FILES; ++i) freeFile(i);
    // Released last, because the file entries point into this block and purging their textures
    // needs the names.
    if (aflag.names) FERES_purgememadr(aflag.names);
    aflag.names = nullptr;
    aflag.initialised = 0;
}

int32_t AFLAG_loadFlag(FEOBJID object, FESCREENREC *screen, int32_t number, int32_t async, int32_t large) {
    const FLAGNAME *row = nullptr;
    // Chosen before the search, which the loop condition then skips.
    if (number == PACKAGE_NUMBER) row = &sFilenames[0];
    for (const FLAGNAME *r = sFilenames; !row && r->number != -1; ++r)
        if (r->number == number) row = r;
    if (!row) return -1;
    const char *name = large ? row->large : row->small;
    // The trophies have an empty large name, so asking for 9998 in large gives -1.
    if (!name || !name[0]) return -1;
    return AFLAG_loadFile(object, screen, "flags\\", name, async);
}

int32_t AFLAG_loadKit(FEOBJID object, FESCREENREC *screen, const char *name) {
    if (!name) return -1;
    char kit[AFLAG_NAMECHARS];
    // snprintf returns the length it needed, so a name that would be cut is refused.
    // AFLAG_loadFile adds ".ssh" to the same slot size, which leaves 117 characters for the name
    // itself.
    if (std::snprintf(kit, sizeof kit, "|kits_%s", name) >= static_cast<int>(sizeof kit)) return -1;
    return AFLAG_loadFile(object, screen, "", kit, 0);
}

int32_t AFLAG_loadFile(FEOBJID object, FESCREENREC *screen, const char *folder, const char *name, int32_t async) {
    if (!aflag.initialised || !name || !folder || !screen || !FEOBJ_findObj(screen, object)) return -1;
    char fileName[AFLAG_NAMECHARS];
    if (std::snprintf(fileName, sizeof fileName, "%s.ssh", name) >= static_cast<int>(sizeof fileName)) {
        PRINT_alert("AFLAG: flag file name %s is too long\n", name);
        return -1;
    }
    // This also makes room in a full table. The object loses its old picture even when one of the
    // later steps fails.
    if (const int32_t old = bindingOf(object); old >= 0) AFLAG_purgeFlag(screen, object);
    char path[FERES_PATHMAX];
    if (std::snprintf(path, sizeof path, "%s%s", folder, fileName) >= static_cast<int>(sizeof path)) return -1;
    char full[FERES_PATHMAX * 2];
    FERES_getFullPath(0, full, path);
    if (!FERES_fileExists(0, path)) return -1;

    int32_t binding = -1;
    for (int32_t i = 0; i < AFLAG_BINDINGS && binding < 0; ++i)
        if (!aflag.bindings[i].inUse) binding = i;
    if (binding < 0) return -1;

    int32_t file = -1;
    // Entries are matched by file name without regard to case; the folder takes no part.
    for (int32_t i = 0; i < AFLAG_FILES && file < 0; ++i)
        if (aflag.files[i].inUse && strcasecmp(aflag.files[i].name, fileName) == 0) file = i;
    const bool fresh = file < 0;
    if (fresh) file = startRead(fileName, path, full, async);
    if (file < 0) return -1;
    // The slot is claimed only now, so a failed read leaves it free. Pending is 0, so nothing
    // shows until AFLAG_changeShape is called.
    aflag.bindings[binding] = AFLAGBINDING{1, object, 0, file};
    // Finishes a synchronous read at once, so AFLAG_isLoaded can already be true when the caller
    // gets the binding.
    if (fresh && !async) AFLAG_tick(screen);
    return binding;
}

FEOBJID AFLAG_makeShapeID(int32_t number) {
    // Negating in 64 bits keeps the smallest int32_t from overflowing: -2147483648 gives "3648".
    uint32_t n = static_cast<uint32_t>(number < 0 ? -static_cast<int64_t>(number) : number) % 10000;
    FEOBJID id = 0;
    for (int32_t shift = 0; shift < 32; shift += 8, n /= 10) id |= static_cast<uint32_t>('0' + n % 10) << shift;
    return id;
}

void AFLAG_changeFlag(int32_t number, FESCREENREC *screen, FEOBJID object) {
    AFLAG_changeShape(screen, object, AFLAG_makeShapeID(number));
}

void AFLAG_changeShape(FESCREENREC *screen, FEOBJID object, FEOBJID shape) {
    if (!screen || !FEOBJ_findObj(screen, object)) return;
    const int32_t b = bindingOf(object);
    // A second call before the tick replaces the first shape, and a shape of 0 cancels a waiting
    // one.
    if (b >= 0) aflag.bindings[b].pending = shape;
}

void AFLAG_purgeFlag(FESCREENREC *screen, FEOBJID object) {
    // The picture lets go of its texture before freeBinding can purge it.
    emptyPicture(screen, object);
    const int32_t b = bindingOf(object);
    if (b >= 0) freeBinding(b);
}

void AFLAG_tick(FESCREENREC *screen) {
    if (!aflag.initialised) return;
    // Files come before bindings, so a shape waiting for a file finished here appears in the same
    // tick.
    for (AFLAGFILE &f : aflag.files)
        if (f.inUse && f.state == AFLAG_LOADED) finishFile(f);
    for (AFLAGBINDING &b : aflag.bindings) {
        if (!b.inUse || !b.pending || b.file < 0 || b.file >= AFLAG_FILES) continue;
        const AFLAGFILE &f = aflag.files[b.file];
        // The pending shape is kept and tried again next tick until the file is ready and the
        // object exists.
        if (f.state != AFLAG_READY || !screen || !FEOBJ_findObj(screen, b.object)) continue;
        // A file that failed gives a null texture; it is still sent and the pending shape cleared.
        FETEXDESC *texture = f.image ? FETEXMGR_getDescriptor(textureName(f), b.pending) : nullptr;
        FESCREEN_sendMessage(screen, b.object, PICT_SETCOUNT, 0, 1);
        FESCREEN_sendMessage(screen, b.object, PICT_SETTEXTURE, FE_WORD(texture), 0);
        b.pending = 0;
    }
}

int32_t AFLAG_isLoaded(FESCREENREC *screen, FEOBJID object) {
    if (!screen || !FEOBJ_findObj(screen, object)) return 0;
    const int32_t b = bindingOf(object);
    // A used binding always holds a valid file index, because AFLAG_loadFile fills it only after
    // it has one.
    return b >= 0 && aflag.files[aflag.bindings[b].file].state == AFLAG_READY &&
           aflag.files[aflag.bindings[b].file].image;
}

const AFLAGBINDING *AFLAG_getBinding(int32_t binding) {
    return binding >= 0 && binding < AFLAG_BINDINGS && aflag.bindings[binding].inUse ? &aflag.bindings[binding]
                                                                                     : nullptr;
}

const AFLAGFILE *AFLAG_getFileDesc(int32_t binding) {
    if (binding < 0 || binding >= AFLAG_BINDINGS || !aflag.bindings[binding].inUse) return nullptr;
    return &aflag.files[aflag.bindings[binding].file];
}
