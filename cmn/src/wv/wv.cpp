// The world view's life cycle: WV_init builds the match's fixed content of
// gWVWorld at match entry, WV_update refreshes what moves every render
// frame.  Each entry point records its call (one line of the shared call
// log) so the match loop's order stays readable by tests.
#include "cmn/src/wv/wv.h"

#include "cmn/src/wv/wvevent.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/ai/rules/field.h"
#include "cmn/src/ai/rules/linesman.h"
#include "cmn/src/actor/actor.h"
#include "core/calllog.h"
#include "cmn/src/be/besim.h"
#include "cmn/src/be/betime.h"
#include "cmn/src/db/vzdbplayer.h"
#include "cmn/src/dbg/dbgcam.h"
#include "cmn/src/db/vzdbteam.h"
#include "cmn/src/db/vzkit.h"
#include "cmn/src/event/eventmgr.h"
#include "cmn/src/tm/vztmai.h"
#include "cmn/src/options/options.h"
#include "cmn/src/rep/replay.h"
#include "cmn/src/camera/camera.h"
#include "cmn/src/rm/rm.h"
#include "cmn/src/rm/rmmodules.h"
#include "cmn/src/tm/teaminfo.h"
#include "cmn/src/tm/tourn/tourn.h"
#include "cmn/src/util/var.h"
#include "cmn/src/mo/mofloat.h"
#include "cmn/src/mo/mostate.h"
#include "cmn/src/mo/mopose.h"
#include "cmn/src/wv/wvlooks.h"
#include "cmn/src/wv/wvskupos.h"
#include "cmn/src/wv/wvworld.h"

namespace {

// People shown (WV_setState(1, ...)): 0 hides every person.
int32_t peopleShown = 1;
// Outlives a match: WV_init writes it only when BODY_SCALE exists, so a value once read stays
// after the world is cleared.
float bodyScale = 1.0f;
const uint16_t officialsName[] = {'O', 'f', 'f', 'i', 'c', 'i', 'a', 'l', 's', 0};
WVRENDERCOORDSFN renderCoordsSource = nullptr;

// Packs four characters with the first in the top byte: 'l', 'o', '0', '3' gives 0x6C6F3033. The
// step through uint8_t keeps a negative char from spreading its sign over the other bytes.
constexpr uint32_t code4(char a, char b, char c, char d) {
    return static_cast<uint32_t>(static_cast<uint8_t>(a)) << 24 | static_cast<uint32_t>(static_cast<uint8_t>(b)) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(c)) << 8 | static_cast<uint8_t>(d);
}
constexpr uint32_t lo(int32_t n) { return code4('l', 'o', static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)); }
constexpr uint32_t hi(int32_t n) { return code4('h', 'i', static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)); }

// Crowd animation: two sets of four layers.
const uint32_t calmA[21] = {lo(0), lo(0), lo(0), lo(0), lo(0), lo(0), lo(0), lo(0), lo(0), lo(0), lo(0),
                            lo(0), lo(0), lo(1), lo(2), lo(3), lo(3), lo(3), lo(3), lo(2), lo(1)};
const uint32_t calmB[23] = {lo(0), lo(0), lo(0), lo(0), lo(0), lo(0), lo(0), lo(0), lo(1), lo(2), lo(3), lo(3),
                            lo(3), lo(3), lo(3), lo(3), lo(3), lo(3), lo(3), lo(3), lo(3), lo(2), lo(1)};
const uint32_t excited[18] = {hi(0), hi(1), hi(2), hi(3), hi(4), hi(5), hi(6), hi(7), hi(8),
                              hi(9), hi(8), hi(7), hi(6), hi(5), hi(4), hi(3), hi(2), hi(1)};
// Each count must equal the length of the array beside it: WV_advanceCrowd wraps the phase by the
// count and bounds the frame index with it.
const WVCROWDLAYER calmStart[4] = {
    {calmA, 21, 0.25f, 0.0f}, {calmB, 23, 0.1425f, 1.0f}, {calmA, 21, 0.0725f, 2.0f}, {calmB, 23, 0.0475f, 3.0f}};
const WVCROWDLAYER excitedStart[4] = {
    {excited, 18, 0.25f, 0.0f}, {excited, 18, 0.1925f, 2.0f}, {excited, 18, 0.2175f, 5.0f}, {excited, 18, 0.2775f, 8.0f}};
// Working copies whose phases move; WV_resetCrowdAnimation refills them from the constant start
// tables.
WVCROWDLAYER crowdSets[2][4];  // 0 calm, 1 excited
// Picks the row of crowdSets that a group shows. Two groups on the same row show identical frames.
int32_t crowdSetOf[2];         // per crowd group

const VZDBTEAM *sideTeam(int32_t side) { return side == 0 || side == 1 ? FEteaminfo[side].team : nullptr; }

// The simulation's player at a slot of a side, null when none.
const PLAYER *sidePlayer(int32_t side, int32_t slot) {
    if ((side != 0 && side != 1) || slot < 0 || slot >= TEAM_PLAYERS) return nullptr;
    return Team[side].roster[slot];
}

// Caps the count at the 11 records a side has in gWVWorld. The side must be 0 or 1, as it is not
// checked here.
int32_t sideCount(int32_t side) {
    const uint32_t n = Team[side].playerCount;
    return n > 11 ? 11 : static_cast<int32_t>(n);
}

void identity(MATRIX4 &m) {
    std::memset(&m, 0, sizeof m);
    m.m[0] = m.m[5] = m.m[10] = m.m[15] = 1.0f;
}
void translation(MATRIX4 &m, float x, float y, float z) {
    identity(m);
    m.m[12] = x, m.m[13] = y, m.m[14] = z;
}

void setPersonShadowFlags() {
    for (WVPLAYER &p : gWVWorld.player) WV_setShadowFlags(p.bDrawShadow);
    WV_setShadowFlags(gWVWorld.ball.bDrawShadow);
}

void setNumberText(WVPLAYER *p) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%d", static_cast<int>(p->nJerseyNumber));
    // At most three characters are kept, so 1234 shows as 123; the fourth byte is the terminator.
    for (int32_t i = 0; i < 4; ++i) p->numberText[i] = i < 3 ? static_cast<uint8_t>(digits[i]) : 0;
    p->numberText[3] = 0;
}

