// Particle effects; see rmparticles.h.
#include "cmn/src/rm/rmparticles.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "cmn/src/be/betime.h"
#include "cmn/src/feeng/objects/feowidget.h"
#include "cmn/src/rm/rmeffectsmath.h"
#include "core/calllog.h"
#include "core/matrix.h"
#include "core/mem.h"
#include "core/print.h"
#include "lib/sgr/sgr.h"
#include "lib/sgr/sgr_da.h"
#include "lib/sgr/sgr_obj.h"
#include "lib/sgr/sgr_tex.h"
#include "ps2/src/fs/fs.h"

// Loads text descriptions of particle effects, steps their particles and draws them as
// camera-facing sprites batched by texture page. Loading parses a file into emitters, or copies an
// effect already loaded from the same file, and binds it to a shared group of vertex arrays. In
// each frame the timer is advanced first, then the draw matrices are set, the effects are rendered
// and the matrix is put back; rendering relies on the clock and matrices kept in these globals. A
// dead particle's slot is refilled in the same pass that steps the live ones, so pools keep their
// size after loading.
RMPARTICLEGROUP g_DA[RMPARTICLE_MAXGROUPS];
int32_t g_nNumDA = 0;
float g_fGlobalTime = 0.0f, g_fElasped = 0.0f;
COORD3 g_vGravity = {0.0f, -9.8f, 0.0f};
MATRIX4 g_mWorld2View, g_mView2Screen, g_mWorld2Screen;
float g_scrCenter[2];

namespace {

constexpr float DEG = 0.017453f;

// Borrowed pointers to the callers' records, used as sources for copies; a record has to be
// unlisted before its arrays are freed.
RMPARTICLEEFFECT *g_FileList[RMPARTICLE_MAXFILES];
int32_t g_nFileList = 0;
bool g_bListClosed = false;  // after DoneLoading: no sharing

struct DRIFTER {
    COORD3 minimum, maximum, acceleration;
};
DRIFTER g_pDrifters[RMPARTICLE_MAXDRIFTERS];
int32_t g_nDrifters = 0;

// The batch being filled.
RMPARTICLEGROUP *gpCurDrawArray = nullptr;
// Both the number of sprites waiting in the batch and the slot the next one is written to.
int32_t gnCurParticle = 0;
int32_t gnCurBlendFunc = -1;

template <typename T>
T *allocArray(const char *tag, int32_t count) {
    // An empty array is a null pointer too, so callers check the count before they treat null as a
    // failed allocation.
    if (count <= 0) return nullptr;
    // The allocator hands out blocks as they are: cleared here.
    void *p = MEM_alloc(tag, static_cast<int32_t>(sizeof(T)) * count, 0);
    if (p) std::memset(p, 0, sizeof(T) * static_cast<size_t>(count));
    return static_cast<T *>(p);
}

void freeBlock(void *p) {
    if (p) MEM_free(p);
}

// Leaves the record with no emitters, so a second call does nothing. The group stays, since other
// effects may draw through it.
void freeEmitters(RMPARTICLEEFFECT *effect) {
    for (int32_t i = 0; effect->emitters && i < effect->emitterCount; ++i) {
        RMPARTICLEEMITTER &e = effect->emitters[i];
        freeBlock(e.texRects);
        freeBlock(e.texCodes);
        freeBlock(e.colours);
        freeBlock(e.particles);
    }
    freeBlock(effect->emitters);
    effect->emitters = nullptr;
    effect->emitterCount = 0;
}

uint32_t pageCodeOf(const char *code) {
    uint32_t c = 0;
    // The first character ends up in the highest byte: "ABCD" gives 0x41424344.
    for (int32_t i = 0; i < 4; ++i) c = c << 8 | static_cast<uint8_t>(code[i]);
    return c;
}

// ---------------------------------------------------------------- reader

// A float of the file as a bounded integer: NaN and negatives give low,
// values past high give high.
int32_t clampInt(float v, int32_t low, int32_t high) {
    // Written as a negated test so that NaN, which fails each comparison, also takes this branch.
    // Converting a float outside the integer's range is undefined in C++, so both bounds are
    // checked before the cast.
    if (!(v >= static_cast<float>(low))) return low;
    if (v >= static_cast<float>(high)) return high;
    return static_cast<int32_t>(v);
}

bool firstWordIs(const char *line, const char *word) {
    char first[40];
    // Compares the whole word, so "COLOURS_BEGIN[3]" does not match "COLOURS_BEGIN". A blank line
    // yields no word and gives false.
    return std::sscanf(line, "%39s", first) == 1 && std::strcmp(first, word) == 0;
}

void setting(RMPARTICLEEMITTER &e, const char *key, float v) {
    static const struct {
        const char *key;
        float RMPARTICLEEMITTER::*field;
    } floats[] = {
        {"fEmitRate", &RMPARTICLEEMITTER::fEmitRate},       {"fStartTime", &RMPARTICLEEMITTER::fStartTime},
        {"fVisibility", &RMPARTICLEEMITTER::fVisibility},   {"fSize", &RMPARTICLEEMITTER::fSize},
        {"fSpin", &RMPARTICLEEMITTER::fSpin},               {"fLife", &RMPARTICLEEMITTER::fLife},
        {"fWeight", &RMPARTICLEEMITTER::fWeight},           {"fAngle", &RMPARTICLEEMITTER::fAngle},
        {"fRange", &RMPARTICLEEMITTER::fRange},             {"fIgniteSpeed", &RMPARTICLEEMITTER::fIgniteSpeed},
        {"fVelocityVar", &RMPARTICLEEMITTER::fVelocityVar}, {"fWeightVar", &RMPARTICLEEMITTER::fWeightVar},
        {"fLifeVar", &RMPARTICLEEMITTER::fLifeVar},         {"fSpinVar", &RMPARTICLEEMITTER::fSpinVar},
        {"fSizeVar", &RMPARTICLEEMITTER::fSizeVar},         {"fBrightnessVar", &RMPARTICLEEMITTER::fBrightnessVar},
    };
    // The integer settings are bounded here, and the pool size is capped before anything is
    // allocated from it. A key found in neither group is ignored.
    if (std::strcmp(key, "bRender") == 0) e.bRender = static_cast<uint32_t>(clampInt(v, 0, 0x7FFFFFFF));
    else if (std::strcmp(key, "fncBlendFunc") == 0) e.fncBlendFunc = clampInt(v, -0x7FFFFFFF, 0x7FFFFFFF);
    else if (std::strcmp(key, "nParticle") == 0) e.nParticle = clampInt(v, 0, RMPARTICLE_MAXPOOL);
    else
        for (const auto &f : floats)
            if (std::strcmp(key, f.key) == 0) e.*f.field = v;
}

// The texture code of a file name: the four characters before its last
// four.  False for a name too short to hold them.
bool textureCode(const char *name, char (&code)[5]) {
    const size_t n = std::strlen(name);
    if (n < 8) return false;
    // With "smoke01.fsh", 11 characters long, the copy starts at index 3 and gives "ke01".
    std::memcpy(code, name + n - 8, 4);
    code[4] = 0;
    return true;
}

enum READSTATE { HEADER, OPEN, EMITTER, SETTINGS, COLOURS, TEXWAIT, TEXTURES, VARWAIT, VARIANCE, DONE };

// A line-by-line state machine: each state reacts to the lines it knows and skips the rest. Just a
// short vector or a lack of memory sets failed; a text that ends early still counts as read, and
// the layers it did not reach stay zeroed, so without textures they emit nothing.
struct Reader {
    RMPARTICLEEFFECT *effect;
    READSTATE state = HEADER;
    int32_t layer = 0;
    int32_t colourLeft = 0, textureLeft = 0;
    bool failed = false, nomemory = false;
    bool texRefused = false;

