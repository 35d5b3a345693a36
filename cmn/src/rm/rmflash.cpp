// Crowd camera flashes; see rmflash.h.
#include "cmn/src/rm/rmflash.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "cmn/src/be/betime.h"
#include "cmn/src/event/eventmgr.h"
#include "cmn/src/rm/rmeffects.h"
#include "cmn/src/rm/rmsimple.h"
#include "cmn/src/rm/rmvisualcommand.h"
#include "cmn/src/util/var.h"
#include "core/matrix.h"
#include "core/random.h"
#include "lib/sgr/sgr.h"
#include "lib/sgr/sgr_im.h"
#include "lib/sgr/sgr_obj.h"
#include "lib/sgr/sgr_tex.h"
#include "lib/sgr/sgrd.h"

// Fires short-lived flashes from fixed spots and draws them as squares facing the camera.
// RMFLASH_init builds the ring and reads the spots from the effects table, which must be filled by
// then; visual commands later switch the two spot types on and off. While they are on, each render
// step first counts the spots down and starts new flashes, then ages, draws or removes the active
// ones. The spot array, the ring with its start, end and count, and the switches are globals
// shared by all of these steps.
const float aFlashRate[RMFLASH_LEVELS] = {2000.0f, 500.0f, 100.0f};
int32_t gbEmitterTypeActive[RMFLASH_TYPES];
int32_t gCameraFlashExcitementLevel[RMFLASH_TYPES];
int32_t boCameraFlashesOn;
int32_t gFlashesEnabledForConfig = 1;
RMFLASH_SPOT aFlashPointEmitters[RMFLASH_SPOTS];
int32_t nNumFlashPointEmitters;
_FLASH_LIST_ITEM aFlashes[RMFLASH_FLASHES];
_FLASH_LIST_ITEM *pFlashActiveListStart, *pFlashActiveListEnd;
int32_t nNumFlashesActive;
const SGR_Texture *gTextureFlash;
float gFlashUVs[3][4];

