// Movie file names over the data folder: the region code of the intro and
// trailer with its "eu" fall-back (a value that is no short code counts as
// "eu"), and the logo's languages in order.
#include "cmn/src/fescrn/fevideo.h"

#include <unistd.h>

#include "cmn/src/options/options.h"
#include "tests/cmn/arch/loopfixture.h"
#include "tests/support/fe/flowdriver.h"

namespace {

class MovieNames : public LoopTest {
protected:
    FLOWDRIVER fe;
    void SetUp() override {
        LoopTest::SetUp();
        fe.boot();
    }
    void TearDown() override {
        for (const std::string &f : made) unlink(f.c_str());
        fe.shutdown();
        LoopTest::TearDown();
    }
    void place(const std::string &name) {
        const std::string dir = FLOWDRIVER::dataRoot() + "/data/video";
        mkdir(dir.c_str(), 0777);
        const std::string path = dir + "/" + name;
        if (FILE *f = std::fopen(path.c_str(), "wb")) std::fclose(f);
        made.push_back(path);
    }
    std::vector<std::string> made;
};

TEST_F(MovieNames, RegionAndLanguageChooseTheFile) {
    const struct {
        int32_t index;
        const char *videoRegion;  // null: not set
        std::vector<std::string> files;
        int32_t text, installed, speech;
        const char *path;
        int32_t exists;
    } rows[] = {
        {1, "us", {"intro_eu.mpc"}, 0, 0, 0, "intro_eu", 1},             // no file for the region
        {1, "US", {"intro_us.mpc", "intro_eu.mpc"}, 0, 0, 0, "intro_us", 1},  // lowered
        {2, nullptr, {"xsell_eu.mpc"}, 0, 0, 0, "xsell_eu", 1},
        {1, "../x", {"intro_eu.mpc"}, 0, 0, 0, "intro_eu", 1},           // no path through the region
        {1, "a/b", {}, 0, 0, 0, "intro_eu", 0},
        {1, "abcdefghijklmnopqrst", {}, 0, 0, 0, "intro_eu", 0},
        {0, nullptr, {"zvl_ger.mpc"}, 2, 3, 4, "zvl_ger", 1},            // only the installed language's file
        {0, nullptr, {"zvl_fre.mpc", "zvl_ger.mpc"}, 2, 3, 4, "zvl_fre", 1},
        {0, nullptr, {}, 2, 3, 4, "zvl_ita", 0},                         // none: the speech language's
    };
    for (const auto &r : rows) {
        if (r.videoRegion) VAR_setString("VIDEO_REGION", r.videoRegion);
        else VAR_setInt("VIDEO_REGION", 0);
        for (const std::string &f : r.files) place(f);
        GAMEOPTIONS *o = OPTIONS_getCurrActiveOptions();
        o->TextLanguage = static_cast<int8_t>(r.text);
        o->InternalSpeechLanguage = static_cast<int8_t>(r.speech);
        OPTIONS_setLocalInstalledLanguage(r.installed);
        char name[FEVIDEO_PATHBYTES];
        EXPECT_EQ(FEVIDEO_getVideoName(name, r.index), r.exists) << r.path;
        EXPECT_EQ(std::string(name), std::string("data\\video\\") + r.path + ".mpc");
        for (const std::string &f : made) unlink(f.c_str());
        made.clear();
    }
}

}  // namespace
