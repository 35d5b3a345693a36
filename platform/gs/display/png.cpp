#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <new>

#include "platform/gs/display/display.h"

namespace {

struct Encoder {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~Encoder() {
        if (png) png_destroy_write_struct(&png, info ? &info : nullptr);
    }
};

void onError(png_structp png, png_const_charp) { std::longjmp(png_jmpbuf(png), 1); }
void onWarning(png_structp, png_const_charp) {}
// The bytes made so far; short of memory it stops taking them.
struct Sink {
    std::vector<uint8_t> *bytes;
    bool full = false;
};
void onWrite(png_structp png, png_bytep data, size_t length) {
    auto *sink = static_cast<Sink *>(png_get_io_ptr(png));
    if (sink->full) return;
    try {
        sink->bytes->insert(sink->bytes->end(), data, data + length);
    } catch (const std::bad_alloc &) {
        sink->full = true;
    }
}
void onFlush(png_structp) {}

}  // namespace

int32_t GSPNG_encode(const GSFRAME &frame, std::vector<uint8_t> *out, const char **error) {
    const auto fail = [error](const char *why) {
        if (error) *error = why;
        return 0;
    };
    out->clear();
    if (frame.width <= 0 || frame.height <= 0 ||
        frame.rgb.size() != static_cast<size_t>(frame.width) * frame.height * 3)
        return fail("empty picture");
    Encoder e;
    e.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, onError, onWarning);
    if (!e.png) return fail("out of memory");
    e.info = png_create_info_struct(e.png);
    if (!e.info) return fail("out of memory");
    Sink sink{out};
    if (setjmp(png_jmpbuf(e.png))) return fail("cannot encode the picture");
    png_set_write_fn(e.png, &sink, onWrite, onFlush);
    // Fast compression: frames are many and big.  No row filter: the
    // library's default tries each filter on every row, which took most of
    // a frame file's time, and the dithered pictures come out smaller
    // unfiltered (a match frame 84 KB -> 60 KB, in under half the time).
    png_set_compression_level(e.png, 1);
    png_set_filter(e.png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_IHDR(e.png, e.info, static_cast<png_uint_32>(frame.width), static_cast<png_uint_32>(frame.height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(e.png, e.info);
    for (int32_t y = 0; y < frame.height; y++)
        png_write_row(e.png, frame.rgb.data() + static_cast<size_t>(y) * frame.width * 3);
    png_write_end(e.png, nullptr);
    return sink.full ? fail("out of memory") : 1;
}

int32_t GSPNG_save(const char *path, const std::vector<uint8_t> &bytes, const char **error) {
    const auto fail = [error](const char *why) {
        if (error) *error = why;
        return 0;
    };
    FILE *file = std::fopen(path, "wb");
    if (!file) return fail("cannot open the file for writing");
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fflush(file) == 0;
    if (std::fclose(file) != 0 || !written) return fail("write error");
    return 1;
}

int32_t GSPNG_write(const char *path, const GSFRAME &frame, const char **error) {
    std::vector<uint8_t> bytes;
    return GSPNG_encode(frame, &bytes, error) && GSPNG_save(path, bytes, error);
}