namespace {
constexpr int32_t EV_SCRIPT_VISUAL = 185;
constexpr float FLASH_LIFE = 23.3f;  // ticks
constexpr float MAX_STEP = 6.0f;

float fScaleThisFrameAlphaFlash = 1.0f;
float fScaleThisFrameSizeFlash = 1.0f;

// A draw of [0, 1) from the core generator (not the match's).
float fraction() { return static_cast<float>(static_cast<double>(random()) / 4294967296.0); }

int32_t clampLevel(int32_t level) { return level < 0 ? 0 : (level > 2 ? 2 : level); }

float drawCountdown(int32_t type) {
    // Level 0 draws from 23.3 to 2000 ticks and level 2 from 23.3 to 100. The life of a flash is
    // the lower limit, so one spot hardly ever has two flashes alight.
    const float rate = aFlashRate[clampLevel(gCameraFlashExcitementLevel[type])];
    const float range = rate - FLASH_LIFE;
    return FLASH_LIFE + fraction() * (range > 0.0f ? range : 0.0f);
}

void loadTextures(void *object) {
    gTextureFlash = nullptr;
    // Without the sub-images a flash shows the whole page.
    for (float(&uv)[4] : gFlashUVs) {
        uv[0] = 0.0f;
        uv[1] = 1.0f;
        uv[2] = 0.0f;
        uv[3] = 1.0f;
    }
    // Without an object or a texture set, the texture stays null and the rectangles keep the
    // whole-page values set above.
    SGR_TexObj *set = object ? SGR_getTexObj(static_cast<SGR_Obj *>(object), nullptr) : nullptr;
    if (!set) return;
    gTextureFlash = SGRTEX_getTexture(set, 0x666C7368u);  // "flsh"
    if (!gTextureFlash) return;
    static const uint32_t names[3] = {0x63616D31u, 0x63616D32u, 0x63616D33u};  // "cam1".."cam3"
    for (int32_t i = 0; i < 3; ++i) RMSIMPLE_findUVS(gTextureFlash, names[i], gFlashUVs[i]);
}

void parseLocations() {
    int32_t cursor = 0;
    RMEFFECTS_initCursor("flash", &cursor);
    while (const RMEFFECT *e = RMEFFECTS_getNext("flash", &cursor)) {
        // Any name other than "sideline" counts as crowd.
        const int32_t type = std::strcmp(e->name, "sideline") == 0 ? RMFLASH_SIDELINE : RMFLASH_CROWD;
        if (_addEmitter_Point(e->A, type) < 0) break;  // the rest are dropped
    }
}

void update(float step) {
    // Raising the factors to the elapsed ticks keeps the shrinking independent of the frame rate:
    // two steps of 1 and one step of 2 both scale the size by 0.9025.
    fScaleThisFrameAlphaFlash = std::pow(0.8f, step);
    fScaleThisFrameSizeFlash = std::pow(0.95f, step);
    for (int32_t i = 0; i < nNumFlashPointEmitters; ++i) {
        RMFLASH_SPOT &s = aFlashPointEmitters[i];
        // The countdown of a type that is off is paused, not redrawn, and goes on from the same
        // value when the type comes back on.
        if (!gbEmitterTypeActive[s.type]) continue;
        s.countdown -= step;
        if (s.countdown > 0.0f) continue;
        // Redrawn before a record is asked for, so a spot that finds the ring full loses this
        // flash and waits a whole new interval. The spots after it are not counted down in that
        // frame.
        s.countdown = drawCountdown(s.type);
        _FLASH_LIST_ITEM *f = _RMFLASH_ListItemAdd();
        if (!f) break;  // the ring is full: no more flashes this frame
        std::memcpy(f->position, s.position, sizeof f->position);
        f->size = 10.0f + 20.0f * fraction();
        // Sideline spots use the first image; crowd spots pick one of the three.
        f->image = s.type == RMFLASH_SIDELINE ? 0 : static_cast<int32_t>(random() % 3u);
        f->alpha = static_cast<uint8_t>(255 - static_cast<int32_t>(64.0f * fraction()));
    }
}

void renderQuad(const COORD3 &p, uint32_t colour, const float *rect, float s) {
    // The point is already in view space, so offsets in x and y alone make the square face the
    // camera. s is half the side: 10 gives a square 20 wide.
    const COORD4 c[4] = {{p.x - s, p.y - s, p.z, 1.0f},
                         {p.x + s, p.y - s, p.z, 1.0f},
                         {p.x - s, p.y + s, p.z, 1.0f},
                         {p.x + s, p.y + s, p.z, 1.0f}};
    const COORD4 uv[4] = {{rect[0], rect[2], 1.0f, 0.0f},
                          {rect[1], rect[2], 1.0f, 0.0f},
                          {rect[0], rect[3], 1.0f, 0.0f},
                          {rect[1], rect[3], 1.0f, 0.0f}};
    // Two triangles that share the diagonal from corner 1 to corner 2.
    static const int32_t order[6] = {0, 1, 2, 1, 2, 3};
    SGRIM_colour(colour);
    for (int32_t k : order) {
        SGRIM_texcoord(&uv[k]);
        SGRIM_vertex(&c[k]);
    }
}
}  // namespace

void _RMFLASH_ListInit() {
    for (int32_t i = 0; i < RMFLASH_FLASHES; ++i) {
        aFlashes[i] = _FLASH_LIST_ITEM{};
        aFlashes[i].next = &aFlashes[(i + 1) % RMFLASH_FLASHES];
        aFlashes[i].previous = &aFlashes[(i + RMFLASH_FLASHES - 1) % RMFLASH_FLASHES];
    }
    // An empty ring has its end just before its start: with the end at record 99, the first flash
    // takes record 0.
    pFlashActiveListStart = &aFlashes[0];
    pFlashActiveListEnd = &aFlashes[RMFLASH_FLASHES - 1];
    nNumFlashesActive = 0;
}

_FLASH_LIST_ITEM *_RMFLASH_ListItemAdd() {
    if (nNumFlashesActive >= RMFLASH_FLASHES || !pFlashActiveListEnd) return nullptr;
    _FLASH_LIST_ITEM *f = pFlashActiveListEnd->next;
    pFlashActiveListEnd = f;
    // In an empty ring the start may not be at the record just taken, so it is set to it here.
    if (nNumFlashesActive == 0) pFlashActiveListStart = f;
    ++nNumFlashesActive;
    // Age 0 tells the render step that the flash has not been drawn yet. Position, size, image and
    // alpha still hold old values, which the caller has to overwrite.
    f->age = 0.0f;
    return f;
}

