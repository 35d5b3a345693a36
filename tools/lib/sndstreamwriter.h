// Writer of sound stream images: chunks of a little-endian u32 id and u32
// size (header included).  "SCHl" holds a one-timbre patch (4 leading
// bytes, then tags: voice-class flags 140, sample rate 132, channels 130,
// format 160, length 133); "SCDl" a frame count and, per channel, the
// offset of its data counted from the end of the offset table, then the
// data; "SCEl" ends a request.  16-bit data are little-endian samples; ZVXA
// data are packets of a 4-byte history header (two i16: the last decoded
// sample, then the one before) followed by 15-byte blocks.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct SNDSTREAMFORMAT {
    int32_t rate = 48000;
    int32_t channels = 2;
    int32_t format = 8;           // 7/8 16-bit PCM, 10 ZVXA
    uint32_t frames = 0;          // the header's sample length
    int32_t voiceclass = 0x24;    // mixer voice, plain panning
};

class SNDSTREAMWRITER {
  public:
    SNDSTREAMWRITER &header(const SNDSTREAMFORMAT &f);
    // One data chunk of the channels' samples (all of one length), in the
    // header's format; continuation of ZVXA history across chunks.
    SNDSTREAMWRITER &data(const std::vector<std::vector<int16_t>> &channels);
    // A whole sound: the header, data chunks of at most chunkframes frames,
    // the end chunk.
    SNDSTREAMWRITER &sound(const SNDSTREAMFORMAT &f, const std::vector<std::vector<int16_t>> &channels,
                           int32_t chunkframes);
    SNDSTREAMWRITER &chunk(uint32_t id, const std::vector<uint8_t> &body);
    SNDSTREAMWRITER &end();
    const std::vector<uint8_t> &bytes() const { return out_; }
    bool save(const std::string &path) const;

  private:
    std::vector<uint8_t> out_;
    SNDSTREAMFORMAT f_;
    std::vector<float> y1_, y2_;
};

// Interleaved-free helper: n frames of a sine of amplitude a at hz for rate.
std::vector<int16_t> SNDSW_sine(int32_t n, double hz, int32_t rate, double amplitude);
