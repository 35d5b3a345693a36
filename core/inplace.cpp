// Walks the refpack commands, tracking bytes read and written.
#include "core/inplace.h"

// Decodes just the length of each command, copying nothing, and compares the two running totals
// after every one, so a stream is accepted only if no step overtakes the input.
int32_t INPLACE_safe(const void *stream, int32_t length, int32_t gap) {
    const uint8_t *p = static_cast<const uint8_t *>(stream);
    if (!p || length < 2 || gap < 0) return 0;
    int32_t width = (p[0] & 0x80) ? 4 : 3;
    // A set low bit means two size fields: 0x11 first gives 2 + 3 * 2 = 8 header bytes.
    int64_t read = 2 + static_cast<int64_t>(width) * ((p[0] & 1) ? 2 : 1);
    int64_t written = 0;
    for (;;) {
        if (read >= length) return 0;
        uint32_t b0 = p[read];
        int32_t command, literals, copy;
        if (b0 < 0x80) {
            command = 2;
            literals = b0 & 3;
            copy = ((b0 & 0x1C) >> 2) + 3;
        } else if (b0 < 0xC0) {
            command = 3;
            if (read + 1 >= length) return 0;
            literals = p[read + 1] >> 6;
            copy = (b0 & 0x3F) + 4;
        } else if (b0 < 0xE0) {
            command = 4;
            if (read + 3 >= length) return 0;
            literals = b0 & 3;
            // Bytes 0xC4 and, last, 0x10 give 256 + 16 + 5 = 277.
            copy = ((b0 & 0x0C) << 6) + p[read + 3] + 5;
        } else if (b0 < 0xFC) {
            command = 1;
            literals = ((b0 & 0x1F) + 1) * 4;
            copy = 0;
        } else {
            command = 1;
            literals = b0 & 3;
            copy = 0;
        }
        read += command + literals;
        written += literals + copy;
        // Equality passes here, since the end command may finish exactly at length.
        if (read > length) return 0;
        // Every write of this command ends behind the next unread byte.
        if (written > gap + read) return 0;
        // Tested last so that the end command's 0 to 3 literals are checked too.
        if (b0 >= 0xFC) return 1;
    }
}
