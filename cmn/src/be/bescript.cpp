// Scripted sequences of the match; see bescript.h.
#include "cmn/src/be/bescript.h"

#include <cstring>
#include <strings.h>

#include "cmn/src/ai/script/script.h"
#include "cmn/src/ai/script/scriptblob.h"
#include "cmn/src/arch/platformhooks.h"
#include "cmn/src/options/options.h"
#include "core/big.h"
#include "core/calllog.h"
#include "core/mem.h"
#include "core/print.h"
#include "core/refpack.h"

namespace {
enum { PLAYMODE_NOSCRIPTS = 1, SCB_HEADERBYTES = 16, BIG_MINHEADER = 16 };

bool inside(uint32_t offset, uint32_t size, uint32_t bytes) { return offset <= bytes && size <= bytes - offset; }

int32_t endsInScb(const char *name) {
    const size_t n = std::strlen(name);
    return n >= 4 && strcasecmp(name + n - 4, ".scb") == 0;
}

bool isText(const uint8_t *at, size_t bytes) {
    for (size_t i = 0; i < bytes && at[i] != 0; ++i)
        if (at[i] < 0x20 || at[i] > 0x7E) return false;
    return true;
}

// Whether the packed script of bytes bytes unpacks to a script whose parts
// all fit: the same test the match makes before it plays one, made here
// once on a buffer of its own so that a damaged script is named at the
// start instead of being passed over at its moment.
alignas(16) uint8_t checkBuffer[SCRIPTBLOB_BUFFERBYTES];
bool unpacksToScript(const uint8_t *packed, uint32_t bytes) {
    const int32_t size = REF_unpacksize(packed, static_cast<int32_t>(bytes));
    if (size <= 0 || size > SCRIPTBLOB_BUFFERBYTES) return false;
    if (REF_unpack(packed, static_cast<int32_t>(bytes), checkBuffer, SCRIPTBLOB_BUFFERBYTES) != size) return false;
    return SCRIPT_fixPointersInScript(checkBuffer, size) == SCRIPTBLOB_RESOLVED;
}

void damaged(const char *what, const char *member) {
    PRINT_string(PRINT_ALERT, "BESCRIPT: data\\cmn\\be\\aiscript.viv is damaged: %s%s, skipped\n", member, what);
}
}  // namespace

void BESCRIPT_init() {
    CALLLOG_add("BESCRIPT_init");
    if (OPTIONS_getDerivedPlayMode(OPTIONS_getCurrActiveOptions()) == PLAYMODE_NOSCRIPTS) return;
    ScriptControl.count = 0;
    uint8_t *image = static_cast<uint8_t *>(ARCH_image(ARCH_AISCRIPT));
    if (!image) return;
    // The image is a block of the file loader: its size bounds every entry.
    const uint32_t bytes = static_cast<uint32_t>(MEM_size(image));
    // A header of no archive form (zeroed, say) would read as an empty
    // directory: the match would play without its sequences unsaid.
    if (bytes >= BIG_MINHEADER && BIG_typeofheader(image) == 0) {
        PRINT_string(PRINT_ALERT, "BESCRIPT: data\\cmn\\be\\aiscript.viv is damaged: no scripted sequences\n");
        return;
    }
    if (bytes < BIG_MINHEADER || static_cast<uint32_t>(BIG_sizeofheader(image)) > bytes) {
        PRINT_string(PRINT_ALERT, "BESCRIPT: the scripts archive's directory does not fit its %u bytes\n",
                     static_cast<unsigned>(bytes));
        return;
    }
    const int32_t members = BIG_count(image);
    char name[BIG_NAMEMAX];
    // The count comes from the file: the walk ends at the directory's last
    // entry, past which no index names a member.
    for (int32_t i = 0; i < members; ++i) {
        if (!BIG_name(image, i, name)) break;
        if (!isText(reinterpret_cast<const uint8_t *>(name), sizeof name)) {
            damaged("a member's name is not text", "");
            continue;
        }
        if (endsInScb(name)) continue;
        const size_t n = std::strlen(name);
        if (n < 4) continue;
        uint32_t scriptAt = 0, scriptSize = 0;
        if (!BIG_locateentry(image, name, 0, &scriptAt, &scriptSize) || scriptAt == 0) continue;
        std::memcpy(name + n - 4, ".scb", 4);
        uint32_t offset = 0, size = 0;
        if (!BIG_locateentry(image, name, 0, &offset, &size) || offset == 0 || size < SCB_HEADERBYTES) continue;
        if (!inside(scriptAt, scriptSize, bytes) || !inside(offset, size, bytes)) {
            PRINT_string(PRINT_ALERT,
                         "BESCRIPT: data\\cmn\\be\\aiscript.viv is damaged: %s or its script lies outside the %u-byte "
                         "archive, skipped\n",
                         name,
                         static_cast<unsigned>(bytes));
            continue;
        }
        if (ScriptControl.count >= SCRIPT_MAXSCRIPTS) {
            PRINT_string(PRINT_ALERT, "BESCRIPT: more than %d scripts, the rest not indexed\n",
                         static_cast<int>(SCRIPT_MAXSCRIPTS));
            break;
        }
        uint8_t *scb = image + offset;
        if (!isText(scb + 4, 9)) {
            damaged("'s name is not text", name);
            continue;
        }
        if (!unpacksToScript(image + scriptAt, scriptSize)) {
            BIG_name(image, i, name);  // the script's own member
            damaged(" does not unpack to a script", name);
            continue;
        }
        const uint32_t address = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(image + scriptAt));
        std::memcpy(scb, &address, sizeof address);
        scb[15] = 0;
        ScriptControl.scripts[ScriptControl.count++] = scb;
    }
}

void BESCRIPT_purge() {
    CALLLOG_add("BESCRIPT_purge");
    std::memset(ScriptControl.scripts, 0, sizeof ScriptControl.scripts);
    ScriptControl.count = 0;
}