// A player's kit block: home, away or third kit for outfield players, the
// goalkeeper block (or the second one) for goalkeepers.
const uint8_t *kitBlock(const VZDBTEAM *team, int32_t index) {
    // Blocks 0 to 2 are the outfield kits, 3 and 4 the goalkeeper's. Callers read the record as
    // bytes, so their offsets depend on the layout of the kit structure.
    return team ? reinterpret_cast<const uint8_t *>(&team->kits[index]) : nullptr;
}

// Copies a kit description of the database's kit resolver (vzkit.h) into a
// kit record.
void copyKitDescription(WVKIT &k, const uint32_t *d) {
    // Word 17 holds the style and words 3 to 10 the eight colours in order, so a description needs
    // at least 18 words.
    k.nKitStyle = static_cast<int32_t>(d[17]);
    k.nPrimaryColour = static_cast<int32_t>(d[3]);
    k.nSecondColour = static_cast<int32_t>(d[4]);
    k.nThirdColour = static_cast<int32_t>(d[5]);
    k.nColour4 = static_cast<int32_t>(d[6]);
    k.nColour5 = static_cast<int32_t>(d[7]);
    k.nColour6 = static_cast<int32_t>(d[8]);
    k.nColour7 = static_cast<int32_t>(d[9]);
    k.nColour8 = static_cast<int32_t>(d[10]);
}

// Number colours and font from the side's kit block: the worn outfield kit,
// or the goalkeeper block (the second one for the 1411 away goalkeeper)
// with the outfield kit's font.
void setNumberColoursAndFont(int32_t index) {
    WVKIT &k = gWVWorld.kit[index];
    const VZDBTEAM *team = sideTeam(index < 2 ? 0 : 1);
    if (!team) return;
    const int32_t v = k.nVariant;
    if (index == WV_KIT_HOME || index == WV_KIT_AWAY) {
        const uint8_t *b = kitBlock(team, v == 0 ? 0 : v == 1 ? 1 : 2);
        k.nNumberColour = b[5], k.nNumberFont = b[3], k.nSmallNumberColour = b[7];
    } else if (index == WV_KIT_HOMEGOALIE || index == WV_KIT_AWAYGOALIE) {
        const bool second = v != 0 && k.kitID == 1411;
        const uint8_t *b = kitBlock(team, second ? 4 : 3);
        k.nNumberColour = b[5], k.nSmallNumberColour = b[7];
        k.nNumberFont = kitBlock(team, second ? 1 : 0)[3];
    }
}

// The five kit records: the resolver's descriptions when both teams are
// known, the shared settings, the officials' set and the referee's style;
// the styles are then put into their ranges.
void initKits(const GAMEOPTIONS *options) {
    WVWORLD &w = gWVWorld;
    const VZDBTEAM *home = sideTeam(0), *away = sideTeam(1);
    if (home && away) {
        uint32_t d[5][VZKIT_WORDS] = {};
        // The output rows are passed as 0, 2, 1, 3, 4 so that each row of d ends up at the index
        // of its kit record and one loop can copy them.
        VZKIT_resolveKitColours(options->KitClashing > 0, home, away, d[0], d[2], d[1], d[3], d[4]);
        // This pairing overwrites the resolver's rows for both outfield kits, so it has to come
        // after the resolver and before the copy.
        if (VAR_getInt("HOME_TEAM") == 1387 && VAR_getInt("AWAY_TEAM") == 1386) {
            VZKIT_fillTeamKitInfoFromDB(home, d[0], 0);
            VZKIT_fillTeamKitInfoFromDB(away, d[2], 0);
        }
        if (VAR_getInt("DEMO_MODE") != 0) {
            VZKIT_fillGoalieKitInfo(d[1], 3);
            VZKIT_fillGoalieKitInfo(d[3], 5);
        }
        for (int32_t k = 0; k < WV_KITS; ++k) copyKitDescription(w.kit[k], d[k]);
        // Word 0 carries the kit variant; the goalkeepers take theirs from these two fields
        // further down.
        w.kit[WV_KIT_HOME].nVariant = static_cast<uint16_t>(d[0][0]);
        w.kit[WV_KIT_AWAY].nVariant = static_cast<uint16_t>(d[2][0]);
    }
    for (int32_t k = 0; k < WV_KITS; ++k) {
        w.kit[k].nFixedA = 22;
        w.kit[k].nFixedB = 19;
        w.kit[k].nSide = k < 2 ? 0 : 1;
        const VZDBTEAM *team = sideTeam(k < 2 ? 0 : 1);
        if (k < 4 && team) w.kit[k].nTeamID = w.kit[k].kitID = team->teamId;
    }
    // The loop gave this fifth record side 1, as its index is not below 2.
    w.kit[WV_KIT_REF].nSide = 0;
    // Needed before setNumberColoursAndFont, which picks the goalkeeper's block by this variant.
    w.kit[WV_KIT_HOMEGOALIE].nVariant = w.kit[WV_KIT_HOME].nVariant;
    w.kit[WV_KIT_AWAYGOALIE].nVariant = w.kit[WV_KIT_AWAY].nVariant;
    for (int32_t side = 0; side < 2; ++side) {
        WVKIT &outfield = w.kit[side == 0 ? WV_KIT_HOME : WV_KIT_AWAY];
        const VZDBTEAM *team = sideTeam(side);
        outfield.bCustom = team && VZTMAI_isCustomTeam(side) && outfield.nKitStyle < 42 ? 1 : 0;
    }
    for (int32_t k = 0; k < 4; ++k) setNumberColoursAndFont(k);
    w.kit[WV_KIT_REF].nColour7 = 19;
    // Chosen last, since both choices depend on the primary colours copied into the kit records
    // above.
    w.kit[WV_KIT_REF].kitID = WV_getOfficialsKitSet(TOURN_getGameMode(), w.kit[WV_KIT_HOME].nPrimaryColour,
                                                    w.kit[WV_KIT_AWAY].nPrimaryColour);
    w.kit[WV_KIT_REF].nKitStyle =
        WV_chooseRefereeKitStyle(w.kit[WV_KIT_HOME].nPrimaryColour, w.kit[WV_KIT_AWAY].nPrimaryColour);
}

