#include <png.h>

#include <csetjmp>
#include <cstdio>

#include "platform/gs/display/display.h"

namespace {

struct Writer {
    FILE *file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~Writer() {
        if (png) png_destroy_write_struct(&png, info ? &info : nullptr);
        if (file) std::fclose(file);
    }
};

void onError(png_structp png, png_const_charp) { std::longjmp(png_jmpbuf(png), 1); }
void onWarning(png_structp, png_const_charp) {}

}  // namespace

int32_t GSPNG_write(const char *path, const GSFRAME &frame, const char **error) {
    const auto fail = [error](const char *why) {
        if (error) *error = why;
        return 0;
    };
    if (frame.width <= 0 || frame.height <= 0 ||
        frame.rgb.size() != static_cast<size_t>(frame.width) * frame.height * 3)
        return fail("empty picture");
    Writer w;
    w.file = std::fopen(path, "wb");
    if (!w.file) return fail("cannot open the file for writing");
    w.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, onError, onWarning);
    if (!w.png) return fail("out of memory");
    w.info = png_create_info_struct(w.png);
    if (!w.info) return fail("out of memory");
    if (setjmp(png_jmpbuf(w.png))) return fail("write error");
    png_init_io(w.png, w.file);
    // Fast compression: frames are many and big.  No row filter: the
    // library's default tries each filter on every row, which took most of
    // a frame file's time, and the dithered pictures come out smaller
    // unfiltered (a match frame 84 KB -> 60 KB, in under half the time).
    png_set_compression_level(w.png, 1);
    png_set_filter(w.png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_IHDR(w.png, w.info, static_cast<png_uint_32>(frame.width), static_cast<png_uint_32>(frame.height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(w.png, w.info);
    for (int32_t y = 0; y < frame.height; y++)
        png_write_row(w.png, frame.rgb.data() + static_cast<size_t>(y) * frame.width * 3);
    png_write_end(w.png, nullptr);
    if (std::fflush(w.file) != 0 || std::ferror(w.file)) return fail("write error");
    FILE *file = w.file;
    w.file = nullptr;
    if (std::fclose(file) != 0) return fail("write error");
    return 1;
}
