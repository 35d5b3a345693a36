// Writer of ".big" archives.
#include "tools/lib/bigwriter.h"

#include <cstdio>

namespace {

// Fills the field from its last byte backwards, so 0x1234 at width 3 becomes 00 12 34. Higher
// bytes that do not fit are dropped, hence the range checks before any writing.
void putbe(std::vector<uint8_t> &out, size_t at, uint64_t value, int32_t width) {
    for (int32_t i = width - 1; i >= 0; i--) {
        out[at + i] = static_cast<uint8_t>(value);
        value >>= 8;
    }
}

// Widths of 8 and up are answered first because shifting a 64-bit value by 64 is undefined.
bool fits(uint64_t value, int32_t width) { return width >= 8 || value < (uint64_t{1} << (8 * width)); }

}  // namespace

// Works in two phases: it computes the whole layout and rejects what cannot be stored, then sizes
// out and fills it. Since out is not touched between the clear and the assign, a failure leaves it
// empty.
int32_t BIGWRITER_build(const std::vector<BIGMEMBER> &members, const BIGWRITEROPTIONS &options,
                        std::vector<uint8_t> &out) {
    out.clear();
    int32_t start, owidth, swidth;
    switch (options.form) {
    case BIGFORM_COMPACT: start = 6, owidth = 3, swidth = 3; break;
    case BIGFORM_BIGF: start = 16, owidth = 4, swidth = 4; break;
    case BIGFORM_DIGIT:
        if (options.digit < 1 || options.digit > 8) return 0;
        // The digit sets the width of the offset field; the size field follows it only up to 4
        // bytes, so digit 6 gives 6-byte offsets and 4-byte sizes.
        start = 16, owidth = options.digit, swidth = options.digit < 4 ? options.digit : 4;
        break;
    default: return 0;
    }
    if (options.trailer) {
        char c = options.trailerletter;
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return 0;
        // The version is written as exactly three decimal digits, 57 as "057".
        if (options.version < 0 || options.version > 999) return 0;
    }

    uint64_t hsize = static_cast<uint64_t>(start);
    for (const BIGMEMBER &m : members) {
        if (m.name.size() > 255 || m.name.find('\0') != std::string::npos) return 0;
        hsize += static_cast<uint64_t>(owidth + swidth) + m.name.size() + 1;
    }
    if (options.trailer) hsize += 8;
    // The rounding mask below works only for powers of two, which have no bit in common with the
    // number one less.
    if (options.align < 1 || options.align > 4096 || (options.align & (options.align - 1))) return 0;
    const uint64_t align = static_cast<uint64_t>(options.align);
    const auto aligned = [&](uint64_t v) { return (v + align - 1) & ~(align - 1); };
    uint64_t total = hsize;
    // Padding goes before each member, none after the last. The two later loops must advance by
    // this same rule, or offsets and total would disagree.
    for (const BIGMEMBER &m : members) total = aligned(total) + m.data.size();

    if (options.form == BIGFORM_COMPACT) {
        // The compact header stores its size less 4 in two bytes: one member named "a.txt" without
        // a trailer gives 6 + 6 + 5 + 1 = 18, stored as 14.
        if (members.size() > 0xFFFF || hsize - 4 > 0xFFFF) return 0;
    } else if (members.size() > 0xFFFFFFFFu || total > 0xFFFFFFFFu) {
        return 0;
    }
    // Offsets and sizes must fit their fields (and the 32 bits readers keep).
    uint64_t at = hsize;
    for (const BIGMEMBER &m : members) {
        at = aligned(at);
        // Offsets are held to 32 bits even where the field is 5 to 8 bytes wide.
        if (!fits(at, owidth < 4 ? owidth : 4) || !fits(m.data.size(), swidth)) return 0;
        at += m.data.size();
    }

    // The zero fill also supplies the padding between members, which is never written explicitly.
    out.assign(static_cast<size_t>(total), 0);
    if (options.form == BIGFORM_COMPACT) {
        out[0] = 0xC0;
        out[1] = 0xFB;
        putbe(out, 2, hsize - 4, 2);
        putbe(out, 4, members.size(), 2);
    } else {
        out[0] = 'B';
        out[1] = 'I';
        out[2] = 'G';
        out[3] = options.form == BIGFORM_BIGF ? 'F' : static_cast<uint8_t>('0' + options.digit);
        putbe(out, 4, total, 4);
        putbe(out, 8, members.size(), 4);
        putbe(out, 12, hsize, 4);
    }
    size_t pos = static_cast<size_t>(start);
    at = hsize;
    for (const BIGMEMBER &m : members) {
        at = aligned(at);
        putbe(out, pos, at, owidth);
        putbe(out, pos + owidth, m.data.size(), swidth);
        pos += static_cast<size_t>(owidth + swidth);
        for (char c : m.name) out[pos++] = static_cast<uint8_t>(c);
        out[pos++] = 0;
        for (size_t i = 0; i < m.data.size(); i++) out[static_cast<size_t>(at) + i] = m.data[i];
        at += m.data.size();
    }
    // After the last entry pos stands at hsize - 8, so the trailer exactly fills the rest of the
    // header.
    if (options.trailer) {
        out[pos] = static_cast<uint8_t>(options.trailerletter);
        out[pos + 1] = static_cast<uint8_t>('0' + options.version / 100);
        out[pos + 2] = static_cast<uint8_t>('0' + options.version / 10 % 10);
        out[pos + 3] = static_cast<uint8_t>('0' + options.version % 10);
        putbe(out, pos + 4, options.trailervalue, 4);
    }
    return 1;
}

int32_t BIGWRITER_save(const char *path, const std::vector<BIGMEMBER> &members, const BIGWRITEROPTIONS &options) {
    std::vector<uint8_t> image;
    if (!BIGWRITER_build(members, options, image)) return 0;
    FILE *f = fopen(path, "wb");
    if (!f) return 0;
    bool ok = fwrite(image.data(), 1, image.size(), f) == image.size();
    // Buffered bytes may reach the disk only on closing, so a failed fclose counts as a failed
    // save.
    if (fclose(f) != 0) ok = false;
    return ok ? 1 : 0;
}