// The crowd-mood event: an int payload.
int32_t wv_cbCrowdEvent(int32_t, void *payload) {
    if (payload) {
        int32_t value;
        std::memcpy(&value, payload, sizeof value);
        WV_crowdEvent(value);
    }
    return 0;
}

void wv_initCrowd() {
    const GAMEOPTIONS *options = OPTIONS_getCurrActiveOptions();
    if (options->DerivedPlayMode == 1) gWVWorld.crowd.nMood = -1;
    else {
        const int32_t n = gWVWorld.nGameNumber;
        gWVWorld.crowd.nMood = n == 4 || n == 5 || n == 6 || n == 8 ? 1 : n == 7 ? 2 : 0;
    }
    // The kits' primary colours are the defaults, so initKits must have run; a configured colour
    // replaces that of its own side alone.
    int32_t colours[2] = {gWVWorld.kit[WV_KIT_HOME].nPrimaryColour, gWVWorld.kit[WV_KIT_AWAY].nPrimaryColour};
    if (VAR_exists("HOME_CROWD_COLOUR")) VAR_storeInt("HOME_CROWD_COLOUR", &colours[0]);
    if (VAR_exists("AWAY_CROWD_COLOUR")) VAR_storeInt("AWAY_CROWD_COLOUR", &colours[1]);
    for (int32_t g = 0; g < 2; ++g) {
        gWVWorld.crowd.group[g].nColour = colours[g];
        // These frames stand until the first advance and match the sets WV_resetCrowdAnimation
        // picks: excited for group 0, calm for group 1.
        for (int32_t l = 0; l < 4; ++l) gWVWorld.crowd.group[g].nAnimationFrame[l] = g == 0 ? hi(l) : lo(l);
    }
    WV_resetCrowdAnimation();
    EVENTMGR_registerEvent(171, 4, wv_cbCrowdEvent);
}

void wv_updateCrowd() {
    if (!gWVWorld.crowd.bAnimate) return;
    // The elapsed time arrives in 16.16 fixed point: 32768 becomes half a tick.
    WV_advanceCrowd(static_cast<float>(BETIME_getLocalElapsedTicksFixed()) / 65536.0f);
}

}  // namespace

void WV_resetCrowdAnimation() {
    std::memcpy(crowdSets[0], calmStart, sizeof calmStart);
    std::memcpy(crowdSets[1], excitedStart, sizeof excitedStart);
    crowdSetOf[0] = 1;
    crowdSetOf[1] = 0;
}

void WV_crowdEvent(int32_t value) {
    // Value 0 excites group 0 and 2 excites group 1; 3 calms group 1, while 1 and any other value
    // calm group 0.
    if (value == 0) crowdSetOf[0] = 1;
    else if (value == 2) crowdSetOf[1] = 1;
    else if (value == 3) crowdSetOf[1] = 0;
    else crowdSetOf[0] = 0;
}

void WV_advanceCrowd(float ticks) {
    // Both sets advance, shown or not, so a group that changes its set joins it at its running
    // phase instead of at the start.
    for (auto &set : crowdSets)
        for (WVCROWDLAYER &l : set) {
            // With 21 frames, phase 20.9 plus rate 0.25 over one tick is 21.15 and wraps to 0.15.
            // nFrames must be above 0, or the wrapping would not end.
            l.fPhase += l.fRate * ticks;
            const float count = static_cast<float>(l.nFrames);
            while (l.fPhase >= count) l.fPhase -= count;
            while (l.fPhase < 0.0f) l.fPhase += count;
        }
    for (int32_t g = 0; g < 2; ++g)
        for (int32_t i = 0; i < 4; ++i) {
            const WVCROWDLAYER &l = crowdSets[crowdSetOf[g]][i];
            const int32_t k = static_cast<int32_t>(l.fPhase);
            // Adding the count to a tiny negative phase can round to the count itself; index 0 is
            // then used instead of reading past the frames.
            gWVWorld.crowd.group[g].nAnimationFrame[i] = l.pFrames[k >= 0 && k < l.nFrames ? k : 0];
        }
}

int32_t WV_setState(int32_t which, int32_t value) {
    CALLLOG_add("WV_setState(%d,%d)", which, value);
    // State 0 is the radar and returns the former value; state 1 is read by WV_update when it
    // decides who is on the field. Other states are logged and ignored.
    if (which == 0) {
        const int32_t previous = gWVWorld.overlay.bShowRadar;
        gWVWorld.overlay.bShowRadar = value;
        return previous;
    }
    if (which == 1) peopleShown = value;
    return 0;
}

int32_t WV_peopleShown() { return peopleShown; }
float WV_getBodyScale() { return bodyScale; }

int32_t WV_isSunset() { return gWVWorld.nLightingType == 4; }
// Type 2 shares the overcast shadow row in WV_chooseShadowConfiguration but does not count as
// overcast here.
int32_t WV_isOvercast() { return gWVWorld.nLightingType == 0; }

void WV_setRenderCoordsSource(WVRENDERCOORDSFN fn) { renderCoordsSource = fn; }

namespace {
WVUSERGETPOSEFN userGetPose;
int32_t ignoreAIData;  // stored for debugging; nothing reads it
}
void WV_setUserGetPose(WVUSERGETPOSEFN fn) { userGetPose = fn; }
WVUSERGETPOSEFN WV_getUserGetPose() { return userGetPose; }

void WV_initOnce() { CALLLOG_add("WV_initOnce"); }

