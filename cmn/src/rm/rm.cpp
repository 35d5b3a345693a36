// The match renderer's core; see rm.h.
#include "cmn/src/rm/rm.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "core/calllog.h"
#include "cmn/src/arch/platformhooks.h"
#include "cmn/src/chore/choreo.h"
#include "cmn/src/dbg/dbgcam.h"
#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/options/options.h"
#include "cmn/src/rm/rmclock.h"
#include "cmn/src/rm/rmconfig.h"
#include "cmn/src/rm/rmfont.h"
#include "cmn/src/rm/rmmodules.h"
#include "cmn/src/rm/rmnet.h"
#include "cmn/src/rm/rmpopup.h"
#include "cmn/src/rm/rmstadium.h"
#include "cmn/src/rm/rmtrans.h"
#include "cmn/src/util/hash.h"
#include "cmn/src/util/var.h"
#include "cmn/src/wv/wvskupos.h"
#include "cmn/src/wv/wvworld.h"
#include "core/filesys.h"
#include "core/kova.h"
#include "core/file.h"
#include "core/mem.h"
#include "core/print.h"
#include "lib/duva/duva.h"
#include "lib/vfs/vfs.h"
#include "lib/sgr/sgr.h"
#include "lib/sgr/sgrinit.h"
#include "lib/sgr/sgr_obj.h"
#include "lib/sgr/sgrd.h"
#include "lib/sgr/sgr_font.h"
#include "lib/sgr/sgrd.h"

// ---------------------------------------------------------------------------
// The scene binding table.  World-view rows are member paths of gWVWorld,
// written once here: the name is the path's text, the address the member's.

#define WV(path) {#path, &gWVWorld.path},
// Functions share the table's untyped address column with variables, so whoever uses a resolved
// pointer must know from the name which kind it is.
#define FN(f) {#f, reinterpret_cast<const void *>(&f)},
// The suffix is pasted on before FN turns its argument into text, so FN3(RMNET) yields rows named
// RMNET_init, RMNET_render and RMNET_purge. A module lacking one of the three must list its
// functions singly.
#define FN3(P) FN(P##_init) FN(P##_render) FN(P##_purge)

// The indices are written out because each must appear as a digit in the row's name, which a loop
// could not produce: SF_30(SMALLFLAG_PLACED, 1) ends with smallFlags.aFlag[1][29].transform.
#define SF_30(M, s)                                                                                                 \
    M(s, 0) M(s, 1) M(s, 2) M(s, 3) M(s, 4) M(s, 5) M(s, 6) M(s, 7) M(s, 8) M(s, 9) M(s, 10) M(s, 11) M(s, 12)   \
        M(s, 13) M(s, 14) M(s, 15) M(s, 16) M(s, 17) M(s, 18) M(s, 19) M(s, 20) M(s, 21) M(s, 22) M(s, 23)        \
            M(s, 24) M(s, 25) M(s, 26) M(s, 27) M(s, 28) M(s, 29)
// Reaches index 38, so the flag array needs at least 39 entries a side for the rows that use it.
#define SF_39(M, s) SF_30(M, s) M(s, 30) M(s, 31) M(s, 32) M(s, 33) M(s, 34) M(s, 35) M(s, 36) M(s, 37) M(s, 38)
// Applies M to 0 through 24. With PERSON this gives 25 times 38, or 950 rows, so adding one field
// to PERSON adds 25 rows to the table.
#define PLAYERS_25(M)                                                                                            \
    M(0) M(1) M(2) M(3) M(4) M(5) M(6) M(7) M(8) M(9) M(10) M(11) M(12) M(13) M(14) M(15) M(16) M(17) M(18) M(19) \
        M(20) M(21) M(22) M(23) M(24)

// A crowd flag's record and transform; its light set and blend.
#define SMALLFLAG_PLACED(s, i) WV(smallFlags.aFlag[s][i]) WV(smallFlags.aFlag[s][i].transform)
// Kept apart from the placed rows because the two sets cover different index ranges: 0 to 29 for
// placement, 0 to 38 for lighting.
#define SMALLFLAG_LIT(s, i)                                                                             \
    WV(smallFlags.aFlag[s][i].nWhichFlag) WV(smallFlags.aFlag[s][i].nLightSetA)                         \
    WV(smallFlags.aFlag[s][i].nLightSetB) WV(smallFlags.aFlag[s][i].fLightInterpolateValue)

