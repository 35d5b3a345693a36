// Pad scripts as text; see padscript.h.
#include "platform/pad/padscript.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// One row of the button table. The parser looks names up in it, and pressFrom uses the same rows
// to turn pressed bits into pressure bytes.
struct NAMED {
    const char *name;
    uint16_t bit;
    int8_t pressure;  // index in PADSIM_INPUT.pressure, -1 none
};
// The pad library's button word, with the pressure byte of each button that
// has one (right, left, up, down, triangle, circle, cross, square, L1, R1,
// L2, R2).
constexpr NAMED BUTTONS[] = {
    {"l2", 0x0001, 10},      {"r2", 0x0002, 11},     {"l1", 0x0004, 8},    {"r1", 0x0008, 9},
    {"triangle", 0x0010, 4}, {"circle", 0x0020, 5},  {"cross", 0x0040, 6}, {"square", 0x0080, 7},
    {"select", 0x0100, -1},  {"l3", 0x0200, -1},     {"r3", 0x0400, -1},   {"start", 0x0800, -1},
    {"up", 0x1000, 2},       {"right", 0x2000, 0},   {"down", 0x4000, 3},  {"left", 0x8000, 1},
};
// The position of a name is the model number stored in a plug step, so the order here matters.
constexpr const char *MODELS[PADSIM_MODELS] = {"digital", "motor", "pressure", "other"};

// The words of one line, comment removed.
std::vector<std::string> words(const std::string &line) {
    // A # ends the line even in the middle of a word: "l1#note" yields "l1". Carriage returns
    // count as blanks, so files with CRLF line ends parse the same. No word is ever empty.
    std::vector<std::string> out;
    size_t i = 0;
    while (i < line.size() && line[i] != '#') {
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
            ++i;
            continue;
        }
        size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r' && line[j] != '#') ++j;
        out.push_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

// A whole decimal number in [lo, hi].
bool number(const std::string &word, uint32_t lo, uint32_t hi, uint32_t *out) {
    // Ten digits cannot overflow the 64-bit sum, so the range check below sees the true value.
    // Leading zeros count towards the ten.
    if (word.empty() || word.size() > 10) return false;
    uint64_t v = 0;
    for (char c : word) {
        // Signs are refused too, so "-1" and "+1" are not numbers.
        if (c < '0' || c > '9') return false;
        v = v * 10 + static_cast<uint32_t>(c - '0');
    }
    if (v < lo || v > hi) return false;
    *out = static_cast<uint32_t>(v);
    return true;
}

void pressFrom(PADSIM_INPUT *input) {
    // Starts from zero so that buttons released since the last step lose their pressure. Buttons
    // are either fully pressed or not at all: cross sets pressure[6] to 255.
    std::memset(input->pressure, 0, sizeof input->pressure);
    for (const NAMED &b : BUTTONS)
        if (b.pressure >= 0 && (input->buttons & b.bit)) input->pressure[b.pressure] = 255;
}

}  // namespace