    // Valid while layer is below the emitter count; the end of the last layer moves the state to
    // DONE before this could be called again.
    RMPARTICLEEMITTER &cur() { return effect->emitters[layer]; }

    // A "{ key }: x,y,z" line; false when short.
    bool vector(const char *line, const char *pattern, COORD3 &out) {
        float x, y, z;
        if (std::sscanf(line, pattern, &x, &y, &z) != 3) return false;
        out = {x, y, z};
        return true;
    }

    void line(const char *line) {
        char key[RMPARTICLE_NAMEBYTES];
        switch (state) {
        case HEADER: {
            float time;
            int32_t n;
            // White space in a sscanf pattern matches any amount of it, including none, so the
            // tabs in these patterns do not enforce the indentation.
            if (std::sscanf(line, "\t{ time }: %f", &time) == 1) {
                // A negative time ends the reading without an error: the effect loads with no
                // emitters and draws nothing.
                if (time < 0.0f) state = DONE;
            } else if (std::sscanf(line, "\tLAYERS[%d]", &n) == 1) {
                if (n < 1 || n > RMPARTICLE_MAXLAYERS) return;  // no layers; look on
                effect->emitters = allocArray<RMPARTICLEEMITTER>("RMPARTICLE emitters", n);
                if (!effect->emitters) {
                    nomemory = failed = true;
                    state = DONE;
                    return;
                }
                effect->emitterCount = n;
                state = OPEN;
            }
            return;
        }
        case OPEN:
            if (std::sscanf(line, "\t\t{ %31s }", key) == 1) state = EMITTER;
            return;
        case EMITTER:
            if (firstWordIs(line, "EMITTER_INFO_BEGIN")) state = SETTINGS;
            return;
        case SETTINGS: {
            int32_t k;
            float v;
            if (firstWordIs(line, "EMITTER_INFO_END")) {
                state = TEXWAIT;
            } else if (std::sscanf(line, "\t\t\t\tCOLOURS_BEGIN[%d]", &k) == 1) {
                // A negative count gives no keys; a huge one is cut to the limit.
                colourLeft = k < 0 ? 0 : k > RMPARTICLE_MAXCOLOURS ? RMPARTICLE_MAXCOLOURS : k;
                // A layer may open a second colour list; it replaces the first, which has to be
                // freed here.
                freeBlock(cur().colours);
                cur().colours = allocArray<RMPARTICLECOLOURKEY>("RMPARTICLE colours", colourLeft);
                cur().colourCount = 0;
                // With a count of zero the null array is expected, and the state still moves on to
                // find the closing word.
                if (colourLeft && !cur().colours) nomemory = failed = true, state = DONE;
                else state = COLOURS;
            } else if (std::sscanf(line, "\t\t\t\t{ %31s }", key) == 1) {
                if (std::strcmp(key, "vPosition") == 0) {
                    if (!vector(line, "\t\t\t\t{ vPosition }: %f,%f,%f", cur().vPosition)) failed = true, state = DONE;
                } else if (std::strcmp(key, "vDirection") == 0) {
                    if (!vector(line, "\t\t\t\t{ vDirection }: %f,%f,%f", cur().vDirection)) failed = true, state = DONE;
                } else if (std::sscanf(line, "\t\t\t\t{ %31s }: %f", key, &v) == 2) {
                    setting(cur(), key, v);
                }
            }
            return;
        }
        case COLOURS: {
            float life;
            int32_t colour;
            if (firstWordIs(line, "COLOURS_END")) {
                state = SETTINGS;
            } else if (colourLeft > 0 && std::sscanf(line, "\t\t\t\t\t{ %31s } %f %d", key, &life, &colour) == 3) {
                // colourLeft started as the array's size, so it stops this write from running past
                // the end; surplus keys are skipped.
                cur().colours[cur().colourCount++] = {life, static_cast<uint32_t>(colour)};
                --colourLeft;
            }
            return;
        }
        case TEXWAIT: {
            int32_t t;
            if (std::sscanf(line, "\t\t\tTEXTURES_BEGIN[%d]\n", &t) == 1) {
                if (t < 1 || t > RMPARTICLE_MAXTEXTURES) {
                    state = VARWAIT;  // no textures: the layer never emits
                    return;
                }
                cur().texCodes = allocArray<char[5]>("RMPARTICLE texture codes", t);
                cur().texRects = allocArray<float[4]>("RMPARTICLE texture rectangles", t);
                if (!cur().texCodes || !cur().texRects) {
                    nomemory = failed = true;
                    state = DONE;
                    return;
                }
                cur().texCount = 0;
                texRefused = false;
                textureLeft = t;
                state = TEXTURES;
            }
            return;
        }
        case TEXTURES: {
            char name[64];
            if (firstWordIs(line, "TEXTURES_END")) {
                if (texRefused) cur().texCount = 0;
                state = VARWAIT;
            } else if (textureLeft > 0 && std::sscanf(line, "\t\t\t\t{ %63s }", name) == 1) {
                --textureLeft;
                char code[5];
                // A name that filled the buffer was cut short; one of fewer
                // than eight characters holds no code: either leaves the
                // layer without textures, so that it never emits.
                if (std::strlen(name) >= sizeof name - 1 || !textureCode(name, code)) {
                    if (!texRefused) PRINT_string(PRINT_ALERT, "RMPARTICLE: unusable texture name in %s\n", effect->name);
                    // The refusal holds until the list ends, so good names after a bad one cannot
                    // bring the layer back, and the message appears once per layer.
                    texRefused = true;
                    cur().texCount = 0;
                } else if (!texRefused) {
                    std::memcpy(cur().texCodes[cur().texCount++], code, sizeof code);
                }
            }
            return;
        }
        case VARWAIT:
            if (firstWordIs(line, "VARIANCE_INFO_BEGIN")) state = VARIANCE;
            return;
        case VARIANCE: {
            float v;
            if (firstWordIs(line, "VARIANCE_INFO_END")) {
                // The layer number advances here alone, so a layer needs its variance block closed
                // before the next one can open.
                state = ++layer < effect->emitterCount ? OPEN : DONE;
            } else if (std::sscanf(line, "\t\t\t\t{ %31s }: %f", key, &v) == 2) {
                setting(cur(), key, v);
            }
            return;
        }
        case DONE:
            return;
        }
    }
};

// ---------------------------------------------------------------- groups

// Allocates or grows the group's arrays to its capacity, pointing its draw
// array at the new ones.  False when memory runs out (the old arrays stay).
bool sizeGroup(RMPARTICLEGROUP &g) {
    // The caller raises capacity first; allocated tells how much the arrays really hold.
    if (g.allocated >= g.capacity) return true;
    // Room for the draw arrays' read-ahead to the next multiple of 12.
    const int32_t vertices = g.capacity * RMPARTICLE_VERTICES + 12;
    auto *coords = static_cast<COORD4 *>(MEM_allocalign("RMPARTICLE coords", vertices * 16, 16, 0, 0));
    auto *uvs = static_cast<COORD4 *>(MEM_allocalign("RMPARTICLE uvs", vertices * 16, 16, 0, 0));
    auto *colours = static_cast<uint32_t *>(MEM_allocalign("RMPARTICLE colours", vertices * 4, 16, 0, 0));
    // The old arrays are released after all three new ones exist, so a failure leaves the group
    // drawable at its former size.
    if (!coords || !uvs || !colours) {
        freeBlock(coords);
        freeBlock(uvs);
        freeBlock(colours);
        return false;
    }
    std::memset(coords, 0, static_cast<size_t>(vertices) * 16);
    std::memset(uvs, 0, static_cast<size_t>(vertices) * 16);
    std::memset(colours, 0, static_cast<size_t>(vertices) * 4);
    freeBlock(g.coords);
    freeBlock(g.uvs);
    freeBlock(g.colours);
    g.coords = coords;
    g.uvs = uvs;
    g.colours = colours;
    g.allocated = g.capacity;
    if (g.drawArray) {
        // An untextured draw array was made without texture coordinates, so it has no such
        // variable to repoint.
        if (g.texture) g.drawArray->array.SetVar("UV", uvs, -1, 1);
        g.drawArray->array.SetVar("Coordinates", coords, -1, 1);
        g.drawArray->array.SetVar("Colours", colours, -1, 1);
    }
    return true;
}

// Groups are found by page code alone, so the texture comes from the owner given when the page was
// first bound. Capacity sets the size of a batch and does not limit a pool: updateEffect draws and
// starts again when the batch is full, so a failed growth costs extra draws and no sprites.
RMPARTICLEGROUP *bindGroup(void *textureOwner, int32_t pageCode, int32_t largest) {
    for (int32_t i = 0; i < g_nNumDA; ++i) {
        RMPARTICLEGROUP &g = g_DA[i];
        if (g.pageCode != pageCode) continue;
        if (largest > g.capacity) {
            const int32_t before = g.capacity;
            g.capacity = largest;
            if (!sizeGroup(g)) g.capacity = before;
        }
        return &g;
    }
    if (g_nNumDA >= RMPARTICLE_MAXGROUPS) {
        PRINT_string(PRINT_ALERT, "RMPARTICLE: no room for a fifth texture page group\n");
        return nullptr;
    }
    RMPARTICLEGROUP &g = g_DA[g_nNumDA];
    // The slot is filled before it is counted, so a failure in sizeGroup leaves it free for the
    // next attempt.
    g = RMPARTICLEGROUP{};
    g.pageCode = pageCode;
    g.capacity = RMPARTICLE_NEWGROUP;
    if (!sizeGroup(g)) return nullptr;
    if (pageCode != RMPARTICLE_UNTEXTURED) {
        SGR_TexObj *set = SGR_getTexObj(static_cast<SGR_Obj *>(textureOwner), nullptr);
        g.texture = set ? SGRTEX_getTexture(set, static_cast<uint32_t>(pageCode)) : nullptr;
    }
    if (g.texture) g.drawArray = SGRDA_createTex(g.texture, g.uvs, g.coords, g.colours);
    if (!g.drawArray) {
        // Clearing the texture keeps the group consistent with its untextured draw array;
        // sizeGroup and computeTexRects both test this pointer.
        g.texture = nullptr;
        g.drawArray = SGRDA_createGouraud(g.coords, g.colours);
    }
    if (g.drawArray) {
        // Sprites neither test nor write depth, so they appear over what is already drawn, in the
        // order they are submitted.
        SGRDA_enableZTest(g.drawArray, 0);
        SGRDA_enableZWrite(g.drawArray, 0);
        SGRDA_setBlendFunc(g.drawArray, 0);
    }
    ++g_nNumDA;
    return &g;
}

void unlist(const RMPARTICLEEFFECT *effect) {
    for (int32_t i = 0; i < g_nFileList; ++i)
        if (g_FileList[i] == effect) {
            // The last entry fills the gap, so the list does not keep its loading order.
            g_FileList[i] = g_FileList[--g_nFileList];
            return;
        }
}

// Copies another effect of the same file: fresh arrays, the same group.
bool copyEffect(RMPARTICLEEFFECT *effect, const RMPARTICLEEFFECT *from) {
    *effect = *from;
    effect->emitters = allocArray<RMPARTICLEEMITTER>("RMPARTICLE emitters", from->emitterCount);
    if (from->emitterCount && !effect->emitters) {
        effect->emitterCount = 0;
        return false;
    }
    bool ok = true;
    for (int32_t i = 0; i < from->emitterCount; ++i) {
        const RMPARTICLEEMITTER &s = from->emitters[i];
        RMPARTICLEEMITTER &d = effect->emitters[i];
        // This also copies the source's pointers. The four allocations below replace them before
        // any failure is checked, so freeing a half-made copy cannot release the source's arrays.
        d = s;
        d.texCodes = allocArray<char[5]>("RMPARTICLE texture codes", s.texCount);
        d.texRects = allocArray<float[4]>("RMPARTICLE texture rectangles", s.texCount);
        d.colours = allocArray<RMPARTICLECOLOURKEY>("RMPARTICLE colours", s.colourCount);
        d.particles = allocArray<RMPARTICLE>("RMPARTICLE particles", s.nParticle);
        if ((s.texCount && (!d.texCodes || !d.texRects)) || (s.colourCount && !d.colours) ||
            (s.nParticle && !d.particles)) {
            ok = false;
            continue;
        }
        if (s.texCount) {
            std::memcpy(d.texCodes, s.texCodes, sizeof(char[5]) * s.texCount);
            std::memcpy(d.texRects, s.texRects, sizeof(float[4]) * s.texCount);
        }
        if (s.colourCount) std::memcpy(d.colours, s.colours, sizeof(RMPARTICLECOLOURKEY) * s.colourCount);
        // Live particles are copied along with the alive count, so the copy starts in the source's
        // present state and its count still matches its pool.
        if (s.nParticle) std::memcpy(d.particles, s.particles, sizeof(RMPARTICLE) * s.nParticle);
    }
    if (!ok) freeEmitters(effect);
    return ok;
}

// ---------------------------------------------------------------- drawing

void drawBatch() {
    RMPARTICLEGROUP *g = gpCurDrawArray;
    if (!g || !g->drawArray) return;
    SGRDA_unlock(g->drawArray);
    // Two triangles for each sprite.
    if (gnCurParticle > 0) SGRDA_render(g->drawArray, gnCurParticle * 2);
    gnCurParticle = 0;
    SGRDA_lock(g->drawArray);
}

void switchBatch(RMPARTICLEGROUP *group) {
    drawBatch();
    if (gpCurDrawArray && gpCurDrawArray->drawArray) SGRDA_unlock(gpCurDrawArray->drawArray);
    gpCurDrawArray = group;
    gnCurParticle = 0;
    gnCurBlendFunc = -1;
    if (group && group->drawArray) SGRDA_lock(group->drawArray);
}

void computeTexRects(RMPARTICLEEFFECT *effect) {
    const RMPARTICLEGROUP *g = effect->group;
    int32_t W = 0, H = 0;
    if (g && g->texture) SGRTEX_getTextureSize(g->texture, &W, &H);
    for (int32_t i = 0; i < effect->emitterCount; ++i) {
        RMPARTICLEEMITTER &e = effect->emitters[i];
        for (int32_t t = 0; t < e.texCount; ++t) {
            float *r = e.texRects[t];
            // The whole page when there is no page or no such sub-image.
            r[0] = r[1] = 0.0f;
            r[2] = r[3] = 1.0f;
            if (W <= 0 || H <= 0) continue;
            // Zeroed first, so a lookup that fills in nothing leaves the whole page from above in
            // place.
            int32_t x = 0, y = 0, w = 0, h = 0;
            SGRTEX_getShapeInfo(g->texture, pageCodeOf(e.texCodes[t]), &x, &y, &w, &h);
            if (w <= 0 || h <= 0) continue;
            // Pixels become fractions of the page: a 32 x 32 image at (64, 32) on a 256 x 128 page
            // gives 0.25, 0.25, 0.375, 0.5.
            r[0] = static_cast<float>(x) / W;
            r[1] = static_cast<float>(y) / H;
            r[2] = static_cast<float>(x + w) / W;
            r[3] = static_cast<float>(y + h) / H;
        }
    }
    effect->texRectsReady = 1;
}

// The sprite colour of a particle at life fraction t, false for none.
bool spriteColour(const RMPARTICLEEMITTER &e, const RMPARTICLE &p, float t, uint32_t *out) {
    // Picks the last key below t, which expects the keys in ascending order. The key after it then
    // lies at or above t, so the divisor is positive. A particle whose t has no key on both sides
    // has no sprite, which includes t = 0 when the first key is at 0.
    int32_t first = -1;
    for (int32_t k = 0; k < e.colourCount; ++k)
        if (e.colours[k].life < t) first = k;
    if (first < 0 || first + 1 >= e.colourCount) return false;
    const RMPARTICLECOLOURKEY &a = e.colours[first], &b = e.colours[first + 1];
    const float f = (t - a.life) / (b.life - a.life);
    if (!(std::fabs(f) < 1.0f)) return false;
    const float af = std::fabs(f);
    auto channel = [&](int32_t shift) {
        const float ca = static_cast<float>(a.colour >> shift & 0xFF), cb = static_cast<float>(b.colour >> shift & 0xFF);
        const int32_t c = static_cast<int32_t>(ca + af * (cb - ca));
        // Brightness is applied before halving, so a full channel of 255 becomes 127.
        return static_cast<uint32_t>(clampInt(static_cast<float>(c) * p.brightness, 0, 255)) >> 1;
    };
    const uint32_t red = channel(16), green = channel(8), blue = channel(0);
    // Fades in a straight line with age: with visibility 1, t = 0 gives (255 + 1) / 2 = 128 and t
    // = 0.5 gives (127 + 1) / 2 = 64.
    const uint32_t alpha = static_cast<uint32_t>(clampInt((1.0f - t) * e.fVisibility * 255.0f, 0, 0x7FFF) + 1) >> 1;
    *out = (alpha > 255 ? 255 : alpha) << 24 | blue << 16 | green << 8 | red;
    return true;
}

// Steps one live particle; true when it made a sprite in the batch slot.
bool runParticle(RMPARTICLEEMITTER &e, RMPARTICLE &p, float dt, int32_t updateOnly,
                 RMPARTICLEGROUP *g, int32_t slot) {
    // Gravity scales with the particle's weight, while the drifters' acceleration is added
    // unscaled.
    COORD3 a = {g_vGravity.x * p.weight, g_vGravity.y * p.weight, g_vGravity.z * p.weight};
    RMENVIRONMENT_drifter(&p.position, &a);
    // Position is moved with the old velocity plus half a dt squared, and velocity is changed
    // afterwards. From rest, with weight 1 and dt 0.1, y falls by 0.049 and its velocity becomes
    // -0.98.
    const float half = dt * dt * 0.5f;
    p.position.x += p.velocity.x * dt + a.x * half;
    p.position.y += p.velocity.y * dt + a.y * half;
    p.position.z += p.velocity.z * dt + a.z * half;
    p.velocity.x += a.x * dt;
    p.velocity.y += a.y * dt;
    p.velocity.z += a.z * dt;
    const float age = g_fGlobalTime - p.birth;
    if (p.life < age) {
        // A life of zero marks the slot as free. updateEffect tests it right after this call and
        // may refill the slot in the same pass.
        p.life = 0.0f;
        if (e.alive > 0) --e.alive;
        return false;
    }
    if (updateOnly || !g) return false;
    const float t = age / p.life;
    uint32_t colour;
    if (!spriteColour(e, p, t, &colour)) return false;
    // Half the sprite's side. fSizeVar also serves as growth per unit of age: size 5, age 2 and
    // fSizeVar 0.1 give 0.5 + 0.2 = 0.7.
    const float h = p.size * 0.1f + age * e.fSizeVar;
    const float b = age * p.spin * DEG;
    // The centre is taken into view space here and the corners are offset in x and y at one depth,
    // so the sprite faces the viewer. This relies on the identity model-view matrix set by
    // RMPARTICLE_setDrawMatrix.
    const MATRIX4 &m = g_mWorld2View;
    const float vx = p.position.x * m[0] + p.position.y * m[4] + p.position.z * m[8] + m[12];
    const float vy = p.position.x * m[1] + p.position.y * m[5] + p.position.z * m[9] + m[13];
    const float vz = p.position.x * m[2] + p.position.y * m[6] + p.position.z * m[10] + m[14];
    const float c = RMEFFECTSMATH_fCos(b) * h, s = RMEFFECTSMATH_fSin(b) * h;
    static const float corner[4][2] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
    const int32_t tex = p.texture < e.texCount ? p.texture : 0;
    const float *r = e.texRects ? e.texRects[tex] : nullptr;
    const float uv[4][2] = {{r ? r[0] : 0, r ? r[1] : 0}, {r ? r[2] : 1, r ? r[1] : 0},
                            {r ? r[2] : 1, r ? r[3] : 1}, {r ? r[0] : 0, r ? r[3] : 1}};
    // Two triangles that share the edge between corners 1 and 3.
    static const int32_t order[6] = {0, 3, 1, 3, 2, 1};
    for (int32_t v = 0; v < RMPARTICLE_VERTICES; ++v) {
        const int32_t k = order[v];
        const float x = corner[k][0], y = corner[k][1];
        const int32_t at = slot * RMPARTICLE_VERTICES + v;
        g->coords[at] = {vx + x * c - y * s, vy + x * s + y * c, vz, 1.0f};
        g->uvs[at] = {uv[k][0], uv[k][1], 1.0f, 1.0f};
        g->colours[at] = colour;
    }
    return true;
}

float signedRandom() {
    // One draw gives the size and a second one the sign.
    const float v = RMEFFECTSMATH_randomize();
    return RMEFFECTSMATH_randomize() < 0.5f ? -v : v;
}

void updateEffect(RMPARTICLEEFFECT *effect, int32_t updateOnly) {
    gpCurDrawArray = nullptr;
    gnCurParticle = 0;
    gnCurBlendFunc = -1;
    // startTime is zero after a load, because loading puts the clock back first, so dt is the
    // frame's elapsed time.
    const float dt = g_fElasped - effect->startTime;
    for (int32_t i = 0; i < effect->emitterCount; ++i) {
        RMPARTICLEEMITTER &e = effect->emitters[i];
        if (!e.bRender) continue;
        RMPARTICLEGROUP *g = nullptr;
        if (!updateOnly) {
            // The switch happens at the first emitter that renders, and the later emitters of the
            // effect go on filling the same batch.
            if (effect->group != gpCurDrawArray) switchBatch(effect->group);
            float screen[3];
            const COORD3 origin = effect->origin;
            if (!RMEFFECTSMATH_convert3DtoScr(&g_mWorld2Screen, g_scrCenter, &origin, screen)) {
                // Zero means the emitter is in view. While the origin does not convert to the
                // screen its particles are neither stepped nor refilled; the test uses the
                // effect's origin, not the layer's own position.
                if (e.hiddenSince == 0.0f) e.hiddenSince = g_fGlobalTime;
                continue;
            }
            if (e.hiddenSince != 0.0f) {
                const float away = g_fGlobalTime - e.hiddenSince;
                e.fStartTime += away;
                // Moves births by the time spent hidden so that ages resume where they stopped:
                // born at 9, hidden at 10 and back at 12, a particle is now born at 11 and still
                // has age 1.
                for (int32_t k = 0; k < e.nParticle; ++k) e.particles[k].birth += away;
                e.hiddenSince = 0.0f;
            }
            g = effect->group;
            if (!g || !g->drawArray) continue;
            if (e.fncBlendFunc != gnCurBlendFunc) {
                // Sprites already waiting belong to the former blend setting and have to be drawn
                // before it changes.
                drawBatch();
                gnCurBlendFunc = e.fncBlendFunc;
                SGRDA_setBlendFunc(g->drawArray, e.fncBlendFunc ? 0 : 1);
            }
        }
        const int32_t room = g ? (g->capacity < g->allocated ? g->capacity : g->allocated) : 0;
        for (int32_t k = 0; k < e.nParticle; ++k) {
            RMPARTICLE &p = e.particles[k];
            // A particle that makes no sprite leaves the count alone, so the next one reuses its
            // slot and the batch has no gaps.
            if (p.life > 0.0f && runParticle(e, p, dt, updateOnly, g, gnCurParticle)) {
                if (++gnCurParticle >= room) drawBatch();
            }
            // The pool keeps at most the emit rate's share of its slots alive.
            if (p.life <= 0.0f && static_cast<float>(e.alive + 1) / static_cast<float>(e.nParticle + 1) <= e.fEmitRate)
                RMPARTICLE_EmitParticle(effect, &e, &p);
        }
    }
    if (!updateOnly) {
        drawBatch();
        if (gpCurDrawArray && gpCurDrawArray->drawArray) SGRDA_unlock(gpCurDrawArray->drawArray);
    }
    gpCurDrawArray = nullptr;
    gnCurParticle = 0;
}

}  // namespace

