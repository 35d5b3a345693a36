// MPEG video decoder stand-in over libavcodec (see libmpeg.h).
#include "platform/mpeg/libmpeg.h"

#include <emmintrin.h>

#include <cmath>
#include <cstring>
#include <type_traits>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/frame.h>
#include <libavutil/log.h>
}

namespace {

struct Decoder {
    AVCodecContext *ctx = nullptr;
    AVCodecParserContext *parser = nullptr;
    AVPacket *packet = nullptr;
    AVFrame *frame = nullptr;    // the next picture, once received
    bool haveFrame = false;
    sceMpegCallback nodata = nullptr;
    void *user = nullptr;
    // Bitstream added and not yet parsed, followed by the zero padding the
    // parser reads a little into (inputSize counts the bitstream only).
    std::vector<uint8_t> input = std::vector<uint8_t>(AV_INPUT_BUFFER_PADDING_SIZE, 0);
    size_t inputSize = 0;
    size_t inputPos = 0;
    uint32_t window = 0xFFFFFFFFu;  // last four bytes added, for the end code
    bool seenEnd = false;        // a sequence_end_code was added
    bool draining = false;       // parser flushed, decoder told to drain
    bool ended = false;          // drained: no picture left
};

Decoder *decoderOf(sceMpeg *mp) { return mp ? static_cast<Decoder *>(mp->sys) : nullptr; }

void release(Decoder *d) {
    if (!d) return;
    av_parser_close(d->parser);
    avcodec_free_context(&d->ctx);
    av_packet_free(&d->packet);
    av_frame_free(&d->frame);
    delete d;
}

// Sends one parsed packet; a decode error on a damaged picture is skipped
// (the decoder conceals what it can).
void sendPacket(Decoder *d, const uint8_t *data, int size) {
    if (size <= 0) return;
    if (av_new_packet(d->packet, size) < 0) return;
    std::memcpy(d->packet->data, data, static_cast<size_t>(size));
    avcodec_send_packet(d->ctx, d->packet);
    av_packet_unref(d->packet);
}

// Tries to have the next picture in d->frame.  Returns true with one,
// false when more input is needed (or, draining, at the end).
bool receive(Decoder *d) {
    if (d->haveFrame) return true;
    int r = avcodec_receive_frame(d->ctx, d->frame);
    if (r == 0) {
        d->haveFrame = true;
        return true;
    }
    if (r == AVERROR_EOF) d->ended = true;
    return false;
}

// Parses what input there is into packets for the decoder.
void parseInput(Decoder *d) {
    while (d->inputPos < d->inputSize) {
        uint8_t *out = nullptr;
        int outSize = 0;
        int used = av_parser_parse2(d->parser, d->ctx, &out, &outSize, d->input.data() + d->inputPos,
                                    static_cast<int>(d->inputSize - d->inputPos), AV_NOPTS_VALUE, AV_NOPTS_VALUE, 0);
        if (used < 0) {
            d->inputPos = d->inputSize;
            break;
        }
        d->inputPos += static_cast<size_t>(used);
        sendPacket(d, out, outSize);
        // A picture may be ready; stop parsing so the decoder's queue stays
        // short (the rest is parsed on the next call).
        if (outSize > 0) break;
    }
    if (d->inputPos >= d->inputSize) d->inputSize = d->inputPos = 0;
}

void startDrain(Decoder *d) {
    uint8_t *out = nullptr;
    int outSize = 0;
    av_parser_parse2(d->parser, d->ctx, &out, &outSize, nullptr, 0, AV_NOPTS_VALUE, AV_NOPTS_VALUE, 0);
    sendPacket(d, out, outSize);
    avcodec_send_packet(d->ctx, nullptr);
    d->draining = true;
}

// Brings the next picture into d->frame, feeding and draining as needed.
bool nextPicture(sceMpeg *mp, Decoder *d) {
    for (;;) {
        if (receive(d)) return true;
        if (d->ended) return false;
        if (d->draining) {
            d->ended = true;
            return false;
        }
        if (d->inputPos < d->inputSize) {
            parseInput(d);
            continue;
        }
        if (d->seenEnd) {
            startDrain(d);
            continue;
        }
        if (!d->nodata) return false;
        sceMpegCbData cb{sceMpegCbNodata};
        size_t before = d->inputSize;
        if (!d->nodata(mp, &cb, d->user)) return false;
        if (d->inputSize == before && !d->seenEnd) return false;  // the callback gave nothing
    }
}

// The conversion in 13-bit fixed point: each channel is
// (ky * (y - 16) + 4096 + chroma terms) >> 13, clamped to 0..255.
enum { FRACBITS = 13, FRACMASK = (1 << FRACBITS) - 1 };

struct Coefficients {
    int16_t y, rv, gu, gv, bu;
};

Coefficients coefficientsOf(bool bt709) {
    const double kr = bt709 ? 0.2126 : 0.299, kb = bt709 ? 0.0722 : 0.114, kg = 1.0 - kr - kb;
    const double ys = 255.0 / 219.0, cs = 255.0 / 224.0, one = 1 << FRACBITS;
    auto q = [&](double v) { return static_cast<int16_t>(std::lround(v * one)); };
    return {q(ys), q(2.0 * (1.0 - kr) * cs), q(2.0 * kb * (1.0 - kb) / kg * cs), q(2.0 * kr * (1.0 - kr) / kg * cs),
            q(2.0 * (1.0 - kb) * cs)};
}

inline uint8_t clampByte(int32_t v) {
    v >>= FRACBITS;
    return static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
}

inline void pixel(const Coefficients &k, int32_t y, int32_t u, int32_t v, uint8_t *o) {
    const int32_t l = k.y * (y - 16) + (1 << (FRACBITS - 1));
    u -= 128;
    v -= 128;
    o[0] = clampByte(l + k.rv * v);
    o[1] = clampByte(l - k.gu * u - k.gv * v);
    o[2] = clampByte(l + k.bu * u);
    o[3] = 0x80;
}

// The vector path works in 16-bit lanes and gives the same sums exactly.
// Every product term t is split as t = hi * 8192 + lo with 0 <= lo < 8192:
// for x8 = 8x, _mm_mulhi_epi16(x8, k) is floor(k x / 8192) and the low
// half of the product, shifted right by 3, is k x mod 8192.  A channel is
// then the sum of the terms' high parts plus (sum of low parts) >> 13; at
// most four low parts are added, which stays below 32768.  The luma term
// is ky * y; its offset and the rounding, 4096 - 16 ky, are split the same
// way and carried with the chroma terms.
struct Splits {
    __m128i ky;                 // luma coefficient
    __m128i rv, gu, gv, bu;     // chroma coefficients (green's negated)
    __m128i offHi, offLo;       // the constant's parts
};

Splits splitsOf(const Coefficients &k) {
    const int32_t offset = (1 << (FRACBITS - 1)) - 16 * k.y;
    return {_mm_set1_epi16(k.y),
            _mm_set1_epi16(k.rv),
            _mm_set1_epi16(static_cast<int16_t>(-k.gu)),
            _mm_set1_epi16(static_cast<int16_t>(-k.gv)),
            _mm_set1_epi16(k.bu),
            _mm_set1_epi16(static_cast<int16_t>(offset >> FRACBITS)),
            _mm_set1_epi16(static_cast<int16_t>(offset & FRACMASK))};
}

// The split product of eight lanes of 8x by k.
inline __m128i productHi(__m128i x8, __m128i k) { return _mm_mulhi_epi16(x8, k); }
inline __m128i productLo(__m128i x8, __m128i k) { return _mm_srli_epi16(_mm_mullo_epi16(x8, k), 3); }

// The chroma side of eight chroma samples (sixteen pixels of two rows),
// with the constant included: high and low parts per channel.
struct ChromaTerms {
    __m128i rHi, rLo, gHi, gLo, bHi, bLo;
};

inline ChromaTerms chromaTerms(const Splits &s, const uint8_t *cb, const uint8_t *cr) {
    const __m128i zero = _mm_setzero_si128(), bias = _mm_set1_epi16(128 << 3);
    // (c - 128) * 8: the byte into the high half of a lane, then down by 5.
    const __m128i u = _mm_sub_epi16(
        _mm_srli_epi16(_mm_unpacklo_epi8(zero, _mm_loadl_epi64(reinterpret_cast<const __m128i *>(cb))), 5), bias);
    const __m128i v = _mm_sub_epi16(
        _mm_srli_epi16(_mm_unpacklo_epi8(zero, _mm_loadl_epi64(reinterpret_cast<const __m128i *>(cr))), 5), bias);
    ChromaTerms t;
    t.rHi = _mm_add_epi16(productHi(v, s.rv), s.offHi);
    t.rLo = _mm_add_epi16(productLo(v, s.rv), s.offLo);
    t.gHi = _mm_add_epi16(_mm_add_epi16(productHi(u, s.gu), productHi(v, s.gv)), s.offHi);
    t.gLo = _mm_add_epi16(_mm_add_epi16(productLo(u, s.gu), productLo(v, s.gv)), s.offLo);
    t.bHi = _mm_add_epi16(productHi(u, s.bu), s.offHi);
    t.bLo = _mm_add_epi16(productLo(u, s.bu), s.offLo);
    return t;
}

// One channel of eight pixels: the high parts plus the carry of the low.
inline __m128i channel(__m128i lumaHi, __m128i lumaLo, __m128i hi, __m128i lo) {
    return _mm_add_epi16(_mm_add_epi16(lumaHi, hi), _mm_srli_epi16(_mm_add_epi16(lumaLo, lo), FRACBITS));
}

// Sixteen pixels of one row into one block row (64 bytes).  Even and odd
// pixels are worked apart, each lane against its own chroma sample, and
// interleaved at the end.
inline void sixteen(const Splits &s, const ChromaTerms &c, const uint8_t *yrow, uint8_t *o) {
    const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i *>(yrow));
    const __m128i yEven = _mm_srli_epi16(_mm_slli_epi16(y, 8), 5);  // 8 y of pixels 0, 2, ..., 14
    const __m128i yOdd = _mm_slli_epi16(_mm_srli_epi16(y, 8), 3);   // 8 y of pixels 1, 3, ..., 15
    const __m128i hiE = productHi(yEven, s.ky), loE = productLo(yEven, s.ky);
    const __m128i hiO = productHi(yOdd, s.ky), loO = productLo(yOdd, s.ky);
    const __m128i a = _mm_set1_epi16(0x80);
    // r and b of eight pixels, g and alpha of the same.
    const __m128i rbE = _mm_packus_epi16(channel(hiE, loE, c.rHi, c.rLo), channel(hiE, loE, c.bHi, c.bLo));
    const __m128i gaE = _mm_packus_epi16(channel(hiE, loE, c.gHi, c.gLo), a);
    const __m128i rbO = _mm_packus_epi16(channel(hiO, loO, c.rHi, c.rLo), channel(hiO, loO, c.bHi, c.bLo));
    const __m128i gaO = _mm_packus_epi16(channel(hiO, loO, c.gHi, c.gLo), a);
    // Pixels 0, 2, 4, 6 and 8, ..., 14; 1, 3, 5, 7 and 9, ..., 15.
    const __m128i rgE = _mm_unpacklo_epi8(rbE, gaE), baE = _mm_unpackhi_epi8(rbE, gaE);
    const __m128i rgO = _mm_unpacklo_epi8(rbO, gaO), baO = _mm_unpackhi_epi8(rbO, gaO);
    const __m128i e0 = _mm_unpacklo_epi16(rgE, baE), e1 = _mm_unpackhi_epi16(rgE, baE);
    const __m128i o0 = _mm_unpacklo_epi16(rgO, baO), o1 = _mm_unpackhi_epi16(rgO, baO);
    // Plain stores: the video driver reads the picture soon after, so it is
    // left in the cache rather than sent to memory.
    __m128i *dst = reinterpret_cast<__m128i *>(o);
    _mm_storeu_si128(dst + 0, _mm_unpacklo_epi32(e0, o0));
    _mm_storeu_si128(dst + 1, _mm_unpackhi_epi32(e0, o0));
    _mm_storeu_si128(dst + 2, _mm_unpacklo_epi32(e1, o1));
    _mm_storeu_si128(dst + 3, _mm_unpackhi_epi32(e1, o1));
}

