// Writer of ZIVOZ speech streams and of the mixer's effect descriptions.
//
// Speech: an LSB-first bit writer (a field's first bit is its least
// significant), the 15-bit stream header, and frames of 12 coefficient
// codes and 4 subframes whose 54 pulses are coded as the decoder reads
// them: the full prefix code with its two contexts, large values and runs
// of zeros, or the sparse code (0, -2, +2 only).  Nothing is encoded from
// audio: the caller chooses every code.
//
// Effects: the default reverb description, reverb descriptions of up to 255
// lines a stage, and effect-graph descriptions (big-endian fields).
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zivoz {

class BitWriter {
  public:
    // The low n bits of value (n <= 32), least significant first.
    void put(uint32_t value, int32_t n);
    size_t bits() const { return count; }
    // The bytes so far, the last one padded with zero bits.
    const std::vector<uint8_t> &bytes() const { return out; }

  private:
    std::vector<uint8_t> out;
    size_t count = 0;
};

struct Header {
    uint32_t t = 0;  // threshold 32 - t (0..15)
    uint32_t a = 0;  // gain base (a + 1) x 8 (0..15)
    uint32_t r = 0;  // gain ratio 1.04 + 0.001 r (0..63)
};

struct Subframe {
    uint32_t lag = 0;        // L: the lag is 108 + L
    uint32_t ltpgain = 0;    // P: long-term gain P / 15
    uint32_t gainindex = 0;  // 0..63
    uint32_t grid = 0;       // pulses at even (0) or odd (1) positions
    bool sparse = false;     // 1: the other positions stay 0, else interpolated
    std::array<int32_t, 54> pulses{};
    // Full code only: a run of zeros reaching the subframe's end is coded
    // with the longest count (63 + 7), which the decoder cuts at the end.
    bool longtail = false;
};

struct Frame {
    // Fields as written: codes 0..3 6 bits (table index), codes 4..11 5 bits
    // (table index - 16).
    std::array<uint32_t, 12> codes{};
    std::array<Subframe, 4> sub{};
};

void putheader(BitWriter &w, const Header &h);
// The pulses take the full code when codes[0] < threshold (32 - t), else
// the sparse one.  False when a pulse cannot be coded (a sparse value other
// than 0 and +-2).
bool putframe(BitWriter &w, const Frame &f, uint32_t threshold);
// A whole stream: header, then the frames.
std::vector<uint8_t> stream(const Header &h, const std::vector<Frame> &frames);
// A packet: flag byte 1 with a header (start) or 0 (continuation), then the
// frames' bits.
std::vector<uint8_t> packet(bool start, const Header &h, const std::vector<Frame> &frames);

// A frame whose 12 coefficients are the table entry `index` (at least 16
// for every coefficient to reach it), its subframes silent and sparse.
Frame silentframe(uint32_t index = 32);

}  // namespace zivoz

namespace fxdesc {

// The default reverb description (24 bytes).
std::vector<uint8_t> fxdefault();

struct Line {
    uint16_t ms;
    uint8_t gain;     // x 127
    uint8_t damping;  // x 127
};
// Type 0: lines of stages 0, 1 and 2 in that order.
std::vector<uint8_t> reverb(const std::vector<Line> &stage0, const std::vector<Line> &stage1,
                            const std::vector<Line> &stage2, uint8_t level = 250);

struct Module {
    uint8_t type;    // 0 source .. 9 splitter
    uint8_t output;  // 1-based output of its configuration, 0 none
    // Parameters in their record order: 1 cutoff, gain; 2 and 3 cutoff; 4
    // lower, upper edge; 5 frequency, bandwidth, gain; 6 gain; 7 feedback,
    // delay ms.
    std::array<uint16_t, 3> p{};
};
struct Connection {
    uint32_t from, to;
    uint8_t fromport, toport;
};
struct Config {
    std::vector<Module> modules;
    std::vector<Connection> connections;
};
// Type 10: the configurations for 1..6 outputs (absent ones empty); the
// length at +4 is the whole description's.
std::vector<uint8_t> graph(const std::array<Config, 6> &configs);

}  // namespace fxdesc