// Resets the bookkeeping without freeing anything, so the arrays of an earlier run have to go
// through RMPARTICLE_purge first.
void RMPARTICLE_init() {
    CALLLOG_add("RMPARTICLE_init");
    g_nFileList = 0;
    g_bListClosed = false;
    for (RMPARTICLEGROUP &g : g_DA) g = RMPARTICLEGROUP{};
    g_nNumDA = 0;
    g_fGlobalTime = g_fElasped = 0.0f;
    g_nDrifters = 0;
    g_vGravity = {0.0f, -9.8f, 0.0f};
}

// Frees the record's emitters before reading, so the record must be initialised. The text needs no
// terminating zero, because lines are cut by size. On success largest receives the biggest pool of
// any layer, which loadEmitter uses to size the group.
int32_t RMPARTICLE_parseEffect(const char *text, int32_t size, RMPARTICLEEFFECT *effect, int32_t *largest) {
    freeEmitters(effect);
    if (largest) *largest = 0;
    Reader r;
    r.effect = effect;
    char line[512];
    for (int32_t at = 0; text && at < size && r.state != DONE;) {
        int32_t end = at;
        while (end < size && text[end] != '\n') ++end;
        int32_t n = end - at;
        // The rest of an overlong line is dropped, since the next line starts after the true end
        // found above.
        if (n > static_cast<int32_t>(sizeof line) - 1) n = static_cast<int32_t>(sizeof line) - 1;
        std::memcpy(line, text + at, static_cast<size_t>(n));
        line[n] = 0;
        r.line(line);
        at = end + 1;
    }
    if (r.failed) {
        if (r.nomemory) PRINT_string(PRINT_ALERT, "RMPARTICLE: no memory for %s\n", effect->name);
        freeEmitters(effect);
        return 0;
    }
    int32_t most = 0;
    for (int32_t i = 0; i < effect->emitterCount; ++i)
        if (effect->emitters[i].nParticle > most) most = effect->emitters[i].nParticle;
    if (largest) *largest = most > RMPARTICLE_MAXPOOL ? RMPARTICLE_MAXPOOL : most;
    return 1;
}

