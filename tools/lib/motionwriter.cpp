// Writer of motion-animation ".big" images.
#include "tools/lib/motionwriter.h"

#include "core/lebytes.h"

namespace {

// Low byte first, unlike the directory around the animation; bits above 16 are dropped. Both bytes
// must already be in `out`.
void put16(std::vector<uint8_t> &out, size_t at, uint32_t v) {
    out[at] = static_cast<uint8_t>(v);
    out[at + 1] = static_cast<uint8_t>(v >> 8);
}

// Writes a frame's 20-byte head, its size and nine 16-bit fields, so whole values or packed words
// start at byte 20.
void putFields(std::vector<uint8_t> &out, size_t at, uint32_t size, const MOTIONFRAME &f) {
    put16(out, at, size);
    const int16_t fields[9] = {f.aiFlags, f.facing, f.phase, f.root[0], f.root[1], f.root[2],
                               f.ball[0], f.ball[1], f.ball[2]};
    for (int i = 0; i < 9; i++) put16(out, at + 2 + 2 * i, static_cast<uint16_t>(fields[i]));
}

// Packs the differences MSB first into 16-bit words, at least two words.
std::vector<uint16_t> pack(const std::vector<int16_t> &prev, const std::vector<int16_t> &cur,
                           const std::vector<uint8_t> &widths) {
    uint32_t bits = 0;
    for (uint8_t w : widths) bits += w;
    // 40 bits take 4 words; the rounding leaves at least 17 spare bits at the end.
    std::vector<uint16_t> words(2 + bits / 16, 0);
    uint32_t p = 0;
    for (size_t j = 0; j < widths.size(); j++) {
        const uint32_t w = widths[j];
        // The difference wraps to 16 bits and only its low w bits are written: -3 at width 3
        // becomes 101, and width 0 writes nothing.
        const uint32_t d = static_cast<uint16_t>(cur[j] - prev[j]);
        for (uint32_t b = 0; b < w; b++, p++)
            if (d >> (w - 1 - b) & 1) words[p / 16] |= static_cast<uint16_t>(0x8000u >> (p % 16));
    }
    return words;
}

}  // namespace

// Tries the signed ranges in rising width: -1 needs 1 bit, 1 needs 2 and -3 needs 3. A 0 already
// fits at w = 1 and is answered there as 0.
int32_t MOTIONWRITER_width(int32_t d) {
    for (int32_t w = 1; w < 16; w++)
        if (d >= -(1 << (w - 1)) && d < (1 << (w - 1))) return d == 0 ? 0 : w;
    return 16;
}

int32_t MOTIONWRITER_maskValues(const MOTIONANIM &anim) {
    // One translated and two rotated bones make 3 + 8 = 11 values.
    return 3 * __builtin_popcount(anim.transMask) + 4 * __builtin_popcount(anim.rotMask);
}