void _RMFLASH_ListItemRemove(_FLASH_LIST_ITEM *f) {
    if (nNumFlashesActive <= 0 || !f) return;
    // At either end of the run the links stay as they are and only the boundary moves, which
    // leaves the record among the free ones. For the last remaining flash this branch runs, and
    // the end is again just before the start. The record must be an active one, as that is not
    // checked here.
    if (f == pFlashActiveListStart) {
        pFlashActiveListStart = f->next;
    } else if (f == pFlashActiveListEnd) {
        pFlashActiveListEnd = f->previous;
    } else {
        // Unlink, then put it back as the first free record after the end.
        f->previous->next = f->next;
        f->next->previous = f->previous;
        _FLASH_LIST_ITEM *free = pFlashActiveListEnd->next;
        f->previous = pFlashActiveListEnd;
        f->next = free;
        free->previous = f;
        pFlashActiveListEnd->next = f;
    }
    --nNumFlashesActive;
}

int32_t _addEmitter_Point(const float *position, int32_t type) {
    if (nNumFlashPointEmitters >= RMFLASH_SPOTS || !position || type < 0 || type >= RMFLASH_TYPES) return -1;
    RMFLASH_SPOT &s = aFlashPointEmitters[nNumFlashPointEmitters];
    s.type = type;
    std::memcpy(s.position, position, sizeof s.position);
    s.countdown = drawCountdown(type);
    return nNumFlashPointEmitters++;
}

void RMFLASH_AllOn(int32_t level) {
    for (int32_t t = 0; t < RMFLASH_TYPES; ++t) {
        gbEmitterTypeActive[t] = 1;
        gCameraFlashExcitementLevel[t] = clampLevel(level);
    }
    boCameraFlashesOn = 1;
}

void RMFLASH_AllOff() {
    gbEmitterTypeActive[0] = gbEmitterTypeActive[1] = 0;
    // Flashes already in the ring are kept. The render step returns early while this is 0, so they
    // neither age nor show until flashes are on again.
    boCameraFlashesOn = 0;
}

void RMFLASH_OneTypeOn(int32_t type, int32_t level) {
    if (type < 0 || type >= RMFLASH_TYPES) return;
    gbEmitterTypeActive[type] = 1;
    gCameraFlashExcitementLevel[type] = clampLevel(level);
    boCameraFlashesOn = 1;
}

void RMFLASH_OneTypeOff(int32_t type) {
    if (type < 0 || type >= RMFLASH_TYPES) return;
    gbEmitterTypeActive[type] = 0;
    // With two types, 1 - type is the other one; the overall switch stays on only while that one
    // is active.
    boCameraFlashesOn = gbEmitterTypeActive[1 - type] ? 1 : 0;
}

int32_t RMFLASH_OOPSFlash(int32_t, void *payload) {
    const RMVISUALCOMMAND *c = static_cast<const RMVISUALCOMMAND *>(payload);
    if (!c || !RMVISUALCOMMAND_is(c, "flash") || !c->args || c->count < 1) return 0;
    // Only the words the command carries are read.
    const int32_t n = c->count;
    const int32_t command = c->args[0];
    switch (command) {
    case 0:
        if (n >= 2) RMFLASH_AllOn(c->args[1]);
        break;
    case 1:
        RMFLASH_AllOff();
        break;
    case 2:
        // Word 3 is the type and word 1 the level, so a command with fewer than four words is
        // ignored.
        if (n >= 4) RMFLASH_OneTypeOn(c->args[3], c->args[1]);
        break;
    case 3:
        if (n >= 4) RMFLASH_OneTypeOff(c->args[3]);
        break;
    default:
        break;
    }
    return 0;
}

void RMFLASH_OOPSCleanUp() { RMFLASH_AllOff(); }

