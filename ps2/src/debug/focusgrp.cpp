/*
 * Stores blocks of data as numbered files in the save folder of the first memory card port, reads
 * them back and copies them to numbered host files. Card requests are issued and then completed
 * through one helper, so the code runs step by step. The card's current directory is shared state:
 * file names are relative to it, so the save folder must be entered before a file is looked up or
 * opened, and the public calls return to the root once they are done. Export ties the parts
 * together by loading a card file into memory, writing it to the host and freeing it.
 */
#include "ps2/src/debug/focusgrp.h"

#include <cstdio>
#include <cstring>

#include "core/filesys.h"
#include "core/mem.h"
#include "core/print.h"
#include "platform/mc/mc.h"
#include "ps2/src/fe/ps2memcard.h"

#define SAY(...) PRINT_string(PRINT_ALERT, __VA_ARGS__)

namespace {

constexpr int32_t PORT = 0, SYNC = 100;

// Completes a registered card call: its result, or the refusal.
int32_t mc(int32_t issued) {
    // Nonzero means the request was refused and there is nothing to wait for. After 0, the sync
    // call waits and delivers the real result, such as a descriptor or a byte count.
    if (issued != 0) return issued;
    int32_t result = MC_RESULT_BUSY;
    sceMcSync(0, nullptr, &result);
    return result;
}

// Into the save folder at the card's root; with make, the folder is made
// when missing.  1 when there.
int32_t focusgrp_enterFolder(bool make) {
    const char *folder = SYSMEMCARD_getFileName();
    // Going to the root first makes the folder name resolve the same way whatever directory was
    // current.
    if (!folder || !*folder || mc(sceMcChdir(PORT, 0, "/", nullptr)) != 0) return 0;
    if (make) mc(sceMcMkdir(PORT, 0, folder));  // an existing folder is used as it is
    return mc(sceMcChdir(PORT, 0, folder, nullptr)) == 0 ? 1 : 0;
}

void focusgrp_leaveFolder() { mc(sceMcChdir(PORT, 0, "/", nullptr)); }

int32_t focusgrp_write(int32_t fd, const void *data, int32_t size) {
    // A short write counts as a failure.
    return mc(sceMcWrite(fd, data, size)) == size ? 1 : 0;
}

}  // namespace

void focusgrp_genUniqueFilename(char *out, const char *base, int32_t n) {
    // The remainder of a negative n is negative, so it is shifted up: -1 gives 9999. A base longer
    // than 59 characters would push digits out of the 64-byte name.
    n %= FOCUSGRP_NAMES;
    if (n < 0) n += FOCUSGRP_NAMES;
    std::snprintf(out, FOCUSGRP_NAMEBYTES, "%s%c%c%c%c", base ? base : "", '0' + n / 1000, '0' + n / 100 % 10,
                  '0' + n / 10 % 10, '0' + n % 10);
}

int32_t focusgrp_fileExistsOnMC(const char *name) {
    SAY("Checking for %s\n", name);
    MCDIRENTRY entry;
    // Looks in the current directory, so the save folder must already be entered. At most one
    // entry is asked for; the result is the number found or a negative error.
    const int32_t r = mc(sceMcGetDir(PORT, 0, name, 0, 1, &entry));
    if (r > 0) {
        SAY("%s Found\n", name);
        return 1;
    }
    SAY("%s not Found. Error %d\n", name, static_cast<int>(r));
    if (r == MC_RESULT_UNFORMATTED) mc(sceMcFormat(PORT, 0));
    return 0;
}

void FOCUSGRP_init() {
    for (int32_t port = 0; port < MC_PORTS; port++) {
        int32_t type, freeClusters, format;
        mc(sceMcGetInfo(port, 0, &type, &freeClusters, &format));
    }
}

