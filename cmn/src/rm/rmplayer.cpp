// The player models; see rmplayer.h.
#include "cmn/src/rm/rmplayer.h"

#include <cctype>
#include <initializer_list>
#include <cstdio>
#include <cstring>

#include "core/calllog.h"
#include "cmn/src/rm/rmconfig.h"
#include "cmn/src/rm/rmlightman.h"
#include "cmn/src/util/var.h"
#include "cmn/src/wv/wv.h"
#include "cmn/src/wv/wvlooks.h"
#include "cmn/src/wv/wvworld.h"
#include "core/dma.h"
#include "core/matrix.h"
#include "lib/vfs/vfs.h"
#include "lib/sgr/sgr_anim.h"
#include "lib/sgr/sgr_font.h"
#include "lib/sgr/sgr_obj.h"
#include "lib/sgr/sgr_tex.h"
#include "platform/memory/eemap.h"
#include "core/print.h"
#include "vexo/include/cmn/vexo/transform.h"

// Keeps a per-player set of shirt textures, a font for each side and the detail levels, and poses
// each visible player's skeleton once a frame. RMPLAYER_init records a player's model, still pose,
// height scale and textures under his index in gWVWorld.player. The name updates then draw his
// name and numbers into those textures and bind them to the model. RMPLAYER_render relies on what
// init stored: it picks a bone count from the detail levels, builds the matrices in the scratch
// pad and copies them to the player record. Everything shared lives in gRMPlayer, which
// RMPLAYER_purge resets, so init must run again after a purge.
RMPLAYERSTATE gRMPlayer;

