// The match loading screen; see loadscreen.h.
#include "ps2/src/main/loadscreen.h"

#include <cstdio>
#include <cstring>

#include "cmn/src/arch/platformhooks.h"
#include "cmn/src/lang/language.h"
#include "cmn/src/options/options.h"
#include "cmn/src/rm/rm.h"
#include "cmn/src/rm/rmfont.h"
#include "core/mem.h"
#include "core/shape.h"
#include "core/synctask.h"
#include "core/thread.h"
#include "lib/duva/duva.h"
#include "lib/sgr/sgr.h"
#include "ps2/src/fs/fs.h"
#include "ps2/src/main/sku.h"
#include "ps2/src/sys/sysio.h"

namespace {

// Draws a loading bar from a sync-task callback while other code loads. LOADSCREEN_preLoad brings
// in the bar's shapes and must come before LOADSCREEN_init, which reads the texture page size from
// them, places the bar and registers the callback. Each callback draws one frame and then lets
// advance move the bar by elapsed ticks, so the bar shows time and not the amount loaded. Mode 0
// adds full-screen pictures, while other modes draw a text frame once. The drawing helpers share
// the current tint and texture coordinates.
const char LOAD_BAR_ART[] = "load12";

// Directory positions in the load-bar file.
enum { SHAPE_FRAME = 0, SHAPE_LASTSEGMENT = 1, SHAPE_SEGMENT = 2, SHAPE_FLASH = 3 };

void *gLoadBarShapeFile;
int32_t gMode;
int32_t bActive;
int32_t fLoadBarIndex;
int32_t fLoadBarClock;
// Both page sizes start at 1 and fall back to 1 in LOADSCREEN_init, because LOADSCREEN_setUVs
// divides by them.
float pageWidth = 1;
float pageHeight = 1;
float gManX;
float gManY;
int32_t gDrawBackground;
int32_t gBackgroundCount = -1;
int32_t gSeconds;
int32_t gDrawSubstBack;
int32_t textOffset;
int32_t flashCounter = 60;
uint8_t colour[4] = {255, 255, 255, 255};
float uvs[4];  // left, top, right, bottom

void drawPart(const SHAPE *shape, float x, float y, float w, float h) {
    // Fills uvs for this shape, so it has to run before the sprite call reads them.
    LOADSCREEN_setUVs(shape);
    SGRIM_setTextureFromShape(shape);
    SGRIM_drawSprite(shape->w, shape->h, x, y, w, h, uvs[0], uvs[1], uvs[2], uvs[3], colour);
}

void *loadPicture() {
    char name[64];
    char path[128];
    const char *ext = LANGUAGE_GetLangExtension(OPTIONS_getLocalDefaultLanguage());
    // The stored number counts from 0 and the files from 1: with no language extension, number 0
    // gives "data\beart\load1.ssh".
    std::snprintf(name, sizeof name, "data\\beart\\load%s%d.ssh", ext ? ext : "", static_cast<int>(gBackgroundCount + 1));
    return SHAPE_loadfile(SYSIO_getPathName(path, name), 1280);
}

void drawPicture(const void *picture) {
    const SHAPE *shape = SHAPE_pointer(picture, 0);
    if (!shape) return;
    // Pictures are made for a 640 x 480 screen.
    const float w = static_cast<float>(shape->w) * static_cast<float>(SGR_getWindowWidth()) / 640.0f;
    // A shape 480 high fills a window of 448 lines exactly: 480 * 448 / 480 = 448.
    const float h = static_cast<float>(shape->h) * static_cast<float>(SGR_getWindowHeight()) / 480.0f;
    SGRIM_setBlendFunc(2);
    SGRIM_setTextureFromShape(shape);
    // Texture coordinates are fractions of a 1024 x 512 texture, so a 640 x 480 picture ends at
    // 0.625 and 0.9375.
    SGRIM_drawSprite(shape->w, shape->h, 0, 0, w, h, 0, 0, static_cast<float>(shape->w) / 1024.0f,
                     static_cast<float>(shape->h) / 512.0f, colour);
    SGRIM_setBlendFunc(0);
}

// The text frame with the texts of a substitution or restart, once.
void drawTextFrame(const SHAPE *frame, float segmentWidth, const SHAPE *segment) {
    const float lineHeight = 30;
    const int32_t lines = gMode == 1 ? 2 : 1;
    // With gManY at 244, mode 1 starts its two lines at 244 - 60 - 10 = 174 and other modes their
    // single line at 204. The second line of mode 1 also falls at 204.
    const float top = gManY - lines * lineHeight - 10;
    LOADSCREEN_setAlpha(128);
    drawPart(frame, gManX - 10, top - 10, static_cast<float>(LOADSCREEN_STEPS) * segmentWidth + 20, gManY + segment->h - top + 20);
    // Restores full opacity; otherwise the texts and the bar drawn next would keep the frame's
    // half-transparent tint.
    LOADSCREEN_setAlpha(255);
    if (gMode == 1) LOADSCREEN_drawText(top, LANGUAGE_getString(6397));
    LOADSCREEN_drawText(gManY - lineHeight - 10, LANGUAGE_getString(54));
}

void drawBar(float segmentWidth, const SHAPE *segment, const SHAPE *last, const SHAPE *flash) {
    for (int32_t i = 0; i < fLoadBarIndex; ++i) {
        const float x = gManX + static_cast<float>(i) * segmentWidth;
        // The final step has a shape of its own with the flash drawn over it, so it skips the
        // plain segment.
        if (i < LOADSCREEN_STEPS - 1) {
            drawPart(segment, x, gManY, segment->w, segment->h);
            continue;
        }
        drawPart(last, x, gManY, last->w, last->h);
        // Opacity follows the counter, 255 at 60 and 127 at 30. The counter moves once per drawn
        // frame, and only while the bar is full.
        LOADSCREEN_setAlpha(255 * flashCounter / 60);
        drawPart(flash, x, gManY, flash->w, flash->h);
        LOADSCREEN_setAlpha(255);
        if (--flashCounter < -1) flashCounter = 60;
    }
}

void advance(int32_t now) {
    if (now - fLoadBarClock < LOADSCREEN_STEPTICKS) return;
    // The clock restarts from now, so a long gap between callbacks still moves the bar by one
    // step, not several.
    fLoadBarClock = now;
    if (fLoadBarIndex < LOADSCREEN_STEPS) ++fLoadBarIndex;
    if (gMode != 0) return;
    // Counts elapsed steps and keeps counting after the bar is full, so pictures can go on
    // changing.
    ++gSeconds;
    if (gSeconds >= LOADSCREEN_PICTUREFROM && !gDrawBackground) {
        gDrawBackground = 1;
        // Starting from -1 this runs 0, 1, 2, 0. The number stays put while a picture is waiting
        // to be drawn.
        gBackgroundCount = (gBackgroundCount + 1) % 3;
    }
}

}  // namespace

