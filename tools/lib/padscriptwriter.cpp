// Pad script writer; see padscriptwriter.h.
#include "tools/lib/padscriptwriter.h"

// Builds a pad script as text, one line per step. The other step methods form a command and hand
// it to this one, which appends the line and records its frame. Lines stay in call order and are
// not sorted by frame.
PADSCRIPTW &PADSCRIPTW::step(uint32_t frame, int32_t pad, const std::string &command) {
    text += std::to_string(frame) + " " + std::to_string(pad) + " " + command + "\n";
    last = frame;
    return *this;
}

PADSCRIPTW &PADSCRIPTW::plug(uint32_t frame, int32_t pad, const char *model) {
    return step(frame, pad, std::string("plug ") + model);
}

PADSCRIPTW &PADSCRIPTW::unplug(uint32_t frame, int32_t pad) { return step(frame, pad, "unplug"); }

PADSCRIPTW &PADSCRIPTW::buttons(uint32_t frame, int32_t pad, std::initializer_list<const char *> names) {
    std::string command = "buttons";
    for (const char *n : names) command += std::string(" ") + n;
    return step(frame, pad, command);
}

// Writes two lines: a press at 10 with hold 6 is let go at 16, which is then the last frame. The
// release names no buttons, so it also ends others held on that pad.
PADSCRIPTW &PADSCRIPTW::press(uint32_t frame, int32_t pad, std::initializer_list<const char *> names, uint32_t hold) {
    buttons(frame, pad, names);
    return buttons(frame + hold, pad, {});
}

PADSCRIPTW &PADSCRIPTW::sticks(uint32_t frame, int32_t pad, int32_t rx, int32_t ry, int32_t lx, int32_t ly) {
    return step(frame, pad,
                "sticks " + std::to_string(rx) + " " + std::to_string(ry) + " " + std::to_string(lx) + " " +
                    std::to_string(ly));
}

// The pad column is filled with 0.
PADSCRIPTW &PADSCRIPTW::wait(uint32_t frame, const std::string &calls) { return step(frame, 0, "wait " + calls); }

PADSCRIPTW &PADSCRIPTW::comment(const std::string &words) {
    text += "# " + words + "\n";
    return *this;
}