namespace {
// Packs four characters with the first in the top byte, so "Tnme" becomes 0x546E6D65.
constexpr uint32_t fourcc(const char (&s)[5]) {
    return uint32_t(uint8_t(s[0])) << 24 | uint32_t(uint8_t(s[1])) << 16 | uint32_t(uint8_t(s[2])) << 8 |
           uint8_t(s[3]);
}
// The order is tied to the slots table in updateNameAndNumberTextures, which pairs entry k here
// with its switch and texture k: two for the name, two for the large number, two for the small
// one.
constexpr uint32_t DECALS[6] = {fourcc("Tnme"), fourcc("Lnme"), fourcc("bnmb"),
                                fourcc("fnmb"), fourcc("rnmb"), fourcc("lnmb")};
constexpr uint32_t SPR_CHCR_FROM = 0x1000D000u;  // scratch-pad-to-memory channel control
constexpr int32_t SQT_FLOATS = 12;

// The index doubles as the slot in every per-person array of gRMPlayer. Null or a record outside
// the world's player array gives -1, on which the callers return without touching those arrays.
int32_t indexOf(const WVPLAYER *record) {
    const ptrdiff_t i = record - gWVWorld.player;
    return record && i >= 0 && i < WV_PLAYERS ? static_cast<int32_t>(i) : -1;
}

// Also the guard for indexing by nTeam: the font and fontImage arrays are walked for two sides
// only, so code using nTeam as an index checks this first.
bool isPlayer(const WVPLAYER &p) { return p.nTeam == 0 || p.nTeam == 1; }

// An out-of-range kit number falls back to kit 0, so callers get a usable reference without
// checking.
const WVKIT &kitOf(const WVPLAYER &p) { return gWVWorld.kit[p.nKit >= 0 && p.nKit < WV_KITS ? p.nKit : 0]; }

void rmplayer_configChangeCB() { WV_chooseShadowConfiguration(); }

// Hands the variable system the addresses of the ranges inside gWVWorld, which is global, so they
// stay valid. RMPLAYER_init reads the same ranges when it looks up the detail levels.
void bindLodKeys() {
    auto &a = gWVWorld.allplayers;
    const struct {
        const char *key;
        float *at;
    } keys[] = {
        {"RMCONFIG_DATA/PLAYER_LOD_HIGH_NEAR", &a.high.fNear},
        {"RMCONFIG_DATA/PLAYER_LOD_HIGH_FAR", &a.high.fFar},
        {"RMCONFIG_DATA/PLAYER_LOD_MED_NEAR", &a.medium.fNear},
        {"RMCONFIG_DATA/PLAYER_LOD_MED_FAR", &a.medium.fFar},
        {"RMCONFIG_DATA/PLAYER_LOD_LOW_NEAR", &a.low.fNear},
        {"RMCONFIG_DATA/PLAYER_LOD_LOW_FAR", &a.low.fFar},
        {"RMCONFIG_DATA/PLAYER_LOD_SLOW_NEAR", &a.superLow.fNear},
        {"RMCONFIG_DATA/PLAYER_LOD_SLOW_FAR", &a.superLow.fFar},
        {"RMCONFIG_DATA/PLAYERHEAD_LOD_HIGH_NEAR", &a.headHigh.fNear},
        {"RMCONFIG_DATA/PLAYERHEAD_LOD_HIGH_FAR", &a.headHigh.fFar},
        {"RMCONFIG_DATA/PLAYERHEAD_LOD_MED_NEAR", &a.headMedium.fNear},
        {"RMCONFIG_DATA/PLAYERHEAD_LOD_MED_FAR", &a.headMedium.fFar},
        {"RMCONFIG_DATA/PLAYERHEAD_LOD_LOW_NEAR", &a.headLow.fNear},
        {"RMCONFIG_DATA/PLAYERHEAD_LOD_LOW_FAR", &a.headLow.fFar},
        {"RMCONFIG_DATA/PLAYERSHADOW_LOD_HIGH_NEAR", &a.shadowHigh.fNear},
        {"RMCONFIG_DATA/PLAYERSHADOW_LOD_HIGH_FAR", &a.shadowHigh.fFar},
        {"RMCONFIG_DATA/PLAYERSHADOW_LOD_LOW_NEAR", &a.shadowLow.fNear},
        {"RMCONFIG_DATA/PLAYERSHADOW_LOD_LOW_FAR", &a.shadowLow.fFar},
        {"RMCONFIG_DATA/PLAYERACCS_LOD_NEAR", &a.accs.fNear},
        {"RMCONFIG_DATA/PLAYERACCS_LOD_FAR", &a.accs.fFar},
    };
    for (const auto &k : keys) VAR_bindFloatVariable(k.key, k.at);
}

// Renders text at the largest height that fits, with the side's font.
void drawFitted(int32_t person, int32_t which, SGR_Texture *texture, SGR_Font *font, const char16_t *text,
                int32_t start, int32_t limitW, int32_t limitH, uint32_t colour) {
    // A height of 0 records that nothing was drawn, as happens while the side has no font.
    // Otherwise the fitting call must come before the rendering: it leaves the font set to the
    // height it returns, and the render call is given no height of its own.
    gRMPlayer.nFontHeights[person][which] = 0;
    if (!texture || !font) return;
    gRMPlayer.nFontHeights[person][which] = RMPLAYER_fitFontHeight(font, text, start, limitW, limitH);
    SGRFONT_renderIntoTexture(texture, font, text, colour);
}

void updateNameAndNumberTextures(SGR_Obj *object, WVPLAYER &record, int32_t person) {
    RMPLAYERSTATE &s = gRMPlayer;
    SGR_Texture *blank = s.blankTexture[person];
    if (!isPlayer(record)) {
        // Someone on neither side has no font or name textures to use, so all six decals go blank
        // and the function ends before nTeam is used as an index.
        for (uint32_t code : DECALS) SGR_bindTexture(object, code, blank);
        return;
    }
    SGR_Font *font = s.font[record.nTeam];
    const WVKIT &kit = kitOf(record);
    const uint32_t numberColour = WV_getKitColourARGB(kit.nNumberColour);
    const uint32_t smallColour = WV_getKitColourARGB(kit.nSmallNumberColour);
    char16_t name[41], number[5];
    RMPLAYER_toUpper(record.name, name, 40);
    // RMPLAYER_toUpper writes no terminator when a name fills all 40 characters, so the 41st is
    // set here. The number gets its fifth for the same reason, as all four of its characters may
    // be in use.
    name[40] = 0;
    for (int32_t i = 0; i < 4; ++i) number[i] = record.numberText[i];
    number[4] = 0;
    drawFitted(person, 0, s.nameTexture[person], font, name, 10, RMPLAYER_NAME_W - 10, RMPLAYER_NAME_H - 10,
               numberColour);
    drawFitted(person, 1, s.numberTexture[person], font, number, 20, RMPLAYER_NUMBER_SIZE - 10,
               RMPLAYER_NUMBER_SIZE - 10, numberColour);
    drawFitted(person, 2, s.smallNumberTexture[person], font, number, 5, RMPLAYER_SMALLNUMBER_SIZE - 3,
               RMPLAYER_SMALLNUMBER_SIZE - 3, smallColour);
    const struct {
        int32_t on;
        SGR_Texture *texture;
    } slots[6] = {{record.bNameHigh, s.nameTexture[person]},   {record.bNameLow, s.nameTexture[person]},
                  {record.bBackNumber, s.numberTexture[person]}, {record.bFrontNumber, s.numberTexture[person]},
                  {record.bRightNumber, s.smallNumberTexture[person]},
                  {record.bLeftNumber, s.smallNumberTexture[person]}};
    // Several decals share one texture, so each text is drawn once and switched per place. With
    // bBackNumber on and bFrontNumber off, "bnmb" gets the number and "fnmb" the blank.
    for (int32_t k = 0; k < 6; ++k) SGR_bindTexture(object, DECALS[k], slots[k].on ? slots[k].texture : blank);
}

void loadFont(int32_t side, const WVPLAYER &p) {
    RMPLAYERSTATE &s = gRMPlayer;
    const char *file = WV_getFontFilename(kitOf(p).nNumberFont);
    if (!file) return;
    int32_t size = -1;
    void *image = VFS_get(file, 0, &size);
    SGR_Font *font = size > 0 ? SGRFONT_load(image, size) : nullptr;
    // An image that came in but gave no font is released here, as nothing else keeps a pointer to
    // it.
    if (!font) {
        if (image) VFS_release(image);
        std::printf("RMPLAYER: no shirt font '%s'\n", file);
        return;
    }
    // The file image is held as long as the font; RMPLAYER_purge releases both, the font first.
    s.fontImage[side] = image;
    s.font[side] = font;
    if (side == 0) {
        VAR_lockoutINIFiles(0);
        VAR_readFromINIFile("data\\cmn\\charmap.ini", nullptr);
    }
}
}  // namespace

