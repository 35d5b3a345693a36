// Particle effects: camera-facing sprites emitted by the layers of an
// effect loaded from a ".pfx" text file, drawn through shared draw arrays,
// one per texture page.  Drifter volumes push the particles inside boxes.
//
// The ".pfx" text is read whole and split at line feeds; each line is
// matched with scanf-style patterns (a tab matches any run of white space):
//   { time }: <f>               header; a negative time ends the reading
//   LAYERS[<n>]                 n layer blocks follow (1 to 99)
//   { <name> }                  opens a layer block
//   EMITTER_INFO_BEGIN          the emitter settings: lines { <key> }: <f>,
//                               { vPosition }: x,y,z and { vDirection }: x,y,z,
//                               COLOURS_BEGIN[<k>] with k lines
//                               { <name> } <life fraction> <colour> and
//                               COLOURS_END; ended by EMITTER_INFO_END
//   TEXTURES_BEGIN[<t>]         t lines { <file name> }, then TEXTURES_END
//   VARIANCE_INFO_BEGIN         variance settings up to VARIANCE_INFO_END
// Lines between the expected ones are skipped.  A texture's four-character
// code is the four characters before the last four of its file name
// ("smoke_par1.tga" gives "par1").
#pragma once
#include <cstdint>

#include "core/vector.h"

class SGRDA_Obj;
struct SGR_Texture;

enum {
    RMPARTICLE_MAXGROUPS = 4,
    RMPARTICLE_MAXFILES = 50,
    RMPARTICLE_MAXDRIFTERS = 6,
    RMPARTICLE_MAXPOOL = 500,      // particles of one layer, and of a group's batch
    RMPARTICLE_NEWGROUP = 300,     // batch capacity of a new group
    RMPARTICLE_NAMEBYTES = 32,
    RMPARTICLE_MAXLAYERS = 99,
    RMPARTICLE_MAXTEXTURES = 99,
    RMPARTICLE_MAXCOLOURS = 99,
    RMPARTICLE_UNTEXTURED = -9999,  // page code of a group drawn without a texture
    RMPARTICLE_VERTICES = 6,        // per sprite
};

struct RMPARTICLE {
    float life;  // seconds; 0 or less marks a free slot
    float weight;
    float spin;  // degrees per second
    float size;
    COORD3 velocity;
    COORD3 position;  // world
    float birth;
    float brightness;
    uint8_t texture;
};

struct RMPARTICLECOLOURKEY {
    float life;       // fraction of the particle's life
    uint32_t colour;  // red in bits 16-23, green 8-15, blue 0-7
};

struct RMPARTICLEEMITTER {
    uint32_t bRender;
    int32_t alive;
    float hiddenSince;  // clock when the effect went off screen, 0 while shown
    float fStartTime;
    int32_t nParticle;
    float fVisibility, fSize, fSpin, fLife, fWeight, fAngle, fRange, fIgniteSpeed, fEmitRate;
    COORD3 vPosition;  // offset from the effect origin
    COORD3 vDirection;
    float fVelocityVar, fWeightVar, fLifeVar, fSpinVar, fSizeVar, fBrightnessVar;
    int32_t fncBlendFunc;  // non-zero alpha blending, 0 additive
    float (*texRects)[4];  // u, v of the top-left and the bottom-right corner
    char (*texCodes)[5];
    int32_t texCount;
    RMPARTICLECOLOURKEY *colours;
    int32_t colourCount;
    RMPARTICLE *particles;
};

struct RMPARTICLEGROUP {
    COORD4 *coords;
    COORD4 *uvs;
    uint32_t *colours;
    SGRDA_Obj *drawArray;
    const SGR_Texture *texture;
    int32_t capacity;   // particles a batch holds
    int32_t pageCode;   // RMPARTICLE_UNTEXTURED for an untextured group
    int32_t allocated;  // particles the arrays hold
};

struct RMPARTICLEEFFECT {
    RMPARTICLEEMITTER *emitters;
    char name[RMPARTICLE_NAMEBYTES];
    int32_t emitterCount;
    COORD3 origin;
    float startTime;
    RMPARTICLEGROUP *group;
    int32_t texRectsReady;
};

extern RMPARTICLEGROUP g_DA[RMPARTICLE_MAXGROUPS];
extern int32_t g_nNumDA;
extern float g_fGlobalTime, g_fElasped;
extern COORD3 g_vGravity;
extern MATRIX4 g_mWorld2View, g_mView2Screen, g_mWorld2Screen;
extern float g_scrCenter[2];

void RMPARTICLE_init();
// Parses size bytes of ".pfx" text into the effect's layers (any earlier
// ones freed; no pools, no group).  largest gets the largest particle count
// of the layers.  0 when a vPosition or vDirection line is short or memory
// runs out (the effect is then left without layers), else 1.
int32_t RMPARTICLE_parseEffect(const char *text, int32_t size, RMPARTICLEEFFECT *effect, int32_t *largest);
// Loads an effect from the file; pageCode names the texture page of its
// group ("par1"), null for an untextured group.  textureOwner is the
// calling module's render-layer object, whose first texture set holds the
// page.  1 on success; 0 (the effect without layers) when the file is
// missing or refused, or no group is free for the page.
int32_t RMPARTICLE_loadEmitter(void *textureOwner, const char *fileName, const char *pageCode,
                               RMPARTICLEEFFECT *effect);
void RMPARTICLE_DoneLoading();
// Layer -1 moves the effect origin; a layer of the effect gets the position
// minus the origin; other layers are ignored.
void RMPARTICLE_move(RMPARTICLEEFFECT *effect, int32_t layer, float x, float y, float z);
// A fixed step of 0.1 seconds when fixedStep is non-zero, else the frame's
// elapsed ticks (0 while paused).
void RMPARTICLE_updateTimer(int32_t fixedStep);
float RMPARTICLE_getEmitterElapsedTime();
void RMPARTICLE_setDrawMatrix();
void RMPARTICLE_resetDrawMatrix();
// Steps the effect and, unless updateOnly, draws it.
void RMPARTICLE_renderEmitter(void *owner, RMPARTICLEEFFECT *effect, int32_t updateOnly);
// Emits one particle of the layer into the slot.
void RMPARTICLE_EmitParticle(RMPARTICLEEFFECT *effect, RMPARTICLEEMITTER *emitter, RMPARTICLE *particle);
void RMPARTICLE_purgeEmitter(RMPARTICLEEFFECT *effect);
void RMPARTICLE_purge();

void RMENVIRONMENT_AddDrifterVolume(const COORD3 *minimum, const COORD3 *maximum, const COORD3 *acceleration);
void RMENVIRONMENT_drifter(const COORD3 *position, COORD3 *acceleration);
void RMENVIRONMENT_tornado(const COORD3 *position, COORD3 *velocity);
int32_t RMENVIRONMENT_drifterCount();