int32_t RMPARTICLE_loadEmitter(void *textureOwner, const char *fileName, const char *pageCode,
                               RMPARTICLEEFFECT *effect) {
    if (!effect) return 0;
    unlist(effect);  // a record loaded again is never its own source
    *effect = RMPARTICLEEFFECT{};
    std::snprintf(effect->name, sizeof effect->name, "%s", fileName ? fileName : "");
    g_fGlobalTime = 0.0f;
    // Sharing saves reading the file again. The copy itself is not listed, so once the first
    // record is purged the next load goes back to the file.
    if (!g_bListClosed)
        for (int32_t i = 0; i < g_nFileList; ++i)
            if (std::strcmp(g_FileList[i]->name, effect->name) == 0) return copyEffect(effect, g_FileList[i]) ? 1 : 0;
    int32_t size = 0;
    void *image = fileName ? VMFILE_loadSize(fileName, 0, &size) : nullptr;
    if (!image) return 0;
    int32_t largest = 0;
    const int32_t parsed = RMPARTICLE_parseEffect(static_cast<const char *>(image), size, effect, &largest);
    VMFILE_unload(image);
    if (!parsed) return 0;
    // Uses the first four characters; a missing or shorter code puts the effect in the untextured
    // group.
    const int32_t code = pageCode && std::strlen(pageCode) >= 4 ? static_cast<int32_t>(pageCodeOf(pageCode))
                                                                 : RMPARTICLE_UNTEXTURED;
    effect->group = bindGroup(textureOwner, code, largest);
    if (!effect->group) {
        freeEmitters(effect);
        return 0;
    }
    for (int32_t i = 0; i < effect->emitterCount; ++i) {
        RMPARTICLEEMITTER &e = effect->emitters[i];
        e.hiddenSince = 0.0f;
        e.alive = 0;
        e.particles = allocArray<RMPARTICLE>("RMPARTICLE particles", e.nParticle);
        if (e.nParticle && !e.particles) {
            PRINT_string(PRINT_ALERT, "RMPARTICLE: no memory for %s\n", effect->name);
            freeEmitters(effect);
            return 0;
        }
    }
    effect->startTime = g_fGlobalTime;
    if (!g_bListClosed && g_nFileList < RMPARTICLE_MAXFILES) g_FileList[g_nFileList++] = effect;
    return 1;
}