// A TOUPPER variable for the character wins over the built-in rule: 0x00E9 looks for
// "TOUPPER/00E9". Without one, a lower-case letter below 256 drops by 32, so 'a' (97) becomes 'A'
// (65), and others pass unchanged. Copying stops at n characters or at a zero, and the terminator
// is written only if there is room.
void RMPLAYER_toUpper(const uint16_t *name, char16_t *out, int32_t n) {
    char key[16];
    int32_t i = 0;
    for (; i < n && name[i]; ++i) {
        const uint16_t c = name[i];
        std::snprintf(key, sizeof key, "TOUPPER/%04X", static_cast<unsigned>(c));
        // The test against 256 comes before islower because that function is defined only for
        // unsigned char values and EOF.
        if (VAR_exists(key))
            out[i] = static_cast<char16_t>(VAR_getInt(key));
        else if (c < 256 && std::islower(c))
            out[i] = static_cast<char16_t>(c - 32);
        else
            out[i] = static_cast<char16_t>(c);
    }
    if (i < n) out[i] = 0;
}

// Tries heights downward one at a time until the text is strictly smaller than both limits. If 10
// and 9 are too large and 8 fits, it returns 8. Height 1 is returned even when it does not fit,
// which ends the loop, and a start below 1 counts as 1. The font is left at the returned height.
int32_t RMPLAYER_fitFontHeight(SGR_Font *font, const char16_t *text, int32_t start, int32_t width, int32_t height) {
    int32_t points = start > 1 ? start : 1;
    for (;; --points) {
        int32_t w = 0, h = 0;
        SGRFONT_setFontHeight(font, points);
        SGRFONT_getStringMetrics(font, text, &w, &h);
        if ((w < width && h < height) || points == 1) return points;
    }
}

void RMPLAYER_initAllPlayers() {
    CALLLOG_add("RMPLAYER_initAllPlayers");
    RMCONFIG_registerCB(rmplayer_configChangeCB);
    // Run once by hand so that a shadow configuration is chosen without waiting for the first
    // configuration change.
    rmplayer_configChangeCB();
    bindLodKeys();
}

