// Movie decoding per picture at 640 x 448: the decoder stand-in (parse,
// decode, colour conversion and macroblock-column order) beside the peer
// "plain decode": libavcodec's parser and decoder on the same stream with
// no conversion.  Items are pictures; the ratio of the two is the cost of
// the conversion and reordering (meant to stay under 30 %).
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "platform/mpeg/libmpeg.h"
#include "tools/lib/moviewriter.h"

extern "C" {
#include <libavcodec/avcodec.h>
}

namespace {

// The twelve pictures are encoded once, on the first call. Later calls return the same static
// vector, so both decoders read identical bytes and a Feed can keep a pointer to it.
const std::vector<uint8_t> &stream() {
    static const std::vector<uint8_t> es = [] {
        MOVIEOPTS o;
        o.width = 640;
        o.height = 448;
        o.frames = 12;
        return MOVIE_encode(o);
    }();
    return es;
}

// A read position in a stream it does not own; feed() clamps each step, so pos never passes the
// end.
struct Feed {
    const std::vector<uint8_t> *es;
    size_t pos;
};

// Called when the decoder runs out of data. Hands over at most 16384 bytes and returns 0 once
// nothing is left: a 40,000-byte stream goes out as 16384, 16384 and 7232 bytes, then 0.
int32_t feed(sceMpeg *mp, sceMpegCbData *, void *user) {
    auto *f = static_cast<Feed *>(user);
    const size_t n = std::min<size_t>(16384, f->es->size() - f->pos);
    sceMpegAddBs(mp, f->es->data() + f->pos, static_cast<int32_t>(n));
    f->pos += n;
    return n > 0;
}

void BM_MovieDecodeStandIn(benchmark::State &state) {
    // 640 x 448 is 40 x 28 macroblocks, each 16 x 16 pixels of four bytes, which makes 1024 bytes.
    std::vector<uint8_t> pic(40 * 28 * 1024);
    int64_t pictures = 0;
    for (auto _ : state) {
        sceMpeg mp;
        sceMpegCreate(&mp, nullptr, 0);
        Feed f{&stream(), 0};
        sceMpegAddCallback(&mp, sceMpegCbNodata, feed, &f);
        while (!sceMpegIsEnd(&mp) && sceMpegGetPicture(&mp, pic.data(), 40 * 28) == 0) ++pictures;
        sceMpegDelete(&mp);
    }
    state.SetItemsProcessed(pictures);
}
BENCHMARK(BM_MovieDecodeStandIn)->Unit(benchmark::kMillisecond);

void BM_MovieDecodePlain(benchmark::State &state) {
    const std::vector<uint8_t> &es = stream();
    int64_t pictures = 0;
    for (auto _ : state) {
        const AVCodec *codec = avcodec_find_decoder(AV_CODEC_ID_MPEG2VIDEO);
        AVCodecContext *c = avcodec_alloc_context3(codec);
        // Must be set before avcodec_open2; it keeps the peer's decoding on one thread.
        c->thread_count = 1;
        avcodec_open2(c, codec, nullptr);
        AVCodecParserContext *parser = av_parser_init(AV_CODEC_ID_MPEG2VIDEO);
        AVPacket *pkt = av_packet_alloc();
        AVFrame *fr = av_frame_alloc();
        size_t pos = 0;
        // The parser holds back the last picture until it sees what follows, so one extra call
        // with null and size 0 flushes it. Since last is worked out before the call, that flush
        // runs exactly once.
        for (bool last = false; !last;) {
            uint8_t *data = nullptr;
            int size = 0;
            last = pos >= es.size();
            pos += static_cast<size_t>(av_parser_parse2(parser, c, &data, &size, last ? nullptr : es.data() + pos,
                                                        last ? 0 : static_cast<int>(es.size() - pos), AV_NOPTS_VALUE,
                                                        AV_NOPTS_VALUE, 0));
            // The decoder may read past the end of its input, and av_new_packet allocates the
            // padding this needs; the parser's own pointer does not promise it.
            if (size > 0 && av_new_packet(pkt, size) == 0) {
                std::memcpy(pkt->data, data, static_cast<size_t>(size));
                avcodec_send_packet(c, pkt);
                av_packet_unref(pkt);
                while (avcodec_receive_frame(c, fr) == 0) ++pictures;
            }
        }
        // A null packet starts draining, which releases the pictures held back for reordering.
        avcodec_send_packet(c, nullptr);
        while (avcodec_receive_frame(c, fr) == 0) ++pictures;
        av_frame_free(&fr);
        av_packet_free(&pkt);
        av_parser_close(parser);
        avcodec_free_context(&c);
    }
    state.SetItemsProcessed(pictures);
}
BENCHMARK(BM_MovieDecodePlain)->Unit(benchmark::kMillisecond);

// The conversion and reorder alone, of one decoded 640 x 448 picture.
void BM_MovieConvert(benchmark::State &state) {
    const int w = 640, h = 448;
    std::vector<uint8_t> y(static_cast<size_t>(w) * h), cb(static_cast<size_t>(w / 2) * (h / 2)), cr(cb.size());
    uint32_t seed = 1;
    // Takes bits 23 to 30 of the generator, because its low bits repeat after short periods.
    for (uint8_t &v : y) v = static_cast<uint8_t>((seed = seed * 1103515245u + 12345u) >> 23);
    for (size_t i = 0; i < cb.size(); ++i) cb[i] = static_cast<uint8_t>(i * 7), cr[i] = static_cast<uint8_t>(i * 13);
    std::vector<uint8_t> pic(40 * 28 * 1024 + 16);
    // Moves up to the next 16-byte boundary within the 16 spare bytes: an address ending in 5
    // moves by 11, and the outer modulo leaves an aligned one where it is.
    uint8_t *out = pic.data() + (16 - reinterpret_cast<uintptr_t>(pic.data()) % 16) % 16;
    for (auto _ : state) {
        if (state.range(0))
            MPEG_convertPicture(y.data(), w, cb.data(), w / 2, cr.data(), w / 2, w, h, 40, 28, 0, out);
        else
            MPEG_convertPictureScalar(y.data(), w, cb.data(), w / 2, cr.data(), w / 2, w, h, 40, 28, 0, out);
        benchmark::DoNotOptimize(out);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MovieConvert)->Arg(1)->Arg(0)->ArgName("vector")->Unit(benchmark::kMillisecond);

}  // namespace
