/*
 * Both images are built in memory: the directory reserves its header and entries, then grows as
 * names are appended; an archive is built whole before any compression.
 */
#include "tools/lib/fatwriter.h"

#include "core/refpack.h"

namespace {
// Stores v low byte first over bytes that out must already hold; it does not grow the vector.
void put(std::vector<uint8_t> &out, size_t at, uint32_t v) {
    for (int32_t i = 0; i < 4; ++i) out[at + size_t(i)] = static_cast<uint8_t>(v >> (8 * i));
}
}  // namespace

std::vector<uint8_t> FATWRITER_build(const std::vector<FATARCHIVE> &archives) {
    // For two archives the names start at 16 + 44 * 2 = 104.
    const size_t entries = 16, names = entries + 44 * archives.size();
    std::vector<uint8_t> out(names, 0);
    put(out, 4, static_cast<uint32_t>(names));
    put(out, 8, archives.empty() ? 0 : static_cast<uint32_t>(entries));
    put(out, 12, static_cast<uint32_t>(archives.size()));
    for (size_t i = 0; i < archives.size(); ++i) {
        const FATARCHIVE &a = archives[i];
        const size_t e = entries + 44 * i;
        // Offset from the image's start, taken before the name is appended below.
        put(out, e, static_cast<uint32_t>(out.size()));
        put(out, e + 4, static_cast<uint32_t>(a.loadWhole));
        put(out, e + 8, static_cast<uint32_t>(a.fromTop));
        put(out, e + 12, static_cast<uint32_t>(a.compressed));
        out.insert(out.end(), a.name.begin(), a.name.end());
        out.push_back(0);
    }
    while (out.size() % 4) out.push_back(0);
    return out;
}

std::vector<uint8_t> FATWRITER_archive(const std::vector<BIGMEMBER> &members, bool packed) {
    std::vector<uint8_t> image;
    BIGWRITEROPTIONS options;
    options.align = 16;
    if (!BIGWRITER_build(members, options, image)) return {};
    if (!packed) return image;
    const auto length = static_cast<int32_t>(image.size());
    // The call without an output buffer gives the size to allocate; the second one's result sets
    // the final length.
    std::vector<uint8_t> out(static_cast<size_t>(REF_encode(image.data(), length, nullptr)));
    out.resize(static_cast<size_t>(REF_encode(image.data(), length, out.data())));
    return out;
}