// Both paths walk the picture two rows at a time (the rows that share a
// chroma row); rows and columns past the picture repeat its last row and
// column.  The vector one takes every whole column of blocks.
void convert(const uint8_t *yp, int32_t ystride, const uint8_t *cbp, int32_t cbstride, const uint8_t *crp,
             int32_t crstride, int32_t width, int32_t height, int32_t mbWidth, int32_t mbHeight, int32_t bt709,
             uint8_t *out, bool vector) {
    const Coefficients k = coefficientsOf(bt709 != 0);
    const Splits s = splitsOf(k);
    const int32_t fullColumns = !vector ? 0 : width / 16 < mbWidth ? width / 16 : mbWidth;
    for (int32_t row = 0; row < mbHeight * 16; row += 2) {
        const int32_t y0 = row < height ? row : height - 1, y1 = row + 1 < height ? row + 1 : height - 1;
        // Both rows use the chroma row of the first: even rows start a pair.
        const uint8_t *yrow0 = yp + static_cast<ptrdiff_t>(y0) * ystride;
        const uint8_t *yrow1 = yp + static_cast<ptrdiff_t>(y1) * ystride;
        const uint8_t *cbrow = cbp + static_cast<ptrdiff_t>(y0 >> 1) * cbstride;
        const uint8_t *crrow = crp + static_cast<ptrdiff_t>(y0 >> 1) * crstride;
        uint8_t *line = out + static_cast<size_t>(row >> 4) * 1024 + (row & 15) * 64;
        const size_t columnBytes = static_cast<size_t>(mbHeight) * 1024;
        int32_t mx = 0;
        for (; mx < fullColumns; ++mx) {
            uint8_t *o = line + mx * columnBytes;
            const int32_t x0 = mx * 16;
            const ChromaTerms c = chromaTerms(s, cbrow + x0 / 2, crrow + x0 / 2);
            sixteen(s, c, yrow0 + x0, o);
            sixteen(s, c, yrow1 + x0, o + 64);
        }
        for (; mx < mbWidth; ++mx) {
            uint8_t *o = line + mx * columnBytes;
            for (int32_t c = 0; c < 16; ++c, o += 4) {
                const int32_t x = mx * 16 + c < width ? mx * 16 + c : width - 1;
                pixel(k, yrow0[x], cbrow[x >> 1], crrow[x >> 1], o);
                pixel(k, yrow1[x], cbrow[x >> 1], crrow[x >> 1], o + 64);
            }
        }
    }
}

}  // namespace

