// The match loading screen: bar steps on timer ticks, the flashing last
// segment, background pictures from the sixth step and not when memory is
// short, the text frame of substitutions and restarts, and which pause and
// shutdown calls end or resume it.
#include "ps2/src/main/loadscreen.h"

#include <algorithm>

#include "cmn/src/arch/platformhooks.h"
#include "cmn/src/options/options.h"
#include "core/synctask.h"
#include "lib/duva/duva.h"
#include "lib/vfs/vfs.h"
#include "ps2/src/fs/fs.h"
#include "ps2/src/main/sku.h"
#include "tests/cmn/calllogview.h"
#include "tests/lib/duva/duvarecorder.h"
#include "tests/ps2/main/hostdata.h"
#include "tools/lib/fatwriter.h"
#include "tools/lib/scenewriter.h"

namespace {

using Log = std::vector<std::string>;

class LoadScreen : public HostData {
protected:
    static void SetUpTestSuite() {
        HostData::SetUpTestSuite();
        // Texture-page positions in the fourth header word: x in bits 0 to
        // 11, y in bits 16 to 27, both signed.
        writeShapes("data/beart/load12.ssh",
                    {HOSTDATA_shape("fram", 64, 32), HOSTDATA_shape("last", 16, 16, 64),
                     HOSTDATA_shape("seg", 12, 16, 80), HOSTDATA_shape("flsh", 16, 16, 0xFFCu | 16u << 16),
                     HOSTDATA_shape("XX00", 128, 64)});
        // The pictures carry the extension of the local default language,
        // German here while no language is loaded.
        OPTIONS_setLocalDefaultLanguage(3);
        for (int i = 1; i <= 3; ++i)
            writeShapes("data/beart/loadger" + std::to_string(i) + ".ssh", {HOSTDATA_shape("pic", 310 + 10 * i, 240)});
        // A scene of one model held in an archive in memory (no file reads
        // during the load, which would move the clock); its loading callback
        // after the model runs the synchronous tasks while the scene manager
        // says it is loading.
        const std::vector<uint8_t> fat = FATWRITER_build({{"ld.big"}});
        const std::vector<uint8_t> big = FATWRITER_archive({{"ldmodel.o", {'L', 'D', 'M', 'o', ' ', 'm', 'o', 'd', 'e', 'l'}}}, false);
        writeBytes("data/big.fat", std::string(fat.begin(), fat.end()));
        writeBytes("data/ld.big", std::string(big.begin(), big.end()));
        ASSERT_EQ(VFS_init("big.fat"), 1);
        VFS_loadDirectory("ld.big");
        LOADSCREEN_preLoad();
    }
    static void TearDownTestSuite() {
        LOADSCREEN_purge();
        VFS_freeDirectory("ld.big");
        VFS_purge();
        HostData::TearDownTestSuite();
    }
    void SetUp() override {
        CALLLOG_clear();
        sceneLoading = 1;
    }
    void TearDown() override {
        for (int32_t mode : {0, 1, 2}) LOADSCREEN_shutdown(mode);
    }
    // Whether the scene manager says it is loading.
    static inline int32_t sceneLoading = 1;
    // One run of the synchronous tasks n timer ticks on, from inside a scene
    // load while the scene loads; its call log without the scene's own lines.
    static Log runAfter(int32_t ticks) {
        KERNELENV_stepTicks(ticks);
        CALLLOG_clear();
        if (sceneLoading) loadScene();
        else SYNCTASK_run(0);
        EXPECT_EQ(DUVA_isCurrentlyLoading(), 0);
        Log log;
        for (const std::string &e : CALLLOGVIEW_entries())
            if (e.rfind("VFS_", 0) != 0 && e.rfind("DUVA_", 0) != 0) log.push_back(e);
        return log;
    }
    static void loadScene() {
        SCENESCRIPT sc;
        sc.slots.push_back(SCENESLOT{});
        sc.slots[0].name = "ld";
        sc.slots[0].models.push_back(SCENEMODEL{});
        sc.slots[0].models[0].format = "ldmodel.o";
        sc.updates = {{"", 0}, {"runTasks", 0}};
        std::vector<uint8_t> image = SCENEWRITER_build(sc);
        DUVA_setRenderLayer(duvatest::recordingLayer());
        DUVASCENEHEADER *scene = DUVA_loadScene(image.data(), static_cast<int32_t>(image.size()), [](const char *) {
            return reinterpret_cast<void *>(+[] { SYNCTASK_run(0); });
        });
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(duvatest::rec().log.at(4), "createModel(ld,0,0,LDMo,10,null,ldmodel.o,10)");
        duvatest::rec().clear();
        DUVA_freeScene(scene);
        DUVA_setRenderLayer(nullptr);
    }
    static int32_t count(const Log &log, const std::string &prefix) {
        int32_t n = 0;
        for (const std::string &e : log) n += e.compare(0, prefix.size(), prefix) == 0;
        return n;
    }
    // The size of the full-screen picture drawn, "" for none.
    static std::string picture(const Log &log) {
        const std::string sprite = "SGRIM_drawSprite(";
        for (const std::string &e : log)
            if (e.rfind(sprite, 0) == 0 && e.compare(e.find(','), 5, ",0,0,") == 0)
                return e.substr(sprite.size(), e.find(',') - sprite.size());
        return "";
    }
};

TEST_F(LoadScreen, BarFillsOneSegmentPerSecondWithPicturesFromTheSixth) {
    LOADSCREEN_init(0);
    EXPECT_EQ(CALLLOG_countOf("RM_initTitleSafe"), 1);
    EXPECT_EQ(count(runAfter(59), "SGRIM_drawSprite"), 0);  // not a step yet
    EXPECT_EQ(LOADSCREEN_barSteps(), 0);
    runAfter(1);
    std::vector<std::string> pictures;
    for (int32_t call = 1; call <= 14; ++call) {
        const Log log = runAfter(60);
        const int32_t before = call < 12 ? call : 12;
        EXPECT_EQ(LOADSCREEN_barSteps(), call + 1 < 12 ? call + 1 : 12) << "call " << call;
        EXPECT_EQ(count(log, "SGRIM_drawSprite(12x16,"), before < 12 ? before : 11) << "call " << call;
        EXPECT_EQ(count(log, "SGRIM_drawSprite(16x16,"), before == 12 ? 2 : 0) << "call " << call;
        EXPECT_EQ(count(log, "SGR_beginFrame(0)"), picture(log).empty() ? 1 : 2) << "call " << call;
        pictures.push_back(picture(log));
    }
    // The sixth step asks for a picture; one is shown at each step after
    // it, cycling through the three.
    const std::vector<std::string> want = {"", "", "", "", "", "320x240", "330x240", "340x240",
                                           "320x240", "330x240", "340x240", "320x240", "330x240", "340x240"};
    EXPECT_EQ(pictures, want);
    // Scaled from a 640 x 480 screen to the 640 x 448 window.
    EXPECT_EQ(CALLLOGVIEW_calls("SGRIM_drawSprite").front(),
              "SGRIM_drawSprite(340x240,0,0,340,224,0,0,0.332031,0.46875,255)");
}

TEST_F(LoadScreen, SegmentsSitInTheTexturePageAndTheLastFlashes) {
    LOADSCREEN_init(0);
    for (int32_t i = 0; i < 12; ++i) runAfter(60);
    ASSERT_EQ(LOADSCREEN_barSteps(), 12);
    const Log first = CALLLOGVIEW_calls("SGRIM_drawSprite");
    EXPECT_EQ(std::count(first.begin(), first.end(),
                         "SGRIM_drawSprite(12x16,115,410,12,16,0.625,0,0.71875,0.25,255)"),
              1);
    std::vector<std::string> flashes;
    for (int32_t i = 0; i < 130; ++i) {
        for (const std::string &e : runAfter(1))
            if (e.rfind("SGRIM_drawSprite(16x16,258,410,16,16,-0.03125,0.25,0.09375,0.5,", 0) == 0)
                flashes.push_back(e.substr(e.rfind(',') + 1));
    }
    ASSERT_EQ(flashes.size(), 130u);
    // 255 x counter / 60, the counter going 60 ... 0, -1 and again from 60
    // (it carries on from the screens before).
    const size_t at = std::find(flashes.begin(), flashes.end(), "255)") - flashes.begin();
    ASSERT_LT(at + 62, flashes.size());
    EXPECT_EQ(flashes[at + 1], "250)");
    EXPECT_EQ(flashes[at + 30], "127)");
    EXPECT_EQ(flashes[at + 60], "0)");
    EXPECT_EQ(flashes[at + 61], "252)");  // -1 x 255 / 60 as a byte
    EXPECT_EQ(flashes[at + 62], "255)");
}

TEST_F(LoadScreen, NoPictureWhenMemoryIsShort) {
    const int32_t largest = MEM_largestunused(0);
    void *hog = MEM_alloc("hog", largest - 300000, 0);
    ASSERT_NE(hog, nullptr);
    ASSERT_LT(MEM_largestunused(0), LOADSCREEN_PICTUREMEMORY);
    LOADSCREEN_init(0);
    int32_t pictures = 0;
    for (int32_t i = 0; i < 10; ++i) pictures += !picture(runAfter(60)).empty();
    EXPECT_EQ(pictures, 0);
    EXPECT_EQ(LOADSCREEN_barSteps(), 10);
    MEM_free(hog);
}

TEST_F(LoadScreen, TextFrameOnceWhileTheSceneLoads) {
    struct Row {
        int32_t mode, loading, texts, shadowX;
    };
    const Row rows[] = {{1, 1, 6, 323}, {2, 1, 3, 361}, {1, 0, 0, 0}};
    for (const Row &r : rows) {
        SetUp();
        sceneLoading = r.loading;
        LOADSCREEN_init(r.mode);
        const Log first = runAfter(1);
        EXPECT_EQ(count(first, "RMFONT_drawTextW("), r.texts) << "mode " << r.mode;
        EXPECT_EQ(count(first, "SGR_beginFrame"), r.loading) << "mode " << r.mode;
        if (r.texts) {
            EXPECT_EQ(count(first, "RMFONT_drawTextW(" + std::to_string(r.shadowX) + ","), r.texts / 3);
            EXPECT_EQ(count(first, "SGRIM_drawSprite(64x32,"), 1);  // the frame
            // Behind texts and bar, at half alpha.
            ASSERT_GT(first.size(), 3u);
            EXPECT_EQ(first[3].rfind("SGRIM_drawSprite(64x32,", 0), 0u) << first[3];
            EXPECT_EQ(first[3].substr(first[3].rfind(',')), ",128)");
        }
        EXPECT_EQ(count(runAfter(1), "RMFONT_drawTextW("), 0) << "mode " << r.mode;
        LOADSCREEN_shutdown(r.mode);
    }
}

TEST_F(LoadScreen, PauseAndShutdownActOnlyWhenTheyMatch) {
    struct Row {
        int32_t mode;
        const char *actions;  // 'p' pause(1), 'r' pause(0), digit: shutdown(digit)
        int32_t active;
    };
    const Row rows[] = {
        {0, "0", 0}, {2, "0", 1}, {2, "2", 0}, {1, "2", 1},  {0, "p", 0},
        {0, "pr", 1}, {0, "r", 1}, {0, "0p", 0}, {0, "0r", 1}, {0, "pp", 0},
    };
    for (const Row &r : rows) {
        LOADSCREEN_init(r.mode);
        for (const char *a = r.actions; *a; ++a) {
            if (*a == 'p')
                LOADSCREEN_pause(1);
            else if (*a == 'r')
                LOADSCREEN_pause(0);
            else
                LOADSCREEN_shutdown(*a - '0');
        }
        EXPECT_EQ(LOADSCREEN_isLoading(), r.active) << r.mode << " " << r.actions;
        // The task draws exactly while the screen is active.
        EXPECT_EQ(count(runAfter(1), "SGR_beginFrame(0)"), r.active) << r.mode << " " << r.actions;
        TearDown();
        LOADSCREEN_pause(1);
    }
}

TEST_F(LoadScreen, ShapesCountUpToTheTexturePage) {
    EXPECT_EQ(LOADSCREEN_getNumShapes(nullptr), 0);
    writeShapes("data/beart/short.ssh", {HOSTDATA_shape("XX01", 8, 8), HOSTDATA_shape("seg", 8, 8)});
    void *file = SKU_loadShapeFile("data\\beart\\short.ssh", 0);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(LOADSCREEN_getNumShapes(file), 0);
    VMFILE_unload(file);
}

}  // namespace
