#include "platform/gs/display/display.h"
#include "platform/gs/gsfront.h"

#include <sys/stat.h>
#include <zlib.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/gs/display/framefiles.h"
#include "platform/gs/display/readout.h"
#include "platform/gs/display/window.h"
#include "platform/gs/gsmem.h"
#include "platform/gs/gsregs.h"
#include "platform/kernel/kernel.h"

namespace {

uint32_t frames, lastCrc;
bool crcDone = true;  // lastCrc is that of `last` (worked out when asked)
GSFRAME last;
uint64_t refusedSetting = ~0ull;  // the bad setting last reported
GSPICTURE shown;                  // the window's picture, made at a flip

// The pace of the pictures (GSDISPLAY_pace).
constexpr uint32_t PAUSE_BLANKS = 60;
struct Pace {
    GSPACE counts{};
    bool any = false;       // a picture was flipped
    uint32_t waiting = 0;   // blanks without a new picture since the last flip
    uint32_t writes = 0;    // GS_shownwrites at the last blank
    uint64_t setting[4]{};  // the display registers at the last blank
    // "QURO_FPS": host time only reports, it decides nothing.
    bool fpsDecided = false, fps = false;
    std::chrono::steady_clock::time_point since;
    uint32_t flips = 0, missed = 0;  // in the current 5 seconds
} pace;

// The headless output, read from the environment at the first blank.
struct Output {
    bool decided = false, on = false;
    std::string dir;
    uint32_t every = 1, max = 0xFFFFFFFFu, written = 0;
    uint32_t drawn = 0;  // QURO_FRAMES_DRAWN: pictures drawn before each written one (0: all)
} out;

void refuse(uint64_t setting, const char *why) {
    if (setting == refusedSetting) return;
    refusedSetting = setting;
    std::fprintf(stderr, "GS display: %s: no picture\n", why);
}

// A positive decimal count up to 10^9; 0 when the text is not one.
uint32_t parseCount(const char *text) {
    uint32_t n = 0;
    if (!text || !*text) return 0;
    for (const char *c = text; *c; c++) {
        if (*c < '0' || *c > '9' || n > 100000000u) return 0;
        n = n * 10 + static_cast<uint32_t>(*c - '0');
    }
    return n <= 1000000000u ? n : 0;
}

// Creates dir and its missing parents.
bool makeDirs(const std::string &dir) {
    for (size_t i = 1; i <= dir.size(); i++) {
        if (i < dir.size() && dir[i] != '/') continue;
        const std::string part = dir.substr(0, i);
        if (mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) return false;
    }
    struct stat st;
    return stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

void (*frameFileHook)(uint32_t blank);

void decideOutput() {
    out.decided = true;
    const char *dir = std::getenv("QURO_FRAMES");
    if (!dir || !*dir) return;
    for (const char *name : {"QURO_FRAMES_EVERY", "QURO_FRAMES_MAX", "QURO_FRAMES_DRAWN"}) {
        const char *text = std::getenv(name);
        if (!text) continue;
        const uint32_t n = parseCount(text);
        if (n == 0) {
            std::fprintf(stderr, "GS display: %s=\"%s\" is not a positive number: no frames written\n", name, text);
            return;
        }
        (std::strcmp(name, "QURO_FRAMES_MAX") == 0     ? out.max
         : std::strcmp(name, "QURO_FRAMES_DRAWN") == 0 ? out.drawn
                                                       : out.every) = n;
    }
    out.dir = dir;
    while (out.dir.size() > 1 && out.dir.back() == '/') out.dir.pop_back();
    const std::string probe = out.dir + "/.probe";
    FILE *f = makeDirs(out.dir) ? std::fopen(probe.c_str(), "wb") : nullptr;
    if (!f) {
        KERNEL_outputfailed(dir);
        std::fprintf(stderr, "GS display: QURO_FRAMES directory \"%s\" cannot be written: no frames written\n", dir);
        return;
    }
    std::fclose(f);
    std::remove(probe.c_str());
    out.on = true;
}

void writeFrame(uint32_t number, const std::shared_ptr<const GSHELD> &held) {
    if (!out.on || (number - 1) % out.every != 0) return;
    if (out.written >= out.max || GSFRAMEFILES_failed()) {
        out.on = false;
        return;
    }
    char name[32];
    std::snprintf(name, sizeof name, "/frame_%06u.png", number);
    GSFRAMEFILES_write(out.dir + name, held);
    out.written++;
    if (frameFileHook) frameFileHook(number);
}

void tickFps() {
    if (!pace.fpsDecided) {
        pace.fpsDecided = true;
        const char *env = std::getenv("QURO_FPS");
        pace.fps = env && *env && std::strcmp(env, "0") != 0;
        pace.since = std::chrono::steady_clock::now();
    }
    if (!pace.fps) return;
    const auto now = std::chrono::steady_clock::now();
    const double seconds = std::chrono::duration<double>(now - pace.since).count();
    if (seconds < 5.0) return;
    std::fprintf(stderr, "FPS %.1f missed %u\n", pace.flips / seconds, pace.missed);
    pace.since = now;
    pace.flips = pace.missed = 0;
}

// Counts a blank; true when it shows a new picture (shown: the display is
// set up and gives one).
bool countBlank(bool shownNow) {
    GSPACE &c = pace.counts;
    c.blanks++;
    const uint64_t setting[4] = {GS_privileged(GS_PMODE), GS_privileged(GS_SMODE2), GS_privileged(GS_DISPFB1),
                                 GS_privileged(GS_DISPLAY1)};
    const uint32_t writes = GS_shownwrites();
    const bool fresh = shownNow && (writes != pace.writes || std::memcmp(setting, pace.setting, sizeof setting) != 0);
    pace.writes = writes;
    std::memcpy(pace.setting, setting, sizeof setting);
    if (fresh) {
        c.flipped++, pace.flips++;
        // A longer wait is a pause in the drawing (loading, a still screen).
        if (pace.any && pace.waiting <= PAUSE_BLANKS) c.missed += pace.waiting, pace.missed += pace.waiting;
        pace.any = true;
        pace.waiting = 0;
    } else if (pace.any) {
        pace.waiting++;
    }
    tickFps();
    return fresh;
}

}  // namespace

namespace {

// 0 (and one message per bad setting) when there is no picture.
bool layoutNow(GSLAYOUT *l) {
    const uint64_t pmode = GS_privileged(GS_PMODE), smode2 = GS_privileged(GS_SMODE2);
    const uint64_t dispfb = GS_privileged(GS_DISPFB1), display = GS_privileged(GS_DISPLAY1);
    if (display == 0) return false;
    const uint32_t magh = static_cast<uint32_t>(display >> 23) & 0xFu;
    const uint32_t dw = static_cast<uint32_t>(display >> 32) & 0xFFFu;
    const uint32_t dh = static_cast<uint32_t>(display >> 44) & 0x7FFu;
    l->fbp = static_cast<uint32_t>(dispfb) & 0x1FFu, l->fbw = static_cast<uint32_t>(dispfb >> 9) & 0x3Fu;
    l->psm = static_cast<uint32_t>(dispfb >> 15) & 0x1Fu;
    l->dbx = static_cast<uint32_t>(dispfb >> 32) & 0x7FFu, l->dby = static_cast<uint32_t>(dispfb >> 43) & 0x7FFu;
    const uint64_t setting = display ^ dispfb * 0x9E3779B97F4A7C15ull ^ smode2 << 60;
    if (dw == 0 || dh == 0) {
        refuse(setting, "DISPLAY1 has a width or height of 0");
        return false;
    }
    if (l->fbw == 0) {
        refuse(setting, "DISPFB1 has a buffer width of 0");
        return false;
    }
    const uint32_t psm = l->psm;
    if (psm != GSMEM_PSMCT32 && psm != GSMEM_PSMCT24 && psm != GSMEM_PSMCT16 && psm != GSMEM_PSMCT16S) {
        char why[64];
        std::snprintf(why, sizeof why, "DISPFB1 storage mode %u is not a colour mode", psm);
        refuse(setting, why);
        return false;
    }
    const uint32_t k = (smode2 & 3u) == 3u ? 2u : 1u;
    l->width = dw / (magh + 1) + 1, l->height = dh / k + 1;
    l->on = (pmode & 1u) != 0;
    return true;
}

// The picture in its buffer's own pixels (the window's texture).
void picture(const GSLAYOUT &l, GSPICTURE *p) {
    const bool sixteen = l.psm == GSMEM_PSMCT16 || l.psm == GSMEM_PSMCT16S;
    p->width = static_cast<int32_t>(l.width), p->height = static_cast<int32_t>(l.height);
    p->bytesPerPixel = sixteen ? 2 : 4;
    const size_t rowBytes = static_cast<size_t>(l.width) * p->bytesPerPixel;
    p->pixels.assign(rowBytes * l.height, 0);
    if (!l.on) return;
    const GSADDRESSES at(l);
    const uint32_t bytes = GSMEM_storagebits(l.psm) / 8, copied = sixteen ? 2 : 3;
    const uint8_t *mem = GSMEM_bytes();
    const uint32_t columns = static_cast<uint32_t>(at.col.size());
    for (uint32_t y = 0; y < at.rows; y++) {
        const uint32_t row = at.row(l, y);
        uint8_t *o = p->pixels.data() + y * rowBytes;
        for (uint32_t x = 0; x < columns; x++, o += p->bytesPerPixel) {
            const uint32_t a = row + at.col[x];
            if (a <= GSMEM_BYTES - bytes) std::memcpy(o, mem + a, copied);
        }
    }
}

// A blank's picture kept as the memory it reads, converted when someone
// asks for it: most blanks of a run without a window or frame files are
// never looked at.
std::shared_ptr<const GSHELD> pending;

void settle() {
    if (!pending) return;
    GSREADOUT_convert(*pending, &last);
    pending.reset();
}

}  // namespace

int32_t GSDISPLAY_readout(GSFRAME *frame) {
    GS_wantpixels();
    GSLAYOUT l;
    if (!layoutNow(&l)) return 0;
    GSREADOUT_convert(l, GSMEM_bytes(), 0, frame);
    return 1;
}

void GSDISPLAY_vblank() {
    GSFRONT_sync();  // the picture is every packet's before the blank
    if (!out.decided) decideOutput();
    GSLAYOUT l;
    const bool on = layoutNow(&l);
    const bool fresh = countBlank(on);
    const bool opening = !GSWINDOW_decided();  // the window may open at this blank
    if (!on) {
        GSWINDOW_vblank(nullptr);
        return;
    }
    frames++;
    crcDone = false;
    // The memory the picture reads is held until someone asks for it (a
    // frame file's worker converts its own), unless the GS draws nothing.
    pending.reset();
    if (out.on && (frames - 1) % out.every == 0) {
        pending = GSREADOUT_hold(l);
        writeFrame(frames, pending);
    } else if (GS_drawing()) {
        pending = GSREADOUT_hold(l);
    }
    // Partial drawing: the primitives of the pictures up to the next
    // written one, n of them at most.
    if (out.on && out.drawn > 0) GS_setprimitives(out.every - frames % out.every < out.drawn ||
                                                  frames % out.every == 0);
    // The window presents a picture only when a new one was flipped.
    if ((fresh || opening) && (opening || GSWINDOW_isopen())) {
        picture(l, &shown);
        GSWINDOW_vblank(&shown);
    } else {
        GSWINDOW_vblank(nullptr);
    }
}

uint32_t GSDISPLAY_frameCount() { return frames; }
uint32_t GSDISPLAY_lastFrameCrc() {
    GS_wantpixels();
    settle();
    if (!crcDone) {
        lastCrc = static_cast<uint32_t>(crc32(0, last.rgb.data(), static_cast<uInt>(last.rgb.size())));
        crcDone = true;
    }
    return lastCrc;
}
const GSFRAME *GSDISPLAY_lastFrame() {
    GS_wantpixels();
    settle();
    return &last;
}

int32_t GSDISPLAY_saveFrame(const char *path) {
    GSFRAME frame;
    if (!GSDISPLAY_readout(&frame)) {
        std::fprintf(stderr, "GS display: no picture to save to \"%s\"\n", path);
        return 0;
    }
    const char *why = nullptr;
    if (!GSPNG_write(path, frame, &why)) {
        std::fprintf(stderr, "GS display: cannot write \"%s\" (%s)\n", path, why);
        return 0;
    }
    return 1;
}

void GSDISPLAY_flush() { GSFRAMEFILES_drain(); }

void GSDISPLAY_reset() {
    GSFRAMEFILES_reset();
    frames = lastCrc = 0;
    crcDone = true;
    last = GSFRAME();
    pending.reset();
    refusedSetting = ~0ull;
    out = Output();
    pace = Pace();
    shown = GSPICTURE();
}

GSPACE GSDISPLAY_pace() { return pace.counts; }

void GSDISPLAY_setFrameFileHook(void (*hook)(uint32_t blank)) { frameFileHook = hook; }

void GSDISPLAY_report() {
    const GSPACE &c = pace.counts;
    std::fprintf(stderr, "FRAMES flipped %u blanks %u missed %u\n", c.flipped, c.blanks, c.missed);
}

int32_t GSDISPLAY_declareunwatched() {
    const char *frameDir = std::getenv("QURO_FRAMES"), *window = std::getenv("QURO_WINDOW");
    if ((frameDir && *frameDir) || (window && *window && std::strcmp(window, "0") != 0)) return 0;
    GS_setdrawing(0);
    return 1;
}