// The 38 rows of a person record.
#define PERSON(n)                                                                                                  \
    WV(player[n].transform) WV(player[n].pose) WV(player[n].shadowTransform[0]) WV(player[n].shadowTransform[1])   \
    WV(player[n].shadowTransform[2]) WV(player[n].shadowTransform[3]) WV(player[n].bDrawShadow[0])                 \
    WV(player[n].bDrawShadow[1]) WV(player[n].bDrawShadow[2]) WV(player[n].bDrawShadow[3])                         \
    WV(player[n].nLightSetA) WV(player[n].nLightSetB) WV(player[n].fLightInterpolateValue)                         \
    WV(player[n].nSpecificFaceID) WV(player[n].nFaceTypeID) WV(player[n].nSpecificHairID)                          \
    WV(player[n].nHairStyleID) WV(player[n].nHairColourID) WV(player[n].nFacialHairStyleID)                        \
    WV(player[n].iRenderingKit) WV(player[n].iCleatID) WV(player[n].nJerseyNumber) WV(player[n].bGlovesEnabled)    \
    WV(player[n].bHandsEnabled) WV(player[n].bSleeveShortCaptain) WV(player[n].bSleeveShortLeft)                   \
    WV(player[n].bSleeveShortRight) WV(player[n].bSleeveLongCaptain) WV(player[n].bSleeveLongLeft)                 \
    WV(player[n].bSleeveLongRight) WV(player[n].bRedCardLeft) WV(player[n].bRedCardRight)                          \
    WV(player[n].bYellowCardRight) WV(player[n].bYellowCardLeft) WV(player[n].bFlagRight) WV(player[n].bFlagLeft) \
    WV(player[n].bOnField) WV(player[n])

#define BANNERS(side)                                                                                  \
    WV(stadium.nBannerAssignment[side][WV_BANNER_BANNERA]) WV(stadium.nBannerAssignment[side][WV_BANNER_BANNERB]) \
    WV(stadium.nBannerAssignment[side][WV_BANNER_BANNERC]) WV(stadium.nBannerAssignment[side][WV_BANNER_FLAGA])   \
    WV(stadium.nBannerAssignment[side][WV_BANNER_FLAGB]) WV(stadium.nBannerAssignment[side][WV_BANNER_FLAGC])     \
    WV(stadium.nBannerAssignment[side][WV_BANNER_LOGOA]) WV(stadium.nBannerAssignment[side][WV_BANNER_LOGOB])

#define CROWDGROUP(g)                                                                                    \
    WV(crowd.group[g].nColour) WV(crowd.group[g].nAnimationFrame[0]) WV(crowd.group[g].nAnimationFrame[1]) \
    WV(crowd.group[g].nAnimationFrame[2]) WV(crowd.group[g].nAnimationFrame[3])

#define NET(t) WV(net[t].transform) WV(net[t].bEnable) WV(net[t].nModel) WV(net[t].k)
#define CORNERFLAG(i) WV(cornerFlags[i].transform) WV(cornerFlags[i].nAnimationFrame)
// The argument is a member name, not an index: LOD(high) gives allplayers.high.fNear and
// allplayers.high.fFar.
#define LOD(r) WV(allplayers.r.fNear) WV(allplayers.r.fFar)

