// The MPEG decoder stand-in: pictures in display order, macroblock-column
// layout and the colour conversion, against libavcodec's own decode.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/mpeg/libmpeg.h"
#include "tools/lib/moviewriter.h"

extern "C" {
#include <libavcodec/avcodec.h>
}

namespace {

// The chroma planes are (w + 1) / 2 by (h + 1) / 2 samples, halves rounded up. With no row
// padding, row j of y starts at j * w: a 48 x 40 picture holds 1920 luma bytes and 24 x 20 = 480
// bytes in cb and in cr.
struct Planes {
    int w, h;
    std::vector<uint8_t> y, cb, cr;  // tightly packed
};

// libavcodec's plain decode of a whole elementary stream.
std::vector<Planes> plainDecode(const std::vector<uint8_t> &es) {
    std::vector<Planes> out;
    const AVCodec *codec = avcodec_find_decoder(AV_CODEC_ID_MPEG2VIDEO);
    AVCodecContext *c = avcodec_alloc_context3(codec);
    c->thread_count = 1;
    avcodec_open2(c, codec, nullptr);
    AVCodecParserContext *parser = av_parser_init(AV_CODEC_ID_MPEG2VIDEO);
    AVPacket *pkt = av_packet_alloc();
    AVFrame *f = av_frame_alloc();
    // Empties the decoder after a packet. One packet may yield no picture at all, because pictures
    // are held back until those shown before them are decoded, so a nonzero result just ends the
    // loop and is not an error here.
    auto take = [&] {
        while (avcodec_receive_frame(c, f) == 0) {
            Planes p{f->width, f->height, {}, {}, {}};
            // linesize may be larger than the width, so rows are copied one by one to drop the
            // padding.
            for (int j = 0; j < f->height; ++j)
                p.y.insert(p.y.end(), f->data[0] + j * f->linesize[0], f->data[0] + j * f->linesize[0] + f->width);
            for (int j = 0; j < (f->height + 1) / 2; ++j) {
                p.cb.insert(p.cb.end(), f->data[1] + j * f->linesize[1], f->data[1] + j * f->linesize[1] + (f->width + 1) / 2);
                p.cr.insert(p.cr.end(), f->data[2] + j * f->linesize[2], f->data[2] + j * f->linesize[2] + (f->width + 1) / 2);
            }
            out.push_back(std::move(p));
        }
    };
    size_t pos = 0;
    // Runs one extra round after the input is used up. The parser sees the end of a picture by the
    // start of the next, so the null, zero-length call is what makes it hand over the last one. An
    // empty stream goes straight to that round.
    for (bool last = false; !last;) {
        uint8_t *data = nullptr;
        int size = 0;
        last = pos >= es.size();
        int used = av_parser_parse2(parser, c, &data, &size, last ? nullptr : es.data() + pos,
                                    last ? 0 : static_cast<int>(es.size() - pos), AV_NOPTS_VALUE, AV_NOPTS_VALUE, 0);
        // The parser may stop at a picture boundary and consume less than it was offered; the rest
        // is offered again from the new position.
        pos += static_cast<size_t>(used);
        if (size > 0) {
            // data belongs to the parser or points into the stream, so the bytes are copied into a
            // packet of their own, which av_new_packet allocates with the padding libavcodec's
            // readers require.
            av_new_packet(pkt, size);
            std::memcpy(pkt->data, data, size);
            avcodec_send_packet(c, pkt);
            av_packet_unref(pkt);
            take();
        }
    }
    // A null packet starts draining: the pictures still held for reordering come out through
    // take(). Without it the end of the stream would be missing from the reference.
    avcodec_send_packet(c, nullptr);
    take();
    av_frame_free(&f);
    av_packet_free(&pkt);
    av_parser_close(parser);
    avcodec_free_context(&c);
    return out;
}

// Reference conversion, limited range, in doubles.
void refRGB(int y, int cb, int cr, bool bt709, int rgb[3]) {
    const double kr = bt709 ? 0.2126 : 0.299, kb = bt709 ? 0.0722 : 0.114, kg = 1 - kr - kb;
    // Luma 16 to 235 is stretched over 0 to 255, chroma is centred on 128 with 224 steps. With
    // neutral chroma, y = 126 gives 110 * 255 / 219 = 128.08, so 128 in the three channels.
    const double l = (y - 16) * 255.0 / 219.0, u = (cb - 128) * 255.0 / 224.0, v = (cr - 128) * 255.0 / 224.0;
    // Green follows from l = kr * r + kg * g + kb * b: with r and b put in, the l terms reduce to
    // kg * l, and dividing by kg leaves this form.
    const double r = l + 2 * (1 - kr) * v, b = l + 2 * (1 - kb) * u, g = l - (2 * kb * (1 - kb) * u + 2 * kr * (1 - kr) * v) / kg;
    const double c[3] = {r, g, b};
    for (int i = 0; i < 3; ++i) rgb[i] = static_cast<int>(std::lround(std::fmin(255.0, std::fmax(0.0, c[i]))));
}

// The stand-in's decode of the same stream, fed in small pieces.
struct Feeder {
    // Borrowed: the stream has to outlive the decoder calls that may reach feed().
    const std::vector<uint8_t> *es;
    size_t pos = 0;
    int calls = 0;
};

// Called by the decoder when it runs out of input. It adds one piece and moves pos on, so the
// position lives in the Feeder and successive calls continue the stream.
int32_t feed(sceMpeg *mp, sceMpegCbData *, void *user) {
    auto *f = static_cast<Feeder *>(user);
    ++f->calls;
    if (f->pos >= f->es->size()) {
        // Four MPEG sequence end codes (00 00 01 B7). pos stays at the end of the stream, so a
        // further call simply adds them again.
        const uint8_t end[16] = {0, 0, 1, 0xB7, 0, 0, 1, 0xB7, 0, 0, 1, 0xB7, 0, 0, 1, 0xB7};
        sceMpegAddBs(mp, end, 16);
        return 1;
    }
    // Pieces of 333 bytes ignore the stream's structure, so headers and start codes may be split
    // between two calls. The last piece is whatever remains.
    const size_t n = std::min<size_t>(333, f->es->size() - f->pos);
    sceMpegAddBs(mp, f->es->data() + f->pos, static_cast<int32_t>(n));
    f->pos += n;
    return 1;
}

// Pulls pictures until the decoder reports the end; input arrives through the callback, which
// therefore has to be registered before the first sceMpegGetPicture. mbw and mbh count
// macroblocks, not pixels.
std::vector<std::vector<uint8_t>> standInDecode(const std::vector<uint8_t> &es, int mbw, int mbh) {
    std::vector<std::vector<uint8_t>> out;
    sceMpeg mp;
    EXPECT_EQ(sceMpegInit(), 0);
    EXPECT_EQ(sceMpegCreate(&mp, nullptr, 0), 0);
    Feeder feeder{&es};
    EXPECT_EQ(sceMpegAddCallback(&mp, sceMpegCbNodata, feed, &feeder), 0);
    while (!sceMpegIsEnd(&mp)) {
        // A macroblock is 16 x 16 pixels of 4 bytes, 1024 in all; 3 x 3 blocks take 9216 bytes. A
        // fresh buffer is made per round because the last one was moved into out.
        std::vector<uint8_t> pic(static_cast<size_t>(mbw) * mbh * 1024);
        // An early failure leaves the loop without a message; the end check after it then reports
        // the failure.
        if (sceMpegGetPicture(&mp, pic.data(), mbw * mbh) != 0) break;
        out.push_back(std::move(pic));
    }
    EXPECT_TRUE(sceMpegIsEnd(&mp));
    std::vector<uint8_t> spare(static_cast<size_t>(mbw) * mbh * 1024);
    // Past the end a request with a large enough buffer must still be refused, with -1.
    EXPECT_EQ(sceMpegGetPicture(&mp, spare.data(), mbw * mbh), -1);
    sceMpegDelete(&mp);
    return out;
}

// Pixel (x, y) of a macroblock-column picture of mbh rows of blocks.
const uint8_t *pixelAt(const std::vector<uint8_t> &pic, int mbh, int x, int y) {
    // Blocks run down a column before the next column starts, and pixels run in rows inside a
    // block. For x = 20, y = 35, mbh = 3 the block is 1 * 3 + 2 = 5, the pixel 5 * 256 + 3 * 16 +
    // 4 = 1332 and the byte offset 5328.
    return &pic[((static_cast<size_t>(x / 16) * mbh + y / 16) * 256 + (y % 16) * 16 + x % 16) * 4];
}

// Largest channel difference against the reference conversion.
int maxError(const std::vector<uint8_t> &pic, int mbh, const Planes &p, bool bt709) {
    int worst = 0;
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            int ref[3];
            // Must round up as plainDecode does, or chroma rows would drift for odd widths. A
            // chroma sample serves its 2 x 2 pixels unfiltered.
            const int cw = (p.w + 1) / 2;
            refRGB(p.y[y * p.w + x], p.cb[(y / 2) * cw + x / 2], p.cr[(y / 2) * cw + x / 2], bt709, ref);
            const uint8_t *px = pixelAt(pic, mbh, x, y);
            for (int i = 0; i < 3; ++i) worst = std::max(worst, std::abs(px[i] - ref[i]));
            // The fourth byte has to be 0x80. 999 is beyond a real channel difference, which is
            // 255 at most, so it fails the caller's upper bound.
            if (px[3] != 0x80) return 999;
        }
    return worst;
}

