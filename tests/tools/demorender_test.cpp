// A fresh demo data set holds the renderer's files: the render
// configuration read over its defaults, and a match scene whose every name
// binds, served by the file directory with the load steps in order; the
// match lighting, coverage map and shirt fonts; every person's figure and
// the ball drawn at every distance.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

#include "core/calllog.h"
#include "lib/duva/duva.h"
#include "lib/duva/duvascript.h"
#include "cmn/src/rm/rm.h"
#include "cmn/src/rm/rmflag.h"
#include "cmn/src/rm/rmflash.h"
#include "cmn/src/rm/rmgodray.h"
#include "cmn/src/rm/rmlightglow.h"
#include "cmn/src/rm/rmsoftshadow.h"
#include "cmn/src/rm/rmconfig.h"
#include "cmn/src/rm/rmdrawonfield.h"
#include "cmn/src/rm/rmeffects.h"
#include "cmn/src/rm/rmlightman.h"
#include "cmn/src/rm/rmplayer.h"
#include "cmn/src/rm/rmsmokeflare.h"
#include "cmn/src/rm/rmstreamergroup.h"
#include "cmn/src/util/var.h"
#include "cmn/src/db/vzkit.h"
#include "cmn/src/wv/wv.h"
#include "cmn/src/wv/wvlooks.h"
#include "cmn/src/wv/wvworld.h"
#include "core/file.h"
#include "core/filesys.h"
#include "core/mem.h"
#include "core/shape.h"
#include "core/matrix.h"
#include "lib/sgr/sgr.h"
#include "lib/sgr/sgr_obj.h"
#include "lib/sgr/sgr_tex.h"
#include "lib/vfs/vfs.h"
#include "platform/host/host.h"
#include "tests/support/kernelenv.h"
#include "tests/support/ramclass.h"
#include "tools/lib/demodb.h"
#include "tools/lib/demorender.h"
#include "tools/lib/figurewriter.h"
#include "vexo/include/cmn/vexo/model.h"
#include "vexo/include/cmn/vexo/tar.h"
#include "tests/support/demodata.h"

