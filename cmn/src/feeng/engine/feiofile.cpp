// The memory-card save file; see feiofile.h.
#include "cmn/src/feeng/engine/feiofile.h"

#include <cstring>

#include "cmn/src/db/vzdb.h"
#include "cmn/src/db/vzdbchanges.h"
#include "cmn/src/db/vzdbsection.h"
#include "cmn/src/feeng/engine/fesub.h"
#include "cmn/src/options/options.h"
#include "cmn/src/tm/vzsave.h"
#include "cmn/src/tm/vztm.h"
#include "core/lebytes.h"
#include "core/mem.h"
#include "core/refpack.h"
#include "ps2/src/fe/ps2memcard.h"

// Keeps a checked copy of the card's header in state.header and moves sections between memory and
// the card through it. A job calls FEIOFILE_loadHeader first, which either confirms the cached id
// or checks the whole file; reads then rely on the cached descriptors. A save packs its section,
// updates the descriptor and presence mark in the cache, and writes section and header together
// through writeWithHeader. When that write fails the cache is cleared, so the next job takes the
// header from the card again. These asserts tie the area offsets together, with no gap between one
// area and the next.
static_assert(FEIOFILE_SLOTOFFSET + FEIOFILE_SLOTS * FEIOFILE_SLOTBYTES == FEIOFILE_SIZE);
static_assert(FEIOFILE_SETTINGSOFFSET + FEIOFILE_SETTINGSBYTES == FEIOFILE_TMOFFSET);
static_assert(FEIOFILE_TMOFFSET + FEIOFILE_TMBYTES == FEIOFILE_UNLOCKOFFSET);
static_assert(FEIOFILE_UNLOCKOFFSET + FEIOFILE_UNLOCKBYTES == FEIOFILE_SLOTOFFSET);
// The save block fills 956 to 38,563, so VZSAVE_BYTES has to be 37,608; another size would shift
// the changes record that FEIOFILE_slotIsOwnDatabase reads.
static_assert(FEIOFILE_SLOTGAME + int32_t{VZSAVE_BYTES} == FEIOFILE_SLOTCHANGES);
static_assert(FEIOFILE_SLOTCHANGES + int32_t{DBSECTION_BYTES} == FEIOFILE_SLOTBYTES);
static_assert(int32_t{DBSECTION_BYTES} == FEIOFILE_TMBYTES);
static_assert(sizeof(GAMEOPTIONS) == FEIOFILE_SLOTGAME);
static_assert(sizeof(GAMEOPTIONS) + 8 == FEIOFILE_SETTINGSBYTES);

