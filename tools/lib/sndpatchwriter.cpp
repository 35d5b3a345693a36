// Writer of tagged sound patches (see sndpatchwriter.h).
#include "tools/lib/sndpatchwriter.h"

namespace {

// Finds the fewest bytes that still give v when read back as a signed number, so the top bit must
// agree with the sign. 127 takes one byte, but 128 takes two (00 80), because a lone 80 would mean
// -128.
int32_t widthof(int32_t v) {
    if (v == 0) return 0;
    if (v >= -128 && v <= 127) return 1;
    if (v >= -32768 && v <= 32767) return 2;
    if (v >= -8388608 && v <= 8388607) return 3;
    return 4;
}

void put32le(std::vector<uint8_t> &b, int32_t v) {
    const uint32_t u = static_cast<uint32_t>(v);
    for (int32_t i = 0; i < 4; i++) b.push_back(static_cast<uint8_t>(u >> (8 * i)));
}

}  // namespace

// The four zero bytes are the patch's head, so the first tag lands at offset 4.
SNDPATCHWRITER::SNDPATCHWRITER() : out_(4, 0) {}

void SNDPATCHWRITER::length(uint32_t n) {
    // 255 can't use the short form, because a length byte of 0xFF announces the four-byte length.
    if (n < 255) {
        out_.push_back(static_cast<uint8_t>(n));
        return;
    }
    out_.push_back(0xFF);
    for (int32_t i = 3; i >= 0; i--) out_.push_back(static_cast<uint8_t>(n >> (8 * i)));
}

// Pads so that data after a head of `headbytes` (tag and length) starts at
// a multiple of align.
void SNDPATCHWRITER::aligndata(uint32_t headbytes, int32_t align) {
    // Leaving here for 1 or less also keeps a zero out of the modulo below.
    if (align <= 1) return;
    while ((out_.size() + headbytes) % static_cast<size_t>(align)) out_.push_back(252);
}

SNDPATCHWRITER &SNDPATCHWRITER::tag(int32_t t, int32_t value) { return tag(t, value, widthof(value)); }

SNDPATCHWRITER &SNDPATCHWRITER::tag(int32_t t, int32_t value, int32_t bytes) {
    out_.push_back(static_cast<uint8_t>(t));
    out_.push_back(static_cast<uint8_t>(bytes));
    const uint32_t u = static_cast<uint32_t>(value);
    // High byte first; bits above the given width are dropped. The value 22050 in two bytes
    // becomes 56 22 in hex.
    for (int32_t i = bytes - 1; i >= 0; i--) out_.push_back(static_cast<uint8_t>(u >> (8 * i)));
    return *this;
}

SNDPATCHWRITER &SNDPATCHWRITER::data(int32_t t, const std::vector<uint8_t> &bytes) {
    out_.push_back(static_cast<uint8_t>(t));
    length(static_cast<uint32_t>(bytes.size()));
    out_.insert(out_.end(), bytes.begin(), bytes.end());
    return *this;
}

SNDPATCHWRITER &SNDPATCHWRITER::bare() {
    out_.push_back(0xFD);
    return *this;
}

SNDPATCHWRITER &SNDPATCHWRITER::pad(int32_t count) {
    out_.insert(out_.end(), static_cast<size_t>(count), 252);
    return *this;
}

SNDPATCHWRITER &SNDPATCHWRITER::raw(const std::vector<uint8_t> &bytes) {
    out_.insert(out_.end(), bytes.begin(), bytes.end());
    return *this;
}

SNDPATCHWRITER &SNDPATCHWRITER::table(int32_t t, const std::vector<uint8_t> &bytes, int32_t align) {
    out_.push_back(static_cast<uint8_t>(t));
    out_.push_back(4);
    // The place of the distance is kept as an index, not a pointer, because out_ may reallocate as
    // it grows. The table's bytes wait for finish(), so they never land among the tags.
    tables_.push_back({out_.size(), bytes, align});
    out_.insert(out_.end(), 4, 0);
    return *this;
}

SNDPATCHWRITER &SNDPATCHWRITER::envelope(const std::vector<SNDPW_SEG> &segments, int32_t release) {
    std::vector<uint8_t> bytes;
    for (const SNDPW_SEG &s : segments) {
        put32le(bytes, s.ticks);
        put32le(bytes, s.level);
    }
    // Alignment is measured from the patch start, and it survives in a bank because patches are
    // placed at multiples of 4.
    table(25, bytes, 4);
    tag(9, static_cast<int32_t>(segments.size()), 1);
    if (release >= 0) tag(8, release, 1);
    return *this;
}