// RM_LOOKUPROWS must equal the number of rows before the null terminator. One row too many does
// not compile, while one too few leaves a null name inside the range that _initializeHashLookup
// walks. The light-tuning sphere's transform, active flag and update function are listed twice;
// both copies hold the same address, so it does not matter which one a lookup finds.
const RMLOOKUPROW _lookupTable[RM_LOOKUPROWS + 1] = {
    // stadium
    WV(stadium.skytransform) WV(stadium.nSkyEnable) WV(stadium.nPitchDetailEnable) WV(stadium.nPitchShadowEnable)
    WV(stadium.nTrackEnable) WV(stadium.nCrowdEnable) WV(stadium.nSLEEnable) WV(stadium.nWhichBigFile)
    WV(stadium.fFocus) WV(stadium.nPS2KValue) WV(stadium.nBanner[WV_TEAM_HOME]) WV(stadium.nBanner[WV_TEAM_AWAY])
    BANNERS(WV_TEAM_HOME) BANNERS(WV_TEAM_AWAY)
    // crowd
    CROWDGROUP(WV_CROWD_HOME) CROWDGROUP(WV_CROWD_AWAY)
    // pitch
    WV(pitch.detailtransform) WV(pitch.nMowPattern) WV(pitch.nDryWet) WV(pitch.nLevelOfWear) WV(pitch.nCondition)
    WV(pitch.nPS2KValue)
    // ball
    WV(ball.transform) WV(ball.shadowTransform[0]) WV(ball.shadowTransform[1]) WV(ball.shadowTransform[2])
    WV(ball.shadowTransform[3]) WV(ball.bDrawShadow[0]) WV(ball.bDrawShadow[1]) WV(ball.bDrawShadow[2])
    WV(ball.bDrawShadow[3]) WV(ball.nWhichBall) WV(ball.high.fNear) WV(ball.high.fFar) WV(ball.low.fNear)
    WV(ball.low.fFar) WV(ball.nLightSetA) WV(ball.nLightSetB) WV(ball.fLightInterpolateValue)
    // lighting, with the light-tuning sphere's two slots
    WV(lighting.shadowColour[0]) WV(lighting.shadowColour[1]) WV(lighting.shadowColour[2])
    WV(lighting.shadowColour[3]) WV(lighting.lightTuneSphere.transform) WV(lighting.lightTuneSphere.bActive)
    FN(RMLIGHTMAN_updateSphere)
    WV(lighting.lightTuneSphere.transform) WV(lighting.lightTuneSphere.bActive)
    WV(lighting.lightTuneSphere.nLightSetA) WV(lighting.lightTuneSphere.nLightSetB)
    WV(lighting.lightTuneSphere.fLightInterpolateValue)
    FN(RMLIGHTMAN_updateSphere)
    // nets and corner flags
    NET(WV_TEAM_HOME) NET(WV_TEAM_AWAY)
    CORNERFLAG(0) CORNERFLAG(1) CORNERFLAG(2) CORNERFLAG(3)
    // crowd flags
    SF_30(SMALLFLAG_PLACED, 0) SF_30(SMALLFLAG_PLACED, 1)
    SF_39(SMALLFLAG_LIT, 0) SF_39(SMALLFLAG_LIT, 1)
    WV(smallFlags.renderFlags)
    FN(RMFLAG_init) FN(RMFLAG_render) FN(RMFONTBUFFER_init) FN(RMFONTBUFFER_render) FN(RMTROPHY_init)
    FN(RMTROPHY_render)
    // trophy, boards, level of detail
    WV(trophy.bRender) WV(trophy.transform) WV(trophy.nWhichTrophy)
    WV(adboard.nTextures)
    WV(allplayers.nPS2KValue) LOD(high) LOD(medium) LOD(low) LOD(superLow) LOD(headHigh) LOD(headMedium)
    LOD(headLow) LOD(shadowHigh) LOD(shadowLow) LOD(accs)
    // module functions
    FN3(RMSMOKEFLARE) FN3(RMLIGHTGLOW) FN3(RMSTREAMERGROUP) FN3(RMFLASH)
    FN(RMSCREENFX_init) FN(RMSCREENFX_render) FN(RMSCREENFX_renderSkyFog) FN(RMSCREENFX_purge)
    FN3(RMPLAYER) FN3(RMINDICATOR) FN3(RMKICKMETER) FN3(RMRAIN) FN3(RMNET) FN3(RMSMOKE) FN3(RMSOFTSHADOW)
    FN3(RMSTADIUM) FN3(RMPITCH) FN3(RMCORNER) FN3(RMCLOCK) FN3(RMPOPUP) FN3(RMLINE) FN3(RMTRANS)
    FN(RMBALLSHADOW_render)
    FN(RMGODRAY_init) FN(RMGODRAY_renderpass1) FN(RMGODRAY_renderpass2) FN(RMGODRAY_purge)
    FN3(RMWATERMARK)
    FN(RMDRAWONFIELD_init) FN(RMDRAWONFIELD_cleanup)
    FN(RMINDICATORONFIELD_init) FN(RMINDICATORONFIELD_render) FN(RMINDICATORONFIELD_cleanup)
    WV(zero)
    // kits: the referee's and the linesmen's are one record
    WV(kit[WV_KIT_HOME].kitID) WV(kit[WV_KIT_HOMEGOALIE].kitID) WV(kit[WV_KIT_AWAY].kitID)
    WV(kit[WV_KIT_AWAYGOALIE].kitID) WV(kit[WV_KIT_REF].kitID) WV(kit[WV_KIT_LINESMEN].kitID)
    // people
    PLAYERS_25(PERSON)
    // load callbacks
    FN(LOADCB_beginPlayers) FN(LOADCB_initPSscene) FN(LOADCB_initscene) FN(LOADCB_initstadium)
    FN(LOADCB_donehometeam) FN(LOADCB_doneawayteam) FN(LOADCB_doneplayers) FN(LOADCB_doneinitscene)
    FN(LOADCB_purgescene)
    // advertising boards
    {"rmad.pVarItarUVOffset0", &rmad.pVarItarUVOffset0},
    {"rmad.pVarItarUVOffset1", &rmad.pVarItarUVOffset1},
    {"rmad.pVarItarXFade", &rmad.pVarItarXFade},
    {nullptr, nullptr},
};