void MPEG_convertPicture(const uint8_t *yp, int32_t ystride, const uint8_t *cbp, int32_t cbstride, const uint8_t *crp,
                         int32_t crstride, int32_t width, int32_t height, int32_t mbWidth, int32_t mbHeight,
                         int32_t bt709, uint8_t *out) {
    convert(yp, ystride, cbp, cbstride, crp, crstride, width, height, mbWidth, mbHeight, bt709, out, true);
}

void MPEG_convertPictureScalar(const uint8_t *yp, int32_t ystride, const uint8_t *cbp, int32_t cbstride,
                               const uint8_t *crp, int32_t crstride, int32_t width, int32_t height, int32_t mbWidth,
                               int32_t mbHeight, int32_t bt709, uint8_t *out) {
    convert(yp, ystride, cbp, cbstride, crp, crstride, width, height, mbWidth, mbHeight, bt709, out, false);
}

int32_t sceMpegInit() { return 0; }

int32_t sceMpegCreate(sceMpeg *mp, uint8_t *, int32_t) {
    if (!mp) return -1;
    std::memset(mp, 0, sizeof *mp);
    // Damaged pictures are concealed quietly; the library's notes would
    // only clutter the console.
    av_log_set_level(AV_LOG_FATAL);
    const AVCodec *codec = avcodec_find_decoder(AV_CODEC_ID_MPEG2VIDEO);
    if (!codec) return -1;
    Decoder *d = new Decoder;
    d->ctx = avcodec_alloc_context3(codec);
    d->parser = av_parser_init(AV_CODEC_ID_MPEG2VIDEO);
    d->packet = av_packet_alloc();
    d->frame = av_frame_alloc();
    if (d->ctx) d->ctx->thread_count = 1;  // deterministic, no host threads
    if (!d->ctx || !d->parser || !d->packet || !d->frame || avcodec_open2(d->ctx, codec, nullptr) < 0) {
        release(d);
        return -1;
    }
    mp->sys = d;
    return 0;
}

