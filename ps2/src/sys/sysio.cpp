/*
 * Finds files in archive images held in memory, with the file system as the fallback, and maps the
 * console's language setting to the game's own index. The archive lookups share one helper, which
 * returns an address inside the image; such a result is no block of its own and lasts only as long
 * as the image. Results that were loaded or copied are separate blocks. A caller must therefore
 * know which kind it holds, from the found flag or from whether it passed an image.
 */
#include "ps2/src/sys/sysio.h"

#include <cstring>

#include "cmn/src/util/var.h"
#include "core/big.h"
#include "core/file.h"
#include "core/mem.h"
#include "platform/scf/scf.h"
#include "ps2/src/fs/fs.h"

namespace {

constexpr int32_t LANGUAGES = 14;
constexpr int32_t NONE = -1;
// Console language code of each game language, per region.
constexpr int32_t palCodes[LANGUAGES] = {1, 1, 2, 4, 5, 3, NONE, 6, NONE, NONE, NONE, NONE, NONE, 1};
constexpr int32_t ntscCodes[LANGUAGES] = {1, 1, NONE, NONE, NONE, 3, NONE, NONE, NONE, NONE, NONE, NONE, NONE, 1};

// The member of image by name; its address and size, or null.
const uint8_t *member(const char *name, const void *image, int32_t *size, int32_t exact) {
    uint32_t offset = 0, bytes = 0;
    const char *entry = exact ? BIG_locateentry(image, name, 0, &offset, &bytes)
                              : BIG_locateentryz(image, name, 0, &offset, &bytes);
    if (!entry) return nullptr;
    // Written only when the member exists; after a miss the caller's size is unchanged.
    if (size) *size = static_cast<int32_t>(bytes);
    return static_cast<const uint8_t *>(image) + offset;
}

}  // namespace

int32_t SYSIO_getSystemLanguage() {
    int32_t code = sceScfGetLanguage();
    int32_t id = VAR_getInt("LANGUAGE_ID");
    if (id == 12 || id == 11) return id;
    const int32_t *table = VAR_getInt("VIDEO_MODE") ? palCodes : ntscCodes;
    // The first match wins: code 1 stands at 0, 1 and 13 and gives 0. Code 4 gives 3 in the PAL
    // table but is absent from the other, which falls back to 0.
    for (int32_t i = 0; i < LANGUAGES; i++)
        if (table[i] == code) return i;
    return 0;
}

intptr_t SYSIO_loadFile(const char *name, void *into, uint32_t flags, int32_t packed) {
    if (into) {
        // The limit is the size of the block, so into has to be the start of a block the memory
        // manager knows.
        int32_t maximum = MEM_size(into);
        return packed ? FILE_loadpackat(name, into, maximum) : FILE_loadpackatz(name, into, maximum);
    }
    return reinterpret_cast<intptr_t>(packed ? FILE_loadpack(name, flags) : FILE_loadpackz(name, flags));
}

void *SYSIO_findInBigAndFileSys(const char *name, const void *image, int32_t *size, uint32_t flags, int32_t,
                                int32_t *found) {
    if (image) {
        if (const uint8_t *data = member(name, image, size, 0)) {
            if (found) *found = 1;
            return const_cast<uint8_t *>(data);
        }
    }
    if (found) *found = 0;
    int32_t bytes = 0;
    void *block = FILE_loadsizez(name, &bytes, flags);
    if (block && size) *size = bytes;
    return block;
}

void *SYSIO_findInBig(const char *name, const void *image, int32_t *size, uint32_t flags, int32_t exact) {
    if (!image) {
        int32_t bytes = 0;
        void *block = FILE_loadsizez(name, &bytes, flags);
        if (block && size) *size = bytes;
        return block;
    }
    // With an image, a miss returns null and no file is tried, unlike SYSIO_findInBigAndFileSys.
    return const_cast<uint8_t *>(member(name, image, size, exact));
}

int32_t SYSIO_isInBig(const char *name, const void *image) {
    if (!image) return VMFILE_exists(name);
    return member(name, image, nullptr, 0) ? 1 : 0;
}

void *SYSIO_copyFromBig(const char *name, const void *image, int32_t *size, uint32_t flags, int32_t exact) {
    if (!image) {
        int32_t bytes = 0;
        void *block = FILE_loadsize(name, &bytes, flags);
        if (block && size) *size = bytes;
        return block;
    }
    // Kept in a local because the copy needs the length even when size is null; the caller's size
    // is set only once the copy is made.
    int32_t bytes = 0;
    const uint8_t *data = member(name, image, &bytes, exact);
    if (!data) return nullptr;
    void *block = MEM_alloc(name, bytes, flags);
    if (!block) return nullptr;
    MEM_copy(block, data, bytes);
    if (size) *size = bytes;
    return block;
}

HANDLE_def *SYSIO_addBig(const char *name) {
    if (!FILE_exists(name)) return nullptr;
    HANDLE_def *handle = nullptr;
    FILESYS_addbigsync(name, 256, 50, &handle);
    return handle;
}

void SYSIO_delBig(HANDLE_def *handle) {
    if (handle) FILESYS_delbigsync(handle, 50);
}

int32_t SYSIO_fileExist(const char *name) { return VMFILE_exists(name); }
int32_t SYSIO_fileSize(const char *name) { return FILE_size(name); }

// dest must have room for the name and its closing zero. No directory is put in front.
char *SYSIO_getPathName(char *dest, const char *name) {
    std::strcpy(dest, name);
    return dest;
}
