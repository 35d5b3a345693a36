// The MPEG-2 movie codec over the image-processing unit's decoder: reads
// the first "MPCh" chunk's headers for the picture size and frame rate,
// allocates its pictures once, and feeds the decoder chunk by chunk from
// its no-data callback.
#pragma once
#include <cstdint>

#include "core/shape.h"
#include "lib/avlu/avlu.h"
#include "platform/mpeg/libmpeg.h"

namespace AVLU {

enum : int32_t {
    PS2CODEC_BITSTREAMBYTES = 204800,  // the bitstream buffer
    PS2CODEC_PADBYTES = 16,            // zero bytes after every piece fed
    PS2CODEC_MAXPIECE = PS2CODEC_BITSTREAMBYTES - PS2CODEC_PADBYTES,
    PS2CODEC_MAXSIZE = 2048,           // largest coded width or height
};

// A picture: 32-bit RGBA in the decoder's macroblock-column order.  The
// block in front of the image holds room for one 32-byte strip header per
// column of macroblocks, for the video driver.
struct PS2_SONY_FRAME : FRAME {
    SHAPE *image;
    PS2_SONY_FRAME *prev, *next;
    int32_t refs;
    uint8_t *stripHeaders;  // mb_width x 32 bytes, in the same block as the image
    void *block;
};

class PS2_SONY_CODEC_INTERNAL : public CODEC {
  public:
    PS2_SONY_CODEC_INTERNAL();
    ~PS2_SONY_CODEC_INTERNAL() override;
    int32_t Init(DECODER *decoder, CHUNK *chunk) override;
    FRAME *GetFrame(uint32_t n) override;
    uint32_t GetCurrentFrameNumber() override { return decoded_; }
    float GetFrameRate() override { return frameRate_; }
    void ReleaseFrame(FRAME *frame) override;

    int32_t CodedWidth() const { return width_; }
    int32_t CodedHeight() const { return height_; }
    int32_t ChunksFed() const { return fed_; }
    const uint8_t *Bitstream() const { return bitstream_; }
    // The decoder's no-data callback.
    static int32_t NoData(sceMpeg *mp, sceMpegCbData *data, void *user);

  private:
    void FreeBuffers();
    void Feed();
    static void Unlink(PS2_SONY_FRAME *&list, PS2_SONY_FRAME *f);
    static void Append(PS2_SONY_FRAME *&list, PS2_SONY_FRAME *f);

    int32_t state_ = 0;
    int32_t width_ = 0, height_ = 0;
    uint32_t decoded_ = 0;
    int32_t fed_ = 0;
    PS2_SONY_FRAME *used_ = nullptr, *free_ = nullptr;
    DECODER *decoder_ = nullptr;
    uint8_t *work_ = nullptr;
    sceMpeg mpeg_{};
    uint8_t *bitstream_ = nullptr, *bitstreamUncached_ = nullptr;
    float frameRate_ = 0.0f;
    CHUNK *piece_ = nullptr;   // a chunk larger than the buffer, part fed
    uint32_t pieceOffset_ = 0;
};

}  // namespace AVLU