void WV_chooseShadowConfiguration() {
    enum { DISABLED, CLEAR, SUNSET, NIGHT, OVERCAST };
    // Rows follow the enum; the columns are the shadows, the soft shadows and the foot-shadow
    // switch. The night row has one shadow and three soft ones.
    static const int16_t counts[5][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 1}, {1, 3, 1}, {1, 1, 1}};
    // Eight lights per row. With shadows disabled the clear values are still filled in, as row 0
    // repeats row 1.
    static const int32_t lights[5][8][3] = {
        {{9600, 19200, -9600}, {9600, 19200, 9600}, {-9600, 19200, -9600}, {-9600, 19200, 9600},
         {6000, 15200, -17200}, {6000, 25200, -17200}, {-6000, 15200, -17200}, {7600, 9600, 0}},
        {{9600, 19200, -9600}, {9600, 19200, 9600}, {-9600, 19200, -9600}, {-9600, 19200, 9600},
         {6000, 15200, -17200}, {6000, 25200, -17200}, {-6000, 15200, -17200}, {7600, 9600, 0}},
        {{2800, 4800, -7600}, {1600, 3200, -3200}, {-1600, 3200, 3200}, {-1600, 3200, -3200},
         {11200, 13600, -52200}, {-19600, 14800, -6400}, {-7600, 9600, 0}, {7600, 9600, 0}},
        {{-2400, 2800, -1600}, {1600, 3200, -3200}, {-1600, 3200, 3200}, {-1600, 3200, -3200},
         {6000, 19600, -17200}, {-19600, 14800, -6400}, {-8800, 9600, 3200}, {7600, 9600, 0}},
        {{0, 2000, -1200}, {1600, 3200, -3200}, {-1600, 3200, 3200}, {-1600, 3200, -3200},
         {-4400, 21200, -22200}, {-19600, 14800, -6400}, {-7600, 9600, 0}, {7600, 9600, 0}},
    };
    WVWORLD &w = gWVWorld;
    const int32_t lt = w.nLightingType;
    // The first match wins, so lighting type 4 gives the sunset row even with bNight set, while
    // type 1 or 3 by day ends at CLEAR.
    const int32_t which = VAR_getInt("RMCONFIG_DATA/PLAYERSHADOW_ENABLED") == 0 ? DISABLED
                          : lt == 4                                          ? SUNSET
                          : w.bNight == 1                                    ? NIGHT
                          : lt == 0 || lt == 2                               ? OVERCAST
                                                                             : CLEAR;
    w.nNumShadows = counts[which][0];
    w.nNumSoftShadows = counts[which][1];
    w.bFootShadows = counts[which][2];
    for (int32_t i = 0; i < 8; ++i) {
        w.shadowLights[i].x = static_cast<float>(lights[which][i][0]);
        w.shadowLights[i].y = static_cast<float>(lights[which][i][1]);
        w.shadowLights[i].z = static_cast<float>(lights[which][i][2]);
    }
    // The opacity has its own order of tests: type 1 gives 0.5 by day or night, and the enable key
    // that selects the row has no part in it.
    const float alpha = lt == 1 ? 0.5f : lt == 0 || lt == 2 ? 0.15f : lt == 4 ? 0.19f : w.bNight == 1 ? 0.1f : 0.4f;
    for (auto &c : w.lighting.shadowColour) c[0] = 0.0f, c[1] = 0.0f, c[2] = 0.0f, c[3] = alpha;
    setPersonShadowFlags();
    RMSOFTSHADOW_ChooseSettingsBasedOnTimeOfDay();
}

void WV_getShadowMatrix(int32_t light, const COORD3 *position, MATRIX4 *out) {
    const COORD3 &l = gWVWorld.shadowLights[light >= 0 && light < 8 ? light : 0];
    COORD3 d = l;
    // By night the light is a place, so the direction runs from the position to it; by day the
    // stored triple is itself the direction, the same all over the field.
    if (gWVWorld.bNight == 1) d = {l.x - position->x, l.y - position->y, l.z - position->z};
    // Place at the position, then flatten along d onto the ground, so that
    // a model raised off it (the ball in the air) casts its shadow below it.
    // A light level with the point casts no usable shadow: the model is
    // only flattened.
    identity(*out);
    // With d = (9600, 19200, -9600) the factors are -0.5 for x and 0.5 for z: a point 2 units up
    // lands 1 unit towards -x and 1 towards +z.
    out->m[4] = d.y != 0.0f ? -d.x / d.y : 0.0f;
    out->m[5] = 0.0f;
    out->m[6] = d.y != 0.0f ? -d.z / d.y : 0.0f;
    // The height of the position is projected as well: under that same light a ball at height 4
    // has its shadow moved by -2 in x and 2 in z.
    out->m[12] = position->x + position->y * out->m[4];
    out->m[13] = 0.0f;
    out->m[14] = position->z + position->y * out->m[6];
}