int32_t sceMpegDelete(sceMpeg *mp) {
    if (!mp) return -1;
    release(decoderOf(mp));
    mp->sys = nullptr;
    return 0;
}

int32_t sceMpegAddCallback(sceMpeg *mp, int32_t type, sceMpegCallback fn, void *user) {
    Decoder *d = decoderOf(mp);
    if (!d || type != sceMpegCbNodata) return -1;
    d->nodata = fn;
    d->user = user;
    return 0;
}

int32_t sceMpegAddBs(sceMpeg *mp, const uint8_t *bs, int32_t size) {
    Decoder *d = decoderOf(mp);
    if (!d || !bs || size < 0) return -1;
    // The unparsed rest moves to the front, the new bytes follow it and the
    // padding is zeroed again behind them; the buffer only ever grows.
    const size_t rest = d->inputSize - d->inputPos;
    if (d->inputPos > 0 && rest > 0) std::memmove(d->input.data(), d->input.data() + d->inputPos, rest);
    d->inputPos = 0;
    d->inputSize = rest + static_cast<size_t>(size);
    if (d->input.size() < d->inputSize + AV_INPUT_BUFFER_PADDING_SIZE)
        d->input.resize(d->inputSize + AV_INPUT_BUFFER_PADDING_SIZE);
    if (size > 0) std::memcpy(d->input.data() + rest, bs, static_cast<size_t>(size));
    std::memset(d->input.data() + d->inputSize, 0, AV_INPUT_BUFFER_PADDING_SIZE);
    // A sequence_end_code anywhere in it (across the join with the bytes
    // before too): the first bytes through the running window, the rest
    // by looking for its last byte.
    const int32_t head = size < 3 ? size : 3;
    for (int32_t i = 0; i < head; ++i) {
        d->window = (d->window << 8) | bs[i];
        if (d->window == 0x000001B7u) d->seenEnd = true;
    }
    for (const uint8_t *p = bs + head, *end = bs + size; !d->seenEnd && p < end;) {
        p = static_cast<const uint8_t *>(std::memchr(p, 0xB7, static_cast<size_t>(end - p)));
        if (!p) break;
        if (p[-1] == 1 && p[-2] == 0 && p[-3] == 0) d->seenEnd = true;
        ++p;
    }
    for (int32_t i = head > size - 4 ? head : size - 4; i < size; ++i) d->window = (d->window << 8) | bs[i];
    return 0;
}

