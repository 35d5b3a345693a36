// The unpacked scripted-sequence blob: its header, its checks and the
// resolution of its offsets into run-time pointers.
//
// Layout (little-endian): a 64-byte header, then the animation entries
// (20 bytes each), the variant slots (4 bytes each), the main command
// stream, the set-up block (u16 length, i16 count, commands), the variant
// streams (each led by its u16 length, the two bytes included), the 48-byte
// camera blocks, and for each camera block (n + 1) words and n pieces of 148
// bytes, n being the block's first word.
#pragma once
#include <cstdint>

enum {
    SCRIPTBLOB_HEADERBYTES = 64,
    SCRIPTBLOB_ANIMBYTES = 20,
    SCRIPTBLOB_CAMBLOCKBYTES = 48,
    SCRIPTBLOB_PIECEBYTES = 148,
    SCRIPTBLOB_MINVERSION = 131,
    SCRIPTBLOB_MAXVARIANTS = 5,
    SCRIPTBLOB_BUFFERBYTES = 4096,
};

// Header offsets.
enum {
    SCRIPTBLOB_KIND = 0,
    SCRIPTBLOB_SUBKIND = 2,
    SCRIPTBLOB_WORDA = 4,
    SCRIPTBLOB_WORDB = 8,
    SCRIPTBLOB_VERSION = 12,
    SCRIPTBLOB_CAMBLOCKS = 16,
    SCRIPTBLOB_LENGTH = 20,
    SCRIPTBLOB_ANIMS = 24,
    SCRIPTBLOB_VARIANTS = 26,
    SCRIPTBLOB_MAINBYTES = 28,
    SCRIPTBLOB_NAME = 32,
    SCRIPTBLOB_PANIMS = 44,
    SCRIPTBLOB_PVARIANTS = 48,
    SCRIPTBLOB_PMAIN = 52,
    SCRIPTBLOB_PSETUP = 56,
    SCRIPTBLOB_PCAMBLOCKS = 60,
};

// Results of SCRIPT_fixPointersInScript.
enum { SCRIPTBLOB_RESOLVED = 2, SCRIPTBLOB_NULL = -3, SCRIPTBLOB_OLDVERSION = -5, SCRIPTBLOB_MALFORMED = -6 };

// Checks every count and offset of the blob of bytes bytes against its size
// and, when all fit, writes the run-time pointers in place: SCRIPTBLOB_
// RESOLVED; a null blob, an old version or a blob whose parts do not fit
// (more than five variants included) is left as it is.
int32_t SCRIPT_fixPointersInScript(uint8_t *blob, int32_t bytes);
// Unpacks a packed script into the static script buffer and resolves it;
// the buffer, or null when the block is damaged, unpacks to more than the
// buffer holds, or does not resolve.  A later call replaces the script.
uint8_t *SCRIPT_uncompress(const void *packed, int32_t packedBytes);
// The unpacked size of the script in the buffer (0 when none).
int32_t SCRIPT_uncompressedBytes();

// Little-endian field reads and the run-time pointers of a resolved blob.
inline uint16_t SCRIPTBLOB_u16(const uint8_t *p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// A bounded reader of a command stream: little-endian 16-bit words, 32-bit
// values high word first; a read past the end gives 0 and clears ok.
struct SCRIPTREADER {
    const uint8_t *base;
    int32_t bytes;
    int32_t at;
    bool ok = true;
    bool has(int32_t n) {
        if (at + n > bytes) ok = false;
        return ok;
    }
    int32_t u16() {
        if (!has(2)) return 0;
        const int32_t v = SCRIPTBLOB_u16(base + at);
        at += 2;
        return v;
    }
    int32_t i16() { return static_cast<int16_t>(u16()); }
    int32_t u8() { return has(1) ? base[at++] : 0; }
    int32_t i8() { return has(1) ? static_cast<int8_t>(base[at++]) : 0; }
    int32_t i32() {
        const uint32_t high = static_cast<uint32_t>(u16());
        const uint32_t low = static_cast<uint32_t>(u16());
        return static_cast<int32_t>((high << 16) | low);
    }
    void skip(int32_t n) {
        if (has(n)) at += n;
    }
    void align() {
        if (at % 4) skip(2);
    }
};
inline uint32_t SCRIPTBLOB_u32(const uint8_t *p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}
uint8_t *SCRIPTBLOB_pointer(const uint8_t *blob, int32_t offset);
