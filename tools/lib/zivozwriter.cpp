// Writer of ZIVOZ speech streams and effect descriptions (see zivozwriter.h).
#include "tools/lib/zivozwriter.h"

namespace zivoz {

// Serialises speech frames bit by bit and effect descriptions byte by byte, from values the caller
// has already chosen. stream and packet run putheader and putframe over one BitWriter, so fields
// follow each other without padding and zero bits fill up just the last byte. putframe writes the
// coefficient codes, then each subframe's parameters and pulses, in the full or sparse code that
// the first coefficient code selects. The effect functions do not use BitWriter; they push
// big-endian bytes in order.
void BitWriter::put(uint32_t value, int32_t n) {
    for (int32_t i = 0; i < n; i++) {
        if (count % 8 == 0) out.push_back(0);
        if (value >> i & 1) out.back() |= static_cast<uint8_t>(1u << (count % 8));
        count++;
    }
}

// One zero bit and 4 + 4 + 6 bits make 15, so the first frame starts in the top bit of the second
// byte.
void putheader(BitWriter &w, const Header &h) {
    w.put(0, 1);
    w.put(h.t, 4);
    w.put(h.a, 4);
    w.put(h.r, 6);
}

namespace {

// Writes the pattern from left to right, so its first character is the first bit in the stream.
void bits(BitWriter &w, const char *pattern) {
    for (const char *p = pattern; *p; p++) w.put(*p == '1' ? 1 : 0, 1);
}
void ones(BitWriter &w, int32_t n) {
    for (int32_t i = 0; i < n; i++) w.put(1, 1);
}

// One value of the full code in context ctx; returns the next context.
int32_t fullvalue(BitWriter &w, int32_t v, int32_t ctx) {
    const int32_t m = v < 0 ? -v : v;
    const uint32_t s = v > 0 ? 1 : 0;
    // Context 0 has short codes for -1, 0 and +1. Larger magnitudes up to 6 are m ones, a zero and
    // the sign: +3 is 11101. From 7 on, seven ones and a zero lead a second unary count of m - 7.
    // Eight ones are kept free for a run of zeros.
    if (ctx == 0) {
        if (v == 0) return bits(w, "00"), 0;
        if (v == -1) return bits(w, "01"), 0;
        if (v == 1) return bits(w, "10"), 0;
        if (m <= 6) {
            ones(w, m);
            w.put(0, 1);
        } else {
            ones(w, 7);
            w.put(0, 1);
            ones(w, m - 7);
            w.put(0, 1);
        }
        w.put(s, 1);
        return 1;
    }
    // Context 1 follows a magnitude of 2 or more and uses one leading one fewer: +3 is 1101 here.
    // The run prefix is therefore seven ones instead of eight, and the caller must pass the right
    // context or the codes are misread.
    if (v == 0) return bits(w, "00"), 0;
    if (m == 1) {
        bits(w, "01");
        w.put(s, 1);
        return 0;
    }
    if (m <= 6) {
        ones(w, m - 1);
        w.put(0, 1);
    } else {
        ones(w, 6);
        w.put(0, 1);
        ones(w, m - 7);
        w.put(0, 1);
    }
    w.put(s, 1);
    return 1;
}

bool pulses(BitWriter &w, const Subframe &sf, bool full) {
    if (!full) {
        // The sparse code spends one bit on a zero and two on +2 or -2; on any other value it
        // stops, with the earlier bits already written.
        for (int32_t v : sf.pulses) {
            if (v == 0) w.put(0, 1);
            else if (v == 2 || v == -2) {
                w.put(1, 1);
                w.put(v > 0 ? 1 : 0, 1);
            } else {
                return false;
            }
        }
        return true;
    }
    int32_t ctx = 0;
    int32_t j = 0;
    while (j < 54) {
        int32_t zeros = 0;
        while (j + zeros < 54 && sf.pulses[j + zeros] == 0) zeros++;
        // Shorter runs go out as single zeros of two bits each. At seven zeros in context 0 the
        // run code costs 8 + 6 = 14 bits, the same as seven single ones.
        if (zeros >= 7) {
            // The decoder's count for the run code, with its cut at the end.
            int32_t n = (zeros > 70 ? 70 : zeros) - 7;
            const int32_t pos = static_cast<int32_t>(sf.grid) + 2 * j;
            if (j + zeros == 54 && sf.longtail) n = 63;
            int32_t count = n + 7;
            // Keeps the run inside the subframe. With grid 1, j 0 and 54 zeros, 1 + 108 reaches
            // 109, so count becomes 107 / 2 = 53 and the last zero is coded singly on the next
            // pass. With grid 0 all 54 fit.
            if (pos + 2 * count >= 109) count = (108 - pos) / 2;
            if (count > zeros) return false;
            if (count >= 1) {
                ones(w, ctx == 0 ? 8 : 7);
                w.put(static_cast<uint32_t>(n), 6);
                // A run leaves the context at 0, as a single zero does.
                ctx = 0;
                j += count;
                continue;
            }
        }
        ctx = fullvalue(w, sf.pulses[j], ctx);
        j++;
    }
    return true;
}

}  // namespace

bool putframe(BitWriter &w, const Frame &f, uint32_t threshold) {
    for (int32_t i = 0; i < 4; i++) w.put(f.codes[i], 6);
    for (int32_t i = 4; i < 12; i++) w.put(f.codes[i], 5);
    // The choice depends on the code as given, so codes[0] must fit its 6 bits to agree with what
    // was written.
    const bool full = f.codes[0] < threshold;
    for (const Subframe &sf : f.sub) {
        w.put(sf.lag, 8);
        w.put(sf.ltpgain, 4);
        w.put(sf.gainindex, 6);
        w.put(sf.grid, 1);
        w.put(sf.sparse ? 1 : 0, 1);
        if (!pulses(w, sf, full)) return false;
    }
    return true;
}

std::vector<uint8_t> stream(const Header &h, const std::vector<Frame> &frames) {
    BitWriter w;
    putheader(w, h);
    for (const Frame &f : frames) putframe(w, f, 32 - h.t);
    return w.bytes();
}

// The flag takes a whole byte in front, so the bit fields start at a byte boundary. h is needed
// for a continuation too, since its t sets the pulse threshold.
std::vector<uint8_t> packet(bool start, const Header &h, const std::vector<Frame> &frames) {
    BitWriter w;
    if (start) putheader(w, h);
    for (const Frame &f : frames) putframe(w, f, 32 - h.t);
    const std::vector<uint8_t> &bits = w.bytes();
    std::vector<uint8_t> out;
    out.reserve(bits.size() + 1);
    out.push_back(start ? 1 : 0);
    out.insert(out.end(), bits.begin(), bits.end());
    return out;
}

// With the default index 32, codes[0] is never below 32 - t, so the sparse code is used. The frame
// then takes 64 bits of codes and 4 x (20 + 54) bits of subframes, 360 in all or 45 bytes.
Frame silentframe(uint32_t index) {
    Frame f;
    for (int32_t i = 0; i < 4; i++) f.codes[i] = index;
    for (int32_t i = 4; i < 12; i++) f.codes[i] = index >= 16 ? index - 16 : 0;
    for (Subframe &s : f.sub) s.sparse = true;
    return f;
}

}  // namespace zivoz