int32_t sceMpegGetPicture(sceMpeg *mp, uint8_t *out, int32_t mbCount) {
    Decoder *d = decoderOf(mp);
    if (!d || !out) return -1;
    if (!nextPicture(mp, d)) return -1;
    AVFrame *f = d->frame;
    d->haveFrame = false;
    const int32_t w = f->width, h = f->height;
    const int32_t mbw = (w + 15) / 16;
    const int32_t mbh = mbw > 0 ? mbCount / mbw : 0;
    const bool planar420 = f->format == AV_PIX_FMT_YUV420P || f->format == AV_PIX_FMT_YUVJ420P;
    if (w <= 0 || h <= 0 || mbh * 16 < h || !planar420) {
        av_frame_unref(f);
        return -2;
    }
    // MPEG-1 has no matrix field: BT.601 there, as for every stream that
    // does not ask for BT.709.
    // The decoder stores the stream's matrix code as it came, also codes the
    // enumeration does not name (up to 255): read it as its integer.
    std::underlying_type_t<AVColorSpace> space;
    std::memcpy(&space, &f->colorspace, sizeof space);
    const bool bt709 = d->ctx->codec_id == AV_CODEC_ID_MPEG2VIDEO && space == AVCOL_SPC_BT709;
    MPEG_convertPicture(f->data[0], f->linesize[0], f->data[1], f->linesize[1], f->data[2], f->linesize[2], w, h, mbw,
                        mbh, bt709, out);
    av_frame_unref(f);
    mp->width = w;
    mp->height = h;
    ++mp->frameCount;
    // Once draining, look ahead so that the end shows as soon as the last
    // picture is out.
    if (d->draining) receive(d);
    return 0;
}

int32_t sceMpegIsEnd(sceMpeg *mp) {
    Decoder *d = decoderOf(mp);
    if (!d) return 1;
    if (d->seenEnd && !d->haveFrame && d->inputPos >= d->inputSize) {
        if (!d->draining) startDrain(d);
        receive(d);
    }
    return d->ended && !d->haveFrame ? 1 : 0;
}