void RMPLAYER_init(void *objectArg, void *recordArg) {
    auto *object = static_cast<SGR_Obj *>(objectArg);
    auto *record = static_cast<WVPLAYER *>(recordArg);
    const int32_t person = indexOf(record);
    if (person < 0) return;
    RMPLAYERSTATE &s = gRMPlayer;
    SGR_TexObj *textures = SGR_getTexObj(object, nullptr);
    // The still pose, as skinning matrices, until the first frame poses him.
    // Without the render layer's pose buffers (not started) nothing is posed.
    const int32_t bones = SGRANIM_getNumBones(object);
    // Kept because RMPLAYER_render sets a smaller bone count on the object itself; this copy still
    // tells how many the skeleton has.
    s.nSkeletonBones[person] = bones;
    auto *sqt = static_cast<float *>(SGRANIM_getPoseBufferScratchPad());
    auto *skin = static_cast<VEXO::Transform *>(SGRANIM_getAnimationBuffer());
    if (bones > 0 && sqt && skin) {
        SGRANIM_getStillPose(object, sqt);
        SGRANIM_poseSQTToSkin(object, sqt, skin);
        // A matrix takes 64 bytes, and the copy stops at the largest count that RMPLAYER_render
        // would copy too.
        const int32_t n = bones < RMPLAYER_BONES_HIGH ? bones : RMPLAYER_BONES_HIGH;
        std::memcpy(record->pose, skin, static_cast<size_t>(n) * 64);
    }
    float scale = static_cast<float>(record->nHeight) / 178.0f;
    // This test has to precede the lower clamp: a height of 0 gives scale 1.0, where the clamp
    // alone would give 0.9. Real heights end between 0.9 and 1.1, so 196 / 178 = 1.101 becomes
    // 1.1.
    if (scale < 0.1f) scale = 1.0f;
    if (scale > 1.1f) scale = 1.1f;
    if (scale < 0.9f) scale = 0.9f;
    record->fScaleFactor = scale;
    const auto &a = gWVWorld.allplayers;
    const WVLODRANGE body[4] = {a.high, a.medium, a.low, a.superLow};
    const WVLODRANGE head[3] = {a.headHigh, a.headMedium, a.headLow};
    // The level numbers are one set for all players, written again by each init. Part 0 is the
    // body, 1 the head and 3 the accessories.
    for (int32_t i = 0; i < 4; ++i) s.bodyLOD[i] = SGR_getObjectLODIndex(object, 0, body[i].fNear, body[i].fFar);
    for (int32_t i = 0; i < 3; ++i) s.headLOD[i] = SGR_getObjectLODIndex(object, 1, head[i].fNear, head[i].fFar);
    s.accsLOD = SGR_getObjectLODIndex(object, 3, a.accs.fNear, a.accs.fFar);
    s.objects[person] = object;
    // Made once per person: a repeated init keeps the textures already there.
    if (isPlayer(*record) && !s.nameTexture[person]) {
        const WVKIT &kit = kitOf(*record);
        const uint32_t numberColour = WV_getKitColourARGB(kit.nNumberColour);
        const int32_t mipmaps = VAR_getInt("RMCONFIG_DATA/PLAYER_MIPMAP_NAMES_DISABLED") ? 0 : 1;
        s.nameTexture[person] =
            SGRTEX_createFontTexture(textures, RMPLAYER_NAME_W, RMPLAYER_NAME_H, numberColour, mipmaps);
        s.numberTexture[person] =
            SGRTEX_createFontTexture(textures, RMPLAYER_NUMBER_SIZE, RMPLAYER_NUMBER_SIZE, numberColour, mipmaps);
        s.smallNumberTexture[person] =
            SGRTEX_createFontTexture(textures, RMPLAYER_SMALLNUMBER_SIZE, RMPLAYER_SMALLNUMBER_SIZE,
                                     WV_getKitColourARGB(kit.nSmallNumberColour), mipmaps);
    }
    s.blankTexture[person] = textures ? SGRTEX_getTexture(textures, fourcc("blnk")) : nullptr;
}