namespace {

void *loadIni(const char *name, uint32_t flags, int32_t *size) { return FILE_loadsize(name, size, flags); }
void unloadIni(void *image) { MEM_free(image); }

// The data set's root as the game's host folder (the file system started
// once for the program), with a fresh configuration table.
void startOnTheDataSet() {
    static bool started = false;
    if (!started) {
        TESTRAM_init();
        KERNELENV_start();
        const std::string dir = DEMODATA_root();
        ASSERT_FALSE(dir.empty());
        HOST_setroot((dir + "/qurodemo").c_str());
        FILESYS_setmemcallbacks(MEM_alloc, MEM_free);
        ASSERT_GT(FILESYS_init(20, 100, 30), 0);
        ASSERT_EQ(FILESYS_setcurrentpath("host0:"), 1);
        started = true;
    }
    VAR_setFileLoader(loadIni, unloadIni);
    VAR_purge();
    ASSERT_EQ(VAR_init(750, 51200, 0), 1);
}

TEST(DemoRender, TheConfigurationAndTheSceneLoadWithEveryNameBound) {
    startOnTheDataSet();
    ASSERT_FALSE(HasFatalFailure());

    for (const char *name : {"data\\cmn\\cfg_def.ini", "data\\cmn\\cfg_ps2.ini", "big.fat"})
        EXPECT_EQ(FILE_exists(name), 1) << name;
    RMCONFIG_init();
    EXPECT_EQ(VAR_getInt("RMCONFIG_DATA/PITCH_DETAIL_RENDER"), 1);               // the default
    EXPECT_EQ(VAR_getInt("RMCONFIG_DATA/SKY_RENDER"), 0);                        // the console's: no sky model
    EXPECT_FLOAT_EQ(VAR_getFloat("RMCONFIG_DATA/PLAYER_LOD_HIGH_FAR"), 1.4f);  // the console's
    EXPECT_EQ(VAR_getInt("RMCONFIG_DATA/RMRAIN_NUM_DROPS"), 1200);

    CALLLOG_clear();
    WV_init();
    // The world view reads the stadium's mowing pattern from the data set.
    EXPECT_EQ(gWVWorld.stadium.nWhichStadium, 1);
    EXPECT_EQ(gWVWorld.pitch.nMowPattern, 1);
    // The demo match's kits as the database's kit resolver gives them (no
    // database is loaded here): the home side in its home kit, the away
    // side in its away kit, each goalkeeper in his team's, the officials in
    // the kit set of a friendly between teams of light colours.
    WVKIT *kits = gWVWorld.kit;
    kits[WV_KIT_HOME].kitID = kits[WV_KIT_HOMEGOALIE].kitID = 1318;
    kits[WV_KIT_AWAY].kitID = kits[WV_KIT_AWAYGOALIE].kitID = 1335;
    kits[WV_KIT_HOME].nVariant = kits[WV_KIT_HOMEGOALIE].nVariant = 0;
    kits[WV_KIT_AWAY].nVariant = kits[WV_KIT_AWAYGOALIE].nVariant = 1;
    kits[WV_KIT_REF].kitID = 5;
    for (int32_t p = 0; p < WV_PLAYERS; ++p) {
        WVPLAYER &r = gWVWorld.player[p];
        const bool keeper = p == 0 || p == 11;
        r.nKit = p >= 22 ? WV_KIT_REF : (p < 11 ? 0 : 2) + (keeper ? 1 : 0);
        r.iRenderingKit = p >= 22 ? 2 : keeper ? 3 : p < 11 ? 0 : 1;
    }
    RM_initVFS();
    EXPECT_NE(VFS_findArchive("static.big"), nullptr);
    sgrtex_init();  // the texture pages the scene's sets and the shirts are made in
    ASSERT_EQ(RM_init(), 1);
    ASSERT_NE(_pCurrentScene, nullptr);
    for (int32_t i = 0; i < CALLLOG_count(); ++i)
        EXPECT_NE(std::string(CALLLOG_entry(i)).rfind("SGRD_console(WARNING", 0), 0u) << CALLLOG_entry(i);
    EXPECT_EQ(CALLLOG_countOf("LOADCB_doneinitscene"), 1);
    // Every person has a slot of his own: his object, and shirt textures for
    // the players only.
    for (int32_t p = 0; p < WV_PLAYERS; ++p) {
        ASSERT_NE(gRMPlayer.objects[p], nullptr) << p;
        if (p) { EXPECT_NE(gRMPlayer.objects[p], gRMPlayer.objects[p - 1]) << p; }
        EXPECT_EQ(gRMPlayer.nameTexture[p] != nullptr, p < 22) << p;
    }
    // The officials' figures hold their props, each shown at every level of
    // detail while the person's record says so: a linesman's flag in the
    // hand his looks gave it from the scene's load on, a card as soon as the
    // referee's record shows one; the players' figures and the shadows hold
    // none.
    {
        const auto propsShown = [](int32_t p) {
            const WVPLAYER &r = gWVWorld.player[p];
            const int32_t want[FIGURE_PROPS] = {r.bFlagRight,       r.bFlagLeft,   r.bYellowCardRight,
                                                r.bYellowCardLeft, r.bRedCardRight, r.bRedCardLeft};
            const SGR_Obj *o = gRMPlayer.objects[p];
            int32_t levels = 0;
            for (int32_t m = 0; m < o->modelCount; ++m) {
                VEXO::Model *model = o->models[m]->model;
                if (!model->GetGeometry(FIGURE_propNames[0])) continue;
                ++levels;
                for (int32_t k = 0; k < FIGURE_PROPS; ++k) {
                    const VEXO::GeometrySwitch *g = model->GetGeometry(FIGURE_propNames[k]);
                    EXPECT_TRUE(g && (g->mOn != 0) == (want[k] != 0)) << p << " model " << m << " " << FIGURE_propNames[k];
                }
            }
            return levels;
        };
        for (int32_t p = 0; p < WV_PLAYERS; ++p) EXPECT_EQ(propsShown(p), p >= 22 ? 4 : 0) << p;
        EXPECT_EQ(gWVWorld.player[23].bFlagRight + gWVWorld.player[23].bFlagLeft, 1);
        WVPLAYER &referee = gWVWorld.player[22], &linesman = gWVWorld.player[24];
        referee.bYellowCardRight = 1;
        std::swap(linesman.bFlagLeft, linesman.bFlagRight);
        DUVA_quickUpdateScene(_pCurrentScene);
        for (int32_t p = 22; p < WV_PLAYERS; ++p) EXPECT_EQ(propsShown(p), 4) << p;
        referee.bYellowCardRight = 0, referee.bRedCardLeft = 1;
        DUVA_quickUpdateScene(_pCurrentScene);
        EXPECT_EQ(propsShown(22), 4);
        referee.bRedCardLeft = 0;
        std::swap(linesman.bFlagLeft, linesman.bFlagRight);
        DUVA_quickUpdateScene(_pCurrentScene);
    }
    // The hard shadows lie flat on the pitch and test no depth, so every one
    // is drawn after its person is posed and before anything that stands on
    // the pitch (a later shadow would darken a nearer body drawn earlier).
    {
        int32_t group = 0, lastShadow = -1, firstStanding = sNumRenderSlots;
        int32_t posed[WV_PLAYERS], shadowAt[WV_PLAYERS];
        for (int32_t p = 0; p < WV_PLAYERS; ++p) posed[p] = shadowAt[p] = -1;
        const auto person = [](const SGR_Obj *o) {
            for (int32_t p = 0; p < WV_PLAYERS; ++p)
                if (gRMPlayer.objects[p] == o) return p;
            return -1;
        };
        for (int32_t i = 0; i < sNumRenderSlots; ++i) {
            const DUVARENDERSLOT &r = sRenderSlots[i];
            if (r.type == 2) {
                group = static_cast<int32_t>(r.value);
                continue;
            }
            const auto *slot = reinterpret_cast<const DUVASLOT *>(r.value);
            const int32_t p = person(slot->object);
            if (r.type == 1) {
                if (p >= 0 && posed[p] < 0) posed[p] = i;
                continue;
            }
            const SGR_Obj *o = slot->object;
            const int32_t end = group + 1 < SGR_GROUPS ? o->groupStart[group + 1] : o->modelCount;
            for (int32_t m = o->groupStart[group]; m < end; ++m) {
                if (o->models[m]->shadowColour) {
                    lastShadow = i;
                    if (p >= 0) shadowAt[p] = i;
                } else if (p >= 0 || o == SGR_getObject("bal") || o == SGR_getObject("gl0") || o == SGR_getObject("adb")) {
                    firstStanding = std::min(firstStanding, i);
                }
            }
        }
        EXPECT_GE(lastShadow, 0);
        EXPECT_LT(lastShadow, firstStanding);
        for (int32_t p = 0; p < WV_PLAYERS; ++p) {
            EXPECT_GE(shadowAt[p], 0) << p;
            EXPECT_GE(posed[p], 0) << p;
            EXPECT_LT(posed[p], shadowAt[p]) << p;
        }
    }
    // The players' shirts carry their lettering as their kit places it
    // (here the demo's: the name high on the back, the number on the back
    // and the chest): the patches of a near figure show the module's name
    // and number pages, the unused ones (the small numbers) the blank page.
    for (int32_t p : {0, 5, 11}) {
        WVPLAYER &r = gWVWorld.player[p];
        r.bNameHigh = r.bBackNumber = r.bFrontNumber = 1;
        RMPLAYER_updatePlayerNameTexture(&r);
        ASSERT_NE(gRMPlayer.blankTexture[p], nullptr) << p;
        const SGR_Obj *o = gRMPlayer.objects[p];
        const VEXO::Model *nearest = nullptr;
        for (int32_t m = 0; m < o->modelCount && !nearest; ++m)
            if (o->models[m]->model->GetTARList("bnmb").mCount) nearest = o->models[m]->model;
        ASSERT_NE(nearest, nullptr) << p;
        const struct {
            const char *page;
            const SGR_Texture *shown;
        } patches[] = {{"Tnme", gRMPlayer.nameTexture[p]},   {"bnmb", gRMPlayer.numberTexture[p]},
                       {"fnmb", gRMPlayer.numberTexture[p]}, {"Lnme", gRMPlayer.blankTexture[p]},
                       {"rnmb", gRMPlayer.blankTexture[p]},  {"lnmb", gRMPlayer.blankTexture[p]}};
        for (const auto &patch : patches) {
            const VEXO::Model::TARList list = nearest->GetTARList(patch.page);
            ASSERT_EQ(list.mCount, 1) << p << " " << patch.page;
            ASSERT_NE(patch.shown, nullptr) << p << " " << patch.page;
            EXPECT_EQ(reinterpret_cast<VEXO::TAR *>(static_cast<uintptr_t>(list.mpTARs[0]))->GetShape(), patch.shown->image)
                << p << " " << patch.page;
        }
    }
    // Every person wears his kit's page: a player's nearest figure samples
    // his team's page for the kit worn (loaded from the team's kit archive
    // while his side's people were made) or his side's goalkeeper page, an
    // official the officials' page of the referee's kit; each page's shirt
    // in the main colour of that kit.
    uint32_t main[WV_KITS] = {};
    for (const DBWTEAM &team : DEMODB_database().teams) {
        if (team.id == 1318) main[WV_KIT_HOME] = team.kits[0].colour[0], main[WV_KIT_HOMEGOALIE] = team.kits[3].colour[0];
        if (team.id == 1335) main[WV_KIT_AWAY] = team.kits[1].colour[0], main[WV_KIT_AWAYGOALIE] = team.kits[3].colour[0];
    }
    uint32_t d[VZKIT_WORDS] = {};
    VZKIT_fillRefereeKitInfo(d, 1);  // the black of kit set 5
    main[WV_KIT_REF] = d[3];
    for (int32_t p = 0; p < WV_PLAYERS; ++p) {
        const WVPLAYER &r = gWVWorld.player[p];
        const bool keeper = r.nKit == WV_KIT_HOMEGOALIE || r.nKit == WV_KIT_AWAYGOALIE;
        const uint32_t code = keeper ? 0x676B6974u : 0x6B697420u;  // "gkit", "kit "
        const SGR_Obj *o = gRMPlayer.objects[p];
        const SGR_Texture *page = SGRTEX_getTexture(SGR_getTexObj(const_cast<SGR_Obj *>(o), nullptr), code);
        ASSERT_NE(page, nullptr) << p;
        ASSERT_NE(page->image, nullptr) << p;
        const VEXO::Model *nearest = nullptr;
        for (int32_t m = 0; m < o->modelCount && !nearest; ++m)
            if (o->models[m]->model->GetTARList(keeper ? "gkit" : "kit ").mCount) nearest = o->models[m]->model;
        ASSERT_NE(nearest, nullptr) << p;
        const VEXO::Model::TARList list = nearest->GetTARList(keeper ? "gkit" : "kit ");
        EXPECT_EQ(reinterpret_cast<VEXO::TAR *>(static_cast<uintptr_t>(list.mpTARs[0]))->GetShape(), page->image) << p;
        // Every level of his figure is lit by his record's light sets (the
        // second his stands' shadow); his hard shadow by none.
        for (int32_t m = 0; m < o->modelCount; ++m) {
            const SGR_Model *model = o->models[m];
            EXPECT_EQ(model->lightKind, model->shadowColour ? 0 : 2) << p << " model " << m;
            if (!model->shadowColour) {
                EXPECT_EQ(model->lightSetB, r.nLightSetB) << p << " model " << m;
            }
        }
        const uint32_t argb = WV_getKitColourARGB(static_cast<int32_t>(main[r.nKit]));
        const SHAPE *image = page->image;
        ASSERT_EQ(image->type & 0x7F, 1) << p;  // four bits a texel over a palette
        const SHAPE *clut = SHAPE_clut(image);
        ASSERT_NE(clut, nullptr) << p;
        const uint32_t index = SHAPE_pixels(image)[10 * image->w / 2 + 1] & 0xFu;  // texel (2, 10)
        const uint8_t *texel = SHAPE_pixels(clut) + 4 * index;
        EXPECT_EQ(static_cast<uint32_t>(texel[0] << 16 | texel[1] << 8 | texel[2]), argb & 0xFFFFFFu)
            << p << " kit " << r.nKit << std::hex << " " << argb;
    }
    // Each holds his figure once per body level of detail (a file shared by
    // slots would give its one model to the first only) and his shadow, the
    // ball its two and its shadow;
    // at every distance from the match camera one of them is drawn, the
    // nearest with all 51 bones, the farthest the plainest.
    SGR_Obj *ball = SGR_getObject("bal");
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->modelCount, 3);  // and its shadow
    SGR_setPerspectiveMatrix(30.0f, 20.0f, 17500.0f);
    const MATRIX4 view = identitymatrix4;
    SGR_setModelViewMatrix(&view);
    for (int32_t p = 0; p < WV_PLAYERS; ++p) {
        EXPECT_EQ(gRMPlayer.objects[p]->modelCount, 5) << p;  // and his shadow
        SGR_enableObject(gRMPlayer.objects[p], 1);  // on the field
        for (const float d : {150.0f, 400.0f, 900.0f, 1600.0f, 3000.0f, 6000.0f, 12000.0f}) {
            gWVWorld.player[p].transform = identitymatrix4;
            gWVWorld.player[p].transform.m[14] = -d;
            gWVWorld.ball.transform = gWVWorld.player[p].transform;
            ASSERT_EQ(SGR_calcObjectLOD(gRMPlayer.objects[p]), 1);
            EXPECT_GE(SGR_getObjectLOD(gRMPlayer.objects[p], 0), 0) << p << " at " << d;
            if (d == 150.0f) { EXPECT_EQ(RMPLAYER_GetBodyLOD(p), 0) << p; }
            if (d == 12000.0f) { EXPECT_EQ(SGR_getObjectLOD(gRMPlayer.objects[p], 0), gRMPlayer.bodyLOD[3]) << p; }
            ASSERT_EQ(SGR_calcObjectLOD(ball), 1);
            EXPECT_GE(SGR_getObjectLOD(ball, 0), 0) << d;
        }
    }
    // The smoke flares of the stadium's two spots load their plumes from the
    // data set, which holds all ten and the particle page; its two streamer
    // spots become emitters.
    for (const char *name : {"data/lg_white.pfx", "data/lg_blue.pfx", "data/lg_pink.pfx", "data/lg_green.pfx",
                             "data/md_blue.pfx", "data/md_pink.pfx", "data/sm_white.pfx", "data/sm_blue.pfx",
                             "data/sm_pink.pfx", "data/sm_green.pfx", "data/par1.ssh"})
        EXPECT_EQ(FILE_exists(name), 1) << name;
    ASSERT_EQ(g_SmokeFlare.count, 2);
    for (int32_t i = 0; i < 2; ++i) {
        EXPECT_EQ(g_SmokeFlare.effects[i].emitterCount, 1) << "a medium plume";
        EXPECT_EQ(g_SmokeFlare.effects[i].emitters[0].texCount, 4);
    }
    ASSERT_NE(pStreamerGroup, nullptr);
    EXPECT_EQ(pStreamerGroup->emitterCount, 2);
    // The stadium's lighting and coverage map, and the shirt font of the
    // home side, come from the data set.
    ASSERT_NE(gRMLightman.pCoverageMap, nullptr);
    EXPECT_LT(gRMLightman.nCoverageMin, gRMLightman.nCoverageMax);
    EXPECT_NE(gRMLightman.irradiance[0].mRows[0][0], 1.083373f) << "the file's values, not the defaults";
    EXPECT_NE(gRMPlayer.font[0], nullptr);
    EXPECT_NE(gFont, nullptr);
    // The camera flashes found their spots in the stands and along the
    // touchlines, the light shafts their two beams.
    ASSERT_EQ(nNumFlashPointEmitters, 4);
    EXPECT_EQ(aFlashPointEmitters[0].type, RMFLASH_CROWD);
    EXPECT_EQ(aFlashPointEmitters[3].type, RMFLASH_SIDELINE);
    EXPECT_EQ(g_sGodRay.count, 2);
    // The crowd flags: the stadium's home and away flags, thinned to the
    // console's share, each drawn by its own slot at its placement; every
    // effect module's slot names its texture page in the archive.
    EXPECT_EQ(gRMFlag.percentage, 60);
    EXPECT_EQ(gWVWorld.smallFlags.nCount[0], DEMORENDER_flagSlots[0]);
    EXPECT_EQ(gWVWorld.smallFlags.nCount[1], DEMORENDER_flagSlots[1]);
    int32_t shown = 0;
    for (int32_t side = 0; side < 2; ++side)
        for (int32_t i = 0; i < DEMORENDER_flagSlots[side]; ++i) {
            const auto &f = gWVWorld.smallFlags.aFlag[side][i];
            if (f.nWhichFlag == 0) continue;
            ++shown;
            EXPECT_EQ(f.transform[12], f.position.x) << side << " " << i;
            EXPECT_EQ(f.transform[14], f.position.z) << side << " " << i;
            EXPECT_GE(gRMFlag.animTime[0][f.nVariant], 0.0f) << "its wave found";
        }
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, DEMORENDER_flagSlots[0] + DEMORENDER_flagSlots[1]);
    EXPECT_EQ(gWVWorld.smallFlags.renderFlags, 1);
    // (The render layer is not started here, so the sets hold no pages:
    // democrowdfx_test builds them.)
    for (const char *file : {"par1.ssh", "glow.ssh", "flsh.ssh", "GODR.ssh", "flag.o"}) {
        int32_t size = 0;
        void *image = VFS_get(file, 0, &size);
        EXPECT_NE(image, nullptr) << file;
        EXPECT_GT(size, 1024) << file;
        if (image) VFS_release(image);
    }
    // Accented shirt names have their capitals.
    EXPECT_EQ(VAR_getInt("TOUPPER/00E9"), 0xC9);
    // The stadium's effect placements, kind by kind in runs.
    RMEFFECTS_loadEffectsData();
    int32_t cursor = 0;
    RMEFFECTS_initCursor("lightglow", &cursor);
    EXPECT_EQ(RMEFFECTS_getNumEffect("lightglow", &cursor), 4);
    RMEFFECTS_initCursor("flash", &cursor);
    EXPECT_EQ(RMEFFECTS_getNumEffect("flash", &cursor), 4);
    EXPECT_GT(gnNumEffects, 10);
    RMEFFECTS_doneLoading();
    RM_purge();
    RM_purgeVFS();
    sgrtex_purge();
}

