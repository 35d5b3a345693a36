// Loading of the sequence table: the file is checked whole against its size
// and header totals, then converted into one block.
#include <cstring>
#include <strings.h>

#include "cmn/src/anim/animate.h"
#include "cmn/src/anim/animseq.h"
#include "cmn/src/anim/animseqquery.h"
#include "cmn/src/mo/mosecondary.h"
#include "cmn/src/mo/moworld.h"
#include "core/kova.h"
#include "core/lebytes.h"
#include "core/mem.h"
#include "core/print.h"
#include "ps2/src/fs/fs.h"

// Turns the sequence file into the global table in two passes. The first walks the whole image,
// checks every offset, name and count against the file size and adds up the space needed; the
// second converts without further bounds checks, so any new field it reads must also be covered by
// the first. Everything but the name hash lives in one block that starts at the types pointer, so
// freeing that pointer releases all of it. The sequence names and the tag hash exist only during a
// load.
ANIMSEQUENCE_TABLE SequenceTable;

namespace {

// Starts at 1 because 0 in a name cache means that nothing has been looked up yet.
uint32_t tableGeneration = 1;

constexpr const char *FILENAME = "data\\cmn\\be\\animlist.bin";
constexpr int32_t FILESIZE[ANIMSEQ_TAGKINDS] = {0, 12, 6, 4, 4, 4, 8, 6, 8, 2, 10, 8, 8, 16, 2, 14};
// The 8-byte head plus the payload rounded up to whole words: kind 2 has 6 bytes in the file and
// loads as 8 + 8 = 16. Kinds 10 and 15 also pad their leading 16-bit field to a word, so the 10
// bytes of kind 10 become 12 and load as 20.
constexpr int32_t LOADSIZE[ANIMSEQ_TAGKINDS] = {8, 20, 16, 12, 12, 12, 16, 16, 16, 12, 20, 16, 16, 24, 12, 24};
constexpr uint32_t MAXTAGHASH = 1u << 16;

// Rounds up to a multiple of 4, so 5 becomes 8 and 8 stays 8.
uint32_t align4(uint32_t n) { return (n + 3) & ~3u; }

// What a checked file holds: offsets of its parts and the sizes they need.
struct LAYOUT {
    uint32_t n, types, tagNames, strings, seqNames;
    uint32_t tagNameOff, stringOff, seqNameOff, recordOff;
    // Counted from the records themselves, not copied from the header; the block is sized from
    // these.
    uint32_t anims, secondaries, tags, tagBytes, hashSize;
};

// A name at offset `at` of a blob: 1 when it ends inside the blob.
bool blobName(const uint8_t *blob, uint32_t size, uint32_t at) {
    // The offset is tested first, so size - at cannot wrap below zero.
    return at < size && std::memchr(blob + at, 0, size - at) != nullptr;
}

// The converter hands these 10-byte fields on as C strings, so each must hold its own terminator.
bool fieldName(const uint8_t *p) { return std::memchr(p, 0, ANIMSEQ_NAMEFIELD) != nullptr; }

bool fail(const char *why) {
    PRINT_alert("ANIMSEQUENCE: %s\n", why);
    return false;
}

bool check(const uint8_t *image, uint32_t size, LAYOUT &l) {
    if (!image || size < ANIMSEQ_HEADER) return fail("the file is too short for its header");
    l.n = LE_read32(image + 40);
    l.types = LE_read32(image + 44);
    l.tagNames = LE_read32(image + 20);
    l.strings = LE_read32(image + 24);
    l.seqNames = LE_read32(image + 28);
    l.hashSize = LE_read32(image + 32);
    // Ids are 16 bits wide and 0xFFFF means no sequence, so the highest usable id is 0xFFFE.
    if (l.n >= ANIMSEQ_NONE) return fail("too many sequences");
    // The hash must have room for at least the 52 known tag names.
    if (l.hashSize < ANIMSEQ_TAGNAMES || l.hashSize > MAXTAGHASH) return fail("bad tag-name hash size");
    // Summed in 64 bits so that huge sizes in the header cannot wrap. The offsets cut to 32 bits
    // are exact once the total is known to lie within the file.
    uint64_t at = ANIMSEQ_HEADER + 4ull * l.types;
    l.tagNameOff = static_cast<uint32_t>(at);
    at += l.tagNames;
    l.stringOff = static_cast<uint32_t>(at);
    at += l.strings;
    l.seqNameOff = static_cast<uint32_t>(at);
    at += l.seqNames;
    l.recordOff = static_cast<uint32_t>(at);
    if (at > size) return fail("the type table or the name blobs run past the end of the file");
    // Types: first sequences ascending, each a valid id.
    uint32_t lastType = 0;
    for (uint32_t t = 0; t < l.types; t++) {
        const uint32_t first = LE_read32(image + ANIMSEQ_HEADER + 4 * t);
        // A type with no sequences is skipped and leaves lastType alone: 0, none, 40, 40 passes,
        // while 0, 40, 12 fails.
        if (first == 0xFFFFFFFFu) continue;
        if (first >= l.n || first < lastType) return fail("bad type table");
        lastType = first;
    }
    // With a zero as its last byte, every offset inside the blob reaches a terminator.
    if (l.tagNames && image[l.tagNameOff + l.tagNames - 1] != 0) return fail("the tag-name blob is not ended");
    if (l.strings && image[l.stringOff + l.strings - 1] != 0) return fail("the string blob is not ended");
    l.anims = l.secondaries = l.tags = l.tagBytes = 0;
    uint64_t p = at;
    for (uint32_t s = 0; s < l.n; s++) {
        if (p + ANIMSEQ_RECORD > size) return fail("a sequence record runs past the end of the file");
        const uint8_t *r = image + p;
        if (!blobName(image + l.seqNameOff, l.seqNames, LE_read32(r))) return fail("bad sequence name");
        // Numbers of animations, secondary entries and tags, one byte each, so at most 255 of a
        // sort.
        const uint32_t a = r[16], sc = r[17], g = r[18];
        p += ANIMSEQ_RECORD;
        // Animation and secondary entries have fixed sizes and are checked in one go; tags vary
        // with their kind and are checked one by one below.
        if (p + 1ull * a * ANIMSEQ_ANIMENTRY + 1ull * sc * ANIMSEQ_SECONDARYENTRY > size)
            return fail("animation entries run past the end of the file");
        for (uint32_t i = 0; i < a; i++, p += ANIMSEQ_ANIMENTRY)
            if (!fieldName(image + p)) return fail("an animation name is not ended in its field");
        for (uint32_t i = 0; i < sc; i++, p += ANIMSEQ_SECONDARYENTRY)
            if (!fieldName(image + p)) return fail("a secondary name is not ended in its field");
        for (uint32_t i = 0; i < g; i++) {
            if (p + ANIMSEQ_TAGHEAD > size) return fail("a tag runs past the end of the file");
            const uint32_t kind = LE_read16(image + p + 4);
            // Must come before the size tables are indexed by kind.
            if (kind >= ANIMSEQ_TAGKINDS) return fail("unknown tag kind");
            if (!blobName(image + l.tagNameOff, l.tagNames, LE_read32(image + p))) return fail("bad tag name");
            p += ANIMSEQ_TAGHEAD;
            if (p + static_cast<uint32_t>(FILESIZE[kind]) > size) return fail("a tag runs past the end of the file");
            // The payload of these two kinds begins with an offset into the string blob.
            if ((kind == 5 || kind == 13) && !blobName(image + l.stringOff, l.strings, LE_read32(image + p)))
                return fail("bad tag string");
            p += static_cast<uint32_t>(FILESIZE[kind]);
            l.tagBytes += static_cast<uint32_t>(LOADSIZE[kind]);
        }
        l.anims += a, l.secondaries += sc, l.tags += g;
    }
    // The header's totals are upper limits: a file that holds fewer entries than they say is
    // accepted.
    if (l.anims > LE_read32(image + 4) || l.secondaries > LE_read32(image + 8) || l.tags > LE_read32(image + 12) ||
        l.tagBytes > LE_read32(image + 16))
        return fail("the sequences hold more than the header's totals");
    return true;
}

int16_t s16(const uint8_t *p) { return static_cast<int16_t>(LE_read16(p)); }

float f32(const uint8_t *p) {
    const uint32_t v = LE_read32(p);
    float f;
    std::memcpy(&f, &v, 4);
    return f;
}

// Ids of other sequences carried in data: anything but a static id is none.
uint16_t seqId(int32_t id, uint32_t n) { return static_cast<uint32_t>(id) < n ? static_cast<uint16_t>(id) : static_cast<uint16_t>(ANIMSEQ_NONE); }

// Needs the tag's id and kind to be set already. Only the bytes counted in LOADSIZE belong to the
// tag, so a write past them would land in the data that follows.
void readPayload(ANIMSEQUENCE_TAG *t, const uint8_t *p, const char *strings, uint32_t n) {
    switch (t->kind) {
    case 1:
    case 2:
    case 7:
    case 8:
    case 9:
    case 14:
        // The payload is plain 16-bit fields in file order: 12 bytes give six fields for kind 1, 6
        // bytes give three for kind 2.
        for (int32_t i = 0; i < FILESIZE[t->kind] / 2; i++) t->h[i] = s16(p + 2 * i);
        break;
    case 3:
    case 4:
    case 6:
        for (int32_t i = 0; i < FILESIZE[t->kind] / 4; i++) t->u[i] = LE_read32(p + 4 * i);
        break;
    case 5: t->s[0] = strings + LE_read32(p); break;
    case 10:
        t->h[0] = s16(p);
        // The file packs the 32-bit values right behind the 16-bit field, at bytes 2 and 6;
        // loaded, they start at word 1 because h[0] lies in word 0.
        t->w[1] = static_cast<int32_t>(LE_read32(p + 2));
        t->w[2] = static_cast<int32_t>(LE_read32(p + 6));
        break;
    case 11:  // stored as fields 2, 1, 3, 4
        t->h[1] = s16(p), t->h[0] = s16(p + 2), t->h[2] = s16(p + 4), t->h[3] = s16(p + 6);
        break;
    case 12:  // stored as fields 2, 3, 4, 1
        t->h[1] = s16(p), t->h[2] = s16(p + 2), t->h[3] = s16(p + 4), t->h[0] = s16(p + 6);
        break;
    case 13:
        t->s[0] = strings + LE_read32(p);
        for (int32_t i = 1; i < 4; i++) t->u[i] = LE_read32(p + 4 * i);
        break;
    case 15:
        t->h[0] = s16(p);
        // Words 1, 2 and 3 come from bytes 2, 6 and 10.
        for (int32_t i = 1; i < 4; i++) t->u[i] = LE_read32(p + 2 + 4 * (i - 1));
        break;
    default: break;
    }
    // These two tags carry the id of another sequence; one outside the table becomes ANIMSEQ_NONE,
    // so no later lookup indexes past the end.
    if (t->id == TAG_PLAYERINFO && t->kind == 11) t->h[3] = static_cast<int16_t>(seqId(t->h[3], n));
    if (t->id == TAG_BRIN && t->kind == 15) t->h[0] = static_cast<int16_t>(seqId(t->h[0], n));
}

ANIMSEQUENCE_REFERENCE_ITEM *referenceIgnoringCase(const char *name) {
    for (int32_t i = 0; i < seqReferenceCount; i++)
        if (strcasecmp(seqReferences[i].name, name) == 0) return &seqReferences[i];
    return nullptr;
}

// Lays the block out as types, tag names, strings and sequence records, then for each sequence its
// animations, secondaries, tag pointers and tag bodies. The sizes added here must match the sum in
// ANIMSEQUENCE_loadImage. Every part is a multiple of 4 bytes, which keeps the next one aligned.
void build(const uint8_t *image, const LAYOUT &l, uint8_t *block) {
    ANIMSEQUENCE_TABLE &st = SequenceTable;
    uint8_t *q = block;
    st.types = reinterpret_cast<uint32_t *>(q);
    std::memcpy(q, image + ANIMSEQ_HEADER, 4 * l.types);
    q += 4 * l.types;
    st.tagNames = reinterpret_cast<char *>(q);
    std::memcpy(q, image + l.tagNameOff, l.tagNames);
    q += align4(l.tagNames);
    st.strings = reinterpret_cast<char *>(q);
    std::memcpy(q, image + l.stringOff, l.strings);
    q += align4(l.strings);
    st.sequences = reinterpret_cast<ANIMSEQUENCE *>(q);
    q += sizeof(ANIMSEQUENCE) * l.n;
    st.count = static_cast<int32_t>(l.n);
    st.typeCount = static_cast<int32_t>(l.types);
    const char *seqNames = st.sequenceNames;
    const uint8_t *p = image + l.recordOff;
    for (uint32_t id = 0; id < l.n; id++) {
        ANIMSEQUENCE *seq = &st.sequences[id];
        seq->id = static_cast<uint16_t>(id);
        // Only sequences named in the reference list get an id there and an entry in the name
        // hash; the key is the list's spelling, not the file's. The hash value is the record's
        // address in 32 bits, which relies on 32-bit pointers.
        if (ANIMSEQUENCE_REFERENCE_ITEM *ref = referenceIgnoringCase(seqNames + LE_read32(p))) {
            ref->id = static_cast<int32_t>(id);
            HASH_add(st.nameHash, ref->name, reinterpret_cast<uint32_t>(seq));
        }
        seq->flags = LE_read32(p + 4);
        seq->type = static_cast<uint16_t>(LE_read16(p + 8));
        seq->next = seqId(static_cast<int32_t>(LE_read16(p + 10)), l.n);
        seq->nextTick = s16(p + 12);
        seq->nextFacing = s16(p + 14);
        seq->animCount = p[16], seq->secondaryCount = p[17], seq->tagCount = p[18];
        p += ANIMSEQ_RECORD;
        seq->anims = reinterpret_cast<ANIMSEQUENCE_ANIM *>(q);
        q += sizeof(ANIMSEQUENCE_ANIM) * seq->animCount;
        for (int32_t i = 0; i < seq->animCount; i++, p += ANIMSEQ_ANIMENTRY) {
            ANIMSEQUENCE_ANIM &a = seq->anims[i];
            // Motions are resolved here once, so the motion image must be registered with MO
            // before the table is loaded.
            a.anim = MO_locateAnim(reinterpret_cast<const char *>(p));
            a.offset = s16(p + 10), a.first = s16(p + 12), a.last = s16(p + 14);
            a.blend = s16(p + 16), a.facing = s16(p + 18);
            a.rate = f32(p + 20);
            // Only the lowest bit of the file's flags is kept, as the mirrored flag; the critical
            // and looping flags are added from the tags below.
            a.flags = LE_read32(p + 24) & 1 ? static_cast<uint32_t>(ANIMSEQ_MIRRORED) : 0u;
        }
        seq->secondaries = reinterpret_cast<ANIMSEQUENCE_SECONDARY *>(q);
        q += sizeof(ANIMSEQUENCE_SECONDARY) * seq->secondaryCount;
        for (int32_t i = 0; i < seq->secondaryCount; i++, p += ANIMSEQ_SECONDARYENTRY) {
            ANIMSEQUENCE_SECONDARY &s = seq->secondaries[i];
            // A 4 in this byte selects the face bank; any other value means a hand.
            const bool face = p[10] == 4;
            s.hand = face ? 0 : 1;
            s.start = s16(p + 11), s.first = s16(p + 13), s.last = s16(p + 15);
            s.rate = f32(p + 17);
            const int32_t index = MOSECONDARY_getAnimationID(reinterpret_cast<const char *>(p), face);
            // An entry that is not found, or whose index does not fit, is marked absent.
            s.index = index >= 0 && index < ANIMSEQ_NONE ? static_cast<uint16_t>(index) : static_cast<uint16_t>(ANIMSEQ_NONE);
        }
        seq->tags = reinterpret_cast<ANIMSEQUENCE_TAG **>(q);
        q += sizeof(ANIMSEQUENCE_TAG *) * seq->tagCount;
        for (int32_t i = 0; i < seq->tagCount; i++) {
            ANIMSEQUENCE_TAG *t = reinterpret_cast<ANIMSEQUENCE_TAG *>(q);
            seq->tags[i] = t;
            const char *name = st.tagNames + LE_read32(p);
            t->id = HASH_locate(st.tagHash, name);
            t->kind = static_cast<uint16_t>(LE_read16(p + 4));
            t->tick = s16(p + 6);
            // Steps by the size of this kind, which may be less than sizeof(ANIMSEQUENCE_TAG), so
            // a tag must not be copied as a whole struct.
            q += LOADSIZE[t->kind];
            // The first animation's flags speak for the whole sequence; without animations these
            // two tags set nothing.
            if (seq->animCount && strcasecmp(name, "CriticalRegion") == 0) seq->anims[0].flags |= ANIMSEQ_CRITICAL;
            if (seq->animCount && strcasecmp(name, "loop") == 0) seq->anims[0].flags |= ANIMSEQ_LOOPING;
            readPayload(t, p + ANIMSEQ_TAGHEAD, st.strings, l.n);
            p += ANIMSEQ_TAGHEAD + FILESIZE[t->kind];
        }
        // Runs last for each sequence because it reads the animations and tags filled in above.
        // Any negative contact time is stored as -1, and the height is then -1 as well.
        const int32_t contact = ANIMSEQUENCE_calcBallContactTime(seq);
        seq->contactTick = static_cast<int16_t>(contact < -1 ? -1 : contact);
        seq->contactHeight = static_cast<int16_t>(seq->contactTick < 0 ? -1 : ANIMSEQUENCE_calcBallHeight(seq, seq->contactTick));
    }
}

}  // namespace

