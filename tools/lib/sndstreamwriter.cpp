// Sound stream image writer (see sndstreamwriter.h).
#include "tools/lib/sndstreamwriter.h"

#include <cmath>
#include <algorithm>
#include <cstdio>

#include "tools/lib/sndpatchwriter.h"
#include "tools/lib/zvxaencoder.h"

namespace {

void put32(std::vector<uint8_t> &b, uint32_t v) {
    for (int32_t i = 0; i < 4; i++) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void put16(std::vector<uint8_t> &b, int32_t v) {
    b.push_back(static_cast<uint8_t>(v & 0xFF));
    b.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}
// Packs the first character into the lowest byte, so put32 writes the letters to the image in
// reading order.
uint32_t fourcc(const char *s) {
    return uint32_t(uint8_t(s[0])) | uint32_t(uint8_t(s[1])) << 8 | uint32_t(uint8_t(s[2])) << 16 |
           uint32_t(uint8_t(s[3])) << 24;
}
int16_t round16(float y) {
    // Rounds to the nearest integer before limiting, so a value past the 16-bit range sticks at
    // its end instead of wrapping.
    const long v = std::lround(y);
    return static_cast<int16_t>(v < -32768 ? -32768 : (v > 32767 ? 32767 : v));
}

}  // namespace

SNDSTREAMWRITER &SNDSTREAMWRITER::chunk(uint32_t id, const std::vector<uint8_t> &body) {
    std::vector<uint8_t> b = body;
    while (b.size() % 4) b.push_back(0);
    put32(out_, id);
    // The size counts the padding and the 8 bytes of id and size: a 5-byte body is padded to 8 and
    // gives 16.
    put32(out_, static_cast<uint32_t>(b.size() + 8));
    out_.insert(out_.end(), b.begin(), b.end());
    return *this;
}

SNDSTREAMWRITER &SNDSTREAMWRITER::header(const SNDSTREAMFORMAT &f) {
    f_ = f;
    // A new header starts each channel's history from silence. data() indexes these by channel for
    // format 10, so header() must come first and announce at least as many channels as data() is
    // given.
    y1_.assign(static_cast<size_t>(f.channels > 0 ? f.channels : 0), 0.0f);
    y2_ = y1_;
    SNDPATCHWRITER w;
    // Rate and length have fixed widths; the other values take as few bytes as they need.
    w.tag(140, f.voiceclass).tag(132, f.rate, 2).tag(130, f.channels).tag(160, f.format).tag(133, static_cast<int32_t>(f.frames), 4);
    return chunk(fourcc("SCHl"), w.finish());
}

SNDSTREAMWRITER &SNDSTREAMWRITER::data(const std::vector<std::vector<int16_t>> &channels) {
    const size_t n = channels.empty() ? 0 : channels[0].size();
    std::vector<std::vector<uint8_t>> blocks;
    for (size_t c = 0; c < channels.size(); c++) {
        std::vector<uint8_t> d;
        if (f_.format == 10) {
            // References into the members, so the history left after this packet is where the
            // channel's next chunk begins.
            float &y1 = y1_[c], &y2 = y2_[c];
            put16(d, round16(y1));
            put16(d, round16(y2));
            // The decoder starts each packet from the header's whole samples.
            y1 = round16(y1);
            y2 = round16(y2);
            const std::vector<uint8_t> enc = ZVXA_encodefrom(channels[c].data(), n, &y1, &y2);
            d.insert(d.end(), enc.begin(), enc.end());
        } else {
            for (int16_t s : channels[c]) put16(d, s);
        }
        while (d.size() % 4) d.push_back(0);
        blocks.push_back(d);
    }
    std::vector<uint8_t> body;
    put32(body, static_cast<uint32_t>(n));
    uint32_t off = 0;
    for (const auto &b : blocks) {
        // Offsets count from the end of the offset table, so the first is 0. With two channels of
        // 100 16-bit samples they are 0 and 200.
        put32(body, off);
        off += static_cast<uint32_t>(b.size());
    }
    for (const auto &b : blocks) body.insert(body.end(), b.begin(), b.end());
    return chunk(fourcc("SCDl"), body);
}

SNDSTREAMWRITER &SNDSTREAMWRITER::end() { return chunk(fourcc("SCEl"), {}); }

SNDSTREAMWRITER &SNDSTREAMWRITER::sound(const SNDSTREAMFORMAT &f, const std::vector<std::vector<int16_t>> &channels,
                                        int32_t chunkframes) {
    SNDSTREAMFORMAT g = f;
    // The length comes from the first channel and replaces the caller's value, so the header
    // agrees with the data that follow.
    g.frames = static_cast<uint32_t>(channels.empty() ? 0 : channels[0].size());
    header(g);
    // ZVXA packets hold whole blocks until the last.
    if (f.format == 10) chunkframes = chunkframes / 28 * 28 > 0 ? chunkframes / 28 * 28 : 28;
    // 10000 frames in chunks of 4096 give 4096, 4096 and 1808. Without frames the header is
    // followed directly by the end chunk. chunkframes must be positive for the position to
    // advance.
    for (size_t at = 0; at < g.frames; at += static_cast<size_t>(chunkframes)) {
        const size_t n = std::min(static_cast<size_t>(chunkframes), g.frames - at);
        std::vector<std::vector<int16_t>> part;
        for (const auto &c : channels) part.emplace_back(c.begin() + static_cast<long>(at), c.begin() + static_cast<long>(at + n));
        data(part);
    }
    return end();
}

bool SNDSTREAMWRITER::save(const std::string &path) const {
    FILE *f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(out_.data(), 1, out_.size(), f) == out_.size();
    // fclose comes first in the test so that the file is closed even after a short write, and an
    // error while flushing counts as failure.
    return std::fclose(f) == 0 && ok;
}

std::vector<int16_t> SNDSW_sine(int32_t n, double hz, int32_t rate, double amplitude) {
    std::vector<int16_t> s(static_cast<size_t>(n > 0 ? n : 0));
    for (int32_t i = 0; i < n; i++)
        s[static_cast<size_t>(i)] = static_cast<int16_t>(std::lround(amplitude * std::sin(2.0 * M_PI * hz * i / rate)));
    return s;
}