// Stadium model 2 is the demo stadium under floodlights: its files are in
// the data set (the stadium's archive, its collision boards, coverage map
// and effect placements), and a night match gets its point-light shadows,
// three soft shadows a person with foot blobs (on the "soft" page), the
// floodlight glows and the light shafts.
TEST(DemoRender, TheStadiumsNightModelLoadsUnderFloodlights) {
    startOnTheDataSet();
    ASSERT_FALSE(HasFatalFailure());
    for (const char *name : {"data\\stad2.big", "data\\cmn\\be\\collid2.bin", "data\\cmn\\be\\covmap02.fsh",
                             "data\\effcts02.dnt"})
        EXPECT_EQ(FILE_exists(name), 1) << name;
    RMCONFIG_init();
    VAR_setInt("STADIUM_MODEL", 2);
    CALLLOG_clear();
    WV_init();
    EXPECT_EQ(gWVWorld.stadium.nWhichStadium, 2);
    EXPECT_EQ(gWVWorld.bNight, 1);
    EXPECT_EQ(gWVWorld.nLightingType, 3);
    EXPECT_EQ(gWVWorld.nNumSoftShadows, 3);
    EXPECT_EQ(gWVWorld.bFootShadows, 1);
    RM_initVFS();
    sgrtex_init();
    ASSERT_EQ(RM_init(), 1);
    for (int32_t i = 0; i < CALLLOG_count(); ++i)
        EXPECT_NE(std::string(CALLLOG_entry(i)).rfind("SGRD_console(WARNING", 0), 0u) << CALLLOG_entry(i);
    EXPECT_NE(VFS_findArchive("stad2.big"), nullptr);
    EXPECT_NE(SGR_getObject("adb"), nullptr);
    EXPECT_NE(gShadowTexture, nullptr);
    ASSERT_NE(gRMLightman.pCoverageMap, nullptr);
    EXPECT_EQ(g_sLightglow.enabled, 1);
    EXPECT_EQ(g_sLightglow.count, 4);
    EXPECT_EQ(bRender, 1);
    EXPECT_EQ(g_sGodRay.count, 2);
    RM_purge();
    RM_purgeVFS();
    sgrtex_purge();
}

