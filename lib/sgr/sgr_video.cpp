// The render layer's movie service (see sgr_video.h).
#include "lib/sgr/sgr_video.h"

#include <new>

#include "core/mem.h"
#include "core/thread.h"
#include "lib/avlu/avplayer.h"
#include "lib/avlu/videodrv.h"
#include "lib/sgr/sgr.h"
#include "lib/sgr/sgr_im.h"
#include "lib/sgr/sgrstatebits.h"
#include "vexo/include/ps2/vexo/drawarray.h"

namespace {

// Loads, plays and deletes movies, and draws plain coloured rectangles. Playing runs its own frame
// loop: a decoded picture goes to a video driver, is drawn again until the player's clock asks for
// the next one, and the loop ends when no picture comes or the stop callback says so. Player and
// CurFrame are set only while that loop's movie is active, which is how the pause functions,
// called from within it, find the movie.
AVLU::AV_PLAYER *Player;
AVLU::FRAME *CurFrame;
int32_t gbFitToScreen;
SGRVIDEO_STATS stats;

constexpr int32_t STREAMBUFFER = 768 * 1024;

}  // namespace

void sgrvideo_init() { AVLU::avlu_sys.SetKOVADefaults(); }

AVLU::AV_PLAYER *SGRVIDEO_load(const char *fileName, int32_t sound) {
    if (!fileName || !AVLU::avlu_sys.Ready()) return nullptr;
    void *p = MEM_allocalign("SGR - VIDEO_load", sizeof(AVLU::AV_PLAYER), 16, 0, 0);
    if (!p) return nullptr;
    // The object is built in raw memory, so it needs its destructor run by hand before MEM_free; a
    // failed player therefore goes through SGRVIDEO_delete too. The last argument is inverted: 0
    // when sound is wanted, 1 when not.
    auto *player = new (p) AVLU::AV_PLAYER(fileName, STREAMBUFFER, 0, sound ? 0 : 1);
    if (!player->Valid()) {
        SGRVIDEO_delete(player);
        return nullptr;
    }
    return player;
}

void SGRVIDEO_delete(AVLU::AV_PLAYER *player) {
    if (!player) return;
    player->~AV_PLAYER();
    MEM_free(player);
}

void SGRVIDEO_pauseOn() {
    if (Player && CurFrame) Player->SetSpeed(0);
}

void SGRVIDEO_pauseOff() {
    if (Player && CurFrame) Player->SetSpeed(4096);
}

void SGRVIDEO_setFitToScreen(int32_t on) { gbFitToScreen = on; }
void SGRVIDEO_processShutdown(AVLU::AV_PLAYER *) {}

void SGRVIDEO_drawQuad(float x, float y, float width, float height, const uint32_t colours[4]) {
    if (!colours) return;
    const COORD4 corner[4] = {
        {x, y, 0.0f, 1.0f}, {x + width, y, 0.0f, 1.0f}, {x, y + height, 0.0f, 1.0f}, {x + width, y + height, 0.0f, 1.0f}};
    SGRIM_setTexture(nullptr);
    SGRIM_begin(SGRIM_TRIANGLES);
    static const int32_t order[6] = {0, 1, 2, 1, 2, 3};
    for (int32_t i : order) {
        SGRIM_colour(colours[i]);
        SGRIM_vertex(&corner[i]);
    }
    SGRIM_end();
}
const SGRVIDEO_STATS *SGRVIDEO_lastPlay() { return &stats; }

void SGRVIDEO_play(AVLU::AV_PLAYER *player, SGRVIDEO_STOPFN stop) {
    // Reset before the null check, so that a refused play does not leave the figures of the one
    // before.
    stats = SGRVIDEO_STATS{0, 0, 0.0f, 0.0f, 1.0f, 1.0f};
    if (!player) return;
    Player = player;
    // The strips are opaque screen-space quads over whatever the frame
    // holds: no depth test, no blending.
    VEXO::DrawTextured builder;
    // Stays null when the builder cannot be set up, and the driver is then made without it. The
    // builder lives on this stack frame, and the driver is deleted before it goes.
    VEXO::DrawTextured *strips = nullptr;
    if (builder.Init()) {
        VEXO::GeoPrimState state = builder.GetState();
        state.SetPrimitiveType(VEXO::PT_TRIANGLESTRIP);
        state.SetDepthTestMethod(VEXO::DTM_ALWAYS);
        sgrstate::setBlend(state, 2);
        builder.SetState(state);
        strips = &builder;
    }
    SGR_enableScreenSpaceMatrix(1);
    CurFrame = player->GetFirstFrame(1, 33);
    player->SetSpeed(1);
    // Playback is held while the driver is made and placed; UnPause below starts it.
    player->Pause();
    AVLU::VIDEO_DRIVER *driver = nullptr;
    if (CurFrame) {
        driver = AVLU::VEXO_VD_create(player->Decoder(), CurFrame, SGR_getWindowWidth(), SGR_getWindowHeight(),
                                      strips);
        // With no driver to draw it, the first picture is handed back to the decoder here.
        if (!driver) player->Decoder()->ReleaseFrame(CurFrame);
    }
    if (driver) {
        auto *vd = static_cast<AVLU::VEXO_VD_PS2_SINGLE_BUFFERD *>(driver);
        if (gbFitToScreen) {
            // The largest whole scale at which the picture fits the window.
            const int32_t sx = SGR_getWindowWidth() / vd->Width(), sy = SGR_getWindowHeight() / vd->Height();
            // Whole-number division: a 640x448 window and a 320x240 picture give 2 and 1, so the
            // scale is 1. A picture larger than the window gives 0, which is raised to 1.
            int32_t scale = sx < sy ? sx : sy;
            if (scale < 1) scale = 1;
            vd->SetScale(static_cast<float>(scale), static_cast<float>(scale));
            vd->SetPosition(0.0f, 0.0f, 0.0f);
        }
        vd->GetPlacement(&stats.x, &stats.y, &stats.scaleX, &stats.scaleY);
        player->UnPause();
        bool shown = false;
        stats.pictures = 1;
        for (;;) {
            SGR_enableScreenSpaceMatrix(1);
            SGR_beginFrame(1);
            if (!shown)
                driver->Draw(CurFrame);
            else
                driver->ReDraw();
            shown = true;
            SGR_endFrame();
            ++stats.frames;
            if (player->IsTimeForDecode()) {
                // The drawing of the old picture is finished before CurFrame is replaced by the
                // next one.
                driver->CompleteDraw();
                CurFrame = player->GetFrame(player->targetFrame);
                shown = false;
                if (CurFrame) ++stats.pictures;
            } else {
                THREAD_yield(1);  // the movie clock runs on while nothing is due
            }
            // Tested before stop, so the callback is not asked again once the movie has ended.
            if (!CurFrame) break;
            if (stop && stop()) break;
        }
    }
    Player = nullptr;
    CurFrame = nullptr;
    AVLU::VEXO_VD_delete(driver);
}
