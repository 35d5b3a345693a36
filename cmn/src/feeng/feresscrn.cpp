// Front-end resources: the queue of registered screens and the loading of
// their layouts, with the art directory a layout names.
#include <strings.h>

#include <cstdio>
#include <cstring>

#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/feeng/engine/fetexmgr.h"
#include "cmn/src/feeng/feres.h"
#include "cmn/src/feeng/feresrec.h"
#include "cmn/src/options/options.h"
#include "core/big.h"
#include "core/mem.h"
#include "core/print.h"
#include "core/refpack.h"

namespace {

// A layout must hold at least these 32 bytes before its directory field, bytes 16 to 31, may be
// read.
enum { LAYOUT_HEADER = 32, LAYOUT_ARTDIR = 16 };

// While up is 0 the queue counts as absent: head() gives null and registration is refused.
struct SCREENSTATE {
    KOVAQUEUE queue;
    int32_t up;
};

SCREENSTATE screens;

// Indexed by the resolution option and put between screen name and extension: name "MAIN" with
// option 2 gives "MAIN1024x768.bly". Entry 0 adds nothing.
const char *const resolutions[5] = {"", "800x600", "1024x768", "1280x1024", "1600x1200"};

// A copy of the named member of the pause archive (unpacked when packed),
// tagged with the screen name; null when the archive has no such member
// inside its bytes or it does not unpack.
void *pauseMember(const char *member, const char *tag) {
    const auto *big = static_cast<const uint8_t *>(FERES_getPauseBigFile());
    const int32_t size = MEM_size(big);
    if (!big || size < 16 || BIG_sizeofheader(big) > size) return nullptr;
    uint32_t offset = 0, bytes = 0;
    if (!BIG_locateentryz(big, member, 0, &offset, &bytes)) return nullptr;
    // Subtracting after the offset test avoids the wrap that offset + bytes could have. With size
    // 1000 and offset 900, a member of 200 bytes fails because only 100 remain.
    if (offset > static_cast<uint32_t>(size) || bytes > static_cast<uint32_t>(size) - offset) {
        PRINT_string(PRINT_ALERT, "FERES: %s lies outside the pause archive\n", member);
        return nullptr;
    }
    const uint8_t *data = big + offset;
    const int32_t length = static_cast<int32_t>(bytes);
    const int32_t unpacked = REF_unpacksize(data, length);
    // A size above 0 marks packed data, which must unpack to exactly that size or the block is
    // given back; anything else is copied as it is.
    if (unpacked > 0) {
        void *block = FERES_reservememadr(tag, unpacked, 0);
        if (block && REF_unpack(data, length, block, unpacked) != unpacked) {
            PRINT_string(PRINT_ALERT, "FERES: %s in the pause archive is damaged\n", member);
            FERES_purgememadr(block);
            block = nullptr;
        }
        return block;
    }
    void *block = FERES_reservememadr(tag, length, 0);
    if (block && length > 0) std::memcpy(block, data, static_cast<size_t>(length));
    return block;
}

// The cast relies on link being the first member of FERESSCRN.
FERESSCRN *head() { return screens.up ? reinterpret_cast<FERESSCRN *>(screens.queue.head) : nullptr; }

// The layout goes first, since its pointer is kept in the record.
void freeRecord(FERESSCRN *s) {
    if (s->layout) FERES_purgememadr(s->layout);
    FERES_purgememadr(s);
}

}  // namespace

void FERES_initScreens() {
    if (screens.up) FERES_freeScreens();
    QUEUE_init(&screens.queue, nullptr, nullptr);
    screens.up = 1;
}

// Each record leaves the queue before it is freed, because its link lies inside it. A second call
// does nothing.
void FERES_freeScreens() {
    if (!screens.up) return;
    while (KOVAELEMENT *e = QUEUE_pop(&screens.queue)) freeRecord(reinterpret_cast<FERESSCRN *>(e));
    QUEUE_free(&screens.queue);
    screens.up = 0;
}

const FERESSCRN *FERES_headScreen() { return head(); }

