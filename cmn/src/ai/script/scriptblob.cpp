/*
 * Unpacks a compressed script into one static buffer and turns the layout of its parts into
 * pointers that the stream readers follow. SCRIPT_uncompress checks the unpacked size and hands
 * the buffer to SCRIPT_fixPointersInScript, which walks the parts twice in layout order, first to
 * check them and then to write. The pointers are addresses inside the blob itself, so it has to
 * stay where it was resolved. The recorded size is set last, once everything has succeeded.
 */
#include "cmn/src/ai/script/scriptblob.h"

#include <cstring>

#include "core/refpack.h"

namespace {
alignas(16) uint8_t scriptBuffer[SCRIPTBLOB_BUFFERBYTES];
int32_t scriptBytes;

void put32(uint8_t *p, uint32_t value) {
    p[0] = static_cast<uint8_t>(value);
    p[1] = static_cast<uint8_t>(value >> 8);
    p[2] = static_cast<uint8_t>(value >> 16);
    p[3] = static_cast<uint8_t>(value >> 24);
}
void putPointer(uint8_t *p, const uint8_t *target) { put32(p, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(target))); }
}  // namespace

uint8_t *SCRIPTBLOB_pointer(const uint8_t *blob, int32_t offset) {
    return reinterpret_cast<uint8_t *>(static_cast<uintptr_t>(SCRIPTBLOB_u32(blob + offset)));
}

int32_t SCRIPT_fixPointersInScript(uint8_t *blob, int32_t bytes) {
    if (!blob) return SCRIPTBLOB_NULL;
    if (bytes < SCRIPTBLOB_HEADERBYTES) return SCRIPTBLOB_MALFORMED;
    if (blob[SCRIPTBLOB_VERSION] < SCRIPTBLOB_MINVERSION) return SCRIPTBLOB_OLDVERSION;
    const uint64_t size = static_cast<uint64_t>(bytes);
    const uint64_t anims = SCRIPTBLOB_u16(blob + SCRIPTBLOB_ANIMS);
    const uint64_t variants = SCRIPTBLOB_u16(blob + SCRIPTBLOB_VARIANTS);
    const uint64_t mainBytes = SCRIPTBLOB_u16(blob + SCRIPTBLOB_MAINBYTES);
    const uint64_t camBlocks = SCRIPTBLOB_u32(blob + SCRIPTBLOB_CAMBLOCKS);
    if (variants > SCRIPTBLOB_MAXVARIANTS) return SCRIPTBLOB_MALFORMED;

    // Each part starts where the one before ends. With 2 animations and 3 variants the slots start
    // at 64 + 40 = 104 and the main stream at 104 + 12 = 116.
    const uint64_t animAt = SCRIPTBLOB_HEADERBYTES;
    const uint64_t variantAt = animAt + anims * SCRIPTBLOB_ANIMBYTES;
    const uint64_t mainAt = variantAt + variants * 4;
    const uint64_t setupAt = mainAt + mainBytes;
    // The set-up block needs its length and count words inside the blob before its length can be
    // read.
    if (setupAt + 4 > size) return SCRIPTBLOB_MALFORMED;
    const uint64_t setupBytes = SCRIPTBLOB_u16(blob + setupAt);
    if (setupBytes < 4 || setupAt + setupBytes > size) return SCRIPTBLOB_MALFORMED;
    uint64_t streamAt[SCRIPTBLOB_MAXVARIANTS];
    uint64_t at = setupAt + setupBytes;
    for (uint64_t v = 0; v < variants; ++v) {
        if (at + 2 > size) return SCRIPTBLOB_MALFORMED;
        const uint64_t length = SCRIPTBLOB_u16(blob + at);
        // The length counts its own two bytes, so a value below 2 cannot be valid, and 0 would
        // leave the walk standing still.
        if (length < 2 || at + length > size) return SCRIPTBLOB_MALFORMED;
        // Kept for the second pass; the limit on variants above keeps this index inside the array.
        streamAt[v] = at;
        at += length;
    }
    const uint64_t camAt = at;
    if (camBlocks > size / SCRIPTBLOB_CAMBLOCKBYTES || camAt + camBlocks * SCRIPTBLOB_CAMBLOCKBYTES > size)
        return SCRIPTBLOB_MALFORMED;
    at = camAt + camBlocks * SCRIPTBLOB_CAMBLOCKBYTES;
    // Each block's tail is sized from its first word: 2 pieces take 3 words and 2 * 148 bytes, 308
    // in all.
    for (uint64_t c = 0; c < camBlocks; ++c) {
        const uint64_t pieces = SCRIPTBLOB_u32(blob + camAt + c * SCRIPTBLOB_CAMBLOCKBYTES);
        if (pieces > size / SCRIPTBLOB_PIECEBYTES) return SCRIPTBLOB_MALFORMED;
        at += (pieces + 1) * 4 + pieces * SCRIPTBLOB_PIECEBYTES;
        if (at > size) return SCRIPTBLOB_MALFORMED;
    }

    // Everything fits: resolve in place.
    putPointer(blob + SCRIPTBLOB_PANIMS, blob + animAt);
    putPointer(blob + SCRIPTBLOB_PVARIANTS, blob + variantAt);
    putPointer(blob + SCRIPTBLOB_PMAIN, blob + mainAt);
    putPointer(blob + SCRIPTBLOB_PSETUP, blob + setupAt);
    if (camBlocks) putPointer(blob + SCRIPTBLOB_PCAMBLOCKS, blob + camAt);
    // The first word of each animation entry is cleared.
    for (uint64_t a = 0; a < anims; ++a) put32(blob + animAt + a * SCRIPTBLOB_ANIMBYTES, 0);
    for (uint64_t v = 0; v < variants; ++v) putPointer(blob + variantAt + v * 4, blob + streamAt[v]);
    at = camAt + camBlocks * SCRIPTBLOB_CAMBLOCKBYTES;
    for (uint64_t c = 0; c < camBlocks; ++c) {
        uint8_t *block = blob + camAt + c * SCRIPTBLOB_CAMBLOCKBYTES;
        // The writes below start at byte 20, so the piece count in the first word stays intact and
        // this pass repeats the steps of the checking pass.
        const uint64_t pieces = SCRIPTBLOB_u32(block);
        put32(block + 20, 0);
        putPointer(block + 24, blob + at);
        putPointer(block + 28, blob + at + (pieces + 1) * 4);
        put32(block + 32, 0);
        at += (pieces + 1) * 4 + pieces * SCRIPTBLOB_PIECEBYTES;
    }
    return SCRIPTBLOB_RESOLVED;
}

uint8_t *SCRIPT_uncompress(const void *packed, int32_t packedBytes) {
    // Cleared first, so a failure at any later step reports no script, even if the buffer has
    // already been overwritten.
    scriptBytes = 0;
    if (!packed || packedBytes <= 0) return nullptr;
    const int32_t size = REF_unpacksize(packed, packedBytes);
    if (size <= 0 || size > SCRIPTBLOB_BUFFERBYTES) return nullptr;
    // The output must match the announced size exactly; a short result is refused before its
    // header is read.
    if (REF_unpack(packed, packedBytes, scriptBuffer, SCRIPTBLOB_BUFFERBYTES) != size) return nullptr;
    if (SCRIPT_fixPointersInScript(scriptBuffer, size) != SCRIPTBLOB_RESOLVED) return nullptr;
    scriptBytes = size;
    return scriptBuffer;
}

int32_t SCRIPT_uncompressedBytes() { return scriptBytes; }
