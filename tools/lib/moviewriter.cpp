// Movie file writer (see moviewriter.h).
#include "tools/lib/moviewriter.h"

#include <cstdio>
#include <cstring>

#include "tools/lib/sndstreamwriter.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/frame.h>
}

// Builds a synthetic MPEG video with optional audio and packs both into one chunked file.
// MOVIE_save calls MOVIE_write, which takes the elementary stream from MOVIE_encode, cuts it into
// chunks and weaves the audio chunks between them. MOVIE_encode draws its pictures with
// MOVIE_pattern, whose plane layout it must match when copying. Failure travels upward as an empty
// vector, which MOVIE_save turns into false.
std::vector<uint8_t> MOVIE_pattern(const MOVIEOPTS &o, int32_t n) {
    const int32_t w = o.width, h = o.height, cw = (w + 1) / 2, ch = (h + 1) / 2;
    // Chroma sizes round up, so a 5 x 3 picture has 3 x 2 chroma planes and takes 15 + 6 + 6 = 27
    // bytes.
    std::vector<uint8_t> p(static_cast<size_t>(w) * h + 2u * cw * ch);
    uint8_t *y = p.data(), *cb = y + static_cast<size_t>(w) * h, *cr = cb + static_cast<size_t>(cw) * ch;
    for (int32_t j = 0; j < h; ++j)
        for (int32_t i = 0; i < w; ++i) y[j * w + i] = static_cast<uint8_t>(16 + (i * 3 + j * 2 + n * 5) % 200);
    for (int32_t j = 0; j < ch; ++j)
        for (int32_t i = 0; i < cw; ++i) {
            cb[j * cw + i] = static_cast<uint8_t>(96 + (i * 2 + n * 3) % 64);
            cr[j * cw + i] = static_cast<uint8_t>(96 + (j * 2 + n * 2) % 64);
        }
    return p;
}

namespace {

// Appends every packet the encoder has ready. Any non-zero result ends the loop, whether the
// encoder wants more input, is finished or has failed.
void drain(AVCodecContext *c, AVPacket *pkt, std::vector<uint8_t> &out) {
    while (avcodec_receive_packet(c, pkt) == 0) {
        out.insert(out.end(), pkt->data, pkt->data + pkt->size);
        av_packet_unref(pkt);
    }
}

}  // namespace

std::vector<uint8_t> MOVIE_encode(const MOVIEOPTS &o) {
    std::vector<uint8_t> out;
    const AVCodec *codec = avcodec_find_encoder(o.mpeg1 ? AV_CODEC_ID_MPEG1VIDEO : AV_CODEC_ID_MPEG2VIDEO);
    if (!codec || o.width <= 0 || o.height <= 0 || o.frames <= 0) return out;
    AVCodecContext *c = avcodec_alloc_context3(codec);
    AVPacket *pkt = av_packet_alloc();
    AVFrame *f = av_frame_alloc();
    bool ok = c && pkt && f;
    if (ok) {
        c->width = o.width;
        c->height = o.height;
        // The time base is the inverse of the frame rate, so a pts that goes up by one per picture
        // is right at any rate.
        c->time_base = AVRational{o.rateDen, o.rateNum};
        c->framerate = AVRational{o.rateNum, o.rateDen};
        c->gop_size = o.gop;
        c->max_b_frames = o.bframes;
        c->pix_fmt = AV_PIX_FMT_YUV420P;
        c->thread_count = 1;
        // Selects a constant quantiser of 3 instead of a target bit rate; global_quality is in
        // lambda units, hence the factor.
        c->flags |= AV_CODEC_FLAG_QSCALE;
        c->global_quality = FF_QP2LAMBDA * 3;
        // MPEG-1 has no interlaced coding tools, so the interlaced option is ignored for it.
        if (o.interlaced && !o.mpeg1) c->flags |= AV_CODEC_FLAG_INTERLACED_DCT | AV_CODEC_FLAG_INTERLACED_ME;
        if (!o.mpeg1) {
            c->colorspace = o.bt709 ? AVCOL_SPC_BT709 : AVCOL_SPC_SMPTE170M;
            c->color_primaries = o.bt709 ? AVCOL_PRI_BT709 : AVCOL_PRI_SMPTE170M;
            c->color_trc = o.bt709 ? AVCOL_TRC_BT709 : AVCOL_TRC_SMPTE170M;
        }
        ok = avcodec_open2(c, codec, nullptr) >= 0;
    }
    if (ok) {
        f->format = AV_PIX_FMT_YUV420P;
        f->width = o.width;
        f->height = o.height;
        ok = av_frame_get_buffer(f, 0) >= 0;
    }
    for (int32_t n = 0; ok && n < o.frames; ++n) {
        // The encoder may still hold a reference to the last picture's buffer, for instance while
        // B pictures wait for a later reference. This gives the frame a buffer of its own before
        // it is overwritten.
        if (av_frame_make_writable(f) < 0) {
            ok = false;
            break;
        }
        const std::vector<uint8_t> p = MOVIE_pattern(o, n);
        const int32_t w = o.width, h = o.height, cw = (w + 1) / 2, ch = (h + 1) / 2;
        // Rows are copied one by one because linesize may be larger than the picture's width.
        for (int32_t j = 0; j < h; ++j) std::memcpy(f->data[0] + j * f->linesize[0], &p[j * w], w);
        for (int32_t j = 0; j < ch; ++j) {
            std::memcpy(f->data[1] + j * f->linesize[1], &p[w * h + j * cw], cw);
            std::memcpy(f->data[2] + j * f->linesize[2], &p[w * h + cw * ch + j * cw], cw);
        }
        f->pts = n;
        f->interlaced_frame = o.interlaced && !o.mpeg1;
        f->top_field_first = 1;
        ok = avcodec_send_frame(c, f) >= 0;
        drain(c, pkt, out);
    }
    if (ok) {
        // A null frame starts the flush; without it the pictures the encoder still holds back
        // would be missing from the end.
        avcodec_send_frame(c, nullptr);
        drain(c, pkt, out);
    }
    // Reached on failure too; these free functions accept pointers that are still null.
    avcodec_free_context(&c);
    av_packet_free(&pkt);
    av_frame_free(&f);
    if (!ok) return {};
    const uint8_t end[4] = {0, 0, 1, 0xB7};
    // The end code is added only when the encoder has not written one, and the size test keeps the
    // subtraction from wrapping.
    if (out.size() < 4 || std::memcmp(&out[out.size() - 4], end, 4) != 0) out.insert(out.end(), end, end + 4);
    return out;
}