// From here on loads neither search the list nor add to it, so records may be loaded and freed
// with no link to each other.
void RMPARTICLE_DoneLoading() {
    CALLLOG_add("RMPARTICLE_DoneLoading");
    g_nFileList = 0;
    g_bListClosed = true;
}

// Layer -1 moves the origin, and the layers follow it. Another layer is given in world coordinates
// and stored relative to the origin: with the origin at x 10, a request for 12 stores 2. Particles
// already alive keep their place, since emission fixes their position in world space.
void RMPARTICLE_move(RMPARTICLEEFFECT *effect, int32_t layer, float x, float y, float z) {
    if (!effect) return;
    if (layer == -1) {
        effect->origin = {x, y, z};
    } else if (layer >= 0 && layer < effect->emitterCount) {
        effect->emitters[layer].vPosition = {x - effect->origin.x, y - effect->origin.y, z - effect->origin.z};
    }
}

void RMPARTICLE_updateTimer(int32_t fixedStep) {
    // The divisor is 60 x 65536, so a clock value of 65536 gives 1/60.
    g_fElasped = fixedStep ? 0.1f : static_cast<float>(BETIME_getLocalElapsedTicksFixed()) / 3932160.0f;
    g_fGlobalTime += g_fElasped;
}

float RMPARTICLE_getEmitterElapsedTime() { return g_fElasped; }