// The caller sets nTeam and nIndex first, and the kit records must be filled. A player's looks are
// rebuilt from the simulation's player at that slot and his database record; an empty slot yields
// id 0 and default looks.
void WV_setPlayerInfo(WVPLAYER *p) {
    p->bVisible = 0;
    g_bDoFullRMUpdate = 1;
    if (p->nTeam == 2) {
        WV_setOfficialLooks(p);
        return;
    }
    const int32_t side = p->nTeam == 1 ? 1 : 0;
    const PLAYER *player = sidePlayer(side, p->nIndex);
    const VZDBTEAM *team = sideTeam(side);
    const VZDBPLAYER *db = player ? player->dbPlayer : nullptr;
    const int32_t dbId = player ? player->dbId : 0;
    // The test for a nonzero id keeps an empty slot from matching a team whose captain field is 0.
    const int32_t captain = dbId != 0 && team && team->manage.captain == dbId;
    // The stored boot colour is lowered by one for the lookup, so 0 or a missing record passes -1.
    const int32_t boot = db ? db->bootColour : 0;
    p->nCleatColour[0] = WV_getCleatColour(boot - 1, 0);
    p->nCleatColour[1] = WV_getCleatColour(boot - 1, 1);
    p->bOnField = 1;
    WV_copyName(p, db ? db->displayName : nullptr, -1);
    // Two ids with separate uses: repairLineUps follows a player between slots by nDatabaseID,
    // while WV_update compares nRosterID to see that the looks are out of date.
    p->nDatabaseID = dbId;
    p->nRosterID = dbId;
    p->pNumberText = WV_officialsNumberText();
    p->bGoalkeeper = player && player->role == 0;
    // The shirt number comes from the side's line-up, not from the player's record; without a
    // line-up or an entry in it the number is 0.
    const VZDBSLOT *slot =
        FEteaminfo[side].lineUp ? VZDB_getPlayerPositionDef(FEteaminfo[side].lineUp, static_cast<uint32_t>(dbId)) : nullptr;
    p->nJerseyNumber = slot ? slot->shirt : 0;
    setNumberText(p);
    const WVKIT &outfield = gWVWorld.kit[side == 0 ? WV_KIT_HOME : WV_KIT_AWAY];
    const uint8_t *block;
    if (!p->bGoalkeeper) {
        p->nKit = side == 0 ? WV_KIT_HOME : WV_KIT_AWAY;
        const int32_t v = outfield.nVariant;
        p->iRenderingKit = v == 0 ? 0 : v == 1 ? 1 : 5;
        // Here variant 0 becomes 10 and the others 11; without the switch they stay at 0, and at 1
        // or 5.
        if (outfield.kitID == 1325 && VAR_getInt("SPECIAL_BELGIUM_KITS") != 0) p->iRenderingKit = p->iRenderingKit == 0 ? 10 : 11;
        block = kitBlock(team, v == 0 ? 0 : v == 1 ? 1 : 2);
    } else {
        p->nKit = side == 0 ? WV_KIT_HOMEGOALIE : WV_KIT_AWAYGOALIE;
        const WVKIT &keeper = gWVWorld.kit[p->nKit];
        const int32_t second = outfield.kitID == 1411 && keeper.nVariant == 1;
        block = kitBlock(team, second ? 4 : 3);
        p->iRenderingKit = block && block[10] ? 6 : 3;
        // Overrides the choice made by byte 10 just above, so it must stay after it.
        if (second) p->iRenderingKit = 4;
    }
    // Rendering kit 6 uses fixed positions; the others take theirs from the kit block, and without
    // a block the positions are left as they were.
    if (p->bGoalkeeper && p->iRenderingKit == 6) WV_setNameNumberPositions(p, 1, 0, 1);
    else if (block) WV_setNameNumberPositions(p, block[6], block[8], block[4]);
    const int32_t head = db ? db->headModel : 0;
    static const int16_t specialBoots[] = {104, 108, 202, 323, 325, 329, 339, 357, 370, 375, 421, 426};
    // Stays -1 unless the head model is in the list: 202 gives 202, 203 gives -1.
    p->iCleatID = -1;
    for (int16_t b : specialBoots)
        if (head == b) p->iCleatID = head;
    p->nHeight = db ? db->height : 0;
    p->nWeight = db ? db->weight : 0;
    WV_calculatePlayerBodyScaling(p);
    // The drawn height for the presentation (cameras raise their focus by
    // it).  Its switch stays off: the simulation takes the ball held by the
    // animation through the switched scale, and play must not depend on
    // whether the world view runs.
    if (player && player->actor)
        _ACTOR_setWVHeightScale__X(player->actor, static_cast<int32_t>(p->fHeightScale * 65536.0f));
    p->nFaceTypeID = db ? db->face : 0;
    p->nHairStyleID = db ? db->hairStyle : 0;
    // A specific head model supplies face and hair together, so the separate hair colour and
    // facial hair are zeroed; otherwise the generic parts are used.
    if (head > 0) {
        p->nSpecificFaceID = p->nSpecificHairID = head;
        p->nHairColourID = p->nFacialHairStyleID = 0;
    } else {
        p->nSpecificFaceID = p->nFaceTypeID;
        p->nSpecificHairID = p->nHairStyleID;
        p->nHairColourID = db ? db->hairColour : 0;
        p->nFacialHairStyleID = db ? db->facialHair : 0;
    }
    p->bGlovesEnabled = p->bGoalkeeper ? 1 : 0;
    p->bHandsEnabled = p->bGoalkeeper ? 0 : 1;
    const int32_t longSleeves = (block && block[9] == 1) || (db && db->sleeves == 1) || p->bGoalkeeper;
    WV_setSleeves(p, longSleeves, captain);
    p->nLightSetA = 0, p->nLightSetB = 1, p->fLightInterpolateValue = 0.0f;
    WV_setShadowFlags(p->bDrawShadow);
}

