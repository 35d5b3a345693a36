// The video widget: the configuration switch, the movie played inside
// message 1900, and the movie file names.
#include <gtest/gtest.h>

#include "cmn/src/feeng/objects/feobjects.h"
#include "cmn/src/fescrn/fevideo.h"
#include "cmn/src/util/var.h"
#include "tests/support/fe/fewidgets.h"

namespace {

// A configuration table of its own for each test.
class Video : public testing::Test {
protected:
    alignas(16) uint8_t varMem[8192];
    void SetUp() override {
        VAR_purge();
        ASSERT_NE(VAR_initAt(32, varMem, sizeof varMem), nullptr);
    }
    void TearDown() override { VAR_purge(); }
};

TEST_F(Video, PlaysOnlyWhenSwitchedOnAndAnswersItsStatus) {
    FESCREENREC *screen = FEWT_start();
    auto *v = FEWT_add<FEOBJ_VIDEO>(screen, 18, FE_ID("VIDE"), 10.5f, 20.4f, 300, 200);
    FEOBJ_sendMessage(&v->h, 259, 0, 0);
    EXPECT_EQ(FEOBJ_sendMessage(&v->h, 1902, 0, 0), 1);
    EXPECT_EQ((std::vector<int32_t>{v->rect[0], v->rect[1], v->rect[2], v->rect[3]}),
              (std::vector<int32_t>{11, 20, 300, 200}));
    const struct {
        int32_t video;
        std::vector<std::string> calls;
    } cases[] = {
        {0, {"VIDEO_stop"}},
        {1, {"VIDEO_stop", "VIDEO_play(1,data\\video\\intro_eu.mpc)"}},
    };
    for (const auto &c : cases) {
        VAR_setInt("VIDEO", c.video);
        CALLLOG_clear();
        EXPECT_EQ(FEOBJ_sendMessage(&v->h, 1900, 0, 1), 0);
        EXPECT_EQ(CALLLOGVIEW_calls("VIDEO_"), c.calls) << c.video;
        EXPECT_EQ(v->movie, 1);
    }
    // A disabled video stops and no longer updates.
    CALLLOG_clear();
    FEOBJ_sendMessage(&v->h, 270, 0, 0);
    FEOBJ_sendMessage(&v->h, 262, 0, 0);
    EXPECT_EQ(CALLLOGVIEW_calls("VIDEO_"), (std::vector<std::string>{"VIDEO_stop"}));
    EXPECT_EQ(CALLLOG_tallyOf("VIDEO_update"), 0);
    FEOBJ_sendMessage(&v->h, 271, 0, 0);
    FEOBJ_sendMessage(&v->h, 262, 0, 0);
    EXPECT_EQ(CALLLOG_tallyOf("VIDEO_update"), 1);
    FEWT_stop();
}

TEST_F(Video, MovieNamesFollowRegionOrLanguage) {
    char name[FEVIDEO_PATHBYTES];
    // No movie file exists here: the region falls back to "eu", the logo
    // to the last language tried (the speech language's).
    VAR_setString("REGION", "na");
    EXPECT_EQ(FEVIDEO_getVideoName(name, 2), 0);
    EXPECT_STREQ(name, "data\\video\\xsell_eu.mpc");
    OPTIONS_getCurrActiveOptions()->InternalSpeechLanguage = 0;
    FEVIDEO_getVideoName(name, 0);
    EXPECT_EQ(std::string(name), std::string("data\\video\\zvl_") + LANGUAGE_GetLangExtension(0) + ".mpc");
    EXPECT_EQ(FEVIDEO_getVideoName(name, 3), 0);
    EXPECT_STREQ(name, "");
}

}  // namespace