// Parses the whole script or nothing: steps and waits are emptied first and filled only after the
// last line passed. On failure both are empty and error, which must not be null, holds the reason.
// waits may be null.
bool PADSCRIPT_parse(const char *text, size_t size, std::vector<PADSIM_STEP> *steps, std::string *error,
                     std::vector<std::string> *waits) {
    steps->clear();
    if (waits) waits->clear();
    if (size > PADSCRIPT_MAXBYTES) {
        *error = "the script is larger than " + std::to_string(PADSCRIPT_MAXBYTES) + " bytes";
        return false;
    }
    // The running input of each pad. An input step carries a complete snapshot, so a buttons line
    // must repeat the current sticks and a sticks line the current buttons.
    PADSIM_INPUT state[PADSIM_PADS];
    for (PADSIM_INPUT &s : state) {
        std::memset(&s, 0, sizeof s);
        // 128 is the middle of the 0 to 255 stick range.
        std::memset(s.sticks, 128, sizeof s.sticks);
    }
    std::vector<PADSIM_STEP> out;
    std::vector<std::string> texts;
    uint32_t lastFrame = 0;
    size_t at = 0;
    // Blank and comment lines are counted as well, so the number in a message matches the text
    // file.
    for (int32_t lineNo = 1; at < size; ++lineNo) {
        size_t end = at;
        while (end < size && text[end] != '\n') ++end;
        const std::string line(text + at, end - at);
        // Steps over the newline. After a last line without one this is size + 1, which still ends
        // the loop.
        at = end + 1;
        auto fail = [&](const std::string &why) {
            *error = "line " + std::to_string(lineNo) + ": " + why;
            steps->clear();
            return false;
        };
        if (line.find('\0') != std::string::npos) return fail("a NUL byte");
        const std::vector<std::string> w = words(line);
        if (w.empty()) continue;
        if (w.size() < 3) return fail("a step needs a frame, a pad and a command");
        uint32_t frame = 0, pad = 0;
        if (!number(w[0], 0, 0x7FFFFFFF, &frame)) return fail("\"" + w[0] + "\" is not a frame");
        // Equal frames are allowed, so several steps can fall on one frame in the order they are
        // written.
        if (frame < lastFrame) return fail("frame " + w[0] + " comes before the step above it");
        if (!number(w[1], 0, PADSIM_PADS - 1, &pad)) return fail("\"" + w[1] + "\" is not a pad from 0 to 7");
        if (out.size() >= PADSCRIPT_MAXSTEPS) return fail("more than " + std::to_string(PADSCRIPT_MAXSTEPS) + " steps");
        PADSIM_STEP step{};
        step.frame = frame, step.pad = static_cast<uint8_t>(pad);
        const std::string &cmd = w[2];
        if (cmd == "plug") {
            if (w.size() < 4 || w.size() > 5) return fail("plug takes a model and an optional main mode");
            int32_t model = -1;
            for (int32_t m = 0; m < PADSIM_MODELS; ++m)
                if (w[3] == MODELS[m]) model = m;
            if (model < 0) return fail("\"" + w[3] + "\" is not a controller model");
            uint32_t mode = 0;
            if (w.size() == 5 && !number(w[4], 0, 1, &mode)) return fail("the main mode is 0 or 1");
            step.op = PADSIM_PLUGIN, step.device = static_cast<uint8_t>(model), step.mode = static_cast<uint8_t>(mode);
            // A newly plugged controller starts with nothing pressed and centred sticks; otherwise
            // the next sticks line would bring back buttons set before the plug.
            std::memset(&state[pad], 0, sizeof state[pad]);
            std::memset(state[pad].sticks, 128, sizeof state[pad].sticks);
        } else if (cmd == "unplug" || cmd == "modebutton") {
            if (w.size() != 3) return fail(cmd + " takes nothing more");
            step.op = cmd == "unplug" ? PADSIM_UNPLUG : PADSIM_MODEBUTTON;
        } else if (cmd == "buttons") {
            // The line lists everything held from this frame on, not a change: "buttons cross l1"
            // gives 0x0040 | 0x0004 = 0x0044, and "buttons" alone releases all.
            uint16_t bits = 0;
            for (size_t i = 3; i < w.size(); ++i) {
                uint16_t bit = 0;
                for (const NAMED &b : BUTTONS)
                    if (w[i] == b.name) bit = b.bit;
                // Every button in the table has a non-zero bit, so zero means the name was not
                // found.
                if (!bit) return fail("\"" + w[i] + "\" is not a button");
                bits = static_cast<uint16_t>(bits | bit);
            }
            state[pad].buttons = bits;
            pressFrom(&state[pad]);
            step.op = PADSIM_SETINPUT, step.input = state[pad];
        } else if (cmd == "sticks") {
            // Frame, pad and command make three words, the stick values four more. scePadRead
            // copies them in this order, so they are right x, right y, left x, left y.
            if (w.size() != 7) return fail("sticks takes four values");
            for (int32_t i = 0; i < 4; ++i) {
                uint32_t v = 0;
                if (!number(w[3 + i], 0, 255, &v)) return fail("\"" + w[3 + i] + "\" is not a stick value from 0 to 255");
                state[pad].sticks[i] = static_cast<uint8_t>(v);
            }
            step.op = PADSIM_SETINPUT, step.input = state[pad];
        } else if (cmd == "wait") {
            // The text is a single word, so it can hold neither blanks nor a #.
            if (w.size() != 4) return fail("wait takes one text (alternatives joined by \"|\")");
            if (texts.size() >= static_cast<size_t>(PADSIM_WAITS))
                return fail("more than " + std::to_string(PADSIM_WAITS) + " waits");
            const std::string &t = w[3];
            // An empty alternative would match every call, since comparing zero characters
            // succeeds. front() and back() are valid because words() yields no empty word.
            if (t.front() == '|' || t.back() == '|' || t.find("||") != std::string::npos)
                return fail("\"" + t + "\" has an empty text");
            step.op = PADSIM_WAIT;
            // The step holds no index: the n-th wait step belongs to the n-th text, so both must
            // be appended in the same order.
            texts.push_back(t);
        } else {
            return fail("\"" + cmd + "\" is not a command");
        }
        lastFrame = frame;
        out.push_back(step);
    }
    *steps = std::move(out);
    if (waits) *waits = std::move(texts);
    return true;
}

