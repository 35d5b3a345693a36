/*
 * Serialises offset lists into byte vectors of little-endian 32-bit words, each list preceded by
 * its count. Both builders append through one helper, so call order is byte order.
 */
#include "tools/lib/chantwriter.h"

namespace {
void put(std::vector<uint8_t> &out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
}  // namespace

std::vector<uint8_t> CHANTWRITER_offsets(const std::vector<uint32_t> &offsets) {
    std::vector<uint8_t> out;
    // An empty list still yields four bytes, a zero count.
    put(out, static_cast<uint32_t>(offsets.size()));
    for (uint32_t o : offsets) put(out, o);
    return out;
}

std::vector<uint8_t> CHANTWRITER_groups(const std::vector<CHANTWRITERGROUP> &groups) {
    std::vector<uint8_t> out;
    put(out, static_cast<uint32_t>(groups.size()));
    for (const CHANTWRITERGROUP &g : groups) {
        put(out, g.key);
        put(out, static_cast<uint32_t>(g.offsets.size()));
        for (uint32_t o : g.offsets) put(out, o);
    }
    return out;
}
