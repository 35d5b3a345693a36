/*
 * Takes the audio switches and the tuning table through their text form and back. The formatter
 * turns the table into ini text; on the way in, the text first becomes configuration variables,
 * and the loaders then copy those into the table. A loaded tuning file comes from an archive
 * member or, failing that, from the disc. The table, the switches and the variables are globals
 * that the fixture resets before each test, but files under the data root outlive a test, so the
 * tests that write the ini file also remove it.
 */
#include "cmn/src/audio/auddbg.h"

#include <cstring>

#include "cmn/src/aiaud/aiaudio.h"
#include "tests/cmn/audio/audfixture.h"
#include "tools/lib/bigwriter.h"

namespace {

using audtest::Audio;

std::string saved() {
    static char text[8192];
    const int32_t n = AUDDBG_formatINIFile(text, sizeof text);
    EXPECT_GT(n, 0);
    // A failed format gives an empty string; a negative count passed on as a length would become a
    // huge one.
    return std::string(text, n > 0 ? n : 0);
}

std::vector<uint8_t> archiveWith(const char *name, const std::string &text) {
    std::vector<uint8_t> image;
    EXPECT_EQ(BIGWRITER_build({BIGMEMBER{name, std::vector<uint8_t>(text.begin(), text.end())}}, BIGWRITEROPTIONS{},
                              image),
              1);
    return image;
}

// Sets the variables only. The tuning table does not change until one of the AUDDBG load functions
// reads them.
void applyText(const std::string &text) { VAR_setFromINIFile(text.data(), static_cast<int32_t>(text.size()), nullptr); }

TEST_F(Audio, SwitchesDefaultOnAndCreateTheirKeys) {
    AUDDBG_init();
    // The names stand in the order of the switch numbers, 0 to AUDDBG_MUSIC, because the loop uses
    // one index for both.
    const char *on[] = {"AUDIO", "SPEECH", "SFX", "CROWD", "CROWDEVT", "CHANTS", "MUSIC"};
    for (int32_t w = 0; w <= AUDDBG_MUSIC; ++w) {
        EXPECT_EQ(gAudDbgOpt[w], 1) << on[w];
        EXPECT_TRUE(VAR_exists(on[w])) << on[w];
    }
    for (int32_t w = 7; w < AUDDBG_WORDS; ++w) EXPECT_EQ(gAudDbgOpt[w], 0) << w;
    EXPECT_TRUE(VAR_exists("SUBTITLES"));
    EXPECT_EQ(AUDDBG_isSoundOn(), 1);

    // A second init must keep values that are already stored and use the defaults only where a key
    // has no usable number.
    VAR_setInt("SPEECH", 0);
    VAR_setInt("SUBTITLES", 1);
    VAR_setString("CROWD", "loud");  // not a number: the default holds
    AUDDBG_init();
    EXPECT_EQ(gAudDbgOpt[AUDDBG_SPEECH], 0);
    EXPECT_EQ(gAudDbgOpt[AUDDBG_SUBTITLES], 1);
    EXPECT_EQ(gAudDbgOpt[AUDDBG_CROWD], 1);
    VAR_setInt("AUDIO", 0);
    AUDDBG_init();
    EXPECT_EQ(AUDDBG_isSoundOn(), 0);
}

TEST_F(Audio, SavedTextIsTheSaversFormat) {
    const std::string text = saved();
    const std::string bar = "/////////////////////////////////\r\n";
    // Searching backwards from position 0 can match only at the very start, so this checks how the
    // text begins.
    EXPECT_EQ(text.rfind(bar + "// SPEECH\r\n" + bar + "\r\nSPEECH_MASTER_VOLUME = 100\r\n\r\n\r\n" + bar +
                             "// CHANTS\r\n" + bar + "\r\nCHANTS_MASTER_VOLUME = 85\r\n\r\nCHANTS_FIRSTGAP_MIN = 480\r\n",
                         0),
              0u);
    const char *order[] = {"// SPEECH\r\n", "// CHANTS\r\n", "// OOP\r\n", "// CROWD\r\n", "// SFX\r\n",
                           "// SUPER MOVES\r\n"};
    size_t at = 0;
    for (const char *title : order) {
        const size_t found = text.find(title, at);
        ASSERT_NE(found, std::string::npos) << title;
        // The next search starts from this title, so a title that is present but out of order
        // fails.
        at = found;
    }
    EXPECT_NE(text.find(bar + "// OOP\r\n" + bar + "\r\nOOP_MASTER_VOLUME = 70\r\n\r\nOOP_USE_SCC = 0\r\n\r\n\r\n" + bar),
              std::string::npos);
    EXPECT_NE(text.find("CROWDEVT_BIG_AWAY_GOAL_VOLUME = 0\r\n\r\nINTENSITY_MIDFIELD_NEAR_CENTRE = 25\r\n"),
              std::string::npos);
    EXPECT_NE(text.find("AISFX_TRANSITIONCC_VOLUME = 0\r\n\r\nRANGE_PASS1 = 720\r\n"), std::string::npos);
    EXPECT_NE(text.find("ANNOUNCER_SUBS_DELAY = 0\r\n\r\nANNOUNCER_INTRO_FADEIN = 0\r\n"), std::string::npos);
    EXPECT_EQ(text.find("MUSIC_MASTER_VOLUME"), std::string::npos) << "music is written only by its own writer";
    // The last 28 characters: 20 for the setting and 8 for its four line ends.
    EXPECT_EQ(text.substr(text.size() - 28), "SUPER_SAVE_DELAY = 0\r\n\r\n\r\n\r\n");

    // A buffer too small is refused whole and never overrun.
    char small[120];
    std::memset(small, 'x', sizeof small);
    // The call is told of 100 bytes while the array has 120, so a write past the limit lands on an
    // 'x' and shows.
    EXPECT_EQ(AUDDBG_formatINIFile(small, 100), -1);
    EXPECT_EQ(small[100], 'x');
    EXPECT_LT(std::strlen(small), 100u);
}

TEST_F(Audio, SaveThenLoadGivesTheSameTable) {
    AIAUDIOTUNING &t = AiAUDIOTN_tuningSfxTbl;
    // Each group of the table gets at least one changed value, among them a negative range, so
    // that a key written but not read back, or the reverse, shows up.
    t.speechMasterVolume = 91;
    t.chantsMasterVolume = 77;
    t.chantsGapMax = 1234;
    t.chantsUseSCC = 1;
    t.announcerMasterVolume = 66;
    t.announcerDelay[3] = 250;
    t.announcerFadeIn[6] = 40;
    t.oopMasterVolume = 55;
    t.oopUseSCC = 1;
    t.crowdStreamMasterVolume = 44;
    t.crowdEventVolume[31] = 12;
    t.intensityGoalendAwayGoal = 90;
    t.crowdLevels[17] = 5;
    t.sfxMasterVolume = 60;
    t.sfxVolume[56] = 17;
    t.ranges[10] = -3;
    t.playerCallsMasterVolume = 30;
    const AIAUDIOTUNING wanted = t;
    const std::string text = saved();
    const std::vector<uint8_t> archive = archiveWith("AudPitch.ini", text);

    // Back to the defaults, so that only the load can bring the values above into the table.
    AiAUDIOTN_tuningSfxTbl = AUDDBG_defaultTuning();
    ASSERT_EQ(AiAUDIO_getSFXMix(), 0);
    EXPECT_EQ(AUDDBG_loadINIFile(archive.data()), 1);
    // Compares the whole table, so a field not set above must come back unchanged as well.
    EXPECT_EQ(std::memcmp(&AiAUDIOTN_tuningSfxTbl, &wanted, sizeof wanted), 0);
    // The comment headers set nothing: the keys are the bare names.
    EXPECT_EQ(VAR_getInt("SPEECH_MASTER_VOLUME"), 91);
    EXPECT_EQ(VAR_getInt("AISFX_TRANSITIONCC_VOLUME"), 17);
    EXPECT_FALSE(VAR_exists("SPEECH/SPEECH_MASTER_VOLUME"));
}

TEST_F(Audio, MissingKeysKeepValuesButVolumesBecomeFull) {
    AiAUDIOTN_tuningSfxTbl.speechMasterVolume = 42;
    AiAUDIOTN_tuningSfxTbl.sfxMasterVolume = 42;
    // Three keys only. The speech volume has none and keeps its 42, while single sound volumes
    // without a key become 100. 150000 is above the field's 65535 and must be held there; cutting
    // it to 16 bits would give 18928.
    applyText("SFX_MASTER_VOLUME = 75\r\nAISFX_KICK1_VOLUME = 33\r\nCROWDEVT_GASP_VOLUME = 150000\r\n");
    AUDDBG_loadSpeechINI();
    AUDDBG_loadCrowdINI();
    AUDDBG_loadSFXINI();
    const AIAUDIOTUNING &t = AiAUDIOTN_tuningSfxTbl;
    EXPECT_EQ(t.speechMasterVolume, 42);
    EXPECT_EQ(t.sfxMasterVolume, 75);
    EXPECT_EQ(t.sfxVolume[19], 33);
    EXPECT_EQ(t.sfxVolume[0], 100);
    EXPECT_EQ(t.crowdEventVolume[0], 100);
    EXPECT_EQ(t.crowdEventVolume[17], 0xFFFF) << "out of the field's range: clamped";
    EXPECT_EQ(t.crowdLoopMasterVolume, 70);
    EXPECT_EQ(t.ranges[0], 720);
}

TEST_F(Audio, TuningFileComesFromTheArchiveOrTheDisc) {
    const std::string disc = "SPEECH_MASTER_VOLUME = 61\r\n";
    // The data root is shared by the tests of a run, so a file left there would hide the case in
    // which neither source exists.
    audtest::removeFile("data/audio/sndmisc/AudPitch.ini");
    EXPECT_EQ(AUDDBG_loadINIFile(nullptr), 0);
    audtest::writeFile("data/audio/sndmisc/AudPitch.ini", std::vector<uint8_t>(disc.begin(), disc.end()));
    // An archive without the member falls back to the disc file.
    const std::vector<uint8_t> other = archiveWith("AudCmtry.ini", "SPEECH_MASTER_VOLUME = 12\r\n");
    EXPECT_EQ(AUDDBG_loadINIFile(other.data()), 1);
    EXPECT_EQ(AiAUDIOTN_tuningSfxTbl.speechMasterVolume, 61);
    const std::vector<uint8_t> own = archiveWith("AudPitch.ini", "SPEECH_MASTER_VOLUME = 13\r\n");
    // Both sources exist now, and the archive's 13 must win over the disc's 61.
    EXPECT_EQ(AUDDBG_loadINIFile(own.data()), 1);
    EXPECT_EQ(AiAUDIOTN_tuningSfxTbl.speechMasterVolume, 13);
    audtest::removeFile("data/audio/sndmisc/AudPitch.ini");
}

TEST_F(Audio, SaveReportsAFailedWrite) {
    // Removes from the inside out, because a folder can be removed only once it is empty. Without
    // its folder the file cannot be created, and the save has to report that.
    std::remove((audtest::root() + "/data/audio/sndmisc/AudPitch.ini").c_str());
    std::remove((audtest::root() + "/data/audio/sndmisc").c_str());
    std::remove((audtest::root() + "/data/audio").c_str());
    EXPECT_EQ(AUDDBG_saveINIFile(), 0);
    // Writing a file makes the missing folders again, so the same save can now succeed.
    audtest::writeFile("data/audio/sndmisc/AudPitch.ini", {});
    EXPECT_EQ(AUDDBG_saveINIFile(), 1);
    FILE *f = std::fopen((audtest::root() + "/data/audio/sndmisc/AudPitch.ini").c_str(), "rb");
    ASSERT_NE(f, nullptr);
    std::string back(8192, '\0');
    back.resize(std::fread(back.data(), 1, back.size(), f));
    std::fclose(f);
    EXPECT_EQ(back, saved());
    audtest::removeFile("data/audio/sndmisc/AudPitch.ini");
}

}  // namespace