namespace {

// The started script's waits and whether each is marked yet.
std::vector<std::string> waitTexts;
// Runs parallel to waitTexts; PADSCRIPT_startFromEnvironment sizes it anew after a successful
// parse.
std::vector<bool> waitMarked;

// Compares the start of call with each alternative in place. For "abc|de" and the call "def",
// "abc" fails, then at becomes 4, len is 2 and "de" matches. A call shorter than the alternative
// does not match.
bool beginsWithAny(const char *call, const std::string &texts) {
    for (size_t at = 0;;) {
        const size_t bar = texts.find('|', at);
        const size_t len = (bar == std::string::npos ? texts.size() : bar) - at;
        if (std::strncmp(call, texts.c_str() + at, len) == 0) return true;
        if (bar == std::string::npos) return false;
        at = bar + 1;
    }
}

}  // namespace

int32_t PADSCRIPT_waits() { return static_cast<int32_t>(waitTexts.size()); }

// Waits are met strictly in script order, at most one per call. A call that fits only a later wait
// is ignored and must come again once the earlier ones are marked.
void PADSCRIPT_notice(const char *call) {
    if (!call) return;
    // The first wait not yet met is the only one looked for.
    size_t i = 0;
    while (i < waitMarked.size() && waitMarked[i]) ++i;
    if (i < waitTexts.size() && beginsWithAny(call, waitTexts[i])) {
        waitMarked[i] = true;
        // The index counts waits, not steps, in the order the parser collected them.
        PADSIM_markwait(static_cast<int32_t>(i));
    }
}

// Returns 0 both when no script is named and when one was started, -1 when it cannot be opened or
// parsed.
int32_t PADSCRIPT_startFromEnvironment() {
    const char *path = std::getenv("QURO_PADSCRIPT");
    if (!path || !*path) return 0;
    FILE *f = std::fopen(path, "rb");
    if (!f) {
        std::fprintf(stderr, "QURO_PADSCRIPT: cannot read %s\n", path);
        return -1;
    }
    std::string text;
    char chunk[4096];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0 && text.size() <= PADSCRIPT_MAXBYTES) text.append(chunk, n);
    // Reading stops at the first chunk that takes the text past PADSCRIPT_MAXBYTES. That excess is
    // enough for the parser to refuse the script, so a huge file is never loaded whole.
    std::fclose(f);
    // The steps must outlive the run: the virtual controllers play them in place.
    static std::vector<PADSIM_STEP> steps;
    std::string error;
    if (!PADSCRIPT_parse(text.data(), text.size(), &steps, &error, &waitTexts)) {
        std::fprintf(stderr, "QURO_PADSCRIPT: %s: %s\n", path, error.c_str());
        return -1;
    }
    // All waits start unmarked, and the marks are in place before the script starts playing.
    waitMarked.assign(waitTexts.size(), false);
    // The pointer goes into the static vector, so parsing into it again would pull the steps from
    // under a script still playing.
    PADSIM_playscript(steps.data(), static_cast<int32_t>(steps.size()));
    return 0;
}