int32_t ANIMSEQUENCE_tagLoadedSize(int32_t kind) {
    return kind >= 0 && kind < ANIMSEQ_TAGKINDS ? LOADSIZE[kind] : -1;
}

int32_t ANIMSEQUENCE_tagFileSize(int32_t kind) {
    return kind >= 0 && kind < ANIMSEQ_TAGKINDS ? FILESIZE[kind] : -1;
}

int32_t ANIMSEQUENCE_loadImage(const uint8_t *image, int32_t size) {
    LAYOUT l;
    // The check comes before the old table is freed, so a malformed image leaves the current table
    // in place; a failure after this point leaves none loaded.
    if (size < 0 || !check(image, static_cast<uint32_t>(size), l)) return 0;
    ANIMSEQUENCE_free();
    // Summed in 64 bits and compared with the largest int32_t, since the allocator takes a signed
    // 32-bit size.
    const uint64_t bytes = 4ull * l.types + align4(l.tagNames) + align4(l.strings) + sizeof(ANIMSEQUENCE) * l.n +
                           sizeof(ANIMSEQUENCE_ANIM) * l.anims + sizeof(ANIMSEQUENCE_SECONDARY) * l.secondaries +
                           4ull * l.tags + l.tagBytes;
    if (bytes > 0x7FFFFFFF) return fail("the table is too large"), 0;
    uint8_t *block = static_cast<uint8_t *>(
        MEM_allocz("ANIMSEQUENCE_init:ANIM_SEQENCE_TABLE_DEF", static_cast<int32_t>(bytes ? bytes : 4), 0));
    char *names = static_cast<char *>(MEM_alloc("ANIMSEQUENCE_init:Sequence Names",
                                                static_cast<int32_t>(l.seqNames ? l.seqNames : 1), MEMF_TOP));
    if (!block || !names) {
        MEM_free(block);
        MEM_free(names);
        return fail("no memory for the table"), 0;
    }
    std::memcpy(names, image + l.seqNameOff, l.seqNames);
    // The names and both hashes must be in place before build, which reads them from the global
    // table.
    SequenceTable.sequenceNames = names;
    SequenceTable.nameHash = HASH_createTable(ANIMSEQ_NAMEHASH, 0);
    SequenceTable.tagHash = HASH_createTable(static_cast<int32_t>(l.hashSize), MEMF_TOP);
    // A tag's id is its index in mTagTable, so that array must keep the order of the TAG_ enum.
    for (int32_t i = 0; i < ANIMSEQ_TAGNAMES; i++) HASH_add(SequenceTable.tagHash, mTagTable[i], static_cast<uint32_t>(i));
    build(image, l, block);
    MEM_free(SequenceTable.sequenceNames);
    SequenceTable.sequenceNames = nullptr;
    HASH_purgeTable(SequenceTable.tagHash);
    SequenceTable.tagHash = nullptr;
    return 1;
}

