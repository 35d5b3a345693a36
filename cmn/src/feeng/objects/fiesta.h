// The celebration effect: balloons, confetti and streamers drifting across
// the screen as coloured sprites.  Each kind has a palette of up to three
// colours, an alpha and a colour variation; a sprite that leaves the view by
// more than 128 pixels comes back in on the other side (keeping its
// overshoot) with a new colour.  Colour picks draw on the C library's rand()
// (seeded with srand), places and speeds on the core random().
//
// The shape files come from the archive "fiesta.big" (art root 0):
// "balnbase.ssh" and "balnspec.ssh" (one image each), "confetti.ssh" (four
// sets of 10 frames) and "streamer.ssh" (two sets of 16).
#pragma once
#include <cstdint>

struct FETEXDESC;

enum { FIESTA_BALLOON, FIESTA_CONFETTI, FIESTA_STREAMER, FIESTA_KINDS };
// Kind masks.
enum : uint32_t { FIESTA_BALLOONS = 1, FIESTA_CONFETTIS = 2, FIESTA_STREAMERS = 4 };
enum { FIESTA_COLOURS = 3, FIESTA_WRAP = 128 };

// Pending visibility: shown or hidden at the next wrap, or nothing pending.
enum { FIESTA_SHOWATWRAP, FIESTA_HIDEATWRAP, FIESTA_NOPENDING };

struct FIESTASPRITE {
    int32_t kind;
    int32_t visible;
    float width, height;
    float vx, vy;
    float x, y;
    int32_t pending;
    int32_t frameCount;
    uint32_t colour;
    FETEXDESC **frames;
    int32_t secondLayer;
    uint32_t secondColour;
    FETEXDESC **secondFrames;
    int32_t frame;
};

// Loads the archive and builds the sprites (the palettes are set before);
// 1, or 0 when the sprites cannot be had.
int32_t FIESTA_init(int32_t balloons, int32_t confetti, int32_t streamers);
void FIESTA_purge();
void FIESTA_setViewport(int32_t x, int32_t y, int32_t width, int32_t height);
void FIESTA_resetColours(uint32_t mask);
// Appends (kind's alpha) << 24 | r << 16 | g << 8 | b to each masked kind's
// palette; a kind whose palette is full keeps it.
void FIESTA_setColour(uint32_t mask, int32_t r, int32_t g, int32_t b);
// The alpha is stored halved and written into the colours already held.
void FIESTA_setAlpha(uint32_t mask, int32_t alpha);
void FIESTA_setColourVariation(uint32_t mask, float variation);
// The first masked kind's first colour (components) and its variation.
void FIESTA_getColours(uint32_t mask, int32_t *alpha, int32_t *r, int32_t *g, int32_t *b, float *variation);
// The first fraction x count sprites of each masked kind show at their next
// wrap, the others hide at theirs.
void FIESTA_setLevel(uint32_t mask, float fraction);
void FIESTA_forceColour();
void FIESTA_tick(int32_t steps);
void FIESTA_draw();

// The sprites (balloons, then confetti, then streamers) and their count.
FIESTASPRITE *FIESTA_sprites();
int32_t FIESTA_spriteCount();
