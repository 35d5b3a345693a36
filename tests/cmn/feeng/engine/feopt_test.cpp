// The front end's audio settings: an options record's volumes reach the
// installed volume function in the sound system's order, scaled to percent
// (the effects mix as it is), and the front-end sound player follows the
// menu-effects volume with or without that function.
#include "cmn/src/feeng/engine/feopt.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "cmn/src/audio/audsys.h"
#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/feeng/objects/feosnd.h"
#include "cmn/src/options/options.h"
#include "core/calllog.h"
#include "tests/support/ramclass.h"

namespace {

using Calls = std::vector<std::pair<int32_t, int32_t>>;
Calls gChannels;
std::vector<int32_t> gPlayerVolumes;
int32_t channel(int32_t c, int32_t v) {
    gChannels.emplace_back(c, v);
    return 0;
}
int32_t playerVolume(int32_t v) {
    gPlayerVolumes.push_back(v);
    return 0;
}

class AudioSettings : public ::testing::Test {
protected:
    void SetUp() override {
        TESTRAM_init();
        CALLLOG_clear();
        OPTIONS_init();
        FEENGINE_setIngame(0);
        FEENGINE_init();  // the sound player on the default screen
        FEOBJ_sendMessage(FEOSND_defaultObject(), 1703, FE_WORD(reinterpret_cast<void *>(playerVolume)),
                          FEOSND_SLOT_VOLUME);
        gChannels.clear();
        gPlayerVolumes.clear();
        // Distinct volumes, so that a swapped channel shows.
        o = {};
        o.VideoVolume = 1;
        o.MenuSFXVolume = 2;
        o.MusicVolume = 3;
        o.CommentaryVolume = 4;
        o.GameSFXVolume = 5;
        o.DerivedSFXMix = 6;
        o.InGameMusicVolume = 7;
    }
    void TearDown() override {
        FEOPT_setVolumeChangeCallback(nullptr);
        FEENGINE_purge();
    }
    GAMEOPTIONS o;
};

TEST_F(AudioSettings, VolumesGoOutInTheSoundSystemsOrder) {
    FEOPT_setVolumeChangeCallback(channel);
    FEOPT_updateAudioSettings(&o);
    EXPECT_EQ(gChannels, (Calls{{5, 10}, {0, 20}, {1, 30}, {2, 40}, {3, 50}, {4, 6}, {6, 70}}));
    EXPECT_EQ(gPlayerVolumes, (std::vector<int32_t>{20}));
}

TEST_F(AudioSettings, WithoutAVolumeFunctionOnlyThePlayerFollows) {
    FEOPT_setVolumeChangeCallback(nullptr);
    FEOPT_updateAudioSettings(&o);
    EXPECT_TRUE(gChannels.empty());
    EXPECT_EQ(gPlayerVolumes, (std::vector<int32_t>{20}));
    // No record: nothing at all.
    FEOPT_setVolumeChangeCallback(channel);
    gPlayerVolumes.clear();
    FEOPT_updateAudioSettings(nullptr);
    EXPECT_TRUE(gChannels.empty());
    EXPECT_TRUE(gPlayerVolumes.empty());
}

// Through the sound system's own volume function the groups get the option
// volumes in percent, scaled once: volume 3 is 30, not full volume.
TEST_F(AudioSettings, TheSoundSystemsGroupsGetPercent) {
    FEOPT_setVolumeChangeCallback(AUDSYS_setFEVolCallBack);
    FEOPT_updateAudioSettings(&o);
    EXPECT_EQ(AUDSYS_retriveRelVol(AUDVOL_VIDEO), 10);
    EXPECT_EQ(AUDSYS_retriveRelVol(AUDVOL_MENUSFX), 20);
    EXPECT_EQ(AUDSYS_retriveRelVol(AUDVOL_MUSIC), 30);
    EXPECT_EQ(AUDSYS_retriveRelVol(AUDVOL_COMMENTARY), 40);
    EXPECT_EQ(AUDSYS_retriveRelVol(AUDVOL_GAMESFX), 50);
    EXPECT_EQ(AUDSYS_retriveRelVol(AUDVOL_INGAMEMUSIC), 70);
}

TEST_F(AudioSettings, TheGameModeIsASignedByteOfTheActiveOptions) {
    GAMEOPTIONS *active = OPTIONS_getCurrActiveOptions();
    FEOPT_setGameMode(37);
    EXPECT_EQ(active->InternalGameMode, 37);
    FEOPT_setGameMode(0x1FF);  // kept as a byte: -1
    EXPECT_EQ(active->InternalGameMode, -1);
}

}  // namespace
