// Writer of tagged sound patches, for test fixtures, fuzz seeds and data
// sets.  A patch is 4 leading bytes (zero), then timbres of tags ended by
// 0xFE (another timbre follows) and, after the last, 0xFF.  A tag is its
// number, a length byte (0xFF: a 4-byte big-endian length follows) and its
// data; values are big-endian in 0 to 4 bytes.  Self-relative tables
// (envelopes, LFOs, curves) are placed after the 0xFF, each tag's 4-byte
// value being the distance from its own data to its table; envelope
// segments are two little-endian 32-bit words (ticks, level), 4-byte
// aligned.  Offsets count from the patch's first byte, which a bank places
// at a multiple of 4.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

struct SNDPW_SEG {
    int32_t ticks;  // 100 Hz ticks; negative: hold
    int32_t level;  // 0..127 at the segment's end
};

class SNDPATCHWRITER {
  public:
    SNDPATCHWRITER();
    // A value in the fewest bytes that hold it (0 takes no bytes).
    SNDPATCHWRITER &tag(int32_t tag, int32_t value);
    // A value in exactly `bytes` bytes (0..4).
    SNDPATCHWRITER &tag(int32_t tag, int32_t value, int32_t bytes);
    // A block of data; 255 bytes or more take the 4-byte length.
    SNDPATCHWRITER &data(int32_t tag, const std::vector<uint8_t> &bytes);
    // The 0xFD tag (no length, no data).
    SNDPATCHWRITER &bare();
    // Padding bytes (252).
    SNDPATCHWRITER &pad(int32_t count = 1);
    // Bytes as they are, for streams that break the format.
    SNDPATCHWRITER &raw(const std::vector<uint8_t> &bytes);
    // A self-relative table of the given alignment.
    SNDPATCHWRITER &table(int32_t tag, const std::vector<uint8_t> &bytes, int32_t align = 1);
    // Envelope (tags 25, 9 and, when release >= 0, 8).
    SNDPATCHWRITER &envelope(const std::vector<SNDPW_SEG> &segments, int32_t release = -1);
    // Volume LFO of signed steps (/127) and pitch LFO of steps (64 none)
    // with its depth in cents per 64 (tags 29/30 and 32/33/34).
    SNDPATCHWRITER &vollfo(const std::vector<int8_t> &steps);
    SNDPATCHWRITER &pitchlfo(const std::vector<uint8_t> &steps, int32_t depth);
    // 128-entry volume curve (tag 18) or pitch-bend curve (tag 23).
    SNDPATCHWRITER &curve(int32_t tag, const std::array<uint8_t, 128> &curve);
    // Tag 138: the 4 bytes a bank's placement fills with the absolute
    // address of channel 0's data (little-endian), 4-byte aligned.
    SNDPATCHWRITER &addressword(uint32_t address);
    // Ends this timbre; another follows.
    SNDPATCHWRITER &nexttimbre();
    // Ends the patch and places the tables.  `end` false leaves the 0xFF
    // out (a broken patch).
    std::vector<uint8_t> finish(bool end = true);

  private:
    struct Pending {
        size_t at;  // offset of the tag's 4 data bytes
        std::vector<uint8_t> bytes;
        int32_t align;
    };
    std::vector<uint8_t> out_;
    std::vector<Pending> tables_;
    void length(uint32_t n);
    void aligndata(uint32_t headbytes, int32_t align);
};

// Sample patches (each one timbre plays a 22050 Hz sample unless noted).
// Four timbres split by velocity (1..63, 64..127) and note (0..59,
// 60..127); timbre i has root note 60 + i and volume 100 + i.
std::vector<uint8_t> SNDPW_splitpatch();
// An envelope (attack, decay, hold, release into segment 3), a volume and a
// pitch LFO and a volume curve.
std::vector<uint8_t> SNDPW_envlfopatch();
// A stereo timbre whose azimuth offset tags are 1000 and 2000.
std::vector<uint8_t> SNDPW_stereopatch();