#undef WV
#undef FN
#undef FN3

// ---------------------------------------------------------------------------

void *ganBigsLoaded[RM_BIGS];
// Slots 0 up to this count hold mounted archives; mountIfThere appends and LOADCB_purgescene
// empties them.
int32_t gnNumBigsLoaded;
// A one-shot request: RM_render does the full update when it is set and then clears it. RM_init
// sets it so that the first frame after loading is a full one.
int32_t g_bDoFullRMUpdate;
// Besides its name's sake, a non-zero value moves the far clip plane from 15000 out to 22000 in
// RM_render.
int32_t g_bEnableDebugCamera;
int32_t g_bLockDebugCamera;
// 0 for language ids 11 and 12, otherwise 1; RM_init decides it.
int32_t gBEFont = 1;
// Null until RM_init has loaded the scene and again after RM_purge.
DUVASCENEHEADER *_pCurrentScene;

namespace {
// Held from RM_init until RM_purge, which releases it only after the scene built from it has been
// freed.
void *_pSceneFileImage;
int32_t _sceneFileSize;
// Left, top, width and height, not right and bottom. These values stand until RM_initTitleSafe
// replaces them from the window size.
float g_RMTitleSafe[4] = {20.0f, 20.0f, 600.0f, 408.0f};
// Exists only between RM_initVFS and the end of the scene load in RM_init; names cannot be
// resolved outside that span.
HASHTABLE *_lookupHash;
MATRIX4 modelView;
constexpr float fDebugCamFar = 22000.0f;
constexpr float fDefaultCamFar = 15000.0f;
constexpr float gfPitchDetail_Scale = 1.0f;
constexpr float RM_PI = 3.14159f;  // the angle conversion's own value of pi
constexpr float NEAR_CLIP = 35.0f;
// Bound to a configuration variable by address, so it has to outlive RM_render and cannot be a
// local there.
int32_t performanceStatsOff;
int32_t performanceStatsBound;

// The hash keeps each name's row (plus one, 0 meaning absent); a lookup
// compares the row's name, so a name that merely shares a hash with a
// table name finds nothing rather than the other name's address.
void _initializeHashLookup() {
    // Dropping an earlier table first lets RM_initVFS run again without leaking it.
    if (_lookupHash) HASH_purgeTable(_lookupHash);
    _lookupHash = HASH_createTable(2 * RM_LOOKUPROWS, MEMF_TOP);
    // Failure here is not fatal by itself: the resolver then treats each name as unknown and
    // returns null for it.
    if (!_lookupHash) {
        PRINT_string(PRINT_ALERT, "RM: no memory for the binding hash\n");
        return;
    }
    for (int32_t row = 0; row < RM_LOOKUPROWS; ++row)
        HASH_add(_lookupHash, _lookupTable[row].name, static_cast<uint32_t>(row + 1));
}

void _freeHashLookup() {
    // Clearing the pointer makes repeated calls harmless, which matters because both RM_init and
    // RM_purgeVFS call this.
    if (_lookupHash) HASH_purgeTable(_lookupHash);
    _lookupHash = nullptr;
}

void _initDebugMenu() {
    // Only switches the camera on; a zero setting leaves the flag as it was.
    if (VAR_getInt("USE_DEBUG_CAMERA")) g_bEnableDebugCamera = 1;
}

float degrees(float radians) { return radians / RM_PI * 180.0f; }

// ---------------------------------------------------------------------------
// Load callbacks: directories of the virtual file directory named by team,
// kit and stadium.

enum { DIRBYTES = 48 };

// The kit record's id doubles as the team number in archive names, so it must be set in gWVWorld
// before the load callbacks run.
int32_t homeTeam() { return gWVWorld.kit[WV_KIT_HOME].kitID; }
int32_t awayTeam() { return gWVWorld.kit[WV_KIT_AWAY].kitID; }

// Any variant other than 0 or 1 falls to 't'. The letters match the dhkit, dakit and dtkit
// archives that LOADCB_initscene mounts.
char _getKitLetter(int32_t kit) {
    const int32_t variant = gWVWorld.kit[kit].nVariant;
    return variant == 0 ? 'h' : variant == 1 ? 'a' : 't';
}

// The format must consume exactly one int. A name longer than 47 characters would be cut short and
// so ask for a different directory.
void loadNamed(const char *format, int32_t value) {
    char name[DIRBYTES];
    std::snprintf(name, sizeof name, format, static_cast<int>(value));
    VFS_loadDirectory(name);
}

void freeNamed(const char *format, int32_t value) {
    char name[DIRBYTES];
    std::snprintf(name, sizeof name, format, static_cast<int>(value));
    VFS_freeDirectory(name);
}

// Variant 0 and team 12 give hkit0012.big; a team number above 9999 simply takes more digits.
void teamKitName(char *out, int32_t size, int32_t kit, int32_t team) {
    std::snprintf(out, static_cast<size_t>(size), "%ckit%04d.big", _getKitLetter(kit), static_cast<int>(team));
}

// Two directories belong to a team: for team 12 in variant 1 they are plyr0012.big and
// akit0012.big.
void loadTeam(int32_t kit, int32_t team) {
    char name[DIRBYTES];
    loadNamed("plyr%04d.big", team);
    teamKitName(name, sizeof name, kit, team);
    VFS_loadDirectory(name);
}

// The names are built afresh from the current kit record, so the team id and variant must not
// change between loadTeam and this call, or other directories would be freed than were loaded.
void freeTeam(int32_t kit, int32_t team) {
    char name[DIRBYTES];
    freeNamed("plyr%04d.big", team);
    teamKitName(name, sizeof name, kit, team);
    VFS_freeDirectory(name);
}

// Mounts a disk archive that exists and records it; refused with a message
// when every slot is taken.
void mountIfThere(const char *name) {
    // A missing archive is skipped silently, so the disk archives are optional.
    if (!FILE_exists(name)) return;
    if (gnNumBigsLoaded >= RM_BIGS) {
        PRINT_string(PRINT_ALERT, "RM: more than %d archives mounted, %s refused\n", RM_BIGS, name);
        return;
    }
    HANDLE_def *handle = nullptr;
    // Only a successful mount with a real handle takes a slot, so the purge loop never unmounts a
    // null handle.
    if (FILESYS_addbigsync(name, 0, 100, &handle) > 0 && handle) ganBigsLoaded[gnNumBigsLoaded++] = handle;
}
}  // namespace