void MOVIE_chunk(std::vector<uint8_t> &out, const char tag[4], const uint8_t *payload, size_t size) {
    // The size counts the header: a payload of 2048 bytes gives 2056, stored as 08 08 00 00.
    const uint32_t total = static_cast<uint32_t>(size + 8);
    out.insert(out.end(), tag, tag + 4);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(total >> (8 * i)));
    if (size) out.insert(out.end(), payload, payload + size);
}

std::vector<uint8_t> MOVIE_write(const MOVIEOPTS &o) {
    const std::vector<uint8_t> es = MOVIE_encode(o);
    if (es.empty() || o.chunkBytes <= 0) return {};
    // The audio's chunks, split out of its stream image.
    std::vector<std::vector<uint8_t>> audio;
    if (o.audioMs > 0) {
        // The product is taken in 64 bits, since 22050 times the milliseconds passes the int32_t
        // range after about 97 seconds. 500 ms gives 11025 frames.
        const int32_t rate = 22050, frames = static_cast<int32_t>(int64_t{rate} * o.audioMs / 1000);
        SNDSTREAMFORMAT fmt;
        fmt.rate = rate;
        fmt.channels = 1;
        fmt.format = 8;
        fmt.frames = static_cast<uint32_t>(frames);
        SNDSTREAMWRITER sw;
        sw.sound(fmt, {SNDSW_sine(frames, 440.0, rate, 8000.0)}, 2048);
        const std::vector<uint8_t> &b = sw.bytes();
        for (size_t p = 0; p + 8 <= b.size();) {
            const uint32_t size = b[p + 4] | b[p + 5] << 8 | b[p + 6] << 16 | static_cast<uint32_t>(b[p + 7]) << 24;
            // A size below 8 could not cover its own header, and zero would loop for ever; a chunk
            // reaching past the end is dropped.
            if (size < 8 || p + size > b.size()) break;
            audio.emplace_back(b.begin() + static_cast<ptrdiff_t>(p), b.begin() + static_cast<ptrdiff_t>(p + size));
            p += size;
        }
    }
    std::vector<uint8_t> out;
    if (o.foreign) {
        const uint8_t junk[12] = {0, 0, 1, 0xB3, 1, 2, 3, 4, 5, 6, 7, 8};
        MOVIE_chunk(out, "MXtr", junk, sizeof junk);
    }
    size_t a = 0;
    if (!audio.empty()) out.insert(out.end(), audio[a].begin(), audio[a].end()), ++a;  // header first
    // Pieces are cut by byte count, not at picture boundaries. With 5000 bytes, chunkBytes 2048
    // and five audio chunks the order is A0, 2048, A1, 2048, A2, 904, A3, A4.
    for (size_t p = 0; p < es.size();) {
        const size_t n = std::min(es.size() - p, static_cast<size_t>(o.chunkBytes));
        MOVIE_chunk(out, "MPCh", es.data() + p, n);
        p += n;
        if (a < audio.size()) out.insert(out.end(), audio[a].begin(), audio[a].end()), ++a;
    }
    for (; a < audio.size(); ++a) out.insert(out.end(), audio[a].begin(), audio[a].end());
    return out;
}

bool MOVIE_save(const std::string &path, const MOVIEOPTS &o) {
    const std::vector<uint8_t> b = MOVIE_write(o);
    if (b.empty()) return false;
    FILE *fp = std::fopen(path.c_str(), "wb");
    if (!fp) return false;
    const bool ok = std::fwrite(b.data(), 1, b.size(), fp) == b.size();
    // fclose stands first so that the file is closed even after a short write, and its result
    // counts because it flushes buffered data.
    return std::fclose(fp) == 0 && ok;
}
