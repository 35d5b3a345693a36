// The stadium background, the pitch detail switch and the modules without
// behaviour; see rmstadium.h.
#include "cmn/src/rm/rmstadium.h"

#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/script/script.h"
#include "cmn/src/be/bestate.h"
#include "cmn/src/wv/wvworld.h"
#include "core/calllog.h"

namespace {

// Packs a four-letter tag with its first character in the top byte, so "detl" becomes 0x6465746C.
// The array parameter of five takes just four characters plus the terminator, and the casts
// through uint8_t stop a negative char from spreading its sign bits over the others.
constexpr uint32_t code(const char (&s)[5]) {
    return static_cast<uint32_t>(static_cast<uint8_t>(s[0])) << 24 |
           static_cast<uint32_t>(static_cast<uint8_t>(s[1])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(s[2])) << 8 | static_cast<uint8_t>(s[3]);
}

SGR_Texture *sDetailTextureHi;
SGR_Texture *sDetailTextureLo;
// The choice last made by RMPITCH_render, 1 for fine; the texture is bound again only when the
// choice changes.
int32_t sLastUseHi;

// The background behind a stadium drawn without its sky, by the lighting.
void setBackground(int32_t lightingType) {
    switch (lightingType) {
    case 0:  // overcast
    case 2:  // rain
        SGR_setBackgroundColour(0.6f, 0.6f, 0.62f);
        break;
    case 1:  // sunny
        SGR_setBackgroundColour(0.6f, 0.6f, 1.0f);
        break;
    case 3:  // floodlit night
    case 5:
        SGR_setBackgroundColour(0.1f, 0.1f, 0.15f);
        break;
    default:  // sunset and anything else
        SGR_setBackgroundColour(0.3f, 0.3f, 0.5f);
        break;
    }
}

// The detail script setting counts only while live is nonzero; the replay and restart cases apply
// whatever the script says.
bool wantsFineDetail() {
    if (ScriptControl.detail[0] != 0 && ScriptControl.live != 0) return true;
    if (BE_inReplayState()) return true;
    const int32_t state = Game.state;
    return state == GAMESTATE_THROWIN || state == GAMESTATE_GOALKICK || state == GAMESTATE_FREEKICK;
}

}  // namespace

void RMSTADIUM_init(void *) {
    CALLLOG_add("RMSTADIUM_init");
    RMADBOARDS_init();
    // A stadium with a sky leaves the background colour untouched.
    if (gWVWorld.stadium.nSkyEnable == 0) setBackground(gWVWorld.nLightingType);
}

void RMSTADIUM_render(void *) {
    CALLLOG_tally("RMSTADIUM_render");
    RMADBOARDS_render();
}

void RMSTADIUM_purge(void *) {
    CALLLOG_add("RMSTADIUM_purge");
    RMADBOARDS_purge();
}

void RMPITCH_init(void *object) {
    CALLLOG_add("RMPITCH_init");
    // Cleared first, so that handles from an earlier object do not survive when this one has no
    // texture set.
    sDetailTextureHi = sDetailTextureLo = nullptr;
    // An object without textures leaves both handles null.
    if (const SGR_TexObj *set = SGR_getTexObj(static_cast<SGR_Obj *>(object), nullptr)) {
        sDetailTextureHi = SGRTEX_getTexture(set, code("detl"));
        sDetailTextureLo = SGRTEX_getTexture(set, code("dtl2"));
    }
    // Starting at 1 makes a first render that wants fine detail return without binding, so the
    // object is taken to arrive with the fine texture bound; a first coarse render does switch.
    sLastUseHi = 1;
}

void RMPITCH_render(void *object) {
    CALLLOG_tally("RMPITCH_render");
    const int32_t hi = wantsFineDetail() ? 1 : 0;
    if (hi == sLastUseHi) return;
    SGR_Obj *obj = static_cast<SGR_Obj *>(object);
    // Texture and filter change together: trilinear goes on with the fine texture and off with the
    // coarse one.
    SGR_bindTexture(obj, code("detl"), hi ? sDetailTextureHi : sDetailTextureLo);
    SGREXT_enableTrilinear(obj, code("detl"), hi);
    sLastUseHi = hi;
}

void RMPITCH_purge(void *) { CALLLOG_add("RMPITCH_purge"); }

void RMLINE_init(void *) { CALLLOG_add("RMLINE_init"); }
void RMLINE_render(void *) { CALLLOG_tally("RMLINE_render"); }
void RMLINE_purge(void *) { CALLLOG_add("RMLINE_purge"); }
void RMSMOKE_init(void *) { CALLLOG_add("RMSMOKE_init"); }
void RMSMOKE_render(void *) { CALLLOG_tally("RMSMOKE_render"); }
void RMSMOKE_purge(void *) { CALLLOG_add("RMSMOKE_purge"); }
void RMTROPHY_init(void *) { CALLLOG_add("RMTROPHY_init"); }
void RMTROPHY_render(void *) { CALLLOG_tally("RMTROPHY_render"); }