namespace {

enum { PORT = 0, IDBYTES = 8 };

const uint8_t magicBytes[4] = {'B', 'D', 'Z', 'V'};

struct State {
    FEIOFILEHDR header;
    void (*guidSource)(FEGUID *) = GenGuid;
};
State state;

const char *fileName() { return SYSMEMCARD_getFileName(); }

// Only the id decides: a header whose eight id bytes are zero counts as empty whatever else it
// holds.
int32_t cacheEmpty() {
    for (uint8_t b : state.header.id)
        if (b) return 0;
    return 1;
}

// The put and get helpers take the cursor by reference and move it past the field, so the order of
// the calls is the file layout.
void put16(uint8_t *&p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
    p += 2;
}
void put32(uint8_t *&p, uint32_t v) {
    LE_write32(p, v);
    p += 4;
}
void putBytes(uint8_t *&p, const void *src, size_t n) {
    std::memcpy(p, src, n);
    p += n;
}
uint32_t get16(const uint8_t *&p) {
    uint32_t v = LE_read16(p);
    p += 2;
    return v;
}
uint32_t get32(const uint8_t *&p) {
    uint32_t v = LE_read32(p);
    p += 4;
    return v;
}
void getBytes(const uint8_t *&p, void *dst, size_t n) {
    std::memcpy(dst, p, n);
    p += n;
}

// Writes 348 bytes in the order unpackSlot reads them; a field moved in one must move in the
// other.
void packSlot(uint8_t *&p, const FEIOSLOTINFO &s) {
    put32(p, s.slot);
    put32(p, s.used);
    putBytes(p, s.reserved0, sizeof(s.reserved0));
    put32(p, s.homeId);
    put32(p, s.awayId);
    put32(p, s.modeId);
    for (uint16_t c : s.name) put16(p, c);
    put32(p, s.week);
    put32(p, s.season);
    put32(p, s.userCount);
    putBytes(p, s.reserved1, sizeof(s.reserved1));
    for (uint16_t c : s.date) put16(p, c);
}

void unpackSlot(const uint8_t *&p, FEIOSLOTINFO &s) {
    s.slot = get32(p);
    s.used = get32(p);
    getBytes(p, s.reserved0, sizeof(s.reserved0));
    s.homeId = get32(p);
    s.awayId = get32(p);
    s.modeId = get32(p);
    for (uint16_t &c : s.name) c = static_cast<uint16_t>(get16(p));
    s.week = get32(p);
    s.season = get32(p);
    s.userCount = get32(p);
    getBytes(p, s.reserved1, sizeof(s.reserved1));
    for (uint16_t &c : s.date) c = static_cast<uint16_t>(get16(p));
}

// The header as it goes on the card: fresh id, magic and version for a
// header never written, then the check word over the first 1,864 bytes.
void finishHeader(uint8_t *image) {
    FEIOFILEHDR &h = state.header;
    // True after FEIOFILE_emptyCache; a header loaded from the card has both set and keeps its id,
    // by which FEIOFILE_loadHeader recognises the file.
    if (LE_read32(h.magic) == 0 && h.version == 0) {
        h.version = FEIOFILE_VERSION;
        std::memcpy(h.magic, magicBytes, 4);
        FEGUID guid = {};
        state.guidSource(&guid);
        LE_write32(h.id, guid.word[0]);
        LE_write32(h.id + 4, guid.word[1]);
    }
    FEIOFILE_packHeader(&h, image);
    // The sum covers bytes 0 to 1,863, so the stale check word just packed at 1,864 does not enter
    // it and is overwritten next.
    h.check = FEIOFILE_crc(image, FEIOFILE_CHECKOFFSET);
    LE_write32(image + FEIOFILE_CHECKOFFSET, h.check);
}

// The stored form of a section's bytes: its descriptor is set and *stored
// points at the bytes to write (a heap block in *block when compressed).
int32_t storeSection(int32_t section, const void *bytes, const void **stored, void **block) {
    int32_t plain = FEIOFILE_areaBytes(section);
    FEIOSECTION &d = state.header.section[section];
    *block = nullptr;
    *stored = bytes;
    // With a null output refpack only reports the packed size, which sizes the block for the
    // second call.
    int32_t packed = refpack(bytes, plain, nullptr, 0);
    // A tie stays plain: 120 unlockable bytes that pack to 120 are stored as they are with flag 0,
    // while 119 would be stored packed.
    if (packed > 0 && packed < plain) {
        *block = MEM_alloc("feiopack", packed, 0);
        if (!*block) return FEIOFILE_BADFORMAT;
        // A result that differs from the measured size means the block does not hold the stream it
        // was sized for; the descriptor is still untouched here.
        if (refpack(bytes, plain, *block, 1) != packed) {
            MEM_free(*block);
            *block = nullptr;
            return FEIOFILE_BADFORMAT;
        }
        *stored = *block;
        d.size = static_cast<uint32_t>(packed);
        d.flag = 1;
    } else {
        d.size = static_cast<uint32_t>(plain);
        d.flag = 0;
    }
    // The CRC covers the bytes as stored, packed or not, so checkSection can test them without
    // unpacking.
    d.crc = FEIOFILE_crc(*stored, static_cast<int32_t>(d.size));
    return FEIOFILE_OK;
}

// Writes the ranges and the header in one write of the card; a failure
// empties the cache.
int32_t writeWithHeader(SYSMEMCARDRANGE *ranges, int32_t count) {
    uint8_t image[FEIOFILE_HEADERBYTES];
    finishHeader(image);
    // The header takes the element after the caller's ranges, so the array must have count + 1
    // elements: 2 for one section, 3 for a game save, 1 for the header alone.
    ranges[count] = {image, 0, FEIOFILE_HEADERBYTES};
    int32_t r = SYSMEMCARD_writeRanges(PORT, fileName(), ranges, count + 1, FEIOFILE_SIZE);
    // The cache already describes the new sections, which the card may not hold; clearing it
    // forces a full check next time.
    if (r != SYSMEMCARD_OK) FEIOFILE_emptyCache();
    return r;
}

int32_t validSlot(int32_t slot) { return slot >= 0 && slot < FEIOFILE_SLOTS; }

void setSummary(int32_t slot, const FEIOSLOTINFO *summary) {
    FEIOSLOTINFO &s = state.header.slot[slot];
    // Without a summary the slot keeps the name and date already cached; the index and used mark
    // are set either way.
    if (summary) s = *summary;
    std::memset(s.reserved0, 0, sizeof(s.reserved0));
    std::memset(s.reserved1, 0, sizeof(s.reserved1));
    s.slot = static_cast<uint32_t>(slot);
    s.used = 1;
}

// A stored section of a verified header: its CRC against the card.
int32_t checkSection(int32_t section) {
    const FEIOSECTION &d = state.header.section[section];
    if (d.size == 0) return FEIOFILE_OK;
    // The size comes from the card and is bounded before it sets the allocation and the read.
    if (d.size > static_cast<uint32_t>(FEIOFILE_areaBytes(section))) return FEIOFILE_BADFORMAT;
    int32_t n = static_cast<int32_t>(d.size);
    void *buffer = MEM_alloc("feiocheck", n, 0);
    if (!buffer) return FEIOFILE_BADFORMAT;
    int32_t r = SYSMEMCARD_readFile(PORT, fileName(), buffer, FEIOFILE_areaOffset(section), 0, 0, n);
    if (r == SYSMEMCARD_OK && FEIOFILE_crc(buffer, n) != d.crc) r = FEIOFILE_DAMAGED;
    MEM_free(buffer);
    return r;
}

// The whole file against its checks; the header read becomes the cache
// only when everything passes.
int32_t verifyFile() {
    uint8_t image[FEIOFILE_HEADERBYTES];
    int32_t r = SYSMEMCARD_readFile(PORT, fileName(), image, 0, 0, 0, FEIOFILE_HEADERBYTES);
    if (r != SYSMEMCARD_OK) return r;
    // The sum is tested before magic and version, so a corrupt header reports FEIOFILE_DAMAGED and
    // an intact one of another kind FEIOFILE_BADFORMAT.
    if (LE_read32(image + FEIOFILE_CHECKOFFSET) != FEIOFILE_crc(image, FEIOFILE_CHECKOFFSET))
        return FEIOFILE_DAMAGED;
    if (std::memcmp(image + 8, magicBytes, 4) != 0 || LE_read32(image + 12) != FEIOFILE_VERSION)
        return FEIOFILE_BADFORMAT;
    uint8_t again[FEIOFILE_HEADERBYTES];
    r = SYSMEMCARD_readFile(PORT, fileName(), again, 0, 0, 0, FEIOFILE_HEADERBYTES);
    if (r != SYSMEMCARD_OK) return r;
    // checkSection works from state.header, so the cache is filled before the sections pass;
    // FEIOFILE_loadHeader clears it again if one fails.
    FEIOFILE_unpackHeader(image, &state.header);
    for (int32_t s = 0; s < FEIOFILE_SECTIONS && r == FEIOFILE_OK; s++) {
        // Sections 0 to 2 have present words; sections 3 to 7 go by the slot's used mark, so a
        // deleted game's leftover bytes cannot fail the file.
        int32_t stored = s < FEIOFILE_GAME0 ? state.header.present[s] != 0
                                            : state.header.slot[s - FEIOFILE_GAME0].used == 1;
        if (stored) r = checkSection(s);
    }
    return r;
}

}  // namespace

