// MPEG video decoder stand-in over libavcodec (see libmpeg.h).
#include "platform/mpeg/libmpeg.h"

#include <emmintrin.h>

#include <cmath>
#include <cstring>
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

// The conversion in 13-bit fixed point (the coefficients fit 16-bit
// lanes), rounding folded into the luma term; the scalar and vector paths
// compute the same sums.
enum { FRACBITS = 13 };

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

// Sixteen pixels of one row into one block row (64 bytes).
inline void sixteen(const Coefficients &k, const uint8_t *yrow, const uint8_t *cbrow, const uint8_t *crrow,
                    uint8_t *o, bool aligned) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i y8 = _mm_loadu_si128(reinterpret_cast<const __m128i *>(yrow));
    const __m128i u8 = _mm_loadl_epi64(reinterpret_cast<const __m128i *>(cbrow));
    const __m128i v8 = _mm_loadl_epi64(reinterpret_cast<const __m128i *>(crrow));
    const __m128i c16 = _mm_set1_epi16(16), c128 = _mm_set1_epi16(128), one = _mm_set1_epi16(1);
    const __m128i ky = _mm_set1_epi32((1 << (FRACBITS - 1)) << 16 | static_cast<uint16_t>(k.y));
    const __m128i kr = _mm_set1_epi32(static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint16_t>(k.rv)) << 16));
    const __m128i kg = _mm_set1_epi32(static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint16_t>(-k.gv)) << 16 |
                                                           static_cast<uint16_t>(-k.gu)));
    const __m128i kb = _mm_set1_epi32(static_cast<uint16_t>(k.bu));
    const __m128i ud = _mm_sub_epi16(_mm_unpacklo_epi8(u8, zero), c128);
    const __m128i vd = _mm_sub_epi16(_mm_unpacklo_epi8(v8, zero), c128);
    __m128i r16[2], g16[2], b16[2];
    for (int half = 0; half < 2; ++half) {
        const __m128i yd = _mm_sub_epi16(half ? _mm_unpackhi_epi8(y8, zero) : _mm_unpacklo_epi8(y8, zero), c16);
        // Each chroma sample covers two pixels.
        const __m128i uh = half ? _mm_unpackhi_epi16(ud, ud) : _mm_unpacklo_epi16(ud, ud);
        const __m128i vh = half ? _mm_unpackhi_epi16(vd, vd) : _mm_unpacklo_epi16(vd, vd);
        __m128i r[2], g[2], b[2];
        for (int q = 0; q < 2; ++q) {
            const __m128i y1 = q ? _mm_unpackhi_epi16(yd, one) : _mm_unpacklo_epi16(yd, one);
            const __m128i uv = q ? _mm_unpackhi_epi16(uh, vh) : _mm_unpacklo_epi16(uh, vh);
            const __m128i l = _mm_madd_epi16(y1, ky);
            r[q] = _mm_srai_epi32(_mm_add_epi32(l, _mm_madd_epi16(uv, kr)), FRACBITS);
            g[q] = _mm_srai_epi32(_mm_add_epi32(l, _mm_madd_epi16(uv, kg)), FRACBITS);
            b[q] = _mm_srai_epi32(_mm_add_epi32(l, _mm_madd_epi16(uv, kb)), FRACBITS);
        }
        r16[half] = _mm_packs_epi32(r[0], r[1]);
        g16[half] = _mm_packs_epi32(g[0], g[1]);
        b16[half] = _mm_packs_epi32(b[0], b[1]);
    }
    const __m128i r8 = _mm_packus_epi16(r16[0], r16[1]);
    const __m128i g8 = _mm_packus_epi16(g16[0], g16[1]);
    const __m128i b8 = _mm_packus_epi16(b16[0], b16[1]);
    const __m128i a8 = _mm_set1_epi8(static_cast<char>(0x80));
    const __m128i rgLo = _mm_unpacklo_epi8(r8, g8), rgHi = _mm_unpackhi_epi8(r8, g8);
    const __m128i baLo = _mm_unpacklo_epi8(b8, a8), baHi = _mm_unpackhi_epi8(b8, a8);
    __m128i *dst = reinterpret_cast<__m128i *>(o);
    if (aligned) {
        // The picture is written once and read by others: past the cache.
        _mm_stream_si128(dst + 0, _mm_unpacklo_epi16(rgLo, baLo));
        _mm_stream_si128(dst + 1, _mm_unpackhi_epi16(rgLo, baLo));
        _mm_stream_si128(dst + 2, _mm_unpacklo_epi16(rgHi, baHi));
        _mm_stream_si128(dst + 3, _mm_unpackhi_epi16(rgHi, baHi));
    } else {
        _mm_storeu_si128(dst + 0, _mm_unpacklo_epi16(rgLo, baLo));
        _mm_storeu_si128(dst + 1, _mm_unpackhi_epi16(rgLo, baLo));
        _mm_storeu_si128(dst + 2, _mm_unpacklo_epi16(rgHi, baHi));
        _mm_storeu_si128(dst + 3, _mm_unpackhi_epi16(rgHi, baHi));
    }
}

}  // namespace

void MPEG_convertPicture(const uint8_t *yp, int32_t ystride, const uint8_t *cbp, int32_t cbstride, const uint8_t *crp,
                         int32_t crstride, int32_t width, int32_t height, int32_t mbWidth, int32_t mbHeight,
                         int32_t bt709, uint8_t *out) {
    const Coefficients k = coefficientsOf(bt709 != 0);
    const bool aligned = (reinterpret_cast<uintptr_t>(out) & 15) == 0;
    // Row by row; rows and columns past the picture repeat its last row
    // and column.
    for (int32_t row = 0; row < mbHeight * 16; ++row) {
        const int32_t y = row < height ? row : height - 1;
        const uint8_t *yrow = yp + static_cast<ptrdiff_t>(y) * ystride;
        const uint8_t *cbrow = cbp + static_cast<ptrdiff_t>(y >> 1) * cbstride;
        const uint8_t *crrow = crp + static_cast<ptrdiff_t>(y >> 1) * crstride;
        uint8_t *line = out + static_cast<size_t>(row >> 4) * 1024 + (row & 15) * 64;
        for (int32_t mx = 0; mx < mbWidth; ++mx) {
            uint8_t *o = line + static_cast<size_t>(mx) * mbHeight * 1024;
            const int32_t x0 = mx * 16;
            if (x0 + 16 <= width) {
                sixteen(k, yrow + x0, cbrow + x0 / 2, crrow + x0 / 2, o, aligned);
            } else {
                for (int32_t c = 0; c < 16; ++c, o += 4) {
                    const int32_t x = x0 + c < width ? x0 + c : width - 1;
                    pixel(k, yrow[x], cbrow[x >> 1], crrow[x >> 1], o);
                }
            }
        }
    }
    _mm_sfence();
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
    const bool bt709 = d->ctx->codec_id == AV_CODEC_ID_MPEG2VIDEO && f->colorspace == AVCOL_SPC_BT709;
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