void RMPLAYER_updateAllPlayerNameTextures() {
    CALLLOG_add("RMPLAYER_updateAllPlayerNameTextures");
    RMPLAYERSTATE &s = gRMPlayer;
    bool tried[2] = {false, false};  // a font that does not load is not asked for again
    for (int32_t p = 0; p < WV_PLAYERS; ++p) {
        WVPLAYER &record = gWVWorld.player[p];
        // The first player found on a side decides its font, through his kit; later ones reuse it.
        // The model pointers used below come from RMPLAYER_init.
        if (isPlayer(record) && !s.font[record.nTeam] && !tried[record.nTeam]) {
            tried[record.nTeam] = true;
            loadFont(record.nTeam, record);
        }
        updateNameAndNumberTextures(s.objects[p], record, p);
    }
}

void RMPLAYER_updatePlayerNameTexture(WVPLAYER *person) {
    const int32_t p = indexOf(person);
    CALLLOG_add("RMPLAYER_updatePlayerNameTexture(%d)", static_cast<int>(p));
    if (p < 0) return;
    // Loads no font. Until RMPLAYER_updateAllPlayerNameTextures has loaded the side's font, the
    // textures are bound but not redrawn.
    updateNameAndNumberTextures(gRMPlayer.objects[p], *person, p);
}

namespace {

int32_t debugScaling = RMPLAYER_DEBUGSCALE_OFF;

// The y axis of the person's transform stretched by the debug switch.
void debugScale(WVPLAYER *record) {
    float k;
    switch (debugScaling) {
    case RMPLAYER_DEBUGSCALE_SIDE: k = record->nTeam == 0 ? 1.1f : 0.9f; break;
    case RMPLAYER_DEBUGSCALE_INDEX: k = (record->nIndex & 1) ? 1.1f : 0.9f; break;
    case RMPLAYER_DEBUGSCALE_FACTOR: k = record->fScaleFactor; break;
    default: return;
    }
    // Elements 4 to 6 are the y axis. The stretch is applied in place, so two calls on the same
    // transform would compound: 1.1 twice gives 1.21.
    for (int32_t i = 4; i < 7; ++i) record->transform.m[i] *= k;
    // Reached only while a scaling mode is on. Team 1, index 3 prints as player 14, and a factor
    // of 0.95 prints as 3.6.
    if (record->nDebugFlags & 1)
        PRINT_string(PRINT_ALERT, "player %d scale %f\n", static_cast<int>(record->nTeam * 11 + record->nIndex),
                     static_cast<double>((1.0f - record->fScaleFactor) * 72.0f));
}

}  // namespace

void RMPLAYER_setDebugScaling(int32_t mode) { debugScaling = mode; }