// Every stadium model the match options can pick has its archive in the
// data set, and a match there loads the boards from it: no model of its
// scene falls back to the placeholder.
TEST(DemoRender, EveryStadiumTheOptionsPickHasItsBoards) {
    startOnTheDataSet();
    ASSERT_FALSE(HasFatalFailure());
    for (int32_t stadium = 0; stadium < WV_STADIUMOPTIONS; ++stadium)
        for (int32_t night = 0; night < 2; ++night)
            if (const int32_t model = WV_getStadiumTableModel(stadium, night); model >= 0)
                EXPECT_EQ(FILE_exists(("data\\" + DEMORENDER_stadiumArchive(model)).c_str()), 1) << model;
    RMCONFIG_init();
    VAR_setInt("STADIUM_MODEL", 17);
    CALLLOG_clear();
    WV_init();
    ASSERT_EQ(gWVWorld.stadium.nWhichStadium, 17);
    RM_initVFS();
    sgrtex_init();
    ASSERT_EQ(RM_init(), 1);
    EXPECT_NE(VFS_findArchive("stad17.big"), nullptr);
    for (int32_t i = 0; i < CALLLOG_count(); ++i)
        EXPECT_EQ(std::string(CALLLOG_entry(i)).find("couldn't load"), std::string::npos) << CALLLOG_entry(i);
    RM_purge();
    RM_purgeVFS();
    sgrtex_purge();
    VAR_setInt("STADIUM_MODEL", 0);
}

}  // namespace
