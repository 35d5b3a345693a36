// Writer of the sequence table.
#include "tools/lib/animlistwriter.h"

#include <cstdio>
#include <cstring>
#include <map>

namespace {

// Bytes putPayload writes for each kind, so the two must change together: kind 10 writes one half
// and two words, 2 + 4 + 4 = 10.
constexpr int32_t PAYLOAD[16] = {0, 12, 6, 4, 4, 4, 8, 6, 8, 2, 10, 8, 8, 16, 2, 14};
// Bytes each tag adds to the header's tag total: 8 plus the payload rounded up to a multiple of 4,
// so kind 15 with its 14 bytes counts 8 + 16 = 24.
constexpr int32_t LOADED[16] = {8, 20, 16, 12, 12, 12, 16, 16, 16, 12, 20, 16, 16, 24, 12, 24};
// Loaded fields of each kind.
constexpr int32_t FIELDS[16] = {0, 6, 3, 1, 1, 0, 2, 3, 4, 1, 3, 4, 4, 3, 1, 4};

void put8(std::vector<uint8_t> &o, uint32_t v) { o.push_back(static_cast<uint8_t>(v)); }
void put16(std::vector<uint8_t> &o, uint32_t v) { put8(o, v), put8(o, v >> 8); }
void put32(std::vector<uint8_t> &o, uint32_t v) { put16(o, v), put16(o, v >> 16); }

// A blob of zero-terminated names, each stored once.
struct BLOB {
    std::vector<uint8_t> bytes;
    std::map<std::string, uint32_t> at;
    // Returns the offset of s within this blob, appending it and its zero byte on first use. After
    // "run" at 0, "walk" lands at 4 and a second "run" gives 0 again.
    uint32_t add(const std::string &s) {
        auto it = at.find(s);
        if (it != at.end()) return it->second;
        const uint32_t o = static_cast<uint32_t>(bytes.size());
        bytes.insert(bytes.end(), s.begin(), s.end());
        bytes.push_back(0);
        return at[s] = o;
    }
};

// The field is a fixed 10 bytes filled up with zeros; the limit of 9 characters keeps room for a
// terminator.
bool putName(std::vector<uint8_t> &o, const std::string &name) {
    if (name.size() > 9) return false;
    for (size_t i = 0; i < 10; i++) put8(o, i < name.size() ? static_cast<uint8_t>(name[i]) : 0);
    return true;
}

// Turns the fields from loaded order and width into the file's. It indexes f directly, so the
// caller must have matched the field count against FIELDS first.
void putPayload(std::vector<uint8_t> &o, const ANIMLISTTAG &t, BLOB &strings) {
    const std::vector<uint32_t> &f = t.fields;
    switch (t.kind) {
    case 3:
    case 4:
    case 6:
        for (uint32_t v : f) put32(o, v);
        break;
    case 5: put32(o, strings.add(t.text)); break;
    case 10: put16(o, f[0]), put32(o, f[1]), put32(o, f[2]); break;
    // Kinds 11 and 12 both store four halves but in different orders: fields a, b, c, d go out as
    // b, a, c, d here and as b, c, d, a for kind 12.
    case 11: put16(o, f[1]), put16(o, f[0]), put16(o, f[2]), put16(o, f[3]); break;
    case 12: put16(o, f[1]), put16(o, f[2]), put16(o, f[3]), put16(o, f[0]); break;
    case 13:
        put32(o, strings.add(t.text));
        for (uint32_t v : f) put32(o, v);
        break;
    case 15:
        put16(o, f[0]);
        for (size_t i = 1; i < 4; i++) put32(o, f[i]);
        break;
    default:
        for (uint32_t v : f) put16(o, v);
        break;
    }
}

}  // namespace

uint32_t ANIMLISTWRITER_f32(float v) {
    uint32_t u;
    std::memcpy(&u, &v, 4);
    return u;
}

int32_t ANIMLISTWRITER_payloadSize(int32_t kind) { return kind >= 0 && kind < 16 ? PAYLOAD[kind] : -1; }

