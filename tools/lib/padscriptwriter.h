// Writes pad scripts, the timed controller steps a headless run plays (the
// text the game reads through QURO_PADSCRIPT).
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>

struct PADSCRIPTW {
    std::string text;
    uint32_t last = 0;  // the frame of the last step written

    // A line as the reader takes it: frame, pad, command and its words.
    PADSCRIPTW &step(uint32_t frame, int32_t pad, const std::string &command);
    PADSCRIPTW &plug(uint32_t frame, int32_t pad, const char *model = "motor");
    PADSCRIPTW &unplug(uint32_t frame, int32_t pad);
    // The buttons held from the frame on (none: all up).
    PADSCRIPTW &buttons(uint32_t frame, int32_t pad, std::initializer_list<const char *> names);
    // Pressed on the frame and let go `hold` frames later.
    PADSCRIPTW &press(uint32_t frame, int32_t pad, std::initializer_list<const char *> names, uint32_t hold = 6);
    PADSCRIPTW &sticks(uint32_t frame, int32_t pad, int32_t rx, int32_t ry, int32_t lx, int32_t ly);
    // The steps written after it wait for a call of the game that begins
    // with calls (alternatives joined by "|"; see platform/pad/padscript.h).
    PADSCRIPTW &wait(uint32_t frame, const std::string &calls);
    PADSCRIPTW &comment(const std::string &words);
};