void WV_init() {
    CALLLOG_add("WV_init");
    WVEVENT_init();
    GAMEOPTIONS *options = OPTIONS_getCurrActiveOptions();
    // Set before the early return below, so that mode 5 gets its people switch too.
    peopleShown = options->DerivedPlayMode == 1 ? 0 : 1;
    // Written into the options before nGameNumber is taken from them, so that wv_initCrowd sees
    // game 5 in this mode.
    if (options->InternalGameMode == 1) options->InternalGameNumber = 5;
    // Mode 5 keeps the world as it stands; WV_update likewise leaves the player counts alone in
    // that mode.
    if (options->InternalGameMode == 5) return;
    WVWORLD &w = gWVWorld;
    // Whatever was set earlier goes, including a radar switch made through WV_setState; such
    // settings have to follow this call.
    std::memset(&w, 0, sizeof w);
    w.nNumPlayers = WV_PLAYERS;
    w.nGameNumber = options->InternalGameNumber;
    w.nNumKits = WV_KITS;
    WV_setStadiumOptions(&w.stadium.nWhichStadium, &w.nWeather, &w.nLightingType);
    w.stadium.nWhichBigFile = w.stadium.nWhichStadium;
    w.bNight = options->DerivedMatchTime > 0 ? 1 : 0;
    w.crowdEffects[0] = static_cast<float>(options->CrowdFlags) / 100.0f;
    w.crowdEffects[1] = static_cast<float>(options->CrowdFlares) / 100.0f;
    w.crowdEffects[2] = static_cast<float>(options->CrowdFlashes) / 100.0f;
    w.crowdEffects[3] = static_cast<float>(options->CrowdStreamers) / 100.0f;
    WV_chooseShadowConfiguration();
    // The home ground's board set, unless the demo overrides it.
    w.adboard.nTextures = VAR_exists("DEMO_ADBOARD_OVERRIDE") ? VAR_getInt("DEMO_ADBOARD_OVERRIDE")
                          : sideTeam(0)                      ? sideTeam(0)->boards
                                                             : 0;
    // The people and the crowd read the kit records, so the kits are built and their styles
    // validated before either.
    initKits(options);
    WV_validateKitStyles(w.kit);
    // Side names and people.
    w.overlay.side[0].pName = sideTeam(0) ? sideTeam(0)->longName : nullptr;
    w.overlay.side[1].pName = sideTeam(1) ? sideTeam(1)->longName : nullptr;
    w.overlay.pOfficialsName = officialsName;
    for (int32_t side = 0; side < 3; ++side) {
        // The third group is the referee and two linesmen, at records 22 to 24. Records past a
        // side's count stay zeroed.
        const int32_t n = side == 2 ? 3 : sideCount(side);
        for (int32_t i = 0; i < n; ++i) {
            WVPLAYER &p = w.player[11 * side + i];
            p.nTeam = side;
            p.nIndex = i;
            WV_setPlayerInfo(&p);
        }
    }
    const WVLODRANGE lods[10] = {{-1.0f, 1.0f}, {1.2f, 0.5f},  {0.6f, 0.25f},  {0.3f, 0.0f},  {-1.0f, 0.7f},
                                 {0.9f, 0.25f}, {0.3f, 0.0f}, {-1.0f, -1.0f}, {-0.8f, 0.0f}, {-1.0f, 0.6f}};
    // Paired with lods by position; both lists must keep the same order and length.
    WVLODRANGE *slots[10] = {&w.allplayers.high,     &w.allplayers.medium,     &w.allplayers.low,
                             &w.allplayers.superLow, &w.allplayers.headHigh,   &w.allplayers.headMedium,
                             &w.allplayers.headLow,  &w.allplayers.shadowHigh, &w.allplayers.shadowLow,
                             &w.allplayers.accs};
    for (int32_t i = 0; i < 10; ++i) *slots[i] = lods[i];
    w.allplayers.nPS2KValue = -1000;
    w.ball.high = {-1.0f, 4.5f};
    w.ball.low = {4.7f, 0.0f};
    w.ball.nLightSetA = 0;
    w.ball.nLightSetB = 1;
    w.bLinesmenEnabled = VAR_getInt("RMCONFIG_DATA/LINESMEN_ENABLED") != 0;
    const float half = static_cast<float>(Field.length / 2);
    translation(w.net[0].transform, 0.0f, 0.0f, -half);
    translation(w.net[1].transform, 0.0f, 0.0f, half);
    static const int8_t netModels[6] = {2, 0, 2, 1, 0, 1};
    const int32_t lt = w.nLightingType;
    for (auto &net : w.net) {
        net.bEnable = 0;
        net.k = -124;
        net.nModel = w.stadium.nWhichStadium == 13 || w.stadium.nWhichStadium == 23 ? 3
                     : lt >= 0 && lt < 6                                            ? netModels[lt]
                                                                                    : 0;
    }
    translation(w.trophy.transform, 25.0f, 0.0f, -50.0f);
    w.pitch.nPS2KValue = -130;
    w.stadium.nPS2KValue = -165;
    // The file has to be read before the lookup below. Stadium 7 asks for MOWPATTERNS/STAD7, in
    // capitals since reads do not change case; a missing key gives pattern 0.
    VAR_readFromINIFile("data\\cmn\\mowpat.ini", nullptr);
    char key[32];
    std::snprintf(key, sizeof key, "MOWPATTERNS/STAD%d", static_cast<int>(w.stadium.nWhichStadium));
    w.pitch.nMowPattern = VAR_getInt(key);
    w.pitch.nLevelOfWear = options->PitchWear;
    w.pitch.nDryWet = w.nWeather > 0 ? 1 : 0;
    static const int8_t conditions[6] = {1, 0, 1, 2, 3, 1};
    w.pitch.nCondition = lt >= 0 && lt < 6 ? conditions[lt] : 0;
    // Overrides the weather: lighting types 0, 2 and 5 map to condition 1 and so set nDryWet to 1
    // even when nWeather is 0.
    if (w.pitch.nCondition == 1) w.pitch.nDryWet = 1;
    identity(w.pitch.detailtransform);
    std::printf("for stadium %d\n", static_cast<int>(w.stadium.nWhichStadium));
    std::printf("  loading mow pattern %d\n", static_cast<int>(w.pitch.nMowPattern));
    std::printf("  loading level of wear %d\n", static_cast<int>(w.pitch.nLevelOfWear));
    std::printf("  loading dry/wet %d\n", static_cast<int>(w.pitch.nDryWet));
    std::printf("  loading condition %d\n", static_cast<int>(w.pitch.nCondition));
    w.stadium.nBanner[0] = w.kit[WV_KIT_HOME].kitID;
    w.stadium.nBanner[1] = w.kit[WV_KIT_AWAY].kitID;
    static const uint32_t banners[WV_BANNERS] = {code4('_', 'b', 'n', 'a'), code4('_', 'b', 'n', 'b'),
                                                 code4('_', 'b', 'n', 'c'), code4('_', 'f', 'l', 'a'),
                                                 code4('_', 'f', 'l', 'b'), code4('_', 'f', 'l', 'c'),
                                                 code4('_', 'l', 'g', 'a'), code4('_', 'l', 'g', 'b')};
    for (auto &row : w.stadium.nBannerAssignment) std::memcpy(row, banners, sizeof banners);
    wv_initCrowd();
    w.overlay.nBallDotColour = WV_getARGB(1);
    w.overlay.nRadarPosition = 0;
    w.overlay.bEndOnCamera = 0;
    w.overlay.nPauseMode = 0;
    w.overlay.bIndicators = 1;
    w.overlay.bOnFieldIndicators = 1;
    w.bShowPeople = 1;
    if (VAR_exists("BODY_SCALE")) bodyScale = VAR_getFloat("BODY_SCALE");
    // Gives steps of 0.01 from 0 to 1, both ends included.
    for (WVPLAYER &p : w.player) p.fRandom = static_cast<float>(std::rand() % 101) / 100.0f;
}

void WV_purge() { CALLLOG_add("WV_purge"); }
void WV_purgeOnce() { CALLLOG_add("WV_purgeOnce"); }