namespace fxdesc {

namespace {
void be16(std::vector<uint8_t> &o, uint32_t v) {
    o.push_back(static_cast<uint8_t>(v >> 8));
    o.push_back(static_cast<uint8_t>(v));
}
void be32(std::vector<uint8_t> &o, uint32_t v) {
    be16(o, v >> 16);
    be16(o, v & 0xFFFF);
}
}  // namespace

std::vector<uint8_t> fxdefault() {
    return {0x46, 0x58, 0x00, 0x00, 0x04, 0x00, 0x00, 0xFA, 0x00, 0x64, 0x40, 0x00,
            0x00, 0x46, 0x40, 0x5F, 0x00, 0x31, 0x4C, 0x00, 0x00, 0x22, 0x4C, 0x5F};
}

std::vector<uint8_t> reverb(const std::vector<Line> &s0, const std::vector<Line> &s1, const std::vector<Line> &s2,
                            uint8_t level) {
    std::vector<uint8_t> o = {0x46, 0x58, 0, 0, static_cast<uint8_t>(s0.size()), static_cast<uint8_t>(s1.size()),
                              static_cast<uint8_t>(s2.size()), level};
    // The lines of the three stages follow without separators, so the counts in bytes 4 to 6 are
    // what divides them. Stages of 1, 2 and 0 lines give 8 + 3 x 4 = 20 bytes.
    for (const auto *stage : {&s0, &s1, &s2})
        for (const Line &l : *stage) {
            be16(o, l.ms);
            o.push_back(l.gain);
            o.push_back(l.damping);
        }
    return o;
}

std::vector<uint8_t> graph(const std::array<Config, 6> &configs) {
    std::vector<uint8_t> o = {0x46, 0x58, 10, 0, 0, 0, 0, 0};
    // Six module counts come first, then six connection counts, also for empty configurations, so
    // the first module record is at 8 + 48 = 56.
    for (const Config &c : configs) be32(o, static_cast<uint32_t>(c.modules.size()));
    for (const Config &c : configs) be32(o, static_cast<uint32_t>(c.connections.size()));
    static const uint8_t record[10] = {4, 8, 4, 4, 8, 8, 4, 8, 4, 4};
    // Offsets of each type's parameters within its record.
    static const uint8_t offsets[10][3] = {{0, 0, 0}, {4, 6, 0}, {2, 0, 0}, {2, 0, 0}, {4, 6, 0},
                                           {2, 4, 6}, {2, 0, 0}, {2, 4, 0}, {0, 0, 0}, {0, 0, 0}};
    for (const Config &c : configs) {
        for (const Module &m : c.modules) {
            // A type past the tables takes the 4-byte layout of type 0, while its own number is
            // still stored in the record.
            const uint8_t t = m.type < 10 ? m.type : 0;
            std::vector<uint8_t> r(record[t], 0);
            r[0] = m.type;
            r[1] = m.output;
            for (int32_t k = 0; k < 3; k++)
                if (offsets[t][k]) {
                    r[offsets[t][k]] = static_cast<uint8_t>(m.p[k] >> 8);
                    r[offsets[t][k] + 1] = static_cast<uint8_t>(m.p[k]);
                }
            o.insert(o.end(), r.begin(), r.end());
        }
        for (const Connection &k : c.connections) {
            be32(o, k.from);
            be32(o, k.to);
            o.push_back(k.fromport);
            o.push_back(k.toport);
            o.push_back(0);
            o.push_back(0);
        }
    }
    // The length is known only now, so it replaces the zeros placed at +4 at the start.
    const uint32_t length = static_cast<uint32_t>(o.size());
    o[4] = static_cast<uint8_t>(length >> 24);
    o[5] = static_cast<uint8_t>(length >> 16);
    o[6] = static_cast<uint8_t>(length >> 8);
    o[7] = static_cast<uint8_t>(length);
    return o;
}

}  // namespace fxdesc