void ANIMSEQUENCE_init() {
    int32_t size = 0;
    void *image = VMFILE_loadSize(FILENAME, MEMF_TOP, &size);
    if (!image) KOVA_failmessage("Could not load %s\n", FILENAME);
    const int32_t ok = image ? ANIMSEQUENCE_loadImage(static_cast<const uint8_t *>(image), size) : 0;
    // The table holds its own copies of the blobs, so the file image can go.
    VMFILE_unload(image);
    if (image && !ok) KOVA_failmessage("Bad sequence table %s\n", FILENAME);
    // Points into the table's block, so it has to be looked up again after any later load.
    Animate.standSequence = ANIMSEQUENCE_getSequenceFromName("M_STAND");
}

uint32_t ANIMSEQUENCE_tableGeneration() { return tableGeneration; }

void ANIMSEQUENCE_free() {
    // Every call moves the generation on, even with no table loaded, which makes cached name
    // lookups run again; 0 is skipped when the counter wraps.
    if (++tableGeneration == 0) tableGeneration = 1;
    // The types pointer is the start of the block, so this also releases the names, strings,
    // sequences and tags; the pointers into it are cleared next. The name hash is allocated apart
    // and is purged below.
    MEM_free(SequenceTable.types);
    SequenceTable.types = nullptr;
    SequenceTable.tagNames = SequenceTable.strings = nullptr;
    SequenceTable.sequences = nullptr;
    SequenceTable.count = SequenceTable.typeCount = 0;
    if (SequenceTable.nameHash) HASH_purgeTable(SequenceTable.nameHash);
    SequenceTable.nameHash = nullptr;
}