TEST(MpegStandIn, PicturesInDisplayOrderMatchThePlainDecode) {
    struct Case {
        const char *what;
        MOVIEOPTS o;
        bool bt709;
        bool unknownMatrix = false;  // the display extension's matrix set to 255
    };
    MOVIEOPTS prog;
    prog.width = 48;
    prog.height = 40;  // not a multiple of 16: the last block row repeats the edge
    prog.frames = 9;
    MOVIEOPTS inter = prog;
    inter.interlaced = 1;
    inter.height = 48;
    inter.bt709 = 1;
    MOVIEOPTS m1 = prog;
    m1.mpeg1 = 1;
    const Case cases[] = {{"progressive 601", prog, false},
                          {"interlaced 709", inter, true},
                          {"MPEG-1", m1, false},
                          {"unknown matrix: 601", inter, false, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> es = MOVIE_encode(c.o);
        ASSERT_FALSE(es.empty());
        if (c.unknownMatrix) {
            // Sequence display extension (id 2) with a colour description.
            bool found = false;
            for (size_t i = 0; i + 8 <= es.size(); ++i)
                if (es[i] == 0 && es[i + 1] == 0 && es[i + 2] == 1 && es[i + 3] == 0xB5 && (es[i + 4] >> 4) == 2 &&
                    (es[i + 4] & 1)) {
                    // After the start code and the byte with id and flag come primaries, transfer
                    // and matrix, so the matrix is byte 7. The loop does not stop at the first
                    // match, since the extension may be repeated along the stream.
                    es[i + 7] = 255;
                    found = true;
                }
            // Without a patched extension the stream would still say BT.709 and the case would not
            // test the fallback to BT.601.
            ASSERT_TRUE(found);
        }
        const std::vector<Planes> ref = plainDecode(es);
        // An interlaced sequence counts block rows per field, so the height is rounded up to 32
        // lines: 48 lines give 2 * (79 / 32) = 4 rows, where a progressive picture would have 3.
        const int mbw = (c.o.width + 15) / 16, mbh = c.o.interlaced ? 2 * ((c.o.height + 31) / 32) : (c.o.height + 15) / 16;
        const auto pics = standInDecode(es, mbw, mbh);
        // Fatal, because the loop below indexes both lists with the same i.
        ASSERT_EQ(pics.size(), ref.size());
        ASSERT_EQ(static_cast<int>(pics.size()), c.o.frames);
        for (size_t i = 0; i < pics.size(); ++i) {
            // One step is allowed, as the reference is rounded from doubles and the decoder works
            // in fixed point.
            EXPECT_LE(maxError(pics[i], mbh, ref[i], c.bt709), 1) << "picture " << i;
            // The other matrix is visibly different: the matrix was chosen.
            EXPECT_GT(maxError(pics[i], mbh, ref[i], !c.bt709), 2) << "picture " << i;
            // Display order: picture i is the pattern's picture i.
            const std::vector<uint8_t> pat = MOVIE_pattern(c.o, static_cast<int32_t>(i));
            long diff = 0;
            for (int k = 0; k < c.o.width * c.o.height; ++k) diff += std::abs(ref[i].y[k] - pat[k]);
            // The coding is lossy, so the mean luma error is bounded instead of asking for
            // equality.
            EXPECT_LT(diff / (c.o.width * c.o.height), 4) << "picture " << i;
        }
        // Below the picture, the block rows repeat its last row.
        if (c.o.height % 16) {
            EXPECT_EQ(0, std::memcmp(pixelAt(pics[0], mbh, 5, c.o.height - 1), pixelAt(pics[0], mbh, 5, mbh * 16 - 1), 4));
        }
    }
}

TEST(MpegStandIn, RefusesATooSmallPictureAndUnknownCallbacks) {
    MOVIEOPTS o;
    o.frames = 2;
    const std::vector<uint8_t> es = MOVIE_encode(o);
    sceMpeg mp;
    ASSERT_EQ(sceMpegCreate(&mp, nullptr, 0), 0);
    Feeder feeder{&es};
    EXPECT_EQ(sceMpegAddCallback(&mp, 7, feed, &feeder), -1);
    ASSERT_EQ(sceMpegAddCallback(&mp, sceMpegCbNodata, feed, &feeder), 0);
    // One block row short of what the picture needs.
    std::vector<uint8_t> pic(4 * 2 * 1024);
    EXPECT_EQ(sceMpegGetPicture(&mp, pic.data(), 4 * 2), -2);  // 64 x 48 needs 4 x 3 blocks
    sceMpegDelete(&mp);
    // Deleting a second time must be harmless; no result is checked.
    sceMpegDelete(&mp);
}

// The conversion is 13-bit fixed point with rounding: every pixel, in the
// vector path (whole block columns) and the edge path (a part column), of
// both matrices and into aligned and unaligned output, equals the integer
// sum worked out here; rows and columns past the picture repeat its edge.
TEST(MpegStandIn, ConversionIsTheExactFixedPointSum) {
    // 70 pixels are four whole block columns plus 6 pixels, and 37 lines leave a part block row
    // and an odd chroma row. Both strides exceed their widths, so mixing up stride and width would
    // show.
    const int w = 70, h = 37, mbw = 5, mbh = 3, cw = (w + 1) / 2, ys = w + 3, cs = cw + 5;
    std::vector<uint8_t> y(static_cast<size_t>(ys) * h), cb(static_cast<size_t>(cs) * ((h + 1) / 2)), cr(cb.size());
    // A fixed seed repeats the same picture in each run; the unsigned product wraps modulo 2^32 by
    // definition.
    uint32_t seed = 12345;
    auto next = [&] { return static_cast<uint8_t>((seed = seed * 1103515245u + 12345u) >> 23); };
    for (uint8_t &v : y) v = next();
    for (size_t i = 0; i < cb.size(); ++i) {
        cb[i] = next();
        cr[i] = next();
    }
    // Pixels 0 and 1 share chroma sample 0. Under BT.601, blue of pixel 0 comes to about -277 and
    // is clamped to 0, red of pixel 1 to about 481 and is clamped to 255.
    y[0] = 0, cb[0] = 0, cr[0] = 255;      // far past the range: clamped
    y[1] = 255, cb[1] = 255, cr[1] = 0;
    for (int bt709 = 0; bt709 < 2; ++bt709) {
        const double kr = bt709 ? 0.2126 : 0.299, kb = bt709 ? 0.0722 : 0.114, kg = 1.0 - kr - kb;
        const double yscale = 255.0 / 219.0, cscale = 255.0 / 224.0;
        auto q = [](double v) { return static_cast<int32_t>(std::lround(v * 8192)); };
        // Coefficients are scaled by 8192 = 2^13 and rounded once: ky = 1.16438 * 8192 gives 9539,
        // and krv for BT.601 is 13075.
        const int32_t ky = q(yscale), krv = q(2.0 * (1.0 - kr) * cscale), kgu = q(2.0 * kb * (1.0 - kb) / kg * cscale),
                      kgv = q(2.0 * kr * (1.0 - kr) / kg * cscale), kbu = q(2.0 * (1.0 - kb) * cscale);
        // The 4096 added to l is half of 8192, so this shift rounds to nearest. For y = 235 and
        // neutral chroma, (219 * 9539 + 4096) >> 13 is 255.
        auto clamp = [](int32_t v) { return std::min(255, std::max(0, v >> 13)); };
        for (size_t skew = 0; skew < 2; ++skew) {
            SCOPED_TRACE(testing::Message() << "bt709 " << bt709 << " skew " << skew);
            std::vector<uint8_t> store(static_cast<size_t>(mbw) * mbh * 1024 + 32);
            // Moves up to a 16-byte boundary, then skew puts the second run one byte off it. The
            // 32 spare bytes cover the largest shift, 15 + 1.
            uint8_t *out = store.data() + ((16 - reinterpret_cast<uintptr_t>(store.data()) % 16) % 16) + skew;
            MPEG_convertPicture(y.data(), ys, cb.data(), cs, cr.data(), cs, w, h, mbw, mbh, bt709, out);
            int wrong = 0;
            for (int py = 0; py < mbh * 16; ++py)
                for (int px = 0; px < mbw * 16; ++px) {
                    // The output covers 80 x 48 pixels; beyond the 70 x 37 source the last column
                    // and line are used again.
                    const int sy = std::min(py, h - 1), sx = std::min(px, w - 1);
                    const int32_t l = ky * (y[static_cast<size_t>(sy) * ys + sx] - 16) + 4096;
                    const int32_t u = cb[static_cast<size_t>(sy / 2) * cs + sx / 2] - 128,
                                  v = cr[static_cast<size_t>(sy / 2) * cs + sx / 2] - 128;
                    const uint8_t *o =
                        out + ((static_cast<size_t>(px / 16) * mbh + py / 16) * 256 + (py % 16) * 16 + px % 16) * 4;
                    const int want[4] = {clamp(l + krv * v), clamp(l - kgu * u - kgv * v), clamp(l + kbu * u), 0x80};
                    // Mismatches are counted, so a broken conversion gives one failure and not
                    // thousands.
                    for (int c = 0; c < 4; ++c) wrong += o[c] != want[c];
                }
            EXPECT_EQ(wrong, 0);
        }
    }
}

// The vector path against the scalar one over every pair of chroma values
// (a 512 x 512 picture whose 2 x 2 blocks each hold one pair), under
// random luma and under the extreme and limit values, both matrices.
TEST(MpegStandIn, VectorConversionEqualsTheScalarOneForEveryChromaPair) {
    const int w = 512, h = 512, cw = w / 2, mb = w / 16;
    std::vector<uint8_t> cb(static_cast<size_t>(cw) * cw), cr(cb.size()), y(static_cast<size_t>(w) * h);
    for (int j = 0; j < cw; ++j)
        for (int i = 0; i < cw; ++i) cb[static_cast<size_t>(j) * cw + i] = static_cast<uint8_t>(i), cr[static_cast<size_t>(j) * cw + i] = static_cast<uint8_t>(j);
    const uint8_t edges[] = {0, 1, 15, 16, 17, 127, 128, 234, 235, 236, 254, 255};
    uint32_t seed = 99;
    std::vector<uint8_t> vec(static_cast<size_t>(mb) * mb * 1024), ref(vec.size());
    for (int luma = 0; luma < 3; ++luma)
        for (int bt709 = 0; bt709 < 2; ++bt709) {
            // 512 mod 12 is 8, so the second pattern moves on by 8 values per row; the third adds
            // the row number and moves on by 9. Neighbouring rows thus meet the same chroma with
            // other luma. The random luma also differs between the matrices, as seed runs on.
            for (size_t i = 0; i < y.size(); ++i)
                y[i] = luma == 0   ? static_cast<uint8_t>((seed = seed * 1103515245u + 12345u) >> 23)
                       : luma == 1 ? edges[i % sizeof edges]
                                   : edges[(i / w + i) % sizeof edges];
            MPEG_convertPicture(y.data(), w, cb.data(), cw, cr.data(), cw, w, h, mb, mb, bt709, vec.data());
            MPEG_convertPictureScalar(y.data(), w, cb.data(), cw, cr.data(), cw, w, h, mb, mb, bt709, ref.data());
            EXPECT_TRUE(vec == ref) << "luma " << luma << " bt709 " << bt709;
        }
}

}  // namespace