void RMFLASH_init(void *object) {
    loadTextures(object);
    nNumFlashesActive = 0;
    // The count has to be cleared before parseLocations, which appends; otherwise a second init
    // would add the spots after the old ones.
    nNumFlashPointEmitters = 0;
    gbEmitterTypeActive[0] = gbEmitterTypeActive[1] = 0;
    _RMFLASH_ListInit();
    parseLocations();
    if (!EVENTMGR_registerEvent(EV_SCRIPT_VISUAL, static_cast<int32_t>(sizeof(RMVISUALCOMMAND)), RMFLASH_OOPSFlash))
        SGRD_console("warning: camera flashes could not subscribe to the visual commands\n");
    // Flashes start switched off and wait for a command or a direct call to turn them on.
    RMFLASH_AllOff();
    if (VAR_exists("RMCONFIG_DATA/CAMERA_FLASHES_ENABLED"))
        VAR_bindIntVariable("RMCONFIG_DATA/CAMERA_FLASHES_ENABLED", &gFlashesEnabledForConfig);
}

void RMFLASH_purge(void *) {
    _RMFLASH_ListInit();
    nNumFlashPointEmitters = 0;
    gbEmitterTypeActive[0] = gbEmitterTypeActive[1] = 0;
}

void RMFLASH_renderStep(float ticks) {
    if (!boCameraFlashesOn || !gFlashesEnabledForConfig) return;
    float step = std::fabs(ticks);
    // Written as a negated test so that a value that is not a number also becomes 6. A step of 10
    // becomes 6, and -2 has already become 2.
    if (!(step <= MAX_STEP)) step = MAX_STEP;
    update(step);
    MATRIX4 kept;
    // The loop below moves each flash into view space with this saved matrix, so the squares are
    // drawn under the identity. It is put back at the end for whatever is drawn next.
    SGR_getModelViewMatrix(&kept);
    SGR_setModelViewMatrix(&identitymatrix4);
    SGRIM_setMatrix(&identitymatrix4);
    SGRIM_enableZTest(0);
    SGRIM_setTexture(gTextureFlash);
    SGRIM_setBlendFunc(1);
    SGRIM_begin(SGRIM_TRIANGLES);
    _FLASH_LIST_ITEM *f = pFlashActiveListStart;
    // The count is copied first, because removals lower it during the walk. The next pointer is
    // also read before a removal, which may relink the record behind the end.
    for (int32_t n = nNumFlashesActive; n > 0; --n) {
        _FLASH_LIST_ITEM *next = f->next;
        if (f->age == 0.0f) {
            // Any value above 0 will do, so that the next step takes the ageing branch.
            f->age = 0.001f;  // its first frame, drawn as it went off
        } else {
            f->age += step;
            if (f->age >= FLASH_LIFE) {
                _RMFLASH_ListItemRemove(f);
                f = next;
                continue;
            }
            // The alpha is cut to a whole number each frame: with a step of 1, 200 becomes 160 and
            // then 128.
            f->alpha = static_cast<uint8_t>(static_cast<float>(f->alpha) * fScaleThisFrameAlphaFlash);
            f->size *= fScaleThisFrameSizeFlash;
        }
        COORD3 p;
        const COORD3 world = {f->position[0], f->position[1], f->position[2]};
        MATRIX4_vect3mult3(&world, &kept, &p);
        // A flash that is out of view is removed rather than skipped, which frees its record at
        // once; it does not reappear if the camera turns back.
        if (SGR_isSphereVisible(&p, f->size)) {
            const int32_t image = f->image >= 0 && f->image < 3 ? f->image : 0;
            renderQuad(p, static_cast<uint32_t>(f->alpha) << 24 | 0x00FFFFFFu, gFlashUVs[image], f->size);
        } else {
            _RMFLASH_ListItemRemove(f);
        }
        f = next;
    }
    SGRIM_end();
    SGRIM_enableZTest(1);
    SGRIM_setBlendFunc(0);
    SGR_setModelViewMatrix(&kept);
}

void RMFLASH_render(void *) {
    // The elapsed time has 16 fraction bits: 98304 is 1.5 ticks.
    RMFLASH_renderStep(static_cast<float>(BETIME_getLocalElapsedTicksFixed()) / 65536.0f);
}
