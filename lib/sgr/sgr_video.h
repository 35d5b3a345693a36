// The render layer's movie service: makes a movie player for a file, plays
// it full screen in a loop of its own until it ends or the stop callback
// says so, and deletes it.  Playing blocks the caller.
#pragma once
#include <cstdint>

namespace AVLU {
class AV_PLAYER;
}

typedef int32_t (*SGRVIDEO_STOPFN)();

// Installs the movie player's default allocation functions (SGR_init).
void sgrvideo_init();
// A player over the file, with sound when sound is non-zero; null when the
// player cannot be made.  Nothing is read yet.
AVLU::AV_PLAYER *SGRVIDEO_load(const char *fileName, int32_t sound);
// Plays until the movie ends or stop (once per frame, may be null) returns
// non-zero.
void SGRVIDEO_play(AVLU::AV_PLAYER *player, SGRVIDEO_STOPFN stop);
void SGRVIDEO_delete(AVLU::AV_PLAYER *player);
void SGRVIDEO_pauseOn();
void SGRVIDEO_pauseOff();
void SGRVIDEO_setFitToScreen(int32_t on);
void SGRVIDEO_processShutdown(AVLU::AV_PLAYER *player);
// An untextured rectangle through immediate mode at depth 0, as the
// triangles top-left, top-right, bottom-left and top-right, bottom-left,
// bottom-right; colours (0xAARRGGBB) for those four corners in that order.
void SGRVIDEO_drawQuad(float x, float y, float width, float height, const uint32_t colours[4]);

// What the last play did, for its callers' checks: pictures shown and the
// frames drawn, and the driver's position and scale.
struct SGRVIDEO_STATS {
    int32_t pictures;
    int32_t frames;
    float x, y, scaleX, scaleY;
};
const SGRVIDEO_STATS *SGRVIDEO_lastPlay();