// The LOADCB functions are reached by name through the binding table. They pass directories from
// one stage to the next, so a change to what one loads needs a matching change where it is freed.
void LOADCB_initscene() {
    CALLLOG_add("LOADCB_initscene");
    mountIfThere("data\\dhkit.big");
    mountIfThere("data\\dakit.big");
    mountIfThere("data\\dtkit.big");
    char name[DIRBYTES];
    // Player archives are grouped by hundreds of team numbers: teams 1200 to 1299 all use
    // data\dplr12.big.
    std::snprintf(name, sizeof name, "data\\dplr%02d.big", static_cast<int>(homeTeam() / 100));
    mountIfThere(name);
    // Teams in the same group share one archive, which must not be mounted twice or take two
    // slots.
    if (awayTeam() / 100 != homeTeam() / 100) {
        std::snprintf(name, sizeof name, "data\\dplr%02d.big", static_cast<int>(awayTeam() / 100));
        mountIfThere(name);
    }
    // All but miscplyr.big stay until LOADCB_purgescene; that one is freed in LOADCB_doneplayers.
    for (const char *dir : {"disk.big", "dplyrgeo.big", "dplyrtex.big", "dplyrkit.big", "pstatic.big", "miscplyr.big"})
        VFS_loadDirectory(dir);
}