void LOADSCREEN_setAlpha(int32_t alpha) { colour[3] = static_cast<uint8_t>(alpha); }

void LOADSCREEN_setUVs(const SHAPE *shape) {
    // The low 12 bits hold a signed position: shifting up by 20 and back copies the sign bit, so
    // 0x010 gives 16 and 0xFF0 gives -16. The vertical position is read the same way from bits 16
    // to 27.
    const int32_t x = static_cast<int32_t>(shape->flags << 20) >> 20;
    const int32_t y = static_cast<int32_t>((shape->flags >> 16) << 20) >> 20;
    uvs[0] = static_cast<float>(x) / pageWidth;
    uvs[1] = static_cast<float>(y) / pageHeight;
    uvs[2] = static_cast<float>(x + shape->w) / pageWidth;
    uvs[3] = static_cast<float>(y + shape->h) / pageHeight;
}

void LOADSCREEN_drawText(float y, const uint16_t *text) {
    const int32_t x = static_cast<int32_t>(SGR_getWindowWidth()) / 2 + textOffset;
    const int32_t iy = static_cast<int32_t>(y);
    // The black copy goes first so that it lies behind as a shadow. The two white copies, one
    // pixel apart, thicken the strokes.
    RMFONT_drawTextW(x + 3, iy + 2, 0xC0000000u, text);
    RMFONT_drawTextW(x, iy, 0xC0FFFFFFu, text);
    RMFONT_drawTextW(x + 1, iy, 0xC0FFFFFFu, text);
}

void LOADSCREEN_preLoad() {
    char path[64];
    std::snprintf(path, sizeof path, "data\\beart\\%s.ssh", LOAD_BAR_ART);
    gLoadBarShapeFile = SKU_loadShapeFile(path, 1024);
}

void LOADSCREEN_purge() {
    VMFILE_unload(gLoadBarShapeFile);
    gLoadBarShapeFile = nullptr;
}

// Counts the shapes ahead of the first one whose name starts with "XX", or all of them when there
// is none. Four shapes followed by "XX00" give 4.
int32_t LOADSCREEN_getNumShapes(const void *shapeFile) {
    const int32_t count = SHAPE_count(shapeFile);
    char name[8];
    for (int32_t i = 0; i < count; ++i)
        if (SHAPE_name(shapeFile, i, name) && std::strncmp(name, "XX", 2) == 0) return i;
    return count;
}

void LOADSCREEN_addSyncTask() { SYNCTASK_add(LOADSCREEN_systemTaskCallback12thMan, -1, 0); }
void LOADSCREEN_deleteSyncTask() { SYNCTASK_del(LOADSCREEN_systemTaskCallback12thMan); }

