// The full-screen pictures of the platform: the title screen of start-up,
// background screens and the match's "loading" text.
#include <cstdio>
#include <cstring>

#include "cmn/src/arch/platformhooks.h"
#include "cmn/src/be/besku.h"
#include "cmn/src/lang/language.h"
#include "cmn/src/rm/rmfont.h"
#include "cmn/src/rm/rmsimple.h"
#include "cmn/src/util/var.h"
#include "cmn/src/util/vartext.h"
#include "core/pad.h"
#include "core/print.h"
#include "core/shape.h"
#include "core/synctask.h"
#include "core/thread.h"
#include "lib/sgr/sgr.h"
#include "platform/kernel/kernel.h"
#include "ps2/src/fs/fs.h"
#include "ps2/src/main/sku.h"

namespace {

const uint8_t white[4] = {255, 255, 255, 255};
const uint8_t grey[4] = {128, 128, 128, 255};

// Buttons that end a skippable background screen.
constexpr int32_t SKIPMASK = 0xF0;

// The texture has to be set before the sprite, which is given sizes but no shape. The texture
// rectangle starts at 0, 0 and ends at u1, v1, so 1, 1 takes the whole texture.
void drawShape(const SHAPE *shape, float x, float y, float w, float h, float u1, float v1, const uint8_t *rgba) {
    SGRIM_setTextureFromShape(shape);
    SGRIM_drawSprite(shape->w, shape->h, x, y, w, h, 0.0f, 0.0f, u1, v1, rgba);
}

// 1 when a button of the skip mask is down on an active pad.
int32_t skipPressed() {
    // One of the four mask bits on one active pad is enough: a state of 0x40 gives 0x40 & 0xF0 =
    // 0x40, which counts as pressed.
    for (int32_t pad = 0; pad < PAD_COUNT; ++pad)
        if (PAD_active(pad) && (PAD_state(pad) & SKIPMASK)) return 1;
    return 0;
}

}  // namespace

// A file that is returned belongs to the caller, who must give it back with VMFILE_unload. The
// loaded size goes to the check together with the image.
void *SKU_loadShapeFile(const char *path, uint32_t flags) {
    int32_t size = 0;
    void *file = VMFILE_loadSize(path, flags, &size);
    if (file && !SHAPE_validate(file, size, path)) {
        VMFILE_unload(file);
        return nullptr;
    }
    return file;
}

void drawLoadingScreen() {
    // The height reaches the white field alone; the title and the language shape keep their
    // positions in both video modes.
    const int32_t height = VAR_getInt("VIDEO_MODE") ? 512 : 448;
    char languageShape[16];
    // The three zeros are a fixed prefix, not padding: language 4 gives "0004" and 12 would give
    // "00012". The longest int still fits in the 16 bytes.
    std::snprintf(languageShape, sizeof languageShape, "000%d", static_cast<int>(VAR_getInt("LANGUAGE_ID")));
    const char *region = VARTEXT_get("REGION", VARTEXT_TEXT, nullptr);
    const bool soccer = region && (!std::strcmp(region, "na") || !std::strcmp(region, "ja") || !std::strcmp(region, "ko"));
    const float titleX = soccer ? 64.0f : 63.0f;
    const float titleY = soccer ? 71.0f : 69.0f;

    void *file = SKU_loadShapeFile("data\\feart\\loading.ssh", 0x100);
    if (!file) return;
    const SHAPE *title = SHAPE_locate(file, soccer ? "soccer" : "football");
    const SHAPE *language = SHAPE_locate(file, languageShape);
    if (!title || !language) {
        VMFILE_unload(file);
        return;
    }
    SGR_setSyncToVBL(0);
    for (int32_t i = 0; i < 2; ++i) sku_drawTitleFrame(title, titleX, titleY, language, static_cast<float>(height));
    SGR_setSyncToVBL(-1);
    // These two frames draw no shape, so the last frames before the flush and the unload no longer
    // use the file's pictures.
    for (int32_t i = 0; i < 2; ++i) {
        SGR_beginFrame(1);
        SGR_endFrame();
    }
    // The cached textures keep their records in the pictures' metal bins,
    // inside the file: they go before it does.
    SGRIM_flushTextureCache();
    VMFILE_unload(file);
}