void WV_resetPlayers() {
    CALLLOG_add("WV_resetPlayers");
    for (int32_t side = 0; side < 2; ++side)
        for (int32_t slot = 0; slot < 11; ++slot) {
            WVPLAYER &p = gWVWorld.player[11 * side + slot];
            // Undoes any renumbering by repairLineUps, so that record n of a side stands for slot
            // n again. Looks are rebuilt here only where bRefreshInfo asks for it; WV_update
            // catches a changed player by his id.
            p.nIndex = slot;
            p.nTeam = side;
            if (p.bRefreshInfo == 1) {
                WV_setPlayerInfo(&p);
                p.bRefreshInfo = 0;
            }
        }
}

namespace {

// The 3 x 11 render-coordinate table of the frame, with the ball.
struct RenderTable {
    int32_t slot[3][11][3];
    int32_t ball[3];
    float quaternion[4];
};

void fetchRenderTable(RenderTable &t) {
    REPLAY_RENDERCOORDS c{};
    (renderCoordsSource ? renderCoordsSource : REPLAY_getRenderCoordsEx)(&c);
    std::memset(&t, 0, sizeof t);
    // One copy fills sides 0 and 1, which relies on the source holding its players in the same
    // nested order.
    std::memcpy(t.slot[0], c.players, sizeof c.players);
    std::memcpy(t.slot[2][0], c.referee, sizeof c.referee);
    std::memcpy(t.slot[2][1], c.linesmen, sizeof c.linesmen);
    std::memcpy(t.ball, c.ball, sizeof t.ball);
    std::memcpy(t.quaternion, c.ballOrientation, sizeof t.quaternion);
}

// The transposed rotation of a unit quaternion (x, y, z, w).
void quaternionMatrix(MATRIX4 &m, const float q[4]) {
    // An all-zero quaternion gives no rotation, just as (0, 0, 0, 1) does, since each product
    // vanishes.
    const float x = q[0], y = q[1], z = q[2], s = q[3];
    identity(m);
    m.m[0] = 1 - 2 * (y * y + z * z), m.m[4] = 2 * (x * y - s * z), m.m[8] = 2 * (x * z + s * y);
    m.m[1] = 2 * (x * y + s * z), m.m[5] = 1 - 2 * (x * x + z * z), m.m[9] = 2 * (y * z - s * x);
    m.m[2] = 2 * (x * z - s * y), m.m[6] = 2 * (y * z + s * x), m.m[10] = 1 - 2 * (x * x + y * y);
}

void repairLineUps() {
    WVWORLD &w = gWVWorld;
    for (int32_t r = 0; r < 22; ++r) {
        WVPLAYER &p = w.player[r];
        const int32_t side = p.nTeam == 1 ? 1 : 0;
        const PLAYER *at = sidePlayer(side, p.nIndex);
        if (!at || at->dbId == p.nDatabaseID) continue;
        int32_t found = -1;
        for (int32_t s = 0; s < 11 && found < 0; ++s) {
            const PLAYER *q = sidePlayer(side, s);
            if (q && q->dbId == p.nDatabaseID) found = s;
        }
        // The player has only changed slots, so the record follows him and keeps its looks.
        if (found >= 0) {
            p.nIndex = found;
            continue;
        }
        // The record's player is no longer in the side's first 11 slots, as after a substitution.
        // The side's records take slots 0, 1, 2 and so on, and WV_update then reloads those whose
        // nRosterID differs from the player now at their slot. The remaining records wait for the
        // next call.
        int32_t n = 0;
        for (WVPLAYER &q : w.player)
            if (&q - w.player < 22 && q.nTeam == side) q.nIndex = n++;
        return;
    }
}

}  // namespace