// 16 bytes of id, magic and version, 12 of present words, 96 of descriptors and 1,740 of slots add
// up to 1,864, which is where the check word must land.
void FEIOFILE_packHeader(const FEIOFILEHDR *h, uint8_t *out) {
    uint8_t *p = out;
    putBytes(p, h->id, sizeof(h->id));
    putBytes(p, h->magic, sizeof(h->magic));
    put32(p, h->version);
    for (uint32_t w : h->present) put32(p, w);
    for (const FEIOSECTION &s : h->section) {
        put32(p, s.crc);
        put32(p, s.size);
        put32(p, s.flag);
    }
    for (const FEIOSLOTINFO &s : h->slot) packSlot(p, s);
    put32(p, h->check);
}

// Copies without checking anything; verifyFile tests the check word, magic and version on the raw
// image first.
void FEIOFILE_unpackHeader(const uint8_t *image, FEIOFILEHDR *h) {
    const uint8_t *p = image;
    getBytes(p, h->id, sizeof(h->id));
    getBytes(p, h->magic, sizeof(h->magic));
    h->version = get32(p);
    for (uint32_t &w : h->present) w = get32(p);
    for (FEIOSECTION &s : h->section) {
        s.crc = get32(p);
        s.size = get32(p);
        s.flag = get32(p);
    }
    for (FEIOSLOTINFO &s : h->slot) unpackSlot(p, s);
    h->check = get32(p);
}