void sku_drawTitleFrame(const SHAPE *title, float x, float y, const SHAPE *language, float height) {
    SGR_beginFrame(1);
    // In the window's pixels: under the perspective that start-up leaves on
    // the field would lie outside the picture.  The perspective is back
    // after the frame.
    SGR_enableScreenSpaceMatrix(1);
    // The field is drawn first because it would otherwise cover the title and the language shape.
    RMSIMPLE_drawQuadC(0, 0, 0, 640, height, 0xFFFFFFFFu, 0, 0);
    drawShape(title, x, y, 512, 256, 1, 1, white);
    drawShape(language, 64, 400, 128, 32, 1, 1, white);
    SGR_enableScreenSpaceMatrix(0);
    SGR_endFrame();
}

void sku_drawBackgroundShape(const void *shapeFile) {
    const SHAPE *shape = SHAPE_pointer(shapeFile, 0);
    // Leaving before SGR_beginFrame keeps the begin and end calls paired.
    if (!shape) return;
    // Sizes are scaled from a 640 x 480 layout to the window: a 640 x 480 shape fills a window of
    // any size. Its texture corner is then 640 / 1024 = 0.625 and 480 / 512 = 0.9375.
    const float w = static_cast<float>(shape->w) * static_cast<float>(SGR_getWindowWidth()) / 640.0f;
    const float h = static_cast<float>(shape->h) * static_cast<float>(SGR_getWindowHeight()) / 480.0f;
    SGR_beginFrame(1);
    drawShape(shape, 0, 0, w, h, static_cast<float>(shape->w) / 1024.0f, static_cast<float>(shape->h) / 512.0f, grey);
    SGR_endFrame();
}

// Blocks the caller while the picture shows. The time is in sixtieths of a second, and a negative
// one sets no limit. The language's own picture is tried first, then the one without a suffix; if
// neither loads, nothing is drawn.
void SKU_displayBackground(const char *name, int32_t time, int32_t skippable) {
    if (!name) return;
    const char *ext = LANGUAGE_GetLangExtension(VAR_getInt("LANGUAGE_ID"));
    char path[128];
    std::snprintf(path, sizeof path, "data\\back\\%s_%s%s", name, ext ? ext : "", ".ssh");
    PRINT_alert("Loading : %s \n", path);
    void *file = SKU_loadShapeFile(path, 0x500);
    if (!file) {
        std::snprintf(path, sizeof path, "data\\back\\%s%s", name, ".ssh");
        PRINT_alert("Loading : %s \n", path);
        file = SKU_loadShapeFile(path, 0x500);
    }
    if (!file) return;
    // A file with another number of shapes is not shown; it goes straight to the empty frame and
    // the unload.
    if (SHAPE_count(file) == 1) {
        // Multiplying before dividing keeps the fractions of a second: a time of 90 gives one and
        // a half times TIMERhz.
        const int32_t end = TIMER_gettick() + time * TIMERhz / 60;
        // Nothing but a button ends this one.
        if (time < 0 && !skippable) PRINT_alert("Background %s has no time limit and cannot be skipped\n", path);
        // Drawn once ahead of the loop, so that even a time of 0 shows the picture for one frame.
        sku_drawBackgroundShape(file);
        while (time < 0 || TIMER_gettick() - end < 0) {
            sku_drawBackgroundShape(file);
            // The main loop stands still meanwhile, so the synchronous tasks and the other threads
            // get their turn from here.
            SYNCTASK_run(0);
            KERNEL_spin();
            if (skippable) {
                // The buttons are tested before the update, so each pass sees the state left by
                // the previous one. The update on the way out moves the pads on before the caller
                // reads them.
                if (skipPressed()) {
                    PRINT_alert("Breaking out!!!\n");
                    PAD_update();
                    break;
                }
                PAD_update();
            }
        }
    }
    SGR_beginFrame(1);
    SGR_endFrame();
    SGRIM_flushTextureCache();
    VMFILE_unload(file);
}

void BESKU_drawLoadingText() {
    const uint16_t *text = LANGUAGE_getString(53);
    for (int32_t i = 0; i < 2; ++i) {
        SGR_beginFrame(1);
        // Counted from the bottom of the window: a height of 448 puts the text at 383, and 512 at
        // 447.
        RMFONT_drawTextW(50, static_cast<int32_t>(SGR_getWindowHeight()) - 65, 0xFFF5F3EFu, text);
        SGR_endFrame();
    }
}

// Hooks with nothing to do on this platform.
void BESKU_drawLoadBar(float) {}
void BESKU_fadeToBlack(int32_t) {}
void BESKU_clearWindow() {}
