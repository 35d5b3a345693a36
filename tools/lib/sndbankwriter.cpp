// Writers of sound banks and sequences (see sndbankwriter.h).
#include "tools/lib/sndbankwriter.h"

#include <algorithm>

#include <cmath>
#include <stdexcept>

#include "tools/lib/sndpatchwriter.h"
#include "tools/lib/spuadpcm.h"

namespace {

void put32(std::vector<uint8_t> &b, size_t at, uint32_t v) {
    for (int32_t i = 0; i < 4; i++) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

bool isoffsettag(int32_t t) { return t == 136 || t == 137 || t == 148 || t == 149 || t == 162 || t == 163; }

// Adds the block's place to every 4-byte channel offset of each timbre,
// choosing the block by the timbre's class tag.
void rebase(std::vector<uint8_t> &p, uint32_t iopat, uint32_t sramat) {
    // A patch is read as tags starting after its first 4 bytes: a tag byte, a length byte, then
    // that many bytes of big-endian value. Tags 252 and 0xFD have no length or value, 0xFE ends a
    // timbre and 0xFF ends the patch.
    size_t i = 4;
    std::vector<size_t> offsets;
    int32_t cls = 0;
    // Offsets are gathered and changed when the timbre ends, because the class tag that picks the
    // block may come after them. A timbre without a class tag counts as class 0 and gets the sram
    // place.
    auto close = [&] {
        const uint32_t add = (cls & 0x100) ? iopat : sramat;
        for (size_t at : offsets) {
            const uint32_t v = static_cast<uint32_t>(p[at]) << 24 | p[at + 1] << 16 | p[at + 2] << 8 | p[at + 3];
            const uint32_t w = v + add;
            for (int32_t k = 0; k < 4; k++) p[at + k] = static_cast<uint8_t>(w >> (24 - 8 * k));
        }
        offsets.clear();
        cls = 0;
    };
    while (i < p.size()) {
        const uint8_t t = p[i++];
        if (t == 0xFF) break;
        if (t == 252 || t == 0xFD) continue;
        if (t == 0xFE) {
            close();
            continue;
        }
        if (i >= p.size()) break;
        uint32_t n = p[i++];
        if (n == 0xFF) {
            if (i + 4 > p.size()) break;
            n = static_cast<uint32_t>(p[i]) << 24 | p[i + 1] << 16 | p[i + 2] << 8 | p[i + 3];
            i += 4;
        }
        // A value that runs past the end stops the walk; offsets gathered so far are still rebased
        // by the final close.
        if (i + n > p.size()) break;
        if (isoffsettag(t) && n == 4) offsets.push_back(i);
        if (t == 140) {
            cls = 0;
            // Bytes 01 00 give 0x100, the bit that selects the iop block in close.
            for (uint32_t k = 0; k < n; k++) cls = cls << 8 | p[i + k];
        }
        i += n;
    }
    close();
}

}  // namespace

SNDBANKWRITER::SNDBANKWRITER(int32_t version) : version_(version) {}

int32_t SNDBANKWRITER::patch(const std::vector<uint8_t> &bytes) {
    patches_.push_back(bytes);
    // The index is the patch's place in the directory. An empty vector takes a number too, and
    // finish leaves its entry 0.
    return static_cast<int32_t>(patches_.size()) - 1;
}

uint32_t SNDBANKWRITER::sramdata(const std::vector<uint8_t> &bytes) {
    // The result is relative to the start of the sram block. It goes into an offset tag as it
    // stands, and finish adds the block's final place.
    const uint32_t at = static_cast<uint32_t>(sram_.size());
    sram_.insert(sram_.end(), bytes.begin(), bytes.end());
    return at;
}

uint32_t SNDBANKWRITER::iopdata(const std::vector<uint8_t> &bytes) {
    const uint32_t at = static_cast<uint32_t>(iop_.size());
    iop_.insert(iop_.end(), bytes.begin(), bytes.end());
    return at;
}

std::vector<uint8_t> SNDBANKWRITER::finish() const {
    const size_t count = patches_.size();
    std::vector<uint8_t> out(20 + 4 * count, 0);
    out[0] = 'B';
    out[1] = 'N';
    out[2] = 'K';
    out[3] = 'l';
    out[4] = static_cast<uint8_t>(version_);
    out[6] = static_cast<uint8_t>(count);
    out[7] = static_cast<uint8_t>(count >> 8);
    std::vector<size_t> at(count, 0);
    for (size_t i = 0; i < count; i++) {
        if (patches_[i].empty()) continue;
        while (out.size() % 4) out.push_back(0);
        at[i] = out.size();
        // Each entry is measured from its own position, not from the start of the file: with two
        // patches the first lies at 28, so its entry at 20 holds 8.
        put32(out, 20 + 4 * i, static_cast<uint32_t>(at[i] - (20 + 4 * i)));
        out.insert(out.end(), patches_[i].begin(), patches_[i].end());
    }
    while (out.size() % 4) out.push_back(0);
    // The data blocks start here, iop first and sram behind it. This place depends on the size of
    // all patches, so rebasing needs a second pass.
    const uint32_t h = static_cast<uint32_t>(out.size());
    // Versions other than 5 get no iop block. The conditional makes a temporary vector, which the
    // const reference keeps alive to the end of the method.
    const std::vector<uint8_t> &iop = version_ == 5 ? iop_ : std::vector<uint8_t>{};
    for (size_t i = 0; i < count; i++) {
        if (patches_[i].empty()) continue;
        // Works on a copy cut from out, which limits the tag walk to this patch. The stored
        // patches keep their relative offsets, so finish can be called again.
        std::vector<uint8_t> p(out.begin() + static_cast<long>(at[i]),
                               out.begin() + static_cast<long>(at[i] + patches_[i].size()));
        rebase(p, h, h + static_cast<uint32_t>(iop.size()));
        std::copy(p.begin(), p.end(), out.begin() + static_cast<long>(at[i]));
    }
    put32(out, 8, h);
    put32(out, 12, static_cast<uint32_t>(sram_.size()));
    put32(out, 16, version_ == 5 ? static_cast<uint32_t>(iop.size()) : word16_);
    out.insert(out.end(), iop.begin(), iop.end());
    out.insert(out.end(), sram_.begin(), sram_.end());
    return out;
}

SNDMIDIWRITER::SNDMIDIWRITER(Header h) {
    if (h == MD) out_ = {'M', 'D', 1, 0, 0, 0, 0, 0};
    if (h == MIDX) out_ = {'M', 'I', 'D', 'x'};
}

SNDMIDIWRITER &SNDMIDIWRITER::noteon(int32_t wait, int32_t channel, int32_t note, int32_t velocity) {
    // The wait is a single byte, so a value above 255 loses its high bits, and the channel wraps
    // at 16: channel 17 is written as 1. The status byte is written for every event.
    out_.insert(out_.end(), {static_cast<uint8_t>(wait), static_cast<uint8_t>(0x90 | (channel & 15)),
                             static_cast<uint8_t>(note), static_cast<uint8_t>(velocity)});
    return *this;
}

SNDMIDIWRITER &SNDMIDIWRITER::noteoff(int32_t wait, int32_t channel, int32_t note) {
    out_.insert(out_.end(), {static_cast<uint8_t>(wait), static_cast<uint8_t>(0x80 | (channel & 15)),
                             static_cast<uint8_t>(note), 0});
    return *this;
}

SNDMIDIWRITER &SNDMIDIWRITER::controller(int32_t wait, int32_t channel, int32_t controller, int32_t value) {
    out_.insert(out_.end(), {static_cast<uint8_t>(wait), static_cast<uint8_t>(0xB0 | (channel & 15)),
                             static_cast<uint8_t>(controller), static_cast<uint8_t>(value)});
    return *this;
}

SNDMIDIWRITER &SNDMIDIWRITER::bend(int32_t wait, int32_t channel, int32_t value14) {
    // The 14-bit value is split into two 7-bit halves, low half first: the centre, 8192, is
    // written as 00 40 in hex.
    out_.insert(out_.end(), {static_cast<uint8_t>(wait), static_cast<uint8_t>(0xE0 | (channel & 15)),
                             static_cast<uint8_t>(value14 & 0x7F), static_cast<uint8_t>((value14 >> 7) & 0x7F)});
    return *this;
}

SNDMIDIWRITER &SNDMIDIWRITER::program(int32_t wait, int32_t channel, int32_t program) {
    out_.insert(out_.end(), {static_cast<uint8_t>(wait), static_cast<uint8_t>(0xC0 | (channel & 15)),
                             static_cast<uint8_t>(program)});
    return *this;
}

SNDMIDIWRITER &SNDMIDIWRITER::meta(int32_t wait) {
    out_.insert(out_.end(), {static_cast<uint8_t>(wait), 0xFF, 0x01});
    return *this;
}

SNDMIDIWRITER &SNDMIDIWRITER::end(int32_t wait) {
    out_.insert(out_.end(), {static_cast<uint8_t>(wait), 0xFF, 0x2F});
    return *this;
}

std::vector<uint8_t> SNDBW_bank(const std::vector<SNDBW_SOUND> &sounds) {
    SNDBANKWRITER w(5);
    for (const SNDBW_SOUND &s : sounds) {
        const int32_t n = static_cast<int32_t>(s.pcm.size());
        SPUADPCMOPTS opts{};
        opts.loop = s.loop ? 1 : 0;
        const std::vector<uint8_t> adpcm = SPUADPCM_encode(s.pcm.data(), n, opts);
        const uint32_t at = w.sramdata(adpcm);
        // A 16-byte ADPCM block decodes to 28 samples, so 64 bytes give 112 frames. The count
        // comes from the encoded size and may exceed the number of samples given.
        const int32_t frames = static_cast<int32_t>(adpcm.size() / 16 * 28);
        SNDPATCHWRITER p;
        // Class 0x28 has bit 0x100 clear, so rebase adds the sram place. The offset in tag 136
        // must be 4 bytes wide, since rebase passes over other widths.
        p.tag(132, 22050, 2).tag(133, frames, 4).tag(7, s.rootnote).tag(140, 8 | 0x20, 2);
        p.tag(136, static_cast<int32_t>(at), 4).addressword(0);
        w.patch(p.finish());
    }
    return w.finish();
}

std::vector<uint8_t> SNDBW_bankmap(const std::vector<SNDBW_SOUND> &sounds, const std::vector<int32_t> &soundOf) {
    SNDBANKWRITER w(5);
    std::vector<uint32_t> at(sounds.size());
    std::vector<int32_t> frames(sounds.size());
    // The data go in the order the patches first use them; sounds no patch
    // plays come last.
    std::vector<size_t> order;
    for (int32_t s : soundOf)
        if (s >= 0 && static_cast<size_t>(s) < sounds.size() &&
            std::find(order.begin(), order.end(), static_cast<size_t>(s)) == order.end())
            order.push_back(static_cast<size_t>(s));
    for (size_t i = 0; i < sounds.size(); i++)
        if (std::find(order.begin(), order.end(), i) == order.end()) order.push_back(i);
    // Each sound is encoded and stored once, however many patches play it. With three sounds and a
    // map of 2, -1, 0, 2 the data order is 2, 0, 1, and the first and last patch share one offset.
    for (size_t i : order) {
        SPUADPCMOPTS opts{};
        opts.loop = sounds[i].loop ? 1 : 0;
        const std::vector<uint8_t> adpcm =
            SPUADPCM_encode(sounds[i].pcm.data(), static_cast<int32_t>(sounds[i].pcm.size()), opts);
        at[i] = w.sramdata(adpcm);
        frames[i] = static_cast<int32_t>(adpcm.size() / 16 * 28);
    }
    for (int32_t s : soundOf) {
        if (s < 0) {
            // The empty patch keeps the numbering, so patch i stays the one for soundOf[i].
            w.patch({});
            continue;
        }
        if (static_cast<size_t>(s) >= sounds.size()) throw std::invalid_argument("SNDBW_bankmap: no such sound");
        SNDPATCHWRITER p;
        p.tag(132, 22050, 2).tag(133, frames[static_cast<size_t>(s)], 4).tag(7, sounds[static_cast<size_t>(s)].rootnote);
        p.tag(140, 8 | 0x20, 2).tag(136, static_cast<int32_t>(at[static_cast<size_t>(s)]), 4).addressword(0);
        // Full level held until the note-off, then the fade to silence.
        if (const int32_t release = sounds[static_cast<size_t>(s)].release; release > 0)
            p.envelope({{-1, 127}, {release, 0}}, 1);
        w.patch(p.finish());
    }
    return w.finish();
}

std::vector<SNDBW_SOUND> SNDBW_matchsounds() {
    constexpr double RATE = 22050.0;
    std::vector<SNDBW_SOUND> out;
    // Whistle: a warbling 2.9 kHz tone for 0.4 s.
    std::vector<int16_t> whistle(static_cast<size_t>(RATE * 0.4));
    double phase = 0;
    for (size_t i = 0; i < whistle.size(); i++) {
        const double t = static_cast<double>(i) / RATE;
        // The phase is summed sample by sample because the pitch changes; each step adds the
        // current pitch, so the wave has no jumps.
        phase += 2 * M_PI * (2900 + 120 * std::sin(2 * M_PI * 28 * t)) / RATE;
        // Rises over the first 10 ms and falls over the last 30 ms, so the tone does not start or
        // stop with a click: at 5 ms the level is 0.5.
        const double env = std::fmin(1.0, std::fmin(t / 0.01, (0.4 - t) / 0.03));
        whistle[i] = static_cast<int16_t>(14000 * env * std::sin(phase));
    }
    out.push_back({"whistle", whistle, 60});
    // Kick: a falling 150 Hz thump with a click, 0.25 s.
    std::vector<int16_t> kick(static_cast<size_t>(RATE * 0.25));
    phase = 0;
    for (size_t i = 0; i < kick.size(); i++) {
        const double t = static_cast<double>(i) / RATE;
        // The pitch falls from 150 Hz towards 60 Hz and is near 64 Hz after 0.1 s, when the level
        // is about a quarter.
        phase += 2 * M_PI * (60 + 90 * std::exp(-t * 30)) / RATE;
        kick[i] = static_cast<int16_t>(20000 * std::exp(-t * 14) * std::sin(phase));
    }
    out.push_back({"kick", kick, 60});
    // Crowd swell: filtered noise rising and falling over 1.5 s.
    std::vector<int16_t> crowd(static_cast<size_t>(RATE * 1.5));
    uint32_t seed = 12345;
    double lp = 0;
    for (size_t i = 0; i < crowd.size(); i++) {
        const double t = static_cast<double>(i) / RATE;
        // The fixed seed and unsigned wrap-around give the same noise on every run. The low 8 bits
        // are dropped below because they are the least random in this kind of generator.
        seed = seed * 1103515245u + 12345u;
        const double noise = static_cast<double>(static_cast<int32_t>(seed >> 8) % 65536 - 32768) / 32768.0;
        lp += 0.15 * (noise - lp);
        // The low-pass lowers the level and the factor 2.5 raises it again. The product could
        // reach 45000, so the clamp keeps the cast within 16 bits.
        crowd[i] = static_cast<int16_t>(std::fmax(-32000.0, std::fmin(32000.0, 18000 * std::sin(M_PI * t / 1.5) * lp * 2.5)));
    }
    out.push_back({"crowd", crowd, 60});
    return out;
}

std::vector<SNDBW_SOUND> SNDBW_crowdbed() {
    constexpr double RATE = 22050.0;
    std::vector<SNDBW_SOUND> out;
    // Pink-ish noise (three one-pole filters summed) for the murmur; a
    // band of brighter noise, slowly swelling, for the roar.  Each bed is
    // made 50 ms longer than its loop and the extra tail is cross-faded
    // (equal power) into the head, so that the loop point carries on the
    // noise without a gap or a click.
    constexpr size_t LOOP = static_cast<size_t>(RATE * 2.0), FADE = static_cast<size_t>(RATE * 0.05);
    for (int32_t bed = 0; bed < 2; bed++) {
        std::vector<double> raw(LOOP + FADE);
        uint32_t seed = bed ? 777u : 4242u;
        double a = 0, b = 0, c = 0, hp = 0;
        for (size_t i = 0; i < raw.size(); i++) {
            const double t = static_cast<double>(i) / RATE;
            seed = seed * 1103515245u + 12345u;
            const double noise = static_cast<double>(static_cast<int32_t>(seed >> 8) % 65536 - 32768) / 32768.0;
            a += 0.02 * (noise - a);
            b += 0.1 * (noise - b);
            c += 0.4 * (noise - c);
            // The swell takes 1 s, so the 2 s loop holds two whole cycles and the level matches at
            // the loop point.
            double v = bed ? (c - a) * (0.8 + 0.2 * std::sin(2 * M_PI * t)) : (2.5 * a + 1.2 * b + 0.4 * c);
            // Follows the slow average of v, which is then subtracted to take out any constant
            // offset.
            hp += 0.01 * (v - hp);
            raw[i] = v - hp;
        }
        std::vector<int16_t> pcm(LOOP);
        for (size_t i = 0; i < LOOP; i++) {
            double v = raw[i];
            if (i < FADE) {
                const double k = static_cast<double>(i) / static_cast<double>(FADE);
                // At i = 0 the output is raw[LOOP], the sample that follows the loop's last one,
                // raw[LOOP - 1]; by FADE it is back to raw[i]. The squares of the two weights add
                // up to 1, which keeps the loudness steady.
                v = raw[i] * std::sqrt(k) + raw[LOOP + i] * std::sqrt(1.0 - k);
            }
            pcm[i] = static_cast<int16_t>(std::fmax(-30000.0, std::fmin(30000.0, 16000 * v)));
        }
        out.push_back({bed ? "roar" : "murmur", pcm, 60, true});
    }
    return out;
}