// Runs per player and frame. Its results go into the record: visibility, shadow matrices, skinning
// matrices, foot positions and the light value.
void RMPLAYER_render(void *objectArg, void *recordArg) {
    auto *object = static_cast<SGR_Obj *>(objectArg);
    auto *record = static_cast<WVPLAYER *>(recordArg);
    const int32_t person = indexOf(record);
    if (person < 0) return;
    RMPLAYERSTATE &s = gRMPlayer;
    if (!SGR_isObjectVisible(object)) {
        // Culled: last frame's pose stays; shadows and the trophy skip him.
        record->bPosed = 0;
        record->bVisible = 0;
        return;
    }
    // A level the model does not have (-1) is never the one it shows.
    const auto at = [object](int32_t part, int32_t level) { return level >= 0 && SGR_getObjectLOD(object, part) == level; };
    // One part at its top level, or the accessories showing, is enough to call for the full bone
    // set; the short set serves only when none of them is.
    const bool high = at(0, s.bodyLOD[0]) || at(1, s.headLOD[0]) || at(3, s.accsLOD);
    const int32_t count = high ? RMPLAYER_BONES_HIGH : RMPLAYER_BONES_LOW;
    s.nBones[person] = count;
    record->bVisible = 1;
    for (int32_t i = 0; i < 4; ++i)
        if (record->bDrawShadow[i]) WV_getShadowMatrix(i, &record->position, &record->shadowTransform[i]);
    // Never more bones than the skeleton has (the count set below stays
    // with the skeleton).
    const int32_t bones = count < s.nSkeletonBones[person] ? count : s.nSkeletonBones[person];
    auto *sqt = static_cast<float *>(SGRANIM_getPoseBufferScratchPad());
    auto *skin = static_cast<VEXO::Transform *>(SGRANIM_getAnimationBuffer());
    if (bones > 0 && SGRANIM_getNumBones(object) > 0 && sqt && skin) {
        // Global matrices after the pose in the scratch pad.
        auto *global = reinterpret_cast<VEXO::Transform *>(sqt + RMPLAYER_BONES_HIGH * SQT_FLOATS);
        // The still pose fills the buffer first and WV_getPlayerPose then works on that same
        // buffer, so the two cannot be swapped.
        SGRANIM_getStillPose(object, sqt);
        WV_getPlayerPose(record, sqt, count == RMPLAYER_BONES_HIGH);
        // Raises one value of bones 5 and 9 by five percent, at floats 68 and 116 of the pose. It
        // must happen before the pose is turned into matrices below.
        for (int32_t bone : {5, 9}) sqt[bone * SQT_FLOATS + 8] *= 1.05f;
        SGRANIM_setNumBones(object, bones);
        // The global matrices are needed only for the foot positions, so without foot shadows the
        // pose goes straight to skinning matrices.
        if (gWVWorld.bFootShadows) {
            SGRANIM_poseSQTToGlobal(object, sqt, global);
            SGRANIM_poseGlobalToSkin(object, global, skin);
        } else {
            SGRANIM_poseSQTToSkin(object, sqt, skin);
        }
        // The transfer takes its source as an offset within the scratch pad, so the animation
        // buffer has to lie there. The length counts 16-byte units, four to a matrix: 40 bones
        // make 160.
        const uint32_t from = static_cast<uint32_t>(reinterpret_cast<uint8_t *>(skin) -
                                                    static_cast<uint8_t *>(EEMAP_scratchpad()));
        DMA_FromScratchPad(from, record->pose, static_cast<uint32_t>(bones) * 4, 0);
        // The buffers are shared by all players, so the copy must be finished before the next one
        // is posed over it.
        DMA_WaitFast(SPR_CHCR_FROM);
        // Bones 17 and 21 exist only with at least 22 bones, and the global matrices were filled
        // only on the foot shadow path. Each foot's translation is carried through the player's
        // transform.
        if (gWVWorld.bFootShadows && bones > 21) {
            const int32_t feet[2] = {17, 21};
            for (int32_t k = 0; k < 2; ++k) {
                const float *m = reinterpret_cast<const float *>(&global[feet[k]]);
                const COORD3 at = {m[12], m[13], m[14]};
                MATRIX4_vect3mult3(&at, &record->transform, &record->footPosition[k]);
            }
        }
    }
    record->bPosed = 1;
    record->fLightInterpolateValue = RMLIGHTMAN_interpLightShadowFromLightmap(&record->position);
    // Comes last, so the stretch does not enter the foot positions worked out above.
    debugScale(record);
}

void RMPLAYER_purge(void *, void *) {
    RMPLAYERSTATE &s = gRMPlayer;
    for (int32_t side = 0; side < 2; ++side) {
        // The image is stored together with the font, so testing the font covers both.
        if (!s.font[side]) continue;
        SGRFONT_release(s.font[side]);
        VFS_release(s.fontImage[side]);
        s.font[side] = nullptr;
        s.fontImage[side] = nullptr;
    }
    // The textures go with the render layer's objects.
    s = RMPLAYERSTATE{};
}

// Turns the model's own level number into a rank from 0 (high) to 3 (super low). If two ranges
// share a level the finer rank wins: with levels 0, 1, 1, 2 and 1 showing, the answer is 1. An
// index out of range or a level that matches none gives 3.
int32_t RMPLAYER_GetBodyLOD(int32_t person) {
    if (person < 0 || person >= WV_PLAYERS) return 3;
    const int32_t current = SGR_getObjectLOD(gRMPlayer.objects[person], 0);
    for (int32_t i = 0; i < 4; ++i)
        if (gRMPlayer.bodyLOD[i] == current) return i;
    return 3;
}
