// The render core: the scene binding table and its name hash, the match
// life cycle against the scene manager and file directory, the
// load callbacks and the camera of a frame.
#include "cmn/src/rm/rm.h"
#include "cmn/src/rm/rmplayer.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <map>

#include "cmn/src/dbg/dbgcam.h"
#include "cmn/src/util/hash.h"
#include "cmn/src/wv/wv.h"
#include "cmn/src/wv/wvworld.h"
#include "core/kova.h"
#include "lib/duva/duva.h"
#include "lib/vfs/vfs.h"
#include "lib/sgr/sgr.h"
#include "lib/sgr/sgr_obj.h"
#include "lib/sgr/sgrd.h"
#include "lib/sgr/sgrinit.h"
#include "lib/sgr/sgrd.h"
#include "tests/cmn/rm/rmfixture.h"
#include "tests/support/abortlog.h"
#include "tests/cmn/rm/rmlookuprows.h"
#include "tools/lib/bigwriter.h"
#include "tools/lib/fatwriter.h"
#include "tools/lib/scenewriter.h"

namespace {

using rmtest::entriesOf;
using Log = std::vector<std::string>;

// Rows of kind 0 store a byte offset into gWVWorld, so the base is cast to uint8_t before adding;
// the other kinds carry the address itself.
const void *expectedAddress(const EXPECTEDROW &r) {
    return r.kind == 0 ? reinterpret_cast<const uint8_t *>(&gWVWorld) + r.offset : r.address;
}

// Binding warnings on the render layer's console since it was last cleared.
int32_t warnings() {
    // Searching backwards from position 0 can only match at the very start of a line, so this is a
    // prefix test. Each match adds 1, and console lines of other kinds add 0.
    int32_t n = 0;
    for (int32_t i = 0; i < SGRD_consolecount(); ++i)
        n += std::string(SGRD_getconsole(i)).rfind("WARNING: couldn't bind", 0) == 0;
    return n;
}

class RmTable : public rmtest::Fixture {
protected:
    // Runs after every test of this group, also after those that never call RM_initVFS, so
    // RM_purgeVFS has to cope with nothing mounted.
    void TearDown() override { RM_purgeVFS(); }
};

TEST_F(RmTable, EveryRowNamesItsMemberPathOrFunctionInTableOrder) {
    // Both arrays are walked with one index. Tying their lengths together at compile time keeps
    // that index inside kExpectedRows when a row is added to only one side.
    static_assert(sizeof kExpectedRows / sizeof kExpectedRows[0] == RM_LOOKUPROWS);
    int32_t kinds[3] = {};
    for (int32_t i = 0; i < RM_LOOKUPROWS; ++i) {
        const EXPECTEDROW &r = kExpectedRows[i];
        // A null name marks the end of the table, so meeting one early means the table is short,
        // and the test stops there.
        ASSERT_NE(_lookupTable[i].name, nullptr) << i;
        EXPECT_STREQ(_lookupTable[i].name, r.name) << "row " << i;
        EXPECT_EQ(_lookupTable[i].address, expectedAddress(r)) << "row " << i << " " << r.name;
        // The kind is used as an index here and must be 0, 1 or 2.
        kinds[r.kind]++;
    }
    // The element after the last row is the terminator, so the table holds RM_LOOKUPROWS + 1
    // elements. A new row has to go in before it.
    EXPECT_EQ(_lookupTable[RM_LOOKUPROWS].name, nullptr);
    EXPECT_EQ(_lookupTable[RM_LOOKUPROWS].address, nullptr);
    // World-view rows, functions, module state.
    EXPECT_EQ(kinds[0], 1503);
    // The three counts add up to every row: 1503 + 88 + 3 = 1594. Adding a binding means raising
    // the count of its kind too.
    EXPECT_EQ(kinds[1], 88);
    EXPECT_EQ(kinds[2], 3);
}

// The resolver finds rows by hash, so two different names with one hash would leave one of them
// unreachable. The table may repeat a name, and such a pair must not fail the test.
TEST_F(RmTable, DistinctNamesNeverShareAHash) {
    std::map<uint32_t, const char *> seen;
    for (int32_t i = 0; i < RM_LOOKUPROWS; ++i) {
        const char *name = _lookupTable[i].name;
        // emplace keeps the first name stored under a hash. When it adds nothing, the iterator
        // points at that earlier name, which must then be the same text.
        auto [it, added] = seen.emplace(hash_hash(HASH_DEFAULTSEED, name), name);
        if (!added) { EXPECT_STREQ(it->second, name) << "hash shared by two names"; }
    }
}

TEST_F(RmTable, ACompleteSceneResolvesEveryNameToItsAddress) {
    std::vector<std::string> names;
    for (const EXPECTEDROW &r : kExpectedRows) names.emplace_back(r.name);
    // Every name as an extra record's name field: the loader resolves them
    // all and leaves them for reading.
    SCENESCRIPT script;
    script.extras = names;
    std::vector<uint8_t> image = SCENEWRITER_build(script);
    RM_initVFS();
    CALLLOG_clear();
    SGRD_clearconsole();
    // The loader calls the resolver for each name it meets, so this checks the path a real scene
    // takes and not just a direct lookup.
    DUVASCENEHEADER *scene = DUVA_loadScene(image.data(), static_cast<int32_t>(image.size()), _nameToPointerResolver);
    ASSERT_NE(scene, nullptr);
    // The loop below indexes extras up to RM_LOOKUPROWS, so a wrong count has to end the test
    // here.
    ASSERT_EQ(scene->extraCount, RM_LOOKUPROWS);
    for (int32_t i = 0; i < RM_LOOKUPROWS; ++i) {
        EXPECT_NE(scene->extras[i].value, nullptr) << names[size_t(i)];
        // A name that occurs in several rows resolves to one address. The check still holds for
        // each of its rows because repeated names carry equal addresses.
        EXPECT_EQ(scene->extras[i].value, expectedAddress(kExpectedRows[i])) << names[size_t(i)];
    }
    EXPECT_EQ(warnings(), 0);
    DUVA_freeScene(scene);
}

TEST_F(RmTable, DuplicatesAgreeAndUnknownOrLateNamesBindNothing) {
    RM_initVFS();
    CALLLOG_clear();
    SGRD_clearconsole();
    // Two index names lead to the same member, kit[4].kitID. The resolver matches the whole text
    // of a name, so each spelling needs a row of its own.
    EXPECT_EQ(_nameToPointerResolver("kit[WV_KIT_REF].kitID"), &gWVWorld.kit[4].kitID);
    EXPECT_EQ(_nameToPointerResolver("kit[WV_KIT_LINESMEN].kitID"), &gWVWorld.kit[4].kitID);
    EXPECT_EQ(_nameToPointerResolver("lighting.lightTuneSphere.bActive"), &gWVWorld.lighting.lightTuneSphere.bActive);
    // Rows 67 and 73 hold the same function, so it does not matter which of them the lookup finds.
    // Both numbers depend on the table order and move when rows are inserted above them.
    EXPECT_EQ(_nameToPointerResolver("RMLIGHTMAN_updateSphere"), _lookupTable[67].address);
    EXPECT_EQ(_lookupTable[67].address, _lookupTable[73].address);
    EXPECT_EQ(warnings(), 0);

    // A name the table does not hold, and one that shares the hash of a
    // table name ("zero": "ro" and "q" + 144 weigh the same): both warn and
    // bind nothing.
    const char collides[] = {'z', 'e', 'q', char(144), 0};
    ASSERT_EQ(hash_hash(HASH_DEFAULTSEED, collides), hash_hash(HASH_DEFAULTSEED, "zero"));
    EXPECT_EQ(_nameToPointerResolver("player[25].pose"), nullptr);
    // The hash alone would find the row of "zero", so the resolver must also compare the text
    // before it hands out an address.
    EXPECT_EQ(_nameToPointerResolver(collides), nullptr);
    EXPECT_EQ(warnings(), 2);
    ASSERT_GE(SGRD_consolecount(), 1);
    EXPECT_STREQ(SGRD_getconsole(0), "WARNING: couldn't bind 'player[25].pose' to a variable!");

    // Once the match has started the names are gone.
    WV_init();
    ASSERT_EQ(RM_init(), 1);
    CALLLOG_clear();
    SGRD_clearconsole();
    // This name is in the table and would have resolved before RM_init. Scenes must therefore be
    // bound while RM_init runs, not afterwards.
    EXPECT_EQ(_nameToPointerResolver("zero"), nullptr);
    EXPECT_EQ(warnings(), 1);
    RM_purge();
}

// ---------------------------------------------------------------------------

class RmCore : public rmtest::Fixture {
protected:
    // The ids are written after WV_init so that its starting values cannot replace them. Tests
    // that need other teams overwrite them later.
    void SetUp() override {
        rmtest::Fixture::SetUp();
        WV_init();
        gWVWorld.kit[WV_KIT_HOME].kitID = 1318;
        gWVWorld.kit[WV_KIT_AWAY].kitID = 2205;
        gWVWorld.kit[WV_KIT_AWAY].nVariant = 1;
        gWVWorld.stadium.nWhichStadium = 3;
        std::vector<uint8_t> image;
        ASSERT_EQ(BIGWRITER_build({{"x.txt", {'x'}}}, BIGWRITEROPTIONS{}, image), 1);
        // The numbers in the player archives match the kit ids divided by 100: 1318 gives 13 and
        // 2205 gives 22. The content does not matter, so all three files are the same small
        // archive.
        for (const char *big : {"data/dhkit.big", "data/dplr13.big", "data/dplr22.big"})
            rmtest::writeFile(big, std::string(image.begin(), image.end()));
    }
    // The debug camera switch is a global that the camera test leaves at 1. Clearing it here keeps
    // the next test on the normal far plane.
    void TearDown() override {
        rmtest::removeFile("big.fat");
        g_bEnableDebugCamera = 0;
    }
    // Writes an empty file directory and a scene script made of the given slots and update steps.
    // Call it before RM_initVFS and RM_init, which read the two files. The slot count goes to the
    // update writer because the steps run alongside the slots' own updates.
    void writeScene(const std::vector<SCENESLOT> &slots, const std::vector<std::string> &steps) {
        SCENESCRIPT script;
        for (const SCENESLOT &s : slots) script.slots.push_back(s);
        script.updates = SCENEWRITER_updates(steps, static_cast<int32_t>(slots.size()));
        const std::vector<uint8_t> fat = FATWRITER_build({}), scene = SCENEWRITER_build(script);
        rmtest::writeFile("big.fat", std::string(fat.begin(), fat.end()));
        rmtest::writeFile("data/BEsceneZ.cs", std::string(scene.begin(), scene.end()));
    }
};

TEST_F(RmCore, EachPersonSlotHandsItsOwnRecordToThePlayerModels) {
    // Two people's slots: each one's object is remembered for the person its
    // argument names, nobody else gets one, and the scene's end forgets them.
    std::vector<SCENESLOT> slots;
    for (int32_t n : {4, 23}) {
        SCENESLOT s = SCENEWRITER_moduleSlot("p" + std::to_string(n), "RMPLAYER_init", "RMPLAYER_render",
                                             "RMPLAYER_purge", "");
        // The argument is plain text in the script and is bound by name at load, like any other
        // reference. The absence of warnings after RM_init shows that both records were found.
        s.argument = "player[" + std::to_string(n) + "]";
        slots.push_back(s);
    }
    writeScene(slots, {"LOADCB_initscene"});
    RM_initVFS();
    SGRD_clearconsole();
    ASSERT_EQ(RM_init(), 1);
    EXPECT_EQ(warnings(), 0);
    ASSERT_NE(gRMPlayer.objects[4], nullptr);
    ASSERT_NE(gRMPlayer.objects[23], nullptr);
    EXPECT_NE(gRMPlayer.objects[4], gRMPlayer.objects[23]);
    for (int32_t p = 0; p < WV_PLAYERS; ++p)
        if (p != 4 && p != 23) { EXPECT_EQ(gRMPlayer.objects[p], nullptr) << p; }
    RM_purge();
    RM_purgeVFS();
    EXPECT_EQ(gRMPlayer.objects[4], nullptr);
}

TEST_F(RmCore, AMatchRunsItsStartFramesAndTeardownInOrder) {
    // The last argument of a slot names its switch. The stadium has none and is drawn in each
    // frame, the pitch follows a setting, and the corner hangs on "zero", so it is set up and
    // purged but not drawn.
    writeScene({SCENEWRITER_moduleSlot("sta", "RMSTADIUM_init", "RMSTADIUM_render", "RMSTADIUM_purge", ""),
                SCENEWRITER_moduleSlot("pit", "RMPITCH_init", "RMPITCH_render", "RMPITCH_purge",
                                       "stadium.nPitchDetailEnable"),
                SCENEWRITER_moduleSlot("cor", "RMCORNER_init", "RMCORNER_render", "RMCORNER_purge", "zero")},
               {"LOADCB_initscene", "LOADCB_initstadium"});
    VAR_setInt("RMCONFIG_DATA/PITCH_DETAIL_RENDER", 1);
    RM_initVFS();
    ASSERT_EQ(RM_init(), 1);
    // The switch is bound: it follows its key from now on.
    EXPECT_EQ(gWVWorld.stadium.nPitchDetailEnable, 1);
    CALLLOG_setTrace(1);
    RM_render();
    // Only the key changes here, not the world view. The next RM_render has to carry the new value
    // over before it draws, which is why the pitch is missing from frame 2.
    VAR_setInt("RMCONFIG_DATA/PITCH_DETAIL_RENDER", 0);
    RM_render();
    RM_purge();
    RM_purgeVFS();
    // The filter keeps only entries with these prefixes, so the whole sequence can be compared at
    // once. RM_init leaves g_bDoFullRMUpdate set, hence the full update in frame 1 and the quick
    // one in frame 2. On the way out the scene is freed first, while the modules can still purge
    // themselves, and the remaining objects are deleted after that.
    EXPECT_EQ(entriesOf({"RM_", "VFS_init", "VFS_get", "VFS_update", "VFS_purge", "DUVA_", "LOADCB_", "RMSTADIUM",
                         "RMPITCH", "RMCORNER", "RMLIGHTMAN", "RMEFFECTS", "RMSLE", "RMPARTICLE_init", "RMPARTICLE_purge",
                         "RMPLAYER", "RMFLAG", "SGRFONT", "SGR_beginFrame", "SGR_endFrame", "SGR_delete",
                         "SGRIM_flush", "FS_purgeGroup"}),
              (Log{"RM_initVFS", "VFS_init(big.fat)", "RM_init", "VFS_get(BEsceneZ.cs)", "RMLIGHTMAN_init",
                   "RMEFFECTS_loadEffectsData", "RMSLE_loadSLEData", "RMPARTICLE_init", "RM_initTitleSafe",
                   "RMPLAYER_initAllPlayers", "RMFLAG_initAll", "DUVA_loadScene", "LOADCB_initscene",
                   "LOADCB_initstadium", "RMSTADIUM_init", "RMPITCH_init", "RMCORNER_init", "SGRFONT_init",
                   "RMPLAYER_updateAllPlayerNameTextures", "VFS_get(anmnb___.pfb)", "VFS_get(futuraxk.pfb)",
                   "RMEFFECTS_doneLoading",
                   // frame 1: the full update, then the pitch drawn
                   "RM_render", "VFS_update", "DUVA_updateScene", "SGR_beginFrame(1)", "DUVA_renderScene",
                   "RMSTADIUM_render", "RMPITCH_render", "SGR_endFrame",
                   // frame 2: the quick update, the pitch switched off
                   "RM_render", "DUVA_quickUpdateScene", "SGR_beginFrame(1)", "DUVA_renderScene",
                   "RMSTADIUM_render", "SGR_endFrame",
                   "RM_purge", "RMEFFECTS_deleteEffects", "SGRIM_flushTextureCache", "DUVA_freeScene",
                   "RMSTADIUM_purge", "RMPITCH_purge", "RMCORNER_purge", "LOADCB_purgescene", "VFS_update",
                   "SGR_deleteAllObjects", "SGRIM_flushTextureCache", "RMLIGHTMAN_purge", "RMPARTICLE_purge", "SGRFONT_purge", "RM_purgeVFS",
                   "VFS_purge"}));
    EXPECT_EQ(_pCurrentScene, nullptr);
    EXPECT_EQ(gnNumBigsLoaded, 0);
}

// A scene script the scene manager refuses stops the run with a message
// naming the file; a data set without one starts as before.
TEST_F(RmCore, ADamagedSceneScriptIsReportedByName) {
    SCENESCRIPT script;
    script.slots.push_back(SCENEWRITER_moduleSlot("sta", "RMSTADIUM_init", "RMSTADIUM_render", "RMSTADIUM_purge", ""));
    script.updates = SCENEWRITER_updates({"LOADCB_initscene"}, 1);
    const std::vector<uint8_t> fat = FATWRITER_build({}), whole = SCENEWRITER_build(script);
    rmtest::writeFile("big.fat", std::string(fat.begin(), fat.end()));
    std::vector<uint8_t> zeroed = whole;
    // The size stays right while the first 64 bytes are cleared, so this copy has to be refused
    // for its content. The halved copy is refused for its length.
    std::fill(zeroed.begin(), zeroed.begin() + 64, 0);
    const std::vector<uint8_t> half(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(whole.size() / 2));
    // The recorder notes the message and returns, so RM_init carries on after the fatal error and
    // the test can read the text. The standard handler is put back at the end because the pointer
    // is global.
    KOVAabortmessage = ABORTLOG_record;
    // The cast gives both list elements one type, which the braced list needs: half is const and
    // zeroed is not.
    for (const std::vector<uint8_t> *damaged : {&half, static_cast<const std::vector<uint8_t> *>(&zeroed)}) {
        ABORTLOG_text.clear();
        rmtest::writeFile("data/BEsceneZ.cs", std::string(damaged->begin(), damaged->end()));
        RM_initVFS();
        RM_init();
        EXPECT_EQ(ABORTLOG_text, "Fatal error. Bad scene script BEsceneZ.cs\n");
        // The teardown has to work after a refused scene as well, and the next pass starts from a
        // clean state only because of it.
        RM_purge();
        RM_purgeVFS();
    }
    ABORTLOG_text.clear();
    rmtest::removeFile("data/BEsceneZ.cs");
    RM_initVFS();
    ASSERT_EQ(RM_init(), 1);
    EXPECT_EQ(ABORTLOG_text, "");
    RM_purge();
    RM_purgeVFS();
    KOVAabortmessage = SYSTEM_abortmessage;
}

// The callbacks are called directly, in the order a scene load runs them, and the log shows which
// directories each one loads or frees. The mounted count is the shared kit archive plus one player
// archive per different team: 1 + 2 = 3, or 1 + 1 = 2 when both sides are the same team.
TEST_F(RmCore, LoadCallbacksNameTheTeamsDirectoriesAndMountEachTeamsArchiveOnce) {
    static const struct {
        int32_t home, away;
        int32_t mounted;
        Log directories;
    } cases[] = {
        {1318, 2205, 3,
         {"VFS_loadDirectory(disk.big)", "VFS_loadDirectory(dplyrgeo.big)", "VFS_loadDirectory(dplyrtex.big)",
          "VFS_loadDirectory(dplyrkit.big)", "VFS_loadDirectory(pstatic.big)", "VFS_loadDirectory(miscplyr.big)",
          "VFS_loadDirectory(plyr1318.big)", "VFS_loadDirectory(hkit1318.big)", "VFS_freeDirectory(plyr1318.big)",
          "VFS_freeDirectory(hkit1318.big)", "VFS_loadDirectory(plyr2205.big)", "VFS_loadDirectory(akit2205.big)",
          "VFS_freeDirectory(plyr2205.big)", "VFS_freeDirectory(akit2205.big)", "VFS_loadDirectory(miscrefr.big)"}},
        // One team on both sides: one player archive, the home directories kept.
        {1318, 1318, 2,
         {"VFS_loadDirectory(disk.big)", "VFS_loadDirectory(dplyrgeo.big)", "VFS_loadDirectory(dplyrtex.big)",
          "VFS_loadDirectory(dplyrkit.big)", "VFS_loadDirectory(pstatic.big)", "VFS_loadDirectory(miscplyr.big)",
          "VFS_loadDirectory(plyr1318.big)", "VFS_loadDirectory(hkit1318.big)", "VFS_freeDirectory(plyr1318.big)",
          "VFS_freeDirectory(akit1318.big)", "VFS_loadDirectory(miscrefr.big)"}},
    };
    for (const auto &c : cases) {
        gWVWorld.kit[WV_KIT_HOME].kitID = c.home;
        gWVWorld.kit[WV_KIT_AWAY].kitID = c.away;
        CALLLOG_clear();
        SGRD_clearconsole();
        LOADCB_initscene();
        EXPECT_EQ(gnNumBigsLoaded, c.mounted) << c.away;
        LOADCB_beginPlayers();
        LOADCB_donehometeam();
        LOADCB_doneawayteam();
        EXPECT_EQ(entriesOf({"VFS_"}), c.directories) << c.away;
        // The purge must bring the count to 0 and clear every handle, otherwise the next case
        // would start with archives left over and its count would be too high.
        LOADCB_purgescene();
        EXPECT_EQ(gnNumBigsLoaded, 0);
        for (void *h : ganBigsLoaded) EXPECT_EQ(h, nullptr);
    }
    // The later steps, and ids of any size make bounded names.
    gWVWorld.kit[WV_KIT_HOME].kitID = INT_MIN;
    gWVWorld.kit[WV_KIT_AWAY].kitID = INT_MAX;
    CALLLOG_clear();
    SGRD_clearconsole();
    LOADCB_doneplayers();
    LOADCB_initstadium();
    LOADCB_doneinitscene();
    EXPECT_EQ(entriesOf({"VFS_"}),
              (Log{"VFS_freeDirectory(miscrefr.big)", "VFS_freeDirectory(miscplyr.big)", "VFS_loadDirectory(mischigh.big)",
                   "VFS_loadDirectory(team-2147483648.big)", "VFS_loadDirectory(team2147483647.big)",
                   "VFS_loadDirectory(static.big)", "VFS_freeDirectory(mischigh.big)", "VFS_loadDirectory(stad3.big)",
                   "VFS_freeDirectory(team-2147483648.big)", "VFS_freeDirectory(team2147483647.big)"}));
}

TEST_F(RmCore, MountsBeyondTheArchiveTableAreRefused) {
    // Each scene start mounts three archives here; eleven would make 33.
    for (int32_t i = 0; i < 11; ++i) LOADCB_initscene();
    // The starts pile up because nothing is purged in between. The count must stop at RM_BIGS, so
    // that no handle is written past the table, and the single purge below still releases them
    // all.
    EXPECT_EQ(gnNumBigsLoaded, RM_BIGS);
    for (void *h : ganBigsLoaded) EXPECT_NE(h, nullptr);
    LOADCB_purgescene();
    EXPECT_EQ(gnNumBigsLoaded, 0);
}

TEST_F(RmCore, AFrameSetsTheCameraFromTheWorldView) {
    RM_initVFS();
    ASSERT_EQ(RM_init(), 1);
    gWVWorld.camera.position = COORD3{100.0f, 250.0f, -3000.0f};
    gWVWorld.camera.fPitch = 0.3f;
    gWVWorld.camera.fYaw = -1.2f;
    gWVWorld.camera.fRoll = 0.05f;
    // The world view keeps its angles in radians and the perspective is set in degrees, so a
    // quarter of pi must come out as 45. The shortened value of pi is the reason for the
    // tolerance.
    gWVWorld.camera.fFov = 3.14159f / 4;
    static const struct {
        int32_t debugCamera;
        float farPlane;
    } cases[] = {{0, 15000.0f}, {1, 22000.0f}};
    // Only the far plane depends on the debug camera: 15000 normally and 22000 with it. The near
    // plane stays at 35 in both cases.
    for (const auto &c : cases) {
        g_bEnableDebugCamera = c.debugCamera;
        CALLLOG_clear();
        SGRD_clearconsole();
        RM_render();
        float fov = 0, nearPlane = 0, farPlane = 0;
        SGR_getPerspectiveSettings(&fov, &nearPlane, &farPlane);
        EXPECT_NEAR(fov, 45.0f, 0.01f) << c.debugCamera;
        EXPECT_EQ(nearPlane, 35.0f);
        EXPECT_EQ(farPlane, c.farPlane);
        matrix4 want;
        // All three angles change sign and go from radians to degrees, so a pitch of 0.3 becomes
        // about -17.19 and a yaw of -1.2 about 68.75. The position goes in unchanged. The matrices
        // are compared byte by byte, so dividing first and multiplying second matters: another
        // order may round differently.
        DBGCAM_buildModelView(&want, -0.3f / 3.14159f * 180.0f, 1.2f / 3.14159f * 180.0f,
                              -0.05f / 3.14159f * 180.0f, 100.0f, 250.0f, -3000.0f);
        MATRIX4 got;
        SGR_getModelViewMatrix(&got);
        EXPECT_EQ(std::memcmp(&got, &want, sizeof want), 0);
        // The pitch detail's scale is set each frame.
        EXPECT_EQ(gWVWorld.pitch.detailtransform[0], 1.0f);
        EXPECT_EQ(gWVWorld.pitch.detailtransform[10], 1.0f);
    }
    // RM_init sets this flag and a rendered frame clears it, so later frames take the quick
    // update.
    EXPECT_EQ(g_bDoFullRMUpdate, 0);
    RM_purge();
}

TEST_F(RmCore, TheProgramStartsAndEndsTheRenderLayerAroundTheConfiguration) {
    rmtest::writeFile("data/cmn/cfg_def.ini", "[RMCONFIG_DATA]\nSKY_RENDER=1\n");
    RM_initOnce();
    RM_config();
    RM_loadRenderMethods();
    RM_finalPurge();
    EXPECT_EQ(entriesOf({"RM_", "SGR_", "RMEFFECTSMATH"}),
              (Log{"RM_initOnce", "SGR_init", "RM_initTitleSafe", "RMEFFECTSMATH_init", "RM_config",
                   "RM_loadRenderMethods", "SGR_loadRenderMethods", "RM_finalPurge",
                   "SGR_deleteAllObjects"}));  // the render layer's purge frees every object
    // The setting can still be read after the final purge, so RM_finalPurge does not clear the
    // configuration values.
    EXPECT_EQ(VAR_getInt("RMCONFIG_DATA/SKY_RENDER"), 1);
}

TEST_F(RmCore, TitleSafeAndOverlayFontFollowTheWindowAndLanguage) {
    // The call returns the shared rectangle itself, not a copy, so pointers from both functions
    // must be equal.
    const float *safe = RM_initTitleSafe();
    EXPECT_EQ(safe, RM_getTitleSafe());
    EXPECT_EQ(safe[0], 20.0f);
    EXPECT_EQ(safe[1], 20.0f);
    EXPECT_EQ(safe[2], 600.0f);
    EXPECT_EQ(safe[3], 408.0f);
    // Languages 11 and 12 select font 0. Their neighbours 10 and 13 are listed to pin both ends of
    // that range.
    static const struct {
        int32_t language, font;
    } cases[] = {{0, 1}, {10, 1}, {11, 0}, {12, 0}, {13, 1}};
    for (const auto &c : cases) {
        // The font is chosen during RM_init, so the language has to be set before it, and each
        // case needs a full start and teardown.
        VAR_setInt("LANGUAGE_ID", c.language);
        RM_initVFS();
        ASSERT_EQ(RM_init(), 1);
        EXPECT_EQ(gBEFont, c.font) << c.language;
        EXPECT_EQ(g_bDoFullRMUpdate, 1);
        RM_purge();
        RM_purgeVFS();
    }
}

}  // namespace
