// The image-processing unit's MPEG video decoder, as the movie codec uses
// it: a decoder over a caller's work area, fed with bitstream through a
// no-data callback, handing out one picture at a time in display order.
//
// Stand-in over the host's MPEG-1/2 video decoder (libavcodec with its
// elementary-stream parser).  Pictures come out as 32-bit RGBA (alpha 0x80)
// in macroblock-column order: for each column of 16-pixel blocks, left to
// right, each block of that column top to bottom, 16 rows of 16 pixels of
// 4 bytes (1,024 bytes a block).  YCbCr 4:2:0 in limited range is converted
// with the stream's matrix (BT.709 when the stream says so, BT.601
// otherwise, and always for MPEG-1); interlaced pictures come out as whole
// frames.
#pragma once
#include <cstdint>

struct sceMpeg;

enum {
    sceMpegCbNodata = 1,      // the decoder needs more bitstream
};

// What a callback is told: its type.
struct sceMpegCbData {
    int32_t type;
};

// Returns non-zero to go on decoding.
typedef int32_t (*sceMpegCallback)(sceMpeg *mp, sceMpegCbData *data, void *user);

struct sceMpeg {
    int32_t width;      // size of the last picture decoded, 0 before
    int32_t height;
    int32_t frameCount; // pictures handed out
    void *sys;          // the decoder's own state (null before create)
};

int32_t sceMpegInit();
// Opens a decoder; the work area is the caller's (not used by the
// stand-in, whose decoder keeps its own memory).  0 on success, -1 when the
// host decoder cannot be opened.
int32_t sceMpegCreate(sceMpeg *mp, uint8_t *work, int32_t workSize);
// Closes the decoder and frees its state; safe on a decoder never created.
int32_t sceMpegDelete(sceMpeg *mp);
// Only the no-data callback exists; 0 on success, -1 for another type.
int32_t sceMpegAddCallback(sceMpeg *mp, int32_t type, sceMpegCallback fn, void *user);
// Appends size bytes of bitstream (copied: the caller reuses its buffer).
int32_t sceMpegAddBs(sceMpeg *mp, const uint8_t *bitstream, int32_t size);
// Decodes until the next picture in display order is complete, calling the
// no-data callback whenever the input runs dry, and writes it into out,
// which holds mbCount macroblocks.  0 on success, -1 at the end of the
// stream (or when the callback stops), -2 when the picture does not fit.
int32_t sceMpegGetPicture(sceMpeg *mp, uint8_t *out, int32_t mbCount);
// Non-zero once a sequence_end_code was seen and no picture is left.
int32_t sceMpegIsEnd(sceMpeg *mp);

// The conversion alone, for checks and benchmarks: one planar 4:2:0 picture
// into macroblock-column RGBA (see above); bt709 selects the matrix.
void MPEG_convertPicture(const uint8_t *y, int32_t ystride, const uint8_t *cb, int32_t cbstride, const uint8_t *cr,
                         int32_t crstride, int32_t width, int32_t height, int32_t mbWidth, int32_t mbHeight,
                         int32_t bt709, uint8_t *out);
// The same, one pixel at a time: the reference the vector path is held to.
void MPEG_convertPictureScalar(const uint8_t *y, int32_t ystride, const uint8_t *cb, int32_t cbstride,
                               const uint8_t *cr, int32_t crstride, int32_t width, int32_t height, int32_t mbWidth,
                               int32_t mbHeight, int32_t bt709, uint8_t *out);