int32_t MOTIONWRITER_buildAnim(const MOTIONANIM &anim, std::vector<uint8_t> &out) {
    out.clear();
    // V counts the nine head fields too, so 11 values give 20. An override also sets the count
    // that the frames are checked against.
    const int32_t v = anim.valueCount < 0 ? 9 + MOTIONWRITER_maskValues(anim) : anim.valueCount;
    if (anim.frames.empty() || anim.frames.size() > 0xFFFF || v < 9 || v > 0x7FFF) return 0;
    const size_t count = static_cast<size_t>(v - 9);
    for (const MOTIONFRAME &f : anim.frames)
        if (f.values.size() != count) return 0;

    std::vector<uint8_t> widths = anim.widths;
    if (widths.empty()) {
        widths.assign(count, 0);
        for (size_t i = 1; i < anim.frames.size(); i++)
            for (size_t j = 0; j < count; j++) {
                // Wrapped as in pack(): the step from 32767 to -32768 is 1, which 16-bit addition
                // restores.
                const int32_t d = static_cast<int16_t>(anim.frames[i].values[j] - anim.frames[i - 1].values[j]);
                const int32_t w = MOTIONWRITER_width(d);
                if (w > widths[j]) widths[j] = static_cast<uint8_t>(w);
            }
    }
    // The table at byte 45 and pack() both need exactly one width for each value.
    if (widths.size() != count) return 0;
    uint32_t bits = 0;
    for (uint8_t w : widths) bits += w > 16 ? 16 : w;

    // The width table ends at 45 + count, rounded up to an even offset: 11 values put frame 0 at
    // byte 56.
    const size_t frame0 = (45 + count + 1) & ~size_t{1};
    const size_t wholeBytes = 2 * static_cast<size_t>(v + 1);
    const size_t laterBytes = anim.whole ? wholeBytes : 20 + 2 * (2 + bits / 16);
    const size_t total = frame0 + wholeBytes + (anim.frames.size() - 1) * laterBytes;
    // A V of 0x7FFF passes the range check above but makes a whole frame of 65536 bytes, one more
    // than its 16-bit size field holds.
    if (frame0 > 0xFFFF || wholeBytes > 0xFFFF) return 0;

    // Sized only after the checks, so a refusal leaves `out` empty; header bytes not written below
    // stay 0.
    out.assign(total, 0);
    put16(out, 2, static_cast<uint32_t>(frame0));
    put16(out, 6, static_cast<uint32_t>(anim.frames.size()));
    put16(out, 8, static_cast<uint16_t>(anim.contactTick));
    // Stored 2 higher: the default -2 becomes 0 and tick 5 becomes 7.
    put16(out, 10, static_cast<uint16_t>(anim.releaseTick + 2));
    put16(out, 12, static_cast<uint16_t>(anim.hitTick));
    put16(out, 14, (anim.fourTicks ? 0x1u : 0u) | (anim.whole ? 0x8000u : 0u));
    put16(out, 16, static_cast<uint32_t>(v));
    LE_write32(&out[28], anim.transMask);
    LE_write32(&out[32], anim.rotMask);
    for (size_t j = 0; j < count; j++) out[45 + j] = widths[j];

    size_t at = frame0;
    for (size_t i = 0; i < anim.frames.size(); i++) {
        const MOTIONFRAME &f = anim.frames[i];
        // Frame 0 has no earlier frame to differ from, so it is whole in both modes.
        const bool whole = i == 0 || anim.whole;
        putFields(out, at, static_cast<uint32_t>(i == 0 ? wholeBytes : laterBytes), f);
        if (whole) {
            for (size_t j = 0; j < count; j++) put16(out, at + 20 + 2 * j, static_cast<uint16_t>(f.values[j]));
        } else {
            const std::vector<uint16_t> words = pack(anim.frames[i - 1].values, f.values, widths);
            for (size_t j = 0; j < words.size(); j++) put16(out, at + 20 + 2 * j, words[j]);
        }
        at += i == 0 ? wholeBytes : laterBytes;
    }
    return 1;
}

namespace {

// Stops at the first refused animation with `members` partly filled, which both callers then
// discard. The other members are appended as they are.
int32_t collect(const std::vector<MOTIONANIM> &anims, const std::vector<BIGMEMBER> &others,
                std::vector<BIGMEMBER> &members) {
    for (const MOTIONANIM &a : anims) {
        BIGMEMBER m{a.name, {}};
        if (a.name.find('.') != std::string::npos || !MOTIONWRITER_buildAnim(a, m.data)) return 0;
        members.push_back(std::move(m));
    }
    members.insert(members.end(), others.begin(), others.end());
    return 1;
}

}  // namespace

int32_t MOTIONWRITER_build(const std::vector<MOTIONANIM> &anims, const std::vector<BIGMEMBER> &others,
                           std::vector<uint8_t> &out) {
    std::vector<BIGMEMBER> members;
    // Cleared before collecting, so a refused animation leaves no earlier image in `out`.
    out.clear();
    return collect(anims, others, members) ? BIGWRITER_build(members, BIGWRITEROPTIONS{}, out) : 0;
}

int32_t MOTIONWRITER_save(const char *path, const std::vector<MOTIONANIM> &anims,
                          const std::vector<BIGMEMBER> &others) {
    std::vector<BIGMEMBER> members;
    return collect(anims, others, members) ? BIGWRITER_save(path, members, BIGWRITEROPTIONS{}) : 0;
}