// Records collect in a side buffer because the header and blobs that precede them depend on totals
// known only after the last sequence. It also means a failed check leaves nothing half-built in
// out.
int32_t ANIMLISTWRITER_build(const ANIMLIST &list, std::vector<uint8_t> &out) {
    out.clear();
    BLOB tagNames, strings, seqNames;
    std::vector<uint8_t> records;
    // Index of the first sequence of each type; 0xFFFFFFFF remains for a type that has none.
    std::vector<uint32_t> types(list.typeCount, 0xFFFFFFFFu);
    uint32_t anims = 0, secondaries = 0, tags = 0, tagBytes = 0;
    for (size_t s = 0; s < list.seqs.size(); s++) {
        const ANIMLISTSEQ &q = list.seqs[s];
        // Ascending order keeps the sequences of a type adjacent, so the first index is enough to
        // find them. Gaps are allowed: types 0, 0, 2 with a typeCount of 3 give the table 0,
        // 0xFFFFFFFF, 2.
        if (q.type >= list.typeCount || (s && q.type < list.seqs[s - 1].type)) return 0;
        // Each of these counts is stored in a single byte.
        if (q.anims.size() > 255 || q.secondaries.size() > 255 || q.tags.size() > 255) return 0;
        if (types[q.type] == 0xFFFFFFFFu) types[q.type] = static_cast<uint32_t>(s);
        put32(records, seqNames.add(q.name));
        put32(records, q.flags);
        put16(records, q.type), put16(records, q.next);
        put16(records, static_cast<uint16_t>(q.nextTick)), put16(records, static_cast<uint16_t>(q.nextFacing));
        put8(records, static_cast<uint32_t>(q.anims.size()));
        put8(records, static_cast<uint32_t>(q.secondaries.size()));
        put8(records, static_cast<uint32_t>(q.tags.size()));
        for (const ANIMLISTANIM &a : q.anims) {
            if (!putName(records, a.name)) return 0;
            for (int16_t v : {a.offset, a.first, a.last, a.blend, a.facing}) put16(records, static_cast<uint16_t>(v));
            put32(records, ANIMLISTWRITER_f32(a.rate));
            put32(records, a.flags);
        }
        for (const ANIMLISTSECONDARY &a : q.secondaries) {
            if (!putName(records, a.name)) return 0;
            put8(records, a.kind);
            for (int16_t v : {a.start, a.first, a.last}) put16(records, static_cast<uint16_t>(v));
            put32(records, ANIMLISTWRITER_f32(a.rate));
        }
        for (const ANIMLISTTAG &t : q.tags) {
            // The kind is tested first so that FIELDS is not indexed past its 16 entries.
            if (t.kind >= 16 || t.fields.size() != static_cast<size_t>(FIELDS[t.kind])) return 0;
            put32(records, tagNames.add(t.name));
            put16(records, t.kind), put16(records, static_cast<uint16_t>(t.tick));
            putPayload(records, t, strings);
            tagBytes += static_cast<uint32_t>(LOADED[t.kind]);
        }
        anims += static_cast<uint32_t>(q.anims.size());
        secondaries += static_cast<uint32_t>(q.secondaries.size());
        tags += static_cast<uint32_t>(q.tags.size());
    }
    for (uint32_t v : {0u, anims, secondaries, tags, tagBytes, static_cast<uint32_t>(tagNames.bytes.size()),
                       static_cast<uint32_t>(strings.bytes.size()), static_cast<uint32_t>(seqNames.bytes.size()),
                       list.hashSize, 0u, static_cast<uint32_t>(list.seqs.size()), list.typeCount})
        put32(out, v);
    for (uint32_t v : types) put32(out, v);
    // The blobs follow in the order of their three size words in the header. Name offsets in the
    // records count from the start of their own blob, not of the file.
    for (const BLOB *b : {&tagNames, &strings, &seqNames}) out.insert(out.end(), b->bytes.begin(), b->bytes.end());
    out.insert(out.end(), records.begin(), records.end());
    return 1;
}

int32_t ANIMLISTWRITER_save(const char *path, const ANIMLIST &list) {
    std::vector<uint8_t> bytes;
    // Building before opening leaves an existing file at path untouched when the list is rejected.
    if (!ANIMLISTWRITER_build(list, bytes)) return 0;
    FILE *f = std::fopen(path, "wb");
    if (!f) return 0;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose stands first in the condition so that the file is closed even after a short write; a
    // failure to flush also returns 0.
    return std::fclose(f) == 0 && ok ? 1 : 0;
}