// Must be paired with RMPARTICLE_resetDrawMatrix: it saves the current model-view matrix and
// replaces it with the identity, and a second call in between would save the identity instead.
void RMPARTICLE_setDrawMatrix() {
    SGR_getModelViewMatrix(&g_mWorld2View);
    SGR_getPerspectiveMatrix(&g_mView2Screen);
    MATRIX4_mult(&g_mWorld2View, &g_mView2Screen, &g_mWorld2Screen);
    MATRIX4 identity{};
    identity[0] = identity[5] = identity[10] = identity[15] = 1.0f;
    SGR_setModelViewMatrix(&identity);
    g_scrCenter[0] = static_cast<float>(SCREENwidth) * 0.5f;
    g_scrCenter[1] = static_cast<float>(SCREENheight) * 0.5f;
}

void RMPARTICLE_resetDrawMatrix() { SGR_setModelViewMatrix(&g_mWorld2View); }

void RMPARTICLE_renderEmitter(void *, RMPARTICLEEFFECT *effect, int32_t updateOnly) {
    if (!effect) return;
    // Left until the first render and done once; a copied effect inherits both the rectangles and
    // the flag.
    if (!effect->texRectsReady) computeTexRects(effect);
    updateEffect(effect, updateOnly);
}

void RMPARTICLE_EmitParticle(RMPARTICLEEFFECT *effect, RMPARTICLEEMITTER *emitter, RMPARTICLE *particle) {
    RMPARTICLEEMITTER &e = *emitter;
    // Returns before life is set and alive is raised, so the slot stays free and the count stays
    // right.
    if (e.texCount <= 0) return;
    // This draw is shared by life, weight and horizontal speed, so those three vary together: a
    // particle that lives longer is also heavier when both variances are positive.
    const float r1 = signedRandom();
    const float u = RMEFFECTSMATH_randomize();
    RMPARTICLE &p = *particle;
    p.life = e.fLife + r1 * e.fLifeVar;
    p.weight = e.fWeight + r1 * e.fWeightVar;
    p.spin = e.fSpin + signedRandom() * e.fSpinVar;
    if (signedRandom() < 0.0f) p.spin = -p.spin;
    p.size = e.fSize + signedRandom() * e.fSizeVar;
    // The two axes draw separate angles, so the range scatters x and y independently of each
    // other.
    const float ax = (signedRandom() * e.fRange + e.fAngle) * DEG;
    p.velocity.x = RMEFFECTSMATH_fCos(ax) * (e.vDirection.x + r1 * e.fVelocityVar);
    const float ay = (signedRandom() * e.fRange + e.fAngle) * DEG;
    p.velocity.y = RMEFFECTSMATH_fSin(ay) * (e.vDirection.y + signedRandom() * e.fVelocityVar);
    p.velocity.z = 0.0f;
    p.position = {e.vPosition.x + effect->origin.x, e.vPosition.y + effect->origin.y, e.vPosition.z + effect->origin.z};
    int32_t tex = static_cast<int32_t>(u * static_cast<float>(e.texCount));
    // Guards against a random value of exactly 1, which would index one past the end; with 4
    // textures, 0.6 gives 2. The same value also sets the brightness below.
    if (tex >= e.texCount) tex = e.texCount - 1;
    p.texture = static_cast<uint8_t>(tex);
    p.birth = g_fGlobalTime;
    p.brightness = 1.0f - u * e.fBrightnessVar;
    ++e.alive;
}

