// Flat shapes on the pitch plane (y = 0) through the render layer's
// immediate mode: rectangles, quads, triangles, discs, rings, box outlines,
// dots, the two sides' crests and short texts rendered into small
// textures.  Callers draw between RMDRAWONFIELD_begin and _end; consecutive
// primitives with the same texture share one triangle list.
//
// Colours are 0xAARRGGBB; x and z are pitch coordinates; turns are quarter
// turns of the texture on the rectangle.
#pragma once
#include <cstdint>

struct SHAPE;
struct SGR_Texture;
struct SGR_TexObj;
struct SGR_Font;

enum { RMDRAWONFIELD_TEXTS = 3 };

extern int32_t gbInsideDrawOnFieldScope;
extern int32_t gbInsideSGRIMBeginEndPair;
extern const void *gpCurrentTexture;
extern SGR_TexObj *gpSGR_TexObj;
extern SGR_Texture *mTextTexture[RMDRAWONFIELD_TEXTS];
extern void *gFontData;
extern SGR_Font *gFont;
extern int32_t gTextTextureWasUpdated;
extern int32_t gInitializedTeamLogos;

// Scene callbacks: init keeps the slot's texture set and prepares the dot;
// cleanup releases the text font and forgets the crests.
void RMDRAWONFIELD_init(void *object);
void RMDRAWONFIELD_cleanup(void *object);
// After the scene: the text font ("futuraxk.pfb" of the file directory) and
// the three 64 x 32 text textures.
void RMDRAWONFIELD_textInit();

void RMDRAWONFIELD_begin();
void RMDRAWONFIELD_end();

void RMDRAWONFIELD_drawRect(const SGR_Texture *texture, uint32_t colour, float x, float z, float width, float depth);
void RMDRAWONFIELD_drawRectRotated(const SGR_Texture *texture, uint32_t colour, int32_t turns, float x, float z,
                                   float width, float depth);
void RMDRAWONFIELD_drawRectRotatedUVs(const SGR_Texture *texture, uint32_t colour, int32_t turns, float x, float z,
                                      float width, float depth, float umin, float umax, float vmin, float vmax);
void RMDRAWONFIELD_drawShapeRotated(const SHAPE *shape, uint32_t colour, int32_t turns, float x, float z,
                                    float width, float depth);
// Recorded in the call log as "RMDRAWONFIELD_drawShapeRotatedUVs(x,z,width)".
void RMDRAWONFIELD_drawShapeRotatedUVs(const SHAPE *shape, uint32_t colour, int32_t turns, float x, float z,
                                       float width, float depth, float umin, float umax, float vmin, float vmax);
// Corners (x, z) pairs in the order 1 to 4: triangles (1, 2, 3), (2, 3, 4).
void RMDRAWONFIELD_drawQuad(const SGR_Texture *texture, uint32_t colour, const float *corners);
void RMDRAWONFIELD_drawQuad4Colour(const SGR_Texture *texture, const uint32_t *colours, const float *corners);
void RMDRAWONFIELD_drawTri(uint32_t colour, const float *corners);
void RMDRAWONFIELD_drawCircle(uint32_t colour, float cx, float cz, float r);
void RMDRAWONFIELD_drawCircleOutline(uint32_t colour, float cx, float cz, float r1, float r2);
void RMDRAWONFIELD_drawBoxOutline(uint32_t colour, float x, float z, float width, float depth, float side,
                                  float end);
void RMDRAWONFIELD_drawDot(uint32_t colour, float cx, float cz, float r);
void RMDRAWONFIELD_drawHomeLogo(uint32_t colour, int32_t turns, float x, float z, float width, float depth);
void RMDRAWONFIELD_drawAwayLogo(uint32_t colour, int32_t turns, float x, float z, float width, float depth);
// The crest shapes; loaded on first use, looked up again while missing.
const SHAPE *RMDRAWONFIELD_getHomeLogo();
const SHAPE *RMDRAWONFIELD_getAwayLogo();
void GetHomeLogoUVs(float *umin, float *umax, float *vmin, float *vmax);
void GetAwayLogoUVs(float *umin, float *umax, float *vmin, float *vmax);
// Renders the text into the slot's texture at the largest font height (90
// down to 1) that fits 60 x 28; its size through the outputs (either may be
// null).
void RMDRAWONFIELD_updateText(int32_t slot, const char16_t *text, float *width, float *height);
void RMDRAWONFIELD_drawTextAsRect(int32_t slot, uint32_t colour, int32_t turns, float x, float z, float width,
                                  float depth);
void RMDRAWONFIELD_drawTextAsQuad(int32_t slot, uint32_t colour, const float *corners);
float RMDRAWONFIELD_getTextTextureWidth();
float RMDRAWONFIELD_getTextTextureHeight();
