// Writer of ".loc" string tables.
#include "tools/lib/locwriter.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <utility>

namespace {

void put16(std::vector<uint8_t> &out, size_t at, uint32_t value) {
    out[at] = static_cast<uint8_t>(value);
    out[at + 1] = static_cast<uint8_t>(value >> 8);
}

// Stores the low 32 bits only; LOCWRITER_build has by then refused an image whose offsets would
// need more.
void put32(std::vector<uint8_t> &out, size_t at, uint64_t value) {
    put16(out, at, static_cast<uint32_t>(value & 0xFFFF));
    put16(out, at + 2, static_cast<uint32_t>(value >> 16 & 0xFFFF));
}

// Counts a 16-byte header, a 4-byte offset per string and two bytes per character and terminator,
// rounded up to 4 so that what follows starts aligned: "AB" and "C" take 16 + 8 + 6 + 4 = 34, so
// 36.
uint64_t blockSize(const std::vector<std::u16string> &strings) {
    uint64_t size = 16 + 4ull * strings.size();
    for (const std::u16string &s : strings) size += 2ull * (s.size() + 1);
    return (size + 3) & ~3ull;
}

}  // namespace

int32_t LOCWRITER_build(const LOCTABLE &table, std::vector<uint8_t> &out) {
    out.clear();
    if (table.blocks.size() > 0xFFFF || table.current < 0 || table.current > 0xFFFF) return 0;
    if (!table.indexed && !table.ids.empty()) return 0;
    // The index stores string numbers in 16 bits, so 65,536 ids just use up 0 to 65,535.
    if (table.ids.size() > 0x10000) return 0;
    if (std::set<uint16_t>(table.ids.begin(), table.ids.end()).size() != table.ids.size()) return 0;
    // Strings end at a 0 character, so one inside would cut the text short.
    for (const auto &block : table.blocks)
        for (const std::u16string &s : block)
            if (s.find(u'\0') != std::u16string::npos) return 0;

    // Sizes are summed in 64 bits, so that an image too large is caught by the check below instead
    // of wrapping round.
    uint64_t total = 16 + 4ull * table.blocks.size();
    std::vector<uint64_t> blockAt;
    for (const auto &block : table.blocks) {
        blockAt.push_back(total);
        total += blockSize(block);
    }
    uint64_t indexAt = total;
    if (table.indexed) total += 16 + 4ull * table.ids.size();
    if (total > 0xFFFFFFFFull) return 0;

    out.assign(static_cast<size_t>(total), 0);
    put32(out, 4, table.indexed ? indexAt : 0);
    out[8] = table.indexed ? 1 : 0;
    put16(out, 12, static_cast<uint32_t>(table.blocks.size()));
    put16(out, 14, static_cast<uint32_t>(table.current));
    for (size_t b = 0; b < table.blocks.size(); b++) {
        const auto &strings = table.blocks[b];
        size_t at = static_cast<size_t>(blockAt[b]);
        put32(out, 16 + 4 * b, at);
        put32(out, at + 12, strings.size());
        uint64_t text = 16 + 4ull * strings.size();
        for (size_t s = 0; s < strings.size(); s++) {
            // String offsets count from the start of their block, block offsets from the start of
            // the image. For "AB" and "C" the string offsets are 24 and 30.
            put32(out, at + 16 + 4 * s, text);
            for (char16_t c : strings[s]) {
                put16(out, static_cast<size_t>(at + text), c);
                text += 2;
            }
            text += 2;  // the terminator, already 0
        }
    }
    if (table.indexed) {
        std::vector<std::pair<uint16_t, uint16_t>> entries;
        for (size_t i = 0; i < table.ids.size(); i++)
            entries.emplace_back(table.ids[i], static_cast<uint16_t>(i));
        // Sorting the pairs by id carries each string number along: ids {7, 3} become (3, 1) and
        // (7, 0).
        std::sort(entries.begin(), entries.end());
        size_t at = static_cast<size_t>(indexAt);
        put32(out, at + 8, entries.size());
        for (size_t i = 0; i < entries.size(); i++) {
            put16(out, at + 16 + 4 * i, entries[i].first);
            put16(out, at + 18 + 4 * i, entries[i].second);
        }
    }
    return 1;
}

int32_t LOCWRITER_save(const char *path, const LOCTABLE &table) {
    std::vector<uint8_t> img;
    if (!LOCWRITER_build(table, img)) return 0;
    FILE *f = std::fopen(path, "wb");
    if (!f) return 0;
    bool ok = std::fwrite(img.data(), 1, img.size(), f) == img.size();
    // fclose stands first in the condition so that the file is closed even after a short write.
    ok = std::fclose(f) == 0 && ok;
    return ok ? 1 : 0;
}