// Unlisting comes first, so no later load can copy from a record whose arrays are gone.
void RMPARTICLE_purgeEmitter(RMPARTICLEEFFECT *effect) {
    if (!effect) return;
    unlist(effect);
    freeEmitters(effect);
}

// Frees the groups' vertex arrays; the emitters of each effect belong to RMPARTICLE_purgeEmitter.
// An effect that still points at a group finds it without a draw array, and drawing skips it.
void RMPARTICLE_purge() {
    CALLLOG_add("RMPARTICLE_purge");
    g_nDrifters = 0;
    for (int32_t i = 0; i < g_nNumDA; ++i) {
        freeBlock(g_DA[i].coords);
        freeBlock(g_DA[i].uvs);
        freeBlock(g_DA[i].colours);
    }
    for (RMPARTICLEGROUP &g : g_DA) g = RMPARTICLEGROUP{};
    g_nNumDA = 0;
    g_nFileList = 0;
}

void RMENVIRONMENT_AddDrifterVolume(const COORD3 *minimum, const COORD3 *maximum, const COORD3 *acceleration) {
    // A volume beyond the limit is ignored without a message.
    if (g_nDrifters >= RMPARTICLE_MAXDRIFTERS) return;
    g_pDrifters[g_nDrifters++] = {*minimum, *maximum, *acceleration};
}