uint32_t FEIOFILE_crc(const void *data, int32_t bytes) { return MEM_crc16(data, bytes, FEIOFILE_CRCSEED); }

int32_t FEIOFILE_areaOffset(int32_t section) {
    switch (section) {
    case FEIOFILE_SETTINGS: return FEIOFILE_SETTINGSOFFSET;
    case FEIOFILE_TM: return FEIOFILE_TMOFFSET;
    case FEIOFILE_UNLOCK: return FEIOFILE_UNLOCKOFFSET;
    default:
        // Section 5 is slot 2: 42,636 + 2 * 78,248 = 199,132.
        return section >= FEIOFILE_GAME0 && section < FEIOFILE_SECTIONS
                   ? FEIOFILE_SLOTOFFSET + FEIOFILE_SLOTBYTES * (section - FEIOFILE_GAME0)
                   : 0;
    }
}

int32_t FEIOFILE_areaBytes(int32_t section) {
    switch (section) {
    case FEIOFILE_SETTINGS: return FEIOFILE_SETTINGSBYTES;
    case FEIOFILE_TM: return FEIOFILE_TMBYTES;
    case FEIOFILE_UNLOCK: return FEIOFILE_UNLOCKBYTES;
    default: return section >= FEIOFILE_GAME0 && section < FEIOFILE_SECTIONS ? FEIOFILE_SLOTBYTES : 0;
    }
}

void FEIOFILE_init() {
    FEIOFILE_emptyCache();
    state.guidSource = GenGuid;
}

void FEIOFILE_setGuidSource(void (*source)(FEGUID *)) { state.guidSource = source ? source : GenGuid; }

// Points into the live cache, so its contents change with the next load, save or delete.
const FEIOFILEHDR *FEIOFILE_header() { return &state.header; }

void FEIOFILE_emptyCache() { std::memset(&state.header, 0, sizeof(state.header)); }

int32_t FEIOFILE_loadHeader() {
    int32_t status = SYSMEMCARD_getStatus(PORT);
    if (status != SYSMEMCARD_OK && status != SYSMEMCARD_CHANGED) {
        FEIOFILE_emptyCache();
        return status;
    }
    // Only an unchanged card with a filled cache takes the short way: equal ids on the card and in
    // the cache spare the CRC pass over the stored sections.
    if (status == SYSMEMCARD_OK && !cacheEmpty()) {
        uint8_t id[IDBYTES];
        int32_t r = SYSMEMCARD_readFile(PORT, fileName(), id, 0, 0, 0, IDBYTES);
        if (r != SYSMEMCARD_OK) return r;
        if (std::memcmp(id, state.header.id, IDBYTES) == 0) return FEIOFILE_OK;
    }
    FEIOFILE_emptyCache();
    int32_t r = SYSMEMCARD_checkDevice(PORT, fileName(), FEIOFILE_SIZE);
    if (r == SYSMEMCARD_OK) r = verifyFile();
    if (r != FEIOFILE_OK) FEIOFILE_emptyCache();
    return r;
}

int32_t FEIOFILE_saveSection(int32_t section, const void *bytes, const FEIOSLOTINFO *summary) {
    if (section < 0 || section >= FEIOFILE_SECTIONS || !bytes) return SYSMEMCARD_FAILED;
    const void *stored = nullptr;
    void *block = nullptr;
    int32_t r = storeSection(section, bytes, &stored, &block);
    if (r != FEIOFILE_OK) return r;
    if (section < FEIOFILE_GAME0) state.header.present[section] = 1;
    else setSummary(section - FEIOFILE_GAME0, summary);
    // The second element is left for the header. The size comes from the descriptor because
    // storeSection has just set it to the packed or plain length.
    SYSMEMCARDRANGE ranges[2] = {
        {stored, FEIOFILE_areaOffset(section), static_cast<int32_t>(state.header.section[section].size)}};
    r = writeWithHeader(ranges, 1);
    // Only now: until the write returns, stored may point into this block.
    MEM_free(block);
    return r;
}

