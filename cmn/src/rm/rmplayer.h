// The player models: the 25 people of the match (players, referee,
// linesmen).  Each person's scene slot holds his skinned model; the module
// poses it from the world view every frame, picks the bone count from the
// model's level of detail, builds the planar shadow matrices and makes the
// textures of shirt names and numbers bound onto the model's decal slots.
//
// The scene calls RMPLAYER_init and RMPLAYER_render with the slot's object
// and the person's record (the slot's argument).
#pragma once
#include <cstdint>

struct SGR_Obj;
struct SGR_Font;
struct SGR_Texture;
struct WVPLAYER;

enum {
    RMPLAYER_BONES_HIGH = 51,
    RMPLAYER_BONES_LOW = 26,
    RMPLAYER_NAME_W = 128,
    RMPLAYER_NAME_H = 32,
    RMPLAYER_NUMBER_SIZE = 64,
    RMPLAYER_SMALLNUMBER_SIZE = 32,
};

struct RMPLAYERSTATE {
    void *fontImage[2];
    SGR_Font *font[2];
    SGR_Obj *objects[25];
    SGR_Texture *nameTexture[25], *numberTexture[25], *smallNumberTexture[25];
    SGR_Texture *blankTexture[25];
    int32_t bodyLOD[4];  // high, medium, low, superLow
    int32_t headLOD[3];  // headHigh, headMedium, headLow
    int32_t accsLOD;
    int32_t nBones[25];      // bones posed in the last frame he was drawn
    int32_t nSkeletonBones[25];  // the bones of his model's skeleton
    int32_t nFontHeights[25][3];  // the heights the name and numbers were drawn at (0: not drawn)
};
extern RMPLAYERSTATE gRMPlayer;

// Before the scene: the configuration callback (shadow configuration) run
// once and registered, the level-of-detail keys bound.
void RMPLAYER_initAllPlayers();
void RMPLAYER_init(void *object, void *record);
// After the scene: the shirt fonts and every person's textures.
void RMPLAYER_updateAllPlayerNameTextures();
void RMPLAYER_updatePlayerNameTexture(WVPLAYER *person);
void RMPLAYER_render(void *object, void *record);
void RMPLAYER_purge(void *object = nullptr, void *record = nullptr);
// Debug: stretches people's drawn height to check the body scaling by eye.
// Off at start; by side (home 1.1, the others 0.9), by index (odd 1.1, even
// 0.9) or by each person's fScaleFactor.  With bit 0 of a person's
// nDebugFlags his (1 - fScaleFactor) x 72 is printed as he is scaled.
enum { RMPLAYER_DEBUGSCALE_OFF, RMPLAYER_DEBUGSCALE_SIDE, RMPLAYER_DEBUGSCALE_INDEX, RMPLAYER_DEBUGSCALE_FACTOR };
void RMPLAYER_setDebugScaling(int32_t mode);
// Body detail 0 (high) to 3 of the person's object; 3 when it is none of
// the body levels.
int32_t RMPLAYER_GetBodyLOD(int32_t person);

// The name in capitals: "TOUPPER/%04X" of the configuration when present,
// else lower-case characters below 256 lose 32.  out holds n characters.
void RMPLAYER_toUpper(const uint16_t *name, char16_t *out, int32_t n);
// The largest font height from start down to 1 whose text is narrower and
// lower than the limits; 1 when none is (the text is then drawn at 1).
int32_t RMPLAYER_fitFontHeight(SGR_Font *font, const char16_t *text, int32_t start, int32_t width, int32_t height);