void LOADCB_initPSscene() {
    CALLLOG_add("LOADCB_initPSscene");
    VFS_loadDirectory("staticps.big");
}

void LOADCB_beginPlayers() {
    CALLLOG_add("LOADCB_beginPlayers");
    // Only the home team is loaded here. The away team follows in LOADCB_donehometeam once the
    // home files are freed, so two different teams' player files are not held together.
    loadTeam(WV_KIT_HOME, homeTeam());
}

void LOADCB_donehometeam() {
    CALLLOG_add("LOADCB_donehometeam");
    // When a team plays itself, its plyr directory stays loaded for the away side and is freed in
    // LOADCB_doneawayteam.
    if (awayTeam() == homeTeam()) return;
    freeTeam(WV_KIT_HOME, homeTeam());
    loadTeam(WV_KIT_AWAY, awayTeam());
}

void LOADCB_doneawayteam() {
    CALLLOG_add("LOADCB_doneawayteam");
    // The away files go before the referee files come in; LOADCB_doneplayers frees the latter.
    freeTeam(WV_KIT_AWAY, awayTeam());
    VFS_loadDirectory("miscrefr.big");
}

void LOADCB_doneplayers() {
    CALLLOG_add("LOADCB_doneplayers");
    // Both person directories are released before the next loads, so they do not add to the memory
    // those need.
    VFS_freeDirectory("miscrefr.big");
    VFS_freeDirectory("miscplyr.big");
    VFS_loadDirectory("mischigh.big");
    loadNamed("team%04d.big", homeTeam());
    // With equal teams this asks for the same directory a second time; LOADCB_doneinitscene also
    // frees it twice, which keeps loads and frees paired.
    loadNamed("team%04d.big", awayTeam());
    VFS_loadDirectory("static.big");
}

void LOADCB_initstadium() {
    CALLLOG_add("LOADCB_initstadium");
    // Ends the use of the directory that LOADCB_doneplayers loaded, before the stadium is brought
    // in.
    VFS_freeDirectory("mischigh.big");
    loadNamed("stad%d.big", gWVWorld.stadium.nWhichStadium);
}

void LOADCB_doneinitscene() {
    CALLLOG_add("LOADCB_doneinitscene");
    // Pairs with the two team loads in LOADCB_doneplayers, so the kit ids must still be the same.
    freeNamed("team%04d.big", homeTeam());
    freeNamed("team%04d.big", awayTeam());
}

void LOADCB_purgescene() {
    CALLLOG_add("LOADCB_purgescene");
    // The stadium number must be the one LOADCB_initstadium used, since the name is rebuilt from
    // it.
    freeNamed("stad%d.big", gWVWorld.stadium.nWhichStadium);
    for (const char *dir : {"pstatic.big", "static.big", "dplyrtex.big", "dplyrkit.big", "dplyrgeo.big", "disk.big"})
        VFS_freeDirectory(dir);
    // Archives are unmounted after the directories are freed. Resetting the count means a second
    // call unmounts nothing and a new scene starts with every slot free.
    for (int32_t i = 0; i < gnNumBigsLoaded; ++i) {
        FILESYS_delbigsync(static_cast<HANDLE_def *>(ganBigsLoaded[i]), 100);
        ganBigsLoaded[i] = nullptr;
    }
    gnNumBigsLoaded = 0;
}

// Turns a name from the scene script into an address. A stored value of 1 means _lookupTable[0]; 0
// means absent and fails the range test before the table is touched. An unknown name is reported
// and yields null, and loading is left to go on.
void *_nameToPointerResolver(const char *name) {
    const uint32_t row = _lookupHash && name ? HASH_locate(_lookupHash, name) : 0;
    if (row >= 1 && row <= RM_LOOKUPROWS && std::strcmp(_lookupTable[row - 1].name, name) == 0)
        return const_cast<void *>(_lookupTable[row - 1].address);
    // A null name is replaced by text because printing a null string through %s is undefined.
    SGRD_console("WARNING: couldn't bind '%s' to a variable!\n", name ? name : "(null)");
    return nullptr;
}

// ---------------------------------------------------------------------------