int32_t FERES_registerScreen(const char *name) {
    if (!screens.up) return 0;
    // The length test keeps the snprintf below from cutting a name: 12 characters fit, 13 are
    // refused.
    if (!FERES_isPlainName(name) || std::strlen(name) >= FERES_SCREENNAME) {
        PRINT_string(PRINT_ALERT, "FERES: screen name \"%s\" refused\n", name ? name : "");
        return 0;
    }
    auto *s = static_cast<FERESSCRN *>(FERES_reservememadr("FERESSCRN", sizeof(FERESSCRN), 0));
    if (!s) return 0;
    std::snprintf(s->name, sizeof s->name, "%s", name);
    s->owned = 1;
    QUEUE_push(&screens.queue, &s->link);
    return 1;
}

// Loads into the head record, whatever its name; the name only picks the file. Returns 1 only when
// the art directory was changed, so 0 can mean failure or a layout loaded with the art left alone.
int32_t FERES_loadScreen(const char *name, const char *directory) {
    FERES_memTrack(0);
    if (!name) name = "";
    if (!directory) directory = "";
    if (!FERES_isPlainName(name) || (directory[0] && !FERES_isPlainName(directory))) {
        PRINT_string(PRINT_ALERT, "FERES: layout \"%s\" in \"%s\" refused\n", name, directory);
        return 0;
    }
    FERESSCRN *s = head();
    if (!s || !s->owned) return 0;
    if (s->layout) FERES_purgememadr(s->layout);
    // Cleared at once, so a failed load leaves no stale pointer for freeRecord to release again.
    s->layout = nullptr;
    const int32_t ingame = FEENGINE_isIngame();
    if (!ingame) {
        char file[128];
        if (directory[0])
            std::snprintf(file, sizeof file, "%s\\%s%s", directory, name, ".bly");
        else
            std::snprintf(file, sizeof file, "%s%s", name, ".bly");
        s->layout = FERES_loadFileadraPath(0, file, 0, 0, 1);
    } else if (FERES_getPauseBigFile()) {
        char member[128];
        // Mode 6 skips the variant for the resolution and goes straight to the plain name, which
        // is also the fallback when the variant is absent.
        if (OPTIONS_getInternalGameMode(OPTIONS_getCurrActiveOptions()) != 6) {
            int32_t r = OPTIONS_getResolution(OPTIONS_getCurrActiveOptions());
            if (r < 0 || r > 4) r = 0;
            std::snprintf(member, sizeof member, "%s%s%s", name, resolutions[r], ".bly");
            s->layout = pauseMember(member, s->name);
        }
        if (!s->layout) {
            std::snprintf(member, sizeof member, "%s%s", name, ".bly");
            s->layout = pauseMember(member, s->name);
        }
    }
    if (!s->layout) return 0;

    // The art directory: 16 bytes at offset 16, possibly without a NUL.
    if (MEM_size(s->layout) < LAYOUT_HEADER) return 0;
    char dir[FERES_ARTDIR];
    // Copies 15 of the field's 16 bytes and adds the NUL, so strcasecmp stops even when the field
    // is full.
    std::memcpy(dir, static_cast<const uint8_t *>(s->layout) + LAYOUT_ARTDIR, FERES_ARTDIR - 1);
    dir[FERES_ARTDIR - 1] = 0;
    // In game the art is never switched, and a layout naming "COMMON" or the current directory
    // keeps what is loaded.
    if (strcasecmp(dir, "COMMON") == 0 || ingame || strcasecmp(dir, FERES_currentArtDir()) == 0) return 0;
    if (dir[0] && !FERES_isPlainName(dir)) {
        PRINT_string(PRINT_ALERT, "FERES: %s names the art directory \"%s\", refused\n", s->name, dir);
        return 0;
    }
    FETEXMGR_clearCached();
    // Mode 1's files and textures are dropped only if the current directory holds that mode.
    if (FERES_currentArtDir()[0] && FERES_getModeID(FERES_currentArtDir()) == 1) {
        FERES_purgePath(1);
        FETEXMGR_purgeTextureGroup(1);
    }
    if (dir[0]) {
        FERES_setCurrentArtDir(dir);
        FERES_loadPath(dir);
    }
    return 1;
}

// Drops the head screen with its layout, but puts a record that is not owned back at the head.
// Pending treatments are loaded and tracking is set to 1, undoing the 0 from FERES_loadScreen,
// even when no screen is registered.
void FERES_purgeScreen() {
    if (FERESSCRN *s = head()) {
        QUEUE_pop(&screens.queue);
        if (s->owned)
            freeRecord(s);
        else
            QUEUE_push(&screens.queue, &s->link);
    }
    FERES_loadPendingTreatments();
    FERES_memTrack(1);
}