void LOADSCREEN_init(int32_t mode) {
    fLoadBarIndex = 0;
    gMode = mode;
    const SHAPE *page = gLoadBarShapeFile ? SHAPE_locate(gLoadBarShapeFile, "XX00") : nullptr;
    pageWidth = page && page->w ? page->w : 1;
    pageHeight = page && page->h ? page->h : 1;
    gBackgroundCount = -1;
    gSeconds = 0;
    gDrawBackground = 0;
    bActive = 1;
    LOADSCREEN_addSyncTask();
    fLoadBarClock = TIMER_gettick();
    if (mode == 0) {
        RM_initTitleSafe();
        gManX = 115;
        gManY = 410;
        gDrawSubstBack = 0;
        return;
    }
    gDrawSubstBack = 1;
    const SHAPE *segment = LOADSCREEN_getNumShapes(gLoadBarShapeFile) > SHAPE_SEGMENT
                               ? SHAPE_pointer(gLoadBarShapeFile, SHAPE_SEGMENT)
                               : nullptr;
    // Each step is one pixel wider than its segment, so a segment 15 wide takes 16 and leaves a
    // gap of one.
    const float barWidth = segment ? static_cast<float>(LOADSCREEN_STEPS) * (segment->w + 1.0f) : 0;
    gManX = (static_cast<float>(SGR_getWindowWidth()) - barWidth) / 2;
    // The height is halved as an integer, which keeps the bar on a whole line: 448 gives 224 + 20
    // = 244.
    gManY = static_cast<float>(static_cast<int32_t>(SGR_getWindowHeight()) / 2 + 20);
}

void LOADSCREEN_shutdown(int32_t mode) {
    // A call for another mode is ignored, so ending one kind of screen does not close a different
    // one that is showing.
    if (!bActive || gMode != mode) return;
    bActive = 0;
    LOADSCREEN_deleteSyncTask();
    SGRIM_flushTextureCache();
}

void LOADSCREEN_pause(int32_t on) {
    // Acts only when on equals bActive: 1 pauses a running screen and 0 resumes a stopped one.
    // Repeated calls therefore do not register the callback twice.
    if (on != bActive) return;
    if (on) {
        LOADSCREEN_deleteSyncTask();
        bActive = 0;
    } else {
        LOADSCREEN_addSyncTask();
        bActive = 1;
    }
}

// Also 0 while the screen is paused.
int32_t LOADSCREEN_isLoading() { return bActive; }
int32_t LOADSCREEN_barSteps() { return fLoadBarIndex; }

int32_t LOADSCREEN_systemTaskCallback12thMan(int32_t, int32_t) {
    if (!gLoadBarShapeFile) return 0;
    if (gMode != 0 && !DUVA_isCurrentlyLoading()) return 0;
    // A file without the four shapes before the texture page draws nothing.
    if (LOADSCREEN_getNumShapes(gLoadBarShapeFile) <= SHAPE_FLASH) return 0;
    const SHAPE *frame = SHAPE_pointer(gLoadBarShapeFile, SHAPE_FRAME);
    const SHAPE *last = SHAPE_pointer(gLoadBarShapeFile, SHAPE_LASTSEGMENT);
    const SHAPE *segment = SHAPE_pointer(gLoadBarShapeFile, SHAPE_SEGMENT);
    const SHAPE *flash = SHAPE_pointer(gLoadBarShapeFile, SHAPE_FLASH);

    void *picture = nullptr;
    // Loaded before the frame begins. When memory is short or loading fails, the request stays set
    // and the same picture is tried again at the next callback.
    if (gMode == 0 && gDrawBackground && MEM_largestunused(0) >= LOADSCREEN_PICTUREMEMORY) picture = loadPicture();

    SGR_beginFrame(0);
    SGRIM_setBlendFunc(0);
    SGRIM_setTextureFilterMode(0);
    // Every frame starts from an opaque white tint, whatever alpha the previous one left behind.
    std::memset(colour, 255, sizeof colour);
    const float segmentWidth = segment->w + 1.0f;
    if (picture) {
        drawPicture(picture);
        gDrawBackground = 0;
    }
    if (gDrawSubstBack) {
        gDrawSubstBack = 0;
        textOffset = gMode == 1 ? 0 : 38;
        drawTextFrame(frame, segmentWidth, segment);
    }
    drawBar(segmentWidth, segment, last, flash);
    SGR_endFrame();
    if (picture) {
        // The picture's block backs the texture just drawn, so an empty frame and a cache flush
        // come before it is freed.
        SGR_beginFrame(0);
        SGR_endFrame();
        SGRIM_flushTextureCache();
        MEM_free(picture);
    }
    // Runs after drawing, so the first frame after LOADSCREEN_init shows an empty bar.
    advance(TIMER_gettick());
    return 0;
}