void RM_initOnce() {
    CALLLOG_add("RM_initOnce");
    // SGR starts first, as RM_initTitleSafe asks it for the window size.
    SGR_init();
    RM_initTitleSafe();
    RMEFFECTSMATH_init();
}

void RM_config() {
    CALLLOG_add("RM_config");
    RMCONFIG_init();
}

void RM_loadRenderMethods() {
    CALLLOG_add("RM_loadRenderMethods");
    SGR_loadRenderMethods();
}

// Must run before each RM_init: it opens the directory the scene script is read from and builds
// the hash that RM_init frees again after its load.
void RM_initVFS() {
    CALLLOG_add("RM_initVFS");
    _initializeHashLookup();
    VFS_init("big.fat");
}

int32_t RM_init() {
    CALLLOG_add("RM_init");
    // Zeroed first so that a size left from an earlier scene is not passed on if the fetch does
    // not set it.
    _sceneFileSize = 0;
    _pSceneFileImage = VFS_get("BEsceneZ.cs", 0, &_sceneFileSize);
    RMLIGHTMAN_init();
    // The render switches follow their configuration keys from now on.
    VAR_bindIntVariable("RMCONFIG_DATA/PITCH_DETAIL_RENDER", &gWVWorld.stadium.nPitchDetailEnable);
    VAR_bindIntVariable("RMCONFIG_DATA/SKY_RENDER", &gWVWorld.stadium.nSkyEnable);
    VAR_bindIntVariable("RMCONFIG_DATA/PITCH_SHADOW_RENDER", &gWVWorld.stadium.nPitchShadowEnable);
    VAR_bindIntVariable("RMCONFIG_DATA/TRACK_RENDER", &gWVWorld.stadium.nTrackEnable);
    VAR_bindIntVariable("RMCONFIG_DATA/CROWD_ANIMATION", &gWVWorld.crowd.bAnimate);
    VAR_bindIntVariable("RMCONFIG_DATA/SIDELINE_ELEMENT_RENDER", &gWVWorld.stadium.nSLEEnable);
    VAR_bindIntVariable("RMCONFIG_DATA/CROWD_RENDER", &gWVWorld.stadium.nCrowdEnable);
    RMEFFECTS_loadEffectsData();
    RMSLE_loadSLEData();
    RMPARTICLE_init();
    RM_initTitleSafe();
    RMPLAYER_initAllPlayers();
    RMFLAG_initAll();
    FS_purgeGroup(0);
    // The resolver is called with names from the script, so the binding hash has to exist at this
    // point.
    _pCurrentScene = DUVA_loadScene(_pSceneFileImage, _sceneFileSize, _nameToPointerResolver);
    // A script the scene manager refuses would leave the whole match
    // undrawn: the run stops there, naming the file.
    if (_pSceneFileImage && !_pCurrentScene) KOVA_failmessage("Fatal error. Bad scene script BEsceneZ.cs\n");
    // Bindings are resolved by now. Another scene load needs RM_initVFS first, since without the
    // hash no name binds.
    _freeHashLookup();
    SGRFONT_init();
    RMPLAYER_updateAllPlayerNameTextures();
    RMDRAWONFIELD_textInit();
    WVSKU_initMoPose();
    if (!VAR_getInt("SGR_DISABLE_MEMORY_USAGE_INFO")) SGRD_printMetrics(1);
    DBGCAM_init();
    _initDebugMenu();
    RMEFFECTS_doneLoading();
    RMPARTICLE_DoneLoading();
    const int32_t language = VAR_getInt("LANGUAGE_ID");
    gBEFont = language == 11 || language == 12 ? 0 : 1;
    // Makes the first RM_render take the full path: VFS_update and DUVA_updateScene rather than
    // the quick update.
    g_bDoFullRMUpdate = 1;
    return 1;
}

// Undoes RM_init roughly from the users down to what they use: the scene goes before the
// directories, archives and script image that fed it, and SGR's objects go after the scene.
void RM_purge() {
    CALLLOG_add("RM_purge");
    RMEFFECTS_deleteEffects();
    SGRIM_flushTextureCache();
    DUVA_freeScene(_pCurrentScene);
    _pCurrentScene = nullptr;
    LOADCB_purgescene();
    VFS_update();
    VFS_release(_pSceneFileImage);
    _pSceneFileImage = nullptr;
    SGR_deleteAllObjects();
    RMLIGHTMAN_purge();
    RMPARTICLE_purge();
    RMCONFIG_removeAllCB();
    SGRFONT_purge();
}