SNDPATCHWRITER &SNDPATCHWRITER::vollfo(const std::vector<int8_t> &steps) {
    // Negative steps wrap to their two's-complement byte, so -1 is stored as 255.
    table(29, std::vector<uint8_t>(steps.begin(), steps.end()));
    return tag(30, static_cast<int32_t>(steps.size()), 1);
}

SNDPATCHWRITER &SNDPATCHWRITER::pitchlfo(const std::vector<uint8_t> &steps, int32_t depth) {
    table(32, steps);
    tag(33, static_cast<int32_t>(steps.size()), 1);
    return tag(34, depth, 2);
}

SNDPATCHWRITER &SNDPATCHWRITER::curve(int32_t t, const std::array<uint8_t, 128> &curve) {
    return table(t, std::vector<uint8_t>(curve.begin(), curve.end()));
}

SNDPATCHWRITER &SNDPATCHWRITER::addressword(uint32_t address) {
    // Counts the tag and length bytes so that the word itself, not the tag, falls on the boundary.
    // At size 4, two padding bytes put the tag at 6 and the word at 8.
    aligndata(2, 4);
    out_.push_back(138);
    out_.push_back(4);
    put32le(out_, static_cast<int32_t>(address));
    return *this;
}

SNDPATCHWRITER &SNDPATCHWRITER::nexttimbre() {
    out_.push_back(0xFE);
    return *this;
}

std::vector<uint8_t> SNDPATCHWRITER::finish(bool end) {
    if (end) out_.push_back(0xFF);
    for (const Pending &p : tables_) {
        while (out_.size() % static_cast<size_t>(p.align)) out_.push_back(0);
        // The distance runs from the tag's own data bytes, not from the tag. For a patch with just
        // a 4-step volume LFO, the data sit at 6, the 0xFF at 13 and the table at 14, so 8 is
        // stored.
        const int32_t distance = static_cast<int32_t>(out_.size()) - static_cast<int32_t>(p.at);
        for (int32_t i = 0; i < 4; i++) out_[p.at + static_cast<size_t>(i)] = static_cast<uint8_t>(static_cast<uint32_t>(distance) >> (8 * (3 - i)));
        out_.insert(out_.end(), p.bytes.begin(), p.bytes.end());
    }
    // Emptied so that a later call doesn't place the same tables again.
    tables_.clear();
    return out_;
}

std::vector<uint8_t> SNDPW_splitpatch() {
    SNDPATCHWRITER w;
    const int32_t vel[2][2] = {{1, 63}, {64, 127}}, note[2][2] = {{0, 59}, {60, 127}};
    for (int32_t i = 0; i < 4; i++) {
        if (i) w.nexttimbre();
        // Velocity changes every second timbre and note every timbre: i = 2 gives velocities 64 to
        // 127 with notes 0 to 59.
        const int32_t v = i / 2, n = i % 2;
        w.tag(1, vel[v][0]).tag(2, vel[v][1]).tag(3, note[n][0]).tag(4, note[n][1]);
        w.tag(7, 60 + i).tag(14, 100 + i).tag(133, 22050).tag(135, 0);
    }
    return w.finish();
}

std::vector<uint8_t> SNDPW_envlfopatch() {
    SNDPATCHWRITER w;
    w.tag(28, 0).envelope({{10, 127}, {20, 90}, {-1, 90}, {30, 0}}, 3);
    w.vollfo({127, 100, 64, 100});
    w.pitchlfo({64, 80, 64, 48}, 50);
    std::array<uint8_t, 128> c{};
    // A square-law curve that keeps both ends: 0 stays 0, 64 becomes 32 and 127 stays 127.
    for (int32_t i = 0; i < 128; i++) c[static_cast<size_t>(i)] = static_cast<uint8_t>(i * i / 127);
    w.curve(18, c);
    w.tag(133, 44100).tag(134, 0).tag(135, 44100);
    return w.finish();
}

std::vector<uint8_t> SNDPW_stereopatch() {
    SNDPATCHWRITER w;
    // The explicit width keeps 44100 in two bytes (AC 44), where the automatic width would take
    // three.
    w.tag(130, 2).tag(156, 1000, 2).tag(157, 2000, 2).tag(132, 44100, 2).tag(133, 88200);
    w.tag(136, 0).tag(137, 0x10000).tag(140, 0x28);
    return w.finish();
}
