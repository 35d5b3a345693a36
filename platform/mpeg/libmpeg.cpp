// MPEG video decoder stand-in over libavcodec (see libmpeg.h).
#include "platform/mpeg/libmpeg.h"

#include <cmath>
#include <cstring>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/frame.h>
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
    std::vector<uint8_t> input;  // bitstream added and not yet parsed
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
    while (d->inputPos < d->input.size()) {
        uint8_t *out = nullptr;
        int outSize = 0;
        int used = av_parser_parse2(d->parser, d->ctx, &out, &outSize, d->input.data() + d->inputPos,
                                    static_cast<int>(d->input.size() - d->inputPos), AV_NOPTS_VALUE, AV_NOPTS_VALUE,
                                    0);
        if (used < 0) {
            d->inputPos = d->input.size();
            break;
        }
        d->inputPos += static_cast<size_t>(used);
        sendPacket(d, out, outSize);
        // A picture may be ready; stop parsing so the decoder's queue stays
        // short (the rest is parsed on the next call).
        if (outSize > 0) break;
    }
    if (d->inputPos >= d->input.size()) {
        d->input.clear();
        d->inputPos = 0;
    }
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
        if (d->inputPos < d->input.size()) {
            parseInput(d);
            continue;
        }
        if (d->seenEnd) {
            startDrain(d);
            continue;
        }
        if (!d->nodata) return false;
        sceMpegCbData cb{sceMpegCbNodata};
        size_t before = d->input.size();
        if (!d->nodata(mp, &cb, d->user)) return false;
        if (d->input.size() == before && !d->seenEnd) return false;  // the callback gave nothing
    }
}

struct Matrix {
    int32_t y, rv, gu, gv, bu;
};

Matrix matrixOf(bool bt709) {
    const double kr = bt709 ? 0.2126 : 0.299, kb = bt709 ? 0.0722 : 0.114, kg = 1.0 - kr - kb;
    const double ys = 255.0 / 219.0, cs = 255.0 / 224.0, one = 65536.0;
    Matrix m;
    m.y = static_cast<int32_t>(std::lround(ys * one));
    m.rv = static_cast<int32_t>(std::lround(2.0 * (1.0 - kr) * cs * one));
    m.bu = static_cast<int32_t>(std::lround(2.0 * (1.0 - kb) * cs * one));
    m.gu = static_cast<int32_t>(std::lround(2.0 * kb * (1.0 - kb) / kg * cs * one));
    m.gv = static_cast<int32_t>(std::lround(2.0 * kr * (1.0 - kr) / kg * cs * one));
    return m;
}

inline uint8_t clamp8(int32_t v) {
    v = (v + 32768) >> 16;
    return static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
}

}  // namespace

void MPEG_convertPicture(const uint8_t *yp, int32_t ystride, const uint8_t *cbp, int32_t cbstride, const uint8_t *crp,
                         int32_t crstride, int32_t width, int32_t height, int32_t mbWidth, int32_t mbHeight,
                         int32_t bt709, uint8_t *out) {
    const Matrix m = matrixOf(bt709 != 0);
    // Rows and columns past the picture repeat its last row and column.
    for (int32_t mx = 0; mx < mbWidth; ++mx) {
        for (int32_t my = 0; my < mbHeight; ++my) {
            uint8_t *block = out + (static_cast<size_t>(mx) * mbHeight + my) * 1024;
            for (int32_t r = 0; r < 16; ++r) {
                int32_t y = my * 16 + r;
                if (y >= height) y = height - 1;
                const uint8_t *yrow = yp + static_cast<ptrdiff_t>(y) * ystride;
                const uint8_t *cbrow = cbp + static_cast<ptrdiff_t>(y >> 1) * cbstride;
                const uint8_t *crrow = crp + static_cast<ptrdiff_t>(y >> 1) * crstride;
                uint8_t *o = block + r * 64;
                for (int32_t c = 0; c < 16; ++c) {
                    int32_t x = mx * 16 + c;
                    if (x >= width) x = width - 1;
                    const int32_t l = m.y * (yrow[x] - 16);
                    const int32_t u = cbrow[x >> 1] - 128, v = crrow[x >> 1] - 128;
                    o[0] = clamp8(l + m.rv * v);
                    o[1] = clamp8(l - m.gu * u - m.gv * v);
                    o[2] = clamp8(l + m.bu * u);
                    o[3] = 0x80;
                    o += 4;
                }
            }
        }
    }
}

int32_t sceMpegInit() { return 0; }

int32_t sceMpegCreate(sceMpeg *mp, uint8_t *, int32_t) {
    if (!mp) return -1;
    std::memset(mp, 0, sizeof *mp);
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
    if (d->inputPos > 0) {
        d->input.erase(d->input.begin(), d->input.begin() + static_cast<ptrdiff_t>(d->inputPos));
        d->inputPos = 0;
    }
    d->input.insert(d->input.end(), bs, bs + size);
    for (int32_t i = 0; i < size; ++i) {
        d->window = (d->window << 8) | bs[i];
        if (d->window == 0x000001B7u) d->seenEnd = true;
    }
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
    if (d->seenEnd && !d->haveFrame && d->inputPos >= d->input.size()) {
        if (!d->draining) startDrain(d);
        receive(d);
    }
    return d->ended && !d->haveFrame ? 1 : 0;
}