void RM_purgeVFS() {
    CALLLOG_add("RM_purgeVFS");
    // Normally gone already; this covers RM_initVFS having run without a following RM_init.
    _freeHashLookup();
    VFS_purge();
}

void RM_finalPurge() {
    CALLLOG_add("RM_finalPurge");
    RMCONFIG_purge();
    SGR_purge();
}

void RM_render() {
    CALLLOG_add("RM_render");
    const GAMEOPTIONS *options = OPTIONS_getCurrActiveOptions();
    // Without active options the picture falls back to the normal, non-wide format.
    SGR_enableWidescreen(options ? options->Widescreen : 0);
    const float farPlane = g_bEnableDebugCamera ? fDebugCamFar : fDefaultCamFar;
    const auto &cam = gWVWorld.camera;
    matrix4 view;
    // The camera keeps radians while this call is given degrees. The angles are negated, but the
    // position is passed as it stands.
    DBGCAM_buildModelView(&view, -degrees(cam.fPitch), -degrees(cam.fYaw), -degrees(cam.fRoll), cam.position.x,
                          cam.position.y, cam.position.z);
    // The two matrix types are copied as raw bytes, so they must keep the same size and element
    // order.
    std::memcpy(&modelView, &view, sizeof modelView);
    SGR_setModelViewMatrix(&modelView);
    SGR_setPerspectiveMatrix(degrees(cam.fFov), NEAR_CLIP, farPlane);
    if (g_bDoFullRMUpdate) VFS_update();
    MATRIX4 &detail = gWVWorld.pitch.detailtransform;
    // Elements 0, 5 and 10 are the scale diagonal of the 4x4 matrix; the other elements keep what
    // was set elsewhere. This and the K value below are bound scene variables, so they are written
    // before the scene update.
    detail[0] = detail[5] = detail[10] = gfPitchDetail_Scale;
    gWVWorld.pitch.nPS2KValue = CHOREO_getPitchKValue();
    if (g_bDoFullRMUpdate) DUVA_updateScene(_pCurrentScene);
    else DUVA_quickUpdateScene(_pCurrentScene);
    // Cleared only after both tests above, so the file update and the full scene update happen in
    // the same frame.
    g_bDoFullRMUpdate = 0;
    SGR_beginFrame(1);
    // Buffering must be open before the scene is drawn, because the scene can call
    // RMFONTBUFFER_render through its bindings.
    RMFONTBUFFER_startBuffering();
    DUVA_renderScene(_pCurrentScene);
    RMPARTICLE_updateTimer(0);
    // Drawn after the scene but before the frame ends, so the front end lies on top of the match
    // in pause mode.
    if (gWVWorld.overlay.nPauseMode) FEENGINE_draw(0);
    SGR_endFrame();
    RMPROFILE_updateProfile();
    // Binding is needed once only; afterwards the variable follows its key.
    if (!performanceStatsBound) {
        // The default of 0 is stored only when the key is absent, so a configured value survives.
        if (!VAR_exists("SGR_DISABLE_PERFORMANCE_STATS")) VAR_setInt("SGR_DISABLE_PERFORMANCE_STATS", 0);
        VAR_bindIntVariable("SGR_DISABLE_PERFORMANCE_STATS", &performanceStatsOff);
        performanceStatsBound = 1;
    }
    SGRD_enablePerformanceStats(performanceStatsOff == 0);
}

// Leaves a margin of 20 on each side: a 640 by 448 window gives a width of 600 and a height of
// 408. It must be called again for a changed window size to take effect.
float *RM_initTitleSafe() {
    CALLLOG_add("RM_initTitleSafe");
    g_RMTitleSafe[0] = 20.0f;
    g_RMTitleSafe[1] = 20.0f;
    g_RMTitleSafe[2] = static_cast<float>(SGR_getWindowWidth()) - 40.0f;
    g_RMTitleSafe[3] = static_cast<float>(SGR_getWindowHeight()) - 40.0f;
    return g_RMTitleSafe;
}

// Returns the one shared array, so the pointer stays valid and shows later updates.
const float *RM_getTitleSafe() { return g_RMTitleSafe; }