// Works in a fixed order: camera, render table, ball, overlays and crowd, line-ups, people. The
// sky needs the final camera position, and the people need the repaired nIndex values to pick
// their entry in the table.
void WV_update() {
    CALLLOG_add("WV_update");
    WVWORLD &w = gWVWorld;
    const GAMEOPTIONS *options = OPTIONS_getCurrActiveOptions();
    const REPLAY_FRAME *fa, *fb;
    int32_t fraction = 0;
    REPLAY_getInterpolationVariables(&fa, &fb, &fraction);
    if (REPLAY_playbackActive() || w.overlay.nPauseMode == 2) {
        const CAM_VIEW *view = CAM_getInfo();
        if (view) {
            w.camera.position = {view->pos[0], view->pos[1], view->pos[2]};
            w.camera.fFov = view->fov, w.camera.fRoll = view->roll, w.camera.fYaw = view->heading,
            w.camera.fPitch = view->pitch;
        }
    } else {
        float pos[3] = {};
        REPLAY_interpolateCamera(pos, &w.camera.fYaw, &w.camera.fPitch, &w.camera.fFov, &w.camera.fRoll, fraction);
        w.camera.position = {pos[0], pos[1], pos[2]};
    }
    // The debug camera, while its switch is on, replaces the view.
    static int32_t useDebugCamera, lockDebugCamera, bound, lockBound;
    // One binding is enough for the whole run, since the static variable keeps its address and
    // each later set of the key writes into it. The key is created first because binding needs an
    // existing one.
    if (!bound) {
        bound = 1;
        if (!VAR_exists("USE_DEBUG_CAMERA")) VAR_setInt("USE_DEBUG_CAMERA", 0);
        VAR_bindIntVariable("USE_DEBUG_CAMERA", &useDebugCamera);
    }
    if (useDebugCamera) {
        if (!lockBound) {
            lockBound = 1;
            if (!VAR_exists("LOCK_DEBUG_CAMERA")) VAR_setInt("LOCK_DEBUG_CAMERA", 0);
            VAR_bindIntVariable("LOCK_DEBUG_CAMERA", &lockDebugCamera);
        }
        // The lock stops the debug camera's update, yet the view is still taken from it.
        if (!lockDebugCamera) DBGCAM_update();
        float nearPlane, farPlane;
        DBGCAM_getPositionDirection(&w.camera.fPitch, &w.camera.fYaw, &w.camera.fRoll, &w.camera.position.x,
                                    &w.camera.position.y, &w.camera.position.z);
        DBGCAM_getProjection(&w.camera.fFov, &nearPlane, &farPlane);
    }
    RenderTable t;
    fetchRenderTable(t);
    // Hides the people by depth rather than by a flag: INT32_MIN in 16.16 is a height of -32768.
    // The ball keeps its place.
    if (w.bShowPeople == 0)
        for (auto &side : t.slot)
            for (auto &slot : side) slot[1] = INT32_MIN;
    w.ball.position = {static_cast<float>(t.ball[0]) / 65536.0f,
                       static_cast<float>(t.ball[1]) / 65536.0f + static_cast<float>(static_cast<uint16_t>(BALL_RADIUS)),
                       static_cast<float>(t.ball[2]) / 65536.0f};
    quaternionMatrix(w.ball.transform, t.quaternion);
    // Has to follow quaternionMatrix, which starts from the identity and would clear the offset.
    w.ball.transform.m[12] = w.ball.position.x, w.ball.transform.m[13] = w.ball.position.y,
    w.ball.transform.m[14] = w.ball.position.z;
    WV_setShadowFlags(w.ball.bDrawShadow);
    translation(w.stadium.skytransform, w.camera.position.x, w.camera.position.y, w.camera.position.z);
    WV_updateIndicatorsAndOverlays();
    wv_updateCrowd();
    if (options->InternalGameMode != 5) {
        w.nTeamPlayerCount[0] = sideCount(0);
        w.nTeamPlayerCount[1] = sideCount(1);
    }
    repairLineUps();
    for (int32_t r = 0; r < WV_PLAYERS; ++r) {
        WVPLAYER &p = w.player[r];
        const int32_t side = r < 11 ? 0 : r < 22 ? 1 : 2;
        // Officials go by their record number; a player's index outside 0 to 10 falls back to slot
        // 0, so the table read stays in bounds.
        const int32_t slot = side == 2 ? r - 22 : p.nIndex >= 0 && p.nIndex < 11 ? p.nIndex : 0;
        if (side < 2) {
            const PLAYER *at = sidePlayer(side, p.nIndex);
            if (p.nIndex < w.nTeamPlayerCount[side]) {
                if (!p.bOnField) g_bDoFullRMUpdate = 1;
                p.bOnField = 1;
                // Reloads when another player now holds the slot, or when the one there has become
                // goalkeeper or stopped being one.
                if (at && (at->dbId != p.nRosterID || (at->role == 0) != (p.bGoalkeeper != 0))) {
                    WV_setPlayerInfo(&p);
                    RMPLAYER_updatePlayerNameTexture(&p);
                }
            } else {
                // The -1 makes the record reload once its slot is in use again, while nDatabaseID
                // follows the roster so that repairLineUps finds nothing to mend.
                p.nRosterID = -1;
                p.nDatabaseID = at ? at->dbId : 0;
                if (p.bOnField) g_bDoFullRMUpdate = 1;
                p.bOnField = 0;
            }
        } else {
            if (!p.bOnField) g_bDoFullRMUpdate = 1;
            p.bOnField = 1;
            if (!w.bLinesmenEnabled && (p.nIndex == 1 || p.nIndex == 2)) p.bOnField = 0;
        }
        // Comes after the branches above, so that the switch wins for players and officials alike.
        if (peopleShown == 0) p.bOnField = 0;
        const int32_t *pos = t.slot[side][slot];
        // The shift by 17 makes twice the field length in 16.16: a length of 5000 puts the limit
        // at x = 10000. The sum is done in 64 bits because a length of 16384 would already
        // overflow 32.
        if (static_cast<int64_t>(pos[0]) > (static_cast<int64_t>(Field.length) << 17)) p.bOnField = 0;
        p.position = {static_cast<float>(pos[0]) / 65536.0f, static_cast<float>(pos[1]) / 65536.0f,
                      static_cast<float>(pos[2]) / 65536.0f};
        translation(p.transform, p.position.x, p.position.y, p.position.z);
    }
}

void WV_setPauseMode(int32_t mode) {
    CALLLOG_add("WV_setPauseMode(%d)", mode);
    gWVWorld.overlay.nPauseMode = mode;
}

int32_t WV_getSaveInfoSize() { return 0; }
int32_t WV_restoreSaveInfo() { return 0; }
void WV_storeSaveInfo() {}

int32_t WV_getPlayerTorsoYPosition(const WVPLAYER *person) {
    if (!person) return 0;
    const MOSTATE *state = nullptr;
    if (person->nTeam == 2) {
        state = person->nIndex == 0 ? MEM_Actors[ACTOR_REFEREE].mostate
                                    : person->nIndex == 1 || person->nIndex == 2 ? LINESMAN_getMoState(person->nIndex - 1)
                                                                                 : nullptr;
    } else if (const PLAYER *player = sidePlayer(person->nTeam, person->nIndex)) {
        state = player->actor ? player->actor->mostate : nullptr;
    }
    // Whole units, with the fraction shifted off; 0 also stands for a person without a motion
    // state.
    return state ? state->world[1] >> 16 : 0;
}

void WV_ignoreAIData(int32_t flag) { ignoreAIData = flag; }

int32_t WV_getPlayerPose(WVPLAYER *person, float *outPose, int32_t wantSecondary) {
    if (!person || !outPose) return 0;
    // Same numbering as the records, so the referee is 22.
    const int32_t index = person->nTeam * 11 + person->nIndex;
    int32_t status = 0;
    // With a pose routine installed the status stays 0 even when a pose was written, and
    // wantSecondary is not looked at.
    if (userGetPose) {
        // The front end's viewer drives its one figure itself.
        if (const auto *pose = static_cast<const MOPOSE_BUFFER *>(userGetPose(index)))
            WVSKU_convertMoPoseToRenderPose(&pose->bone[0].t[0], outPose);
    } else {
        if (REPLAY_playbackActive()) {
            MOPOSE_BUFFER *pose = nullptr;
            status = REPLAY_getPoseN(index, nullptr, &pose);
            if (status && pose) WVSKU_convertMoPoseToRenderPose(&pose->bone[0].t[0], outPose);
        } else {
            MOFLOAT_BUFFER live;
            status = REPLAY_retrieveFloatPose(index, &live, gxRenderFraction);
            std::memcpy(outPose, &live, sizeof live);
            WVSKU_fixMoFloatPose(outPose);
        }
        if (wantSecondary) REPLAY_getSecondary(index, outPose);
    }
    WV_setHandStates(person, status);
    return status;
}