void RMENVIRONMENT_drifter(const COORD3 *p, COORD3 *acceleration) {
    for (int32_t i = 0; i < g_nDrifters; ++i) {
        const DRIFTER &d = g_pDrifters[i];
        // The borders belong to the volume, and overlapping volumes add up. A volume whose minimum
        // exceeds its maximum on some axis matches nothing.
        if (p->x >= d.minimum.x && p->x <= d.maximum.x && p->y >= d.minimum.y && p->y <= d.maximum.y &&
            p->z >= d.minimum.z && p->z <= d.maximum.z) {
            acceleration->x += d.acceleration.x;
            acceleration->y += d.acceleration.y;
            acceleration->z += d.acceleration.z;
        }
    }
}

// Adds a swirl around the y axis, a pull towards it and a slight lift, for a position relative to
// the centre. The swirl weakens with the root of the distance and the pull with the distance
// itself: at (0, 0, 3) x gains 50 and z loses 25.
void RMENVIRONMENT_tornado(const COORD3 *p, COORD3 *velocity) {
    const float d = std::sqrt(p->x * p->x + p->y * p->y + p->z * p->z);
    const float a = std::atan2(p->x, p->z);
    // The added 1, like the 10 in the lift, keeps the divisors above zero at the centre.
    const float root = std::sqrt(d + 1.0f);
    velocity->x += 10.0f * (10.0f * std::cos(a) / root - 10.0f * std::sin(a) / (d + 1.0f));
    velocity->y += 10.0f * (1.0f / (d + 10.0f));
    velocity->z += 10.0f * (-10.0f * std::sin(a) / root - 10.0f * std::cos(a) / (d + 1.0f));
}

int32_t RMENVIRONMENT_drifterCount() { return g_nDrifters; }
