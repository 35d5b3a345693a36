// Writer of movie files (".mpc"): chunks of a four-character tag (first
// character first) and a little-endian u32 size counting the 8-byte
// header.  "MPCh" chunks carry the next piece of an MPEG video elementary
// stream (made here with libavcodec's MPEG-2 or MPEG-1 video encoder from a
// moving test pattern); "SCHl"/"SCDl"/"SCEl" audio chunks of the sound
// library's stream format are interleaved between them; a foreign video
// chunk (tag beginning with 'M', not "MPCh") may be put in front.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct MOVIEOPTS {
    int32_t width = 64;
    int32_t height = 48;
    int32_t frames = 8;
    int32_t mpeg1 = 0;        // MPEG-1 instead of MPEG-2
    int32_t interlaced = 0;   // MPEG-2 interlaced (progressive_sequence 0)
    int32_t rateNum = 25;     // frame rate rateNum / rateDen
    int32_t rateDen = 1;
    int32_t gop = 6;          // pictures from one I picture to the next
    int32_t bframes = 2;      // B pictures between references
    int32_t bt709 = 0;        // colour description: BT.709 (else BT.601)
    int32_t chunkBytes = 2048;  // largest payload of one "MPCh" chunk
    int32_t audioMs = 0;      // milliseconds of 16-bit mono audio, 0 none
    int32_t foreign = 0;      // an "MXtr" chunk before the first video chunk
};

// The test pattern's picture n: planar 4:2:0, luma then Cb then Cr.
std::vector<uint8_t> MOVIE_pattern(const MOVIEOPTS &o, int32_t n);
// The elementary stream, ended with a sequence_end_code; empty when the
// encoder cannot be opened.
std::vector<uint8_t> MOVIE_encode(const MOVIEOPTS &o);
// One chunk: tag, size, payload.
void MOVIE_chunk(std::vector<uint8_t> &out, const char tag[4], const uint8_t *payload, size_t size);
// The whole movie file; empty when encoding fails.
std::vector<uint8_t> MOVIE_write(const MOVIEOPTS &o);
bool MOVIE_save(const std::string &path, const MOVIEOPTS &o);