int32_t FOCUSGRP_saveDataToMC(const char *base, const void *data, int32_t size) {
    if (size < 0 || (size > 0 && !data) || !focusgrp_enterFolder(true)) return 0;
    char name[FOCUSGRP_NAMEBYTES];
    int32_t n = 0;
    for (; n < FOCUSGRP_NAMES; n++) {
        focusgrp_genUniqueFilename(name, base, n);
        if (!focusgrp_fileExistsOnMC(name)) break;
    }
    int32_t ok = 0;
    if (n < FOCUSGRP_NAMES) {
        const int32_t fd = mc(sceMcOpen(PORT, 0, name, MC_OPEN_CREATE | MC_OPEN_WRITE));
        if (fd >= 0) {
            // The size goes first as 8 bytes, which the loader checks: 100 bytes of data make a
            // file of 108.
            const uint64_t bytes = static_cast<uint64_t>(size);
            ok = focusgrp_write(fd, &bytes, 8) && focusgrp_write(fd, data, size) && mc(sceMcFlush(fd)) == 0;
            // Closed before any delete, and a failed close also fails the save.
            if (mc(sceMcClose(fd)) != 0) ok = 0;
            if (!ok) mc(sceMcDelete(PORT, 0, name));  // no half-written file is left behind
        }
    }
    focusgrp_leaveFolder();
    return ok;
}

void *FOCUSGRP_loadDataFromMC(const char *name, int32_t *size) {
    if (size) *size = 0;
    if (!focusgrp_enterFolder(false)) return nullptr;
    void *block = nullptr;
    const int32_t fd = mc(sceMcOpen(PORT, 0, name, MC_OPEN_READ));
    if (fd >= 0) {
        uint64_t bytes = 0;
        // The position at the end is the file's length: 108 there requires a size word of 100. The
        // file is then rewound to read that word.
        const int32_t end = mc(sceMcSeek(fd, 0, MC_SEEK_END));
        // The size word must match the file: it sizes the block.
        if (end >= 8 && mc(sceMcSeek(fd, 0, MC_SEEK_SET)) == 0 && mc(sceMcRead(fd, &bytes, 8)) == 8 &&
            bytes == static_cast<uint64_t>(end - 8)) {
            const int32_t n = static_cast<int32_t>(bytes);
            // Empty data still gets a 1-byte block, so null means failure only. The caller frees
            // the block with MEM_free.
            block = MEM_alloc("MEMCARD BUF", n > 0 ? n : 1, 256);
            if (block && mc(sceMcRead(fd, block, n)) != n) {
                MEM_free(block);
                block = nullptr;
            }
            if (block && size) *size = n;
        } else {
            SAY("FOCUSGRP: %s has a bad size\n", name);
        }
        mc(sceMcClose(fd));
    }
    focusgrp_leaveFolder();
    return block;
}

int32_t FOCUSGRP_saveDataToHDD(const char *base, const void *data, int32_t size) {
    if (size < 0 || (size > 0 && !data)) return 0;
    char name[FOCUSGRP_NAMEBYTES], path[FOCUSGRP_NAMEBYTES + 16];
    for (int32_t n = 0; n < FOCUSGRP_NAMES; n++) {
        focusgrp_genUniqueFilename(name, base, n);
        std::snprintf(path, sizeof path, "%s\\%s.foc", "focusgrp", name);
        if (FILESYS_existssync(path, SYNC)) continue;
        HANDLE_def *h = nullptr;
        if (!FILESYS_opensync(path, 6, SYNC, &h) || !h) return 0;
        // Empty data skips the write; 0 then equals size and the empty file counts as saved.
        const int32_t written = size > 0 ? FILESYS_writesync(h, 0, data, size, SYNC - 1) : 0;
        FILESYS_closesync(h, SYNC - 1);
        return written == size ? 1 : 0;
    }
    return 0;
}

int32_t FOCUSGRP_exportFromMCToHDD(const char *base) {
    int32_t copied = 0;
    char name[FOCUSGRP_NAMEBYTES];
    for (int32_t n = 0; n < FOCUSGRP_NAMES; n++) {
        focusgrp_genUniqueFilename(name, base, n);
        if (!focusgrp_enterFolder(false)) break;
        const int32_t there = focusgrp_fileExistsOnMC(name);
        // The loader enters and leaves the folder by itself, so this visit ends before it is
        // called.
        focusgrp_leaveFolder();
        if (!there) break;
        SAY("%s\n", base);
        int32_t size = 0;
        void *data = FOCUSGRP_loadDataFromMC(name, &size);
        if (!data) break;
        // The host number is chosen afresh: if base0000.foc exists there already, the card's
        // base0000 may become base0001.foc.
        const int32_t ok = FOCUSGRP_saveDataToHDD(base, data, size);
        MEM_free(data);
        if (!ok) break;
        copied++;
    }
    return copied;
}