int32_t FEIOFILE_saveGame(int32_t slot, const void *unlockables, const void *slotBytes,
                          const FEIOSLOTINFO *summary) {
    if (!validSlot(slot) || !unlockables || !slotBytes) return SYSMEMCARD_FAILED;
    int32_t section = FEIOFILE_GAME0 + slot;
    const void *storedUnlock = nullptr, *storedSlot = nullptr;
    void *unlockBlock = nullptr, *slotBlock = nullptr;
    int32_t r = storeSection(FEIOFILE_UNLOCK, unlockables, &storedUnlock, &unlockBlock);
    if (r == FEIOFILE_OK) r = storeSection(section, slotBytes, &storedSlot, &slotBlock);
    if (r == FEIOFILE_OK) {
        state.header.present[FEIOFILE_UNLOCK] = 1;
        setSummary(slot, summary);
        SYSMEMCARDRANGE ranges[3] = {
            {storedUnlock, FEIOFILE_UNLOCKOFFSET, static_cast<int32_t>(state.header.section[FEIOFILE_UNLOCK].size)},
            {storedSlot, FEIOFILE_areaOffset(section), static_cast<int32_t>(state.header.section[section].size)}};
        r = writeWithHeader(ranges, 2);
    } else {
        // The descriptors of the cache may now name bytes that were never
        // written: the next job reads the card again.
        FEIOFILE_emptyCache();
    }
    MEM_free(unlockBlock);
    MEM_free(slotBlock);
    return r;
}

int32_t FEIOFILE_writeHeader() {
    SYSMEMCARDRANGE ranges[1];
    return writeWithHeader(ranges, 0);
}

int32_t FEIOFILE_deleteGame(int32_t slot) {
    if (!validSlot(slot)) return SYSMEMCARD_FAILED;
    // The descriptor and the bytes in the area stay; verifyFile skips them because used is no
    // longer 1.
    state.header.slot[slot].used = 0;
    SYSMEMCARDRANGE ranges[1];
    return writeWithHeader(ranges, 0);
}

int32_t FEIOFILE_readSection(int32_t section, void *destination, void **allocated) {
    // Set first so that the failures below leave the caller a null pointer.
    if (allocated) *allocated = nullptr;
    int32_t area = FEIOFILE_areaBytes(section);
    if (area == 0 || (!destination && !allocated)) return SYSMEMCARD_FAILED;
    const FEIOSECTION &d = state.header.section[section];
    // Cleared before the remaining checks, so the refusals below leave zeros rather than old
    // contents.
    if (destination) std::memset(destination, 0, static_cast<size_t>(area));
    // Without a verified header there is nothing that may be read.
    if (cacheEmpty()) return FEIOFILE_DAMAGED;
    if (d.size > static_cast<uint32_t>(area)) return FEIOFILE_BADFORMAT;
    if (d.size != 0 && d.flag > 1) return FEIOFILE_BADFORMAT;
    if (d.size == 0) {
        if (destination) return FEIOFILE_OK;
        void *zeros = MEM_alloc("feioread", area, 0);
        if (!zeros) return FEIOFILE_BADFORMAT;
        std::memset(zeros, 0, static_cast<size_t>(area));
        *allocated = zeros;
        return FEIOFILE_OK;
    }
    int32_t n = static_cast<int32_t>(d.size);
    uint8_t *stored = static_cast<uint8_t *>(MEM_alloc("feiostored", n, 0));
    if (!stored) return FEIOFILE_BADFORMAT;
    int32_t r = SYSMEMCARD_readFile(PORT, fileName(), stored, FEIOFILE_areaOffset(section), 0, 0, n);
    uint8_t *out = static_cast<uint8_t *>(destination);
    if (r == SYSMEMCARD_OK && !out) {
        // The block is as large as the area, not the stored size, since a packed section grows and
        // a shorter plain one is followed by zeros.
        out = static_cast<uint8_t *>(MEM_alloc("feioread", area, 0));
        if (out) std::memset(out, 0, static_cast<size_t>(area));
        else r = FEIOFILE_BADFORMAT;
    }
    if (r == SYSMEMCARD_OK) {
        if (d.flag == 0) {
            std::memcpy(out, stored, static_cast<size_t>(n));
        } else {
            // Bounded by the stored bytes and the area: a stream that
            // announces more than the area, overruns or ends short is damaged.
            int32_t size = REF_unpacksize(stored, n);
            // The announced size is checked first, so unpacking starts only when the result fits,
            // and it must produce exactly that many bytes. A packed slot has to announce between 1
            // and 78,248.
            if (size <= 0 || size > area || REF_unpack(stored, n, out, area) != size) r = FEIOFILE_BADFORMAT;
        }
    }
    MEM_free(stored);
    if (r != SYSMEMCARD_OK) {
        // Nothing of a failed read is handed on.
        if (out) std::memset(out, 0, static_cast<size_t>(area));
        // Only a block allocated here is freed; the caller's buffer is just cleared.
        if (out != destination) MEM_free(out);
        return r;
    }
    if (!destination) *allocated = out;
    return FEIOFILE_OK;
}
