// Platform hooks: the console and demo-disc languages, the title screen's
// shapes, background screens and the legal-screen loading with its check
// of the match's ini archive.
#include "ps2/src/main/sku.h"

#include <sys/wait.h>

#include "cmn/src/arch/platformhooks.h"
#include "cmn/src/util/var.h"
#include "core/pad.h"
#include "platform/pad/padsim.h"
#include "platform/scf/scf.h"
#include "core/print.h"
#include "lib/sgr/sgr.h"
#include "ps2/src/main/startup.h"
#include "tests/cmn/calllogview.h"
#include "tests/ps2/main/hostdata.h"
#include "tests/support/padenv.h"
#include "tests/support/printlines.h"

namespace {

using Log = std::vector<std::string>;

// Checks the platform hooks through what they leave behind: values in the variable store, sprite
// calls in the call log, printed lines, archive handles and the exit of a child process. The shape
// files are written once for the whole suite, while each test starts with a new variable store and
// a cleared log. Some hooks also read plain globals, such as gbDataSourceCD and gBS_language,
// which SetUp does not reset, so a test that changes them sets them back itself.
class PlatformHooks : public HostData {
protected:
    // Backing memory of the variable store. It lives inside the fixture object, so TearDown purges
    // the store before this memory goes away.
    alignas(4) uint8_t varMem[16384];
    static void SetUpTestSuite() {
        HostData::SetUpTestSuite();
        // The shapes differ in size so that the sprite log tells which one was drawn: 16x8 is
        // football, 32x8 soccer, 8x4 language 0 and 8x2 language 2. The first two names are longer
        // than four characters and so also get a long-name record.
        writeShapes("data/feart/loading.ssh", {HOSTDATA_shape("football", 16, 8), HOSTDATA_shape("soccer", 32, 8),
                                               HOSTDATA_shape("0000", 8, 4), HOSTDATA_shape("0002", 8, 2)});
        // Same picture name in two sizes: 64x48 in the log means the language's file was used,
        // 32x24 would mean the plain one.
        writeShapes("data/back/one_eng.ssh", {HOSTDATA_shape("one", 64, 48)});
        writeShapes("data/back/one.ssh", {HOSTDATA_shape("one", 32, 24)});
        writeShapes("data/back/plain.ssh", {HOSTDATA_shape("pln", 128, 96)});
        writeShapes("data/back/two.ssh", {HOSTDATA_shape("a", 8, 8), HOSTDATA_shape("b", 8, 8)});
        writeBytes("data/back/bad.ssh", "SHPS not a shape file");
    }
    void SetUp() override {
        // Purges first because a test may call SetUp again between its rows, when the store of the
        // previous row is still in place.
        VAR_purge();
        ASSERT_NE(VAR_initAt(100, varMem, sizeof varMem), nullptr);
        VAR_setInt("LANGUAGE_ID", 0);
        CALLLOG_clear();
    }
    void TearDown() override { VAR_purge(); }
    static Log sprites() { return CALLLOGVIEW_calls("SGRIM_drawSprite"); }
};

// The console's language is taken only for data from the disc, and not
// when "IGNORE_SYSTEM_LANGUAGE" is set.
TEST_F(PlatformHooks, PreInitTakesTheConsoleLanguageFromTheDiscOnly) {
    struct Row {
        int32_t fromDisc, ignore, language;
    };
    // Language 7 is stored before each call, so a 7 afterwards means the console's setting was not
    // taken, and 3 is what SCF_GERMAN turns into.
    const Row rows[] = {{1, 0, 3}, {0, 0, 7}, {1, 1, 7}};
    for (const Row &r : rows) {
        VAR_setInt("LANGUAGE_ID", 7);
        VAR_setInt("IGNORE_SYSTEM_LANGUAGE", r.ignore);
        gbDataSourceCD = r.fromDisc;
        VAR_setInt("VIDEO_MODE", 1);  // the PAL region's languages
        SCF_setlanguage(SCF_GERMAN);
        SKU_preInit();
        EXPECT_EQ(VAR_getInt("LANGUAGE_ID"), r.language) << "disc " << r.fromDisc << " ignore " << r.ignore;
    }
    // These settings are not part of the variable store and would otherwise carry over into the
    // tests that follow.
    SCF_setlanguage(-1);
    SGREXT_enablePALMode(0);
    gbDataSourceCD = 1;
}

TEST_F(PlatformHooks, InitMapsTheDemoDiscLanguage) {
    // Pairs of demo-disc language and expected LANGUAGE_ID. The last row expects the 9 stored
    // before the call, so value 7 leaves the language as it was.
    const int32_t want[][2] = {{0, 0}, {1, 2}, {2, 3}, {3, 5}, {4, 4}, {7, 9}};
    for (const auto &row : want) {
        // Stored again for each row; without it the last row would find the 4 left by the row
        // before.
        VAR_setInt("LANGUAGE_ID", 9);
        gBS_language = static_cast<uint16_t>(row[0]);
        SKU_init();
        EXPECT_EQ(VAR_getInt("LANGUAGE_ID"), row[1]) << "demo-disc language " << row[0];
    }
    gBS_language = 0;
}

TEST_F(PlatformHooks, TitleShapeFollowsTheRegion) {
    struct Row {
        const char *region;  // null: no key
        int32_t language;
        Log sprites;
    };
    // The two title shapes are also drawn at slightly different positions, 63,69 against 64,71,
    // though both are stretched to 512x256.
    const std::string football = "SGRIM_drawSprite(16x8,63,69,512,256,0,0,1,1,255)";
    const std::string soccer = "SGRIM_drawSprite(32x8,64,71,512,256,0,0,1,1,255)";
    const std::string english = "SGRIM_drawSprite(8x4,64,400,128,32,0,0,1,1,255)";
    const std::string french = "SGRIM_drawSprite(8x2,64,400,128,32,0,0,1,1,255)";
    // Each drawn row expects the title and language pair twice, in that order. A missing region
    // gives the same title as "eu".
    const Row rows[] = {
        {nullptr, 0, {football, english, football, english}},
        {"eu", 0, {football, english, football, english}},
        {"ko", 0, {soccer, english, soccer, english}},
        {"na", 2, {soccer, french, soccer, french}},
        {"ja", 0, {soccer, english, soccer, english}},
        {"na", 5, {}},  // no language shape "0005": nothing is drawn
    };
    for (const Row &r : rows) {
        // Gives the row an empty log and a store without the REGION of the row before.
        SetUp();
        if (r.region) VAR_setString("REGION", r.region);
        VAR_setInt("LANGUAGE_ID", r.language);
        drawLoadingScreen();
        EXPECT_EQ(sprites(), r.sprites) << (r.region ? r.region : "no region") << " language " << r.language;
    }
}

TEST_F(PlatformHooks, BackgroundScreenTriesTheLanguagesPictureThenThePlainOne) {
    struct Row {
        const char *name;
        Log tried;
        std::string sprite;  // "": nothing shown
    };
    // Heights are scaled by 448/480, so 48 becomes 44.8 and 96 becomes 89.6. The texture extents
    // are the picture's size over 1024 and 512: 64/1024 = 0.0625 and 48/512 = 0.09375. LANGUAGE_ID
    // 0 from SetUp selects the "_eng" names.
    const Row rows[] = {
        {"one", {"data\\back\\one_eng.ssh"}, "SGRIM_drawSprite(64x48,0,0,64,44.8,0,0,0.0625,0.09375,255)"},
        {"plain", {"data\\back\\plain_eng.ssh", "data\\back\\plain.ssh"},
         "SGRIM_drawSprite(128x96,0,0,128,89.6,0,0,0.125,0.1875,255)"},
        {"none", {"data\\back\\none_eng.ssh", "data\\back\\none.ssh"}, ""},
        {"two", {"data\\back\\two_eng.ssh", "data\\back\\two.ssh"}, ""},  // more than one shape
        {"bad", {"data\\back\\bad_eng.ssh", "data\\back\\bad.ssh"}, ""},  // not a shape file
    };
    for (const Row &r : rows) {
        CALLLOG_clear();
        PRINTLINES_start();
        SKU_displayBackground(r.name, 0, 0);
        Log tried;
        // Cuts the path out of the line: the prefix is 10 characters long, and the length less 12
        // also drops the last two characters.
        for (const std::string &line : PRINTLINES_starting("Loading : ")) tried.push_back(line.substr(10, line.size() - 12));
        EXPECT_EQ(tried, r.tried) << r.name;
        const Log drawn = sprites();
        if (r.sprite.empty())
            EXPECT_TRUE(drawn.empty()) << r.name;
        else
            EXPECT_EQ(drawn, Log{r.sprite}) << r.name;
    }
}

// A background shown for a time draws until its end tick.
TEST_F(PlatformHooks, TimedBackgroundDrawsUntilItsEnd) {
    const int32_t hz = KERNELENV_start();
    SKU_displayBackground("one", 30, 0);  // half a second
    const int32_t frames = static_cast<int32_t>(sprites().size());
    // At least two sprites show that the picture is drawn again rather than once. The upper limit
    // is one per tick for half a second plus two to spare, so 32 at 60 ticks a second.
    EXPECT_GE(frames, 2);
    EXPECT_LE(frames, hz / 2 + 2);
}

// A skippable background without a time limit stays until a face or
// shoulder button is pressed on an active pad.
TEST_F(PlatformHooks, SkippableBackgroundEndsOnAButton) {
    ASSERT_EQ(PADENV_start(), 1);
    PADSIM_plug(0, PADSIM_DIGITALPAD);
    // Start (not in the mask) from the first frame, triangle from frame 40.
    const PADSIM_STEP script[] = {
        {0, 0, PADSIM_SETINPUT, 0, 0, {PADBUTTON_START, {128, 128, 128, 128}, {}}},
        {40, 0, PADSIM_SETINPUT, 0, 0, {PADBUTTON_TRIANGLE, {128, 128, 128, 128}, {}}},
    };
    PADSIM_playscript(script, 2);
    PRINTLINES_start();
    SKU_displayBackground("one", -1, 1);
    // The break-out line must appear once, and not before pad frame 40. Had Start ended the
    // screen, the frame count and the number of sprites below would both fall short.
    EXPECT_EQ(PRINTLINES_starting("Breaking out!!!").size(), 1u);
    EXPECT_GE(PADSIM_frame(), 40u);
    EXPECT_GT(sprites().size(), 30u);
    PAD_restore();
}

TEST_F(PlatformHooks, LegalScreenLoadingPreloadsOnceAndNeedsTheIniArchive) {
    writeBytes("data/cmn/be/moai.viv", "moai image");
    writeBytes("data/cmn/be/formdata.kpr", "formations");
    writeBytes("data/bedata/inis.big", "");
    // Loading happens once until this reset, so each part of the test that expects a real load
    // calls it first.
    SKU_resetLegalScreenLoading();
    SKU_doLegalScreenLoading(2);
    ASSERT_NE(gARCH[ARCH_MOAI], 0u);
    EXPECT_EQ(std::string(static_cast<const char *>(ARCH_image(ARCH_MOAI)), 10), "moai image");
    EXPECT_EQ(std::string(static_cast<const char *>(ARCH_image(ARCH_FORMDATA)), 10), "formations");
    // These two archive words must stay zero, as the preload does not fill them.
    for (int32_t word : {ARCH_AISCRIPT, ARCH_CAMKICK}) EXPECT_EQ(gARCH[word], 0u) << word;
    EXPECT_EQ(CALLLOG_countOf("CAM_init"), 1);
    const uint32_t moai = gARCH[ARCH_MOAI];
    // A second call without a reset keeps the same archive handle and does not run CAM_init again.
    SKU_doLegalScreenLoading(1);
    EXPECT_EQ(gARCH[ARCH_MOAI], moai);
    EXPECT_EQ(CALLLOG_countOf("CAM_init"), 1);

    removeFile("data/bedata/inis.big");
    SKU_resetLegalScreenLoading();
    // The statement runs in a child process, so neither its exit nor its print device reaches this
    // one. Device 6 is pointed at stderr because that is the output the expected message is
    // matched against, where each dot of the pattern stands for any one character, path separators
    // included.
    EXPECT_EXIT(
        {
            PRINT_setdevicename(6, "stderr", [](int32_t, const char *text) { std::fputs(text, stderr); });
            PRINT_setdevicestate(6, 1);
            SKU_doLegalScreenLoading(1);
        },
        testing::ExitedWithCode(1), "Fatal error. Missing data.bedata.inis.big");

    // The match simulation cannot start without its motion or formation
    // image: start-up stops naming the file.
    writeBytes("data/bedata/inis.big", "");
    for (const char *missing : {"moai.viv", "formdata.kpr"}) {
        SCOPED_TRACE(missing);
        removeFile((std::string("data/cmn/be/") + missing).c_str());
        SKU_resetLegalScreenLoading();
        EXPECT_EXIT(
            {
                PRINT_setdevicename(6, "stderr", [](int32_t, const char *text) { std::fputs(text, stderr); });
                PRINT_setdevicestate(6, 1);
                SKU_doLegalScreenLoading(1);
            },
            testing::ExitedWithCode(1), std::string("Fatal error. Missing data.cmn.be.") + missing);
        // Puts the file back so that the next pass lacks only its own file and the message names
        // that one.
        writeBytes((std::string("data/cmn/be/") + missing).c_str(), "image");
    }
}

TEST_F(PlatformHooks, PurgeEndsThroughTheLauncher) {
    // SKU_purge ends the process, so it has to run in a child, which must exit with code 0.
    EXPECT_EXIT(SKU_purge(), testing::ExitedWithCode(0), "");
}

}  // namespace
