/*
 * Drives the match audio system against recording doubles: a test puts settings, option values or
 * archive files in place, calls one entry point, then compares the ordered call log and the
 * resulting globals with what is expected. Volumes, the speech ducking ramp, match loading and
 * purging, pause and resume, mode changes and bank loading are covered this way. The tests share
 * global state and real files under data/audio, so they set the fields they depend on and remove
 * the files they wrote. The log is cleared just before the step being measured, since set-up steps
 * can log calls too.
 */
#include "cmn/src/audio/audsys.h"

#include "cmn/src/aiaud/aiaudio.h"

#include <cstring>

#include "tests/cmn/audio/audfixture.h"
#include "tests/support/printlines.h"
#include "sound/cmn/sndsys.h"
#include "tools/lib/bigwriter.h"
#include "tools/lib/sndbankwriter.h"
#include "tools/lib/sndpatchwriter.h"
#include "sound/cmn/sndbank.h"
#include "sound/cmn/sndpatch.h"

namespace {

using audtest::Audio;
using audtest::entriesOf;
using Log = std::vector<std::string>;

// The build check is an EXPECT, so a failed build is reported but the test goes on with whatever
// bytes the writer left in the image.
std::vector<uint8_t> archive(const std::vector<BIGMEMBER> &members) {
    std::vector<uint8_t> image;
    EXPECT_EQ(BIGWRITER_build(members, BIGWRITEROPTIONS{}, image), 1);
    return image;
}

// The bytes carry no terminating zero, so the reader of the file has to go by its length.
std::vector<uint8_t> text(const std::string &s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// Entries are picked by how their names begin and keep the order in which they were logged, so one
// list shows the sequence across several managers. The entry points under test log themselves too,
// which is why names such as AUDSYS_pause appear in expected lists.
Log managerCalls() { return entriesOf({"AUD", "AiAUD", "SNDbank", "SNDmidi", "SNDSYS"}); }

TEST_F(Audio, OutputLayoutFollowsTheAudioMode) {
    // Mode 1 expects six classes: its first three are the usual ones plus 32 (40 + 32 = 72, 36 +
    // 32 = 68, 288 + 32 = 320), followed by the usual three. Mode -1 stands for an unknown value
    // and must give the same layout as mode 0.
    struct Row {
        int32_t mode;
        uint8_t channels, lfe, format, count;
        std::vector<uint16_t> classes;
    } rows[] = {
        {0, 2, 0, SNDFORMAT_PCM, 3, {40, 36, 288}},
        {1, 2, 0, SNDFORMAT_PCM, 6, {72, 68, 320, 40, 36, 288}},
        {2, 5, 1, SNDFORMAT_DTS, 3, {40, 36, 288}},
        {3, 1, 0, SNDFORMAT_PCM, 3, {40, 36, 288}},
        {4, 2, 0, SNDFORMAT_PCM, 3, {40, 36, 288}},
        {-1, 2, 0, SNDFORMAT_PCM, 3, {40, 36, 288}},
    };
    for (const Row &r : rows) {
        SNDSYSOPTS opts{};
        // The fields start with values that no row expects, so a field that AUDSYS_setOpts leaves
        // alone shows up as a mismatch instead of passing by luck.
        opts.set.fxonee = opts.set.surround = opts.set.dtsparam = 9;
        opts.set.channels = 4;
        std::memset(opts.set.classes, 0xFF, sizeof opts.set.classes);
        VAR_setInt("AUDIO_MODE", r.mode);
        AUDSYS_setOpts(&opts);
        EXPECT_EQ(opts.set.channels, r.channels) << r.mode;
        EXPECT_EQ(opts.set.lfe, r.lfe) << r.mode;
        EXPECT_EQ(opts.set.format, r.format) << r.mode;
        EXPECT_EQ(opts.set.classcount, r.count) << r.mode;
        // The whole array is copied and then cut to the expected count, so entries past classcount
        // are not compared and may hold anything.
        std::vector<uint16_t> classes(opts.set.classes, opts.set.classes + SNDSYS_CLASSES);
        classes.resize(r.count);
        EXPECT_EQ(classes, r.classes) << r.mode;
        EXPECT_EQ(opts.set.fxonee + opts.set.surround + opts.set.dtsparam, 0) << r.mode;
    }
}

TEST_F(Audio, StartUpReadsTheModeStartsTheLibraryAndSeedsTheGroups) {
    audtest::writeFile("data/audio/mchaudio.ini", text("AUDIO_MODE=3\nAUDIO_LOADLOOP_VOLUME=80\n"));
    GAMEOPTIONS *o = OPTIONS_getCurrActiveOptions();
    // Six different option values make each seeded group traceable to its source, as an option
    // counts in tens: MusicVolume 2 becomes 20 in group 6, and GameSFXVolume 5 becomes 50 in
    // groups 1 to 4, 8 and 9.
    o->MenuSFXVolume = 1;
    o->MusicVolume = 2;
    o->VideoVolume = 3;
    o->CommentaryVolume = 4;
    o->GameSFXVolume = 5;
    o->InGameMusicVolume = 6;
    // An apply function runs only when its group's value changes. Starting from 0 makes each
    // seeded value a change, so the expected calls do appear in the log.
    for (int32_t g = 0; g < AUDSYS_GROUPS; ++g) gAudSys.relVol[g] = 0;
    gAudDbgOpt[AUDDBG_AUDIO] = 0;
    AUDSYS_init();
    EXPECT_EQ(AUDSYS_isActive(), 0) << "sound off: nothing starts";
    // With sound switched off the start-up returns before it reads the ini file, so the file's
    // keys do not exist as variables yet.
    EXPECT_FALSE(VAR_exists("AUDIO_LOADLOOP_VOLUME"));

    gAudDbgOpt[AUDDBG_AUDIO] = 1;
    CALLLOG_clear();
    AUDSYS_init();
    ASSERT_EQ(AUDSYS_isActive(), 1);
    EXPECT_EQ(SNDSYS_inited(), 1);
    EXPECT_EQ(sndgs.opts.set.channels, 1) << "mono from the start-up keys";
    EXPECT_EQ(VAR_getInt("AUDIO_LOADLOOP_VOLUME"), 80);
    // Indexed by group number. The ambience group and the in-game music group (the last, 60) are
    // both applied through AUDAMB_setVol, which is why that call is expected twice in the log
    // below.
    const int32_t seeded[AUDSYS_GROUPS] = {10, 50, 50, 50, 50, 40, 20, 30, 50, 50, 60};
    for (int32_t g = 0; g < AUDSYS_GROUPS; ++g) EXPECT_EQ(AUDSYS_retriveRelVol(g), seeded[g]) << g;
    // The apply functions run in the seeding order: music, commentary (not
    // loaded: nothing), then chants, crowd events, rain, ambience, in-game music.
    EXPECT_EQ(entriesOf({"AUDMSC_setVol", "AUDCHT_setVol", "AUDCRD_setVol", "AUDCRD_resetRainVol", "AUDAMB_setVol",
                         "SNDmidiinit", "AiAUDIO_setSFXMix", "AUDMSC_init", "AUDLOAD_init"}),
              (Log{"SNDmidiinit", "AUDMSC_setVol", "AUDCHT_setVol", "AUDCRD_setVol", "AUDCRD_resetRainVol",
                   "AUDAMB_setVol", "AUDAMB_setVol", "AiAUDIO_setSFXMix(0)", "AUDMSC_init", "AUDLOAD_init"}));
    CALLLOG_clear();
    AUDSYS_init();
    EXPECT_TRUE(entriesOf({"SNDmidiinit"}).empty()) << "a second start does nothing";

    // The purge must undo the start completely: the sequencer is restored after the music and
    // chants are purged, the library is shut and the heap pointer goes back to null, so that a
    // later start begins afresh.
    CALLLOG_clear();
    AUDSYS_purge();
    EXPECT_EQ(entriesOf({"AUDMSC_purge", "AUDCHT_purge", "SNDmidirestore"}),
              (Log{"AUDMSC_purge", "AUDCHT_purge", "SNDmidirestore"}));
    EXPECT_EQ(SNDSYS_inited(), 0);
    EXPECT_EQ(AUDSYS_isActive(), 0);
    EXPECT_EQ(gAudSys.soundHeap, nullptr);

    // Without its sequencer the system stays off and the library is shut.
    CALLLOG_setResult("SNDmidiinit", -1);
    // The sequencer's scripted failure comes after other parts have been started, so this checks
    // that AUDSYS_init takes them down again and leaves no heap behind.
    AUDSYS_init();
    EXPECT_EQ(AUDSYS_isActive(), 0);
    EXPECT_EQ(SNDSYS_inited(), 0);
    EXPECT_EQ(gAudSys.soundHeap, nullptr);
    audtest::removeFile("data/audio/mchaudio.ini");
}

TEST_F(Audio, AbsoluteVolumesByGroupDuckingAndGoal) {
    // Ducking multiplies before it divides: group 1 at 80 with level 82 gives 80 x 82 x 127 /
    // 10000 = 83, where rounding down after each step would give 82. With target 65 a chant gives
    // 80 x 65 x 127 / 10000 = 66. The last column scales further by the percentage, so 50 percent
    // of that chant is 33.
    struct Row {
        int32_t group, relative, level, target, goal, percent;
        int32_t absolute, fromRelative;
    } rows[] = {
        {0, 100, 100, 100, 0, 100, 127, 127},  // no ducking: R x 127 / 100
        {0, 55, 65, 65, 0, 50, 69, 34},        // other groups are never ducked
        {1, 80, 82, 65, 0, 50, 83, 41},        // the crowd loop follows the ramp level
        {2, 80, 82, 65, 0, 50, 66, 33},        // chants drop to the target at once
        {3, 80, 82, 65, 1, 50, 101, 50},       // not during a goal celebration
        {4, 80, 82, 65, 0, 50, 101, 33},       // rain ducks only in the percentage form
        {8, 100, 100, 65, 0, 100, 82, 82},
        {5, 100, 100, 65, 0, 250, 127, 127},   // the percentage is clamped to 100
        {6, 100, 100, 100, 0, -20, 127, 0},
        {11, 100, 100, 100, 0, 100, 0, 0},     // no such group
    };
    for (const Row &r : rows) {
        // The last row uses group 11, one past the highest index, to check that the getters return
        // 0 for it. The test itself must not write relVol there.
        if (r.group < AUDSYS_GROUPS) gAudSys.relVol[r.group] = r.relative;
        gAudSys.level = r.level;
        gAudSys.target = r.target;
        AiAudio.goalReplayFlag = static_cast<uint32_t>(r.goal);
        EXPECT_EQ(AUDSYS_retriveAbsVol(r.group), r.absolute) << r.group;
        EXPECT_EQ(AUDSYS_retriveAbsVolFromRelVol(r.group, r.percent), r.fromRelative) << r.group;
    }
}

// The chants group already stands at 100, so setting 100 changes nothing and calls nothing. The
// video group does store 40 but has no manager to tell, the NoUpdate form stores without applying,
// and the two group numbers out of range are ignored.
TEST_F(Audio, GroupsApplyOnlyWhenTheirValueChanges) {
    AUDSYS_setRelVol(AUDVOL_CHANTS, 100);
    AUDSYS_setRelVol(AUDVOL_VIDEO, 40);
    AUDSYS_setRelVolNoUpdate(AUDVOL_MUSIC, 30);
    AUDSYS_setRelVol(-1, 10);
    AUDSYS_setRelVol(AUDSYS_GROUPS, 10);
    EXPECT_TRUE(managerCalls().empty());
    EXPECT_EQ(AUDSYS_retriveRelVol(AUDVOL_VIDEO), 40);
    EXPECT_EQ(AUDSYS_retriveRelVol(AUDVOL_MUSIC), 30);
    AUDSYS_setRelVol(AUDVOL_CHANTS, 70);
    // Repeating the value 70 must not reach the manager again, so the log holds one AUDCHT_setVol
    // for the two calls.
    AUDSYS_setRelVol(AUDVOL_CHANTS, 70);
    EXPECT_EQ(managerCalls(), (Log{"AUDCHT_setVol"}));

    // The rows build on each other and must stay in order. Control 4 takes a mix number instead of
    // a volume, so the effects group still reads 60 afterwards. Controls 7 and -1 do not exist:
    // the callback returns 0 as usual, and the groups keep the 70 and 30 that earlier rows stored.
    struct Row {
        int32_t control, volume;
        Log calls;
        int32_t group, value;
    } rows[] = {
        {0, 30, {}, AUDVOL_MENUSFX, 30},
        {1, 40, {"AUDMSC_setVol"}, AUDVOL_MUSIC, 40},
        {2, 50, {}, AUDVOL_COMMENTARY, 50},
        {3, 60, {"AUDCHT_setVol", "AUDCRD_setVol", "AUDCRD_resetRainVol", "AUDAMB_setVol"}, AUDVOL_OOP, 60},
        {4, 1, {"AiAUDIO_updateSFXMix(1)", "AUDCRD_setCrowdVol(25)", "AUDOOP_setVolGivenRelValue(50)"}, AUDVOL_GAMESFX, 60},
        {5, 70, {}, AUDVOL_VIDEO, 70},
        {6, 80, {"AUDAMB_setVol", "AUDAMB_updateType"}, AUDVOL_INGAMEMUSIC, 80},
        {7, 90, {}, AUDVOL_VIDEO, 70},
        {-1, 90, {}, AUDVOL_MENUSFX, 30},
    };
    for (const Row &r : rows) {
        CALLLOG_clear();
        EXPECT_EQ(AUDSYS_setFEVolCallBack(r.control, r.volume), 0);
        EXPECT_EQ(managerCalls(), r.calls) << r.control;
        EXPECT_EQ(AUDSYS_retriveRelVol(r.group), r.value) << r.control;
    }
}

TEST_F(Audio, DuckingRampStopsExactlyAtItsTarget) {
    // The reset puts the level back to 100, the start of the ramp: 100 - 65 = 35 spread over 7
    // ticks is 5 a tick.
    AUDSYS_reset();
    AUDSYS_setSCC(65, 7);  // 5 percent a tick
    std::vector<int32_t> levels;
    for (int32_t t = 0; t < 10; ++t) {
        KERNELENV_stepTicks(1);
        AUDSYS_updateSCC();
        levels.push_back(AUDSYS_getSCCLevel());
    }
    EXPECT_EQ(levels, (std::vector<int32_t>{95, 90, 85, 80, 75, 70, 65, 65, 65, 65}));
    EXPECT_EQ(gAudSys.rampActive, 0);
    // Ten updates ran but the level changed in the first seven, so the crowd volume is not sent
    // again once the ramp has ended.
    EXPECT_EQ(entriesOf({"AUDCRD_crowdVol"}).size(), 7u) << "once per change of level";

    // A step that overshoots: 35 in 2 ticks, one long gap.
    AUDSYS_setSCC(100, 2);
    // A step of at least 17 a tick over 5 ticks would carry the level from 65 to 150 or beyond, so
    // the ramp has to stop at the target and not just add its step.
    KERNELENV_stepTicks(5);
    AUDSYS_updateSCC();
    EXPECT_EQ(AUDSYS_getSCCLevel(), 100);
    EXPECT_EQ(gAudSys.rampActive, 0);

    // An attack too short for a tick jumps and re-applies the crowd at once.
    CALLLOG_clear();
    AUDSYS_setSCC(50, 0);
    EXPECT_EQ(AUDSYS_getSCCLevel(), 50);
    EXPECT_EQ(gAudSys.rampActive, 0);
    EXPECT_EQ(entriesOf({"AUDCRD_crowdVol"}).size(), 1u);
    // A negative attack time is handled like 0: the level jumps to the target without waiting for
    // an update.
    AUDSYS_setSCC(100, -3);
    EXPECT_EQ(AUDSYS_getSCCLevel(), 100);
}

TEST_F(Audio, MatchAudioLoadsAndPurgesInOrder) {
    const std::vector<uint8_t> resident = archive({BIGMEMBER{"crowd.bnk", {1, 2, 3, 4}}});
    const std::vector<uint8_t> temporary = archive({BIGMEMBER{"sfx.bnk", {5, 6}}});
    audtest::writeFile("data/audio/sndmisc/audres.big", resident);
    audtest::writeFile("data/audio/sndmisc/audtmp.big", temporary);
    // The flag is set by hand, which lets the match loading run without starting the sound
    // library.
    gAudSys.active = 1;
    // Each row changes one condition. Without the resident archive the crowd, effects, ambience
    // and chants are not initialised, but speech still is. Practice (play mode 1) leaves out the
    // speech and chants init, yet still sets up the speech samples. With a localised archive the
    // managers receive that image instead of null.
    struct Row {
        const char *what;
        int32_t localised, resident, playMode;
        Log calls;
    } rows[] = {
        {"shared archives", 0, 1, 0,
         {"AUDSYS_initMatchAudio", "audsfx_setDefaultLanguage", "AUDSFX_getLocalizedName", "AUDCRD_init(null)",
          "AUDSFX_init(null)", "AUDAMB_init", "AUDSPC_init", "AUDCHT_init(null)", "AiAUDIOSFX_setSfxCallBack(000000110)",
          "AiAUDIO_allocSystemResources(null)", "AUDSPC_setUpSamples", "AUDAMB_postInit"}},
        {"localised archive", 1, 1, 0,
         {"AUDSYS_initMatchAudio", "audsfx_setDefaultLanguage", "AUDSFX_getLocalizedName", "AUDCRD_init(local)",
          "AUDSFX_init(local)", "AUDAMB_init", "AUDSPC_init", "AUDCHT_init(local)",
          "AiAUDIOSFX_setSfxCallBack(110000110)", "AiAUDIO_allocSystemResources(local)", "AUDSPC_setUpSamples",
          "AUDAMB_postInit"}},
        {"no resident archive", 0, 0, 0,
         {"AUDSYS_initMatchAudio", "audsfx_setDefaultLanguage", "AUDSFX_getLocalizedName", "AUDSPC_init",
          "AiAUDIOSFX_setSfxCallBack(000000000)", "AiAUDIO_allocSystemResources(null)", "AUDSPC_setUpSamples",
          "AUDAMB_postInit"}},
        {"practice without speech", 0, 1, 1,
         {"AUDSYS_initMatchAudio", "audsfx_setDefaultLanguage", "AUDSFX_getLocalizedName", "AUDCRD_init(null)",
          "AUDSFX_init(null)", "AUDAMB_init", "AiAUDIOSFX_setSfxCallBack(000000000)",
          "AiAUDIO_allocSystemResources(null)", "AUDSPC_setUpSamples", "AUDAMB_postInit"}},
    };
    for (const Row &r : rows) {
        if (!r.resident) audtest::removeFile("data/audio/sndmisc/audres.big");
        OPTIONS_getCurrActiveOptions()->DerivedPlayMode = static_cast<int8_t>(r.playMode);
        // Sides without a team record speak the generic language.
        if (r.localised) audtest::writeFile("data/audio/gengen.big", archive({BIGMEMBER{"local.bnk", {7}}}));
        else audtest::removeFile("data/audio/gengen.big");
        // Cleared after the files and play mode are in place, so the list compared next holds the
        // calls of the match init alone.
        CALLLOG_clear();
        AUDSYS_initMatchAudio();
        EXPECT_EQ(entriesOf({"AUD", "audsfx", "AiAUD"}), r.calls) << r.what;
        // The temporary archive is needed during the init alone and must be gone when it returns.
        // The resident one stays for the match, except when a localised archive was used.
        EXPECT_EQ(gAudSys.temporary, nullptr) << r.what;
        EXPECT_EQ(gAudSys.resident != nullptr, r.resident && !r.localised) << r.what;
        if (gAudSys.resident) {
            void *member = AUDSYS_retriveFromBigFile(AUDSYS_RESIDENT, "crowd.bnk");
            ASSERT_NE(member, nullptr);
            // The member was written as 1, 2, 3, 4, so index 3 is its last byte. Reading 4 there
            // shows that the pointer leads to the right place in the archive.
            EXPECT_EQ(static_cast<uint8_t *>(member)[3], 4);
        }
        CALLLOG_clear();
        AUDSYS_purgeMatchAudio();
        // The purge list is the same whether or not the resident archive was there, so the crowd,
        // effects and ambience purges also run when their init did not and must cope with that.
        Log purge = {"AUDSYS_purgeMatchAudio", "AUDCHT_purge", "AiAUDIO_purgeSystemResources", "AUDSPC_purge",
                     "AUDSFX_purge", "AUDCRD_purge", "AUDAMB_purge", "SNDbankremove(-1)",
                     "AiAUDIOSFX_setSfxCallBack(000000000)"};
        // Index 3 is AUDSPC_purge. Practice never initialised speech, so that one entry drops out;
        // a new entry placed before it in the list would shift this index.
        if (r.playMode == 1) purge.erase(purge.begin() + 3);
        EXPECT_EQ(entriesOf({"AUD", "AiAUD", "SNDbank"}), purge) << r.what;
        EXPECT_EQ(gAudSys.resident, nullptr) << r.what;
        // The next row expects the resident archive on disk again, so the row that removed it puts
        // it back.
        if (!r.resident) audtest::writeFile("data/audio/sndmisc/audres.big", resident);
    }
    // The load-timing marks, as the timer prints them (no tick passes, so
    // the "Should be 0" marks stay quiet).
    OPTIONS_getCurrActiveOptions()->DerivedPlayMode = 0;
    VAR_setInt("CD_TIMING_ON", 1);
    PRINTLINES_start();
    CALLLOG_clear();
    AUDSYS_initMatchAudio();
    AUDSYS_purgeMatchAudio();
    Log labels;
    // The label lies between "] (" and the last two characters of the line. In a line of 40
    // characters with the mark at 20 it starts at 23 and is 40 - 20 - 5 = 15 long, ending before
    // character 38.
    for (const std::string &line : PRINTLINES_starting("TIME {"))
        labels.push_back(line.substr(line.find("] (") + 3, line.size() - line.find("] (") - 5));
    EXPECT_EQ(labels, (Log{"Audio - The BigFile", "Audio - audres.big, audtmp.big", "Audio - crowdinit",
                           "Audio - audsfxXX.big twice", "Audio - Chants", "Audio - Purging temp",
                           "Audio - AUDAMB_postInit"}));
    VAR_setInt("CD_TIMING_ON", 0);

    // Both functions log their own name before they look at the active flag, so an inactive system
    // leaves exactly these two entries and touches no manager or bank.
    gAudSys.active = 0;
    CALLLOG_clear();
    AUDSYS_initMatchAudio();
    AUDSYS_purgeMatchAudio();
    EXPECT_EQ(entriesOf({"AUD", "AiAUD", "SNDbank"}), (Log{"AUDSYS_initMatchAudio", "AUDSYS_purgeMatchAudio"}));
}

TEST_F(Audio, PauseAndResumeEachActOnce) {
    CALLLOG_clear();
    // A resume without a pause before it must do nothing beyond logging its name.
    AUDSYS_resume();
    EXPECT_EQ(managerCalls(), (Log{"AUDSYS_resume"}));
    CALLLOG_clear();
    AUDSYS_pause();
    AUDSYS_pause();
    // The final AUDSYS_pause is the second call, which finds the audio already paused and stops
    // there. AUDCRD_pause is expected twice within the first call.
    EXPECT_EQ(managerCalls(), (Log{"AUDSYS_pause", "AUDCRD_pause", "AUDCHT_pause", "AUDCHT_fade(90)", "AUDSPC_stop",
                                   "AUDAMB_fadeOut(2000)", "AUDOOP_fadeOut(3000)", "AUDCRD_pause",
                                   "AUDMSC_queue(100,0,0)", "AUDSYS_pause"}));
    CALLLOG_clear();
    AUDSYS_resume();
    AUDSYS_resume();
    EXPECT_EQ(managerCalls(), (Log{"AUDSYS_resume", "AUDMSC_fadeOut(2000)", "AUDAMB_queue(120)", "AUDCRD_resume",
                                   "AUDSPC_resume", "AUDCHT_resume", "AUDCRD_resume", "AUDSYS_resume"}));
    // With in-game music on the ambience stream, the music simply goes on.
    CALLLOG_clear();
    // In this state the ambience is marked as stopped without a fade, and the music gets
    // AUDMSC_fade instead of a newly queued piece.
    gAudAmb.type = AUDAMB_MUSIC;
    gAudMsc.playing = 1;
    AUDSYS_pause();
    EXPECT_EQ(managerCalls(), (Log{"AUDSYS_pause", "AUDCRD_pause", "AUDCHT_pause", "AUDCHT_fade(90)", "AUDSPC_stop",
                                   "AUDAMB_setToStopped", "AUDMSC_fade(100,0)"}));
}

TEST_F(Audio, FadeOutAndModeChangeReachEveryManagerInOrder) {
    AUDSYS_fadeOut(1500);
    EXPECT_EQ(managerCalls(), (Log{"AUDSPC_stop", "AUDCHT_fade(90)", "AUDCRD_eventFadeVol(90,0)",
                                   "AUDCRD_loopFadeRelVol(90,0)", "AUDOOP_fadeOut(1500)", "AUDMSC_fadeOut(1500)",
                                   "AUDAMB_fadeOut(1500)"}));
    gAudDbgOpt[AUDDBG_AUDIO] = 0;  // the restart itself is the start-up's test
    CALLLOG_clear();
    // Everything is purged before AUDSYS_init runs again, because the output layout is chosen from
    // AUDIO_MODE at start-up. The system is inactive here, so the match purge logs its name and
    // nothing else.
    AUDSYS_changeAudioMode(2);
    EXPECT_EQ(VAR_getInt("AUDIO_MODE"), 2);
    EXPECT_EQ(managerCalls(), (Log{"AUDSYS_changeAudioMode", "AUDLOAD_purge", "AUDFE_purge(0)", "AUDSYS_purgeMatchAudio",
                                   "AUDSYS_purge", "AUDSYS_init", "AUDLOAD_init", "AUDLOAD_next", "AUDFE_init(0)",
                                   "AUDMSC_startMusicFECallback", "AUDOOP_stop"}));
    // The mode is still 2 from the change above, so reading 0 afterwards shows that AUDDBG_useDTS
    // did switch it.
    gUseDTS = 0;
    AUDDBG_useDTS();
    EXPECT_EQ(VAR_getInt("AUDIO_MODE"), 0);
}

TEST_F(Audio, MicrophoneKeepsItsPlaceWhileTheCameraIsOff) {
    // Three different values, one of them negative, would reveal swapped axes as well as a
    // position that was overwritten.
    gAudSys.microphone[0] = 12;
    gAudSys.microphone[1] = -4;
    gAudSys.microphone[2] = 900;
    AUDSYS_update();
    int32_t mic[3];
    AUDSTRM_getMicrophonePosition(mic);
    EXPECT_EQ(mic[0], 12);
    EXPECT_EQ(mic[1], -4);
    EXPECT_EQ(mic[2], 900);
    EXPECT_TRUE(managerCalls().empty()) << "inactive: no manager updates";
}

TEST_F(Audio, ArchiveMembersAreFoundCopiedAndBoundedByTheImage) {
    std::vector<uint8_t> image = archive({BIGMEMBER{"one.bnk", {9, 8, 7}}, BIGMEMBER{"two.bnk", {0, 1}}});
    EXPECT_EQ(static_cast<uint8_t *>(AUDSYS_getTempFromBig(image.data(), "one.bnk"))[0], 9);
    EXPECT_EQ(AUDSYS_getTempFromBig(image.data(), "three.bnk"), nullptr);
    // The name is looked up without regard to case. The result is a block of its own with the
    // member's exact size, 3 bytes, and the caller has to free it.
    void *copy = AUDSYS_getCopyFromBig(image.data(), "ONE.BNK");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(MEM_size(copy), 3);
    MEM_free(copy);
    EXPECT_EQ(AUDSYS_getCopyFromBig(nullptr, "one.bnk"), nullptr);
    EXPECT_EQ(AUDSYS_retriveFromBigFile(AUDSYS_RESIDENT, "one.bnk"), nullptr) << "not loaded";
    EXPECT_EQ(AUDSYS_retriveFromBigFile(5, "one.bnk"), nullptr);

    // A loaded archive whose directory points past its end finds nothing there.
    image.resize(image.size() - 2);
    // The cut removed the end of the image, so one.bnk still lies wholly inside it while the entry
    // for two.bnk reaches too far. The lookup has to compare each member with the loaded size and
    // not trust the directory.
    audtest::writeFile("data/audio/sndmisc/audres.big", image);
    audtest::writeFile("data/audio/sndmisc/audtmp.big", archive({BIGMEMBER{"t.bnk", {1}}}));
    ASSERT_EQ(AUDSYS_loadFiles(nullptr), 1);
    EXPECT_NE(AUDSYS_retriveFromBigFile(AUDSYS_RESIDENT, "one.bnk"), nullptr);
    EXPECT_EQ(AUDSYS_retriveFromBigFile(AUDSYS_RESIDENT, "two.bnk"), nullptr);
    EXPECT_EQ(AUDSYS_loadFromBigFile(AUDSYS_RESIDENT, "two.bnk"), nullptr);
    void *t = AUDSYS_loadFromBigFile(AUDSYS_TEMPORARY, "t.bnk");
    ASSERT_NE(t, nullptr);
    MEM_free(t);

    // Banks: an empty image is refused, the library must accept it, and the
    // header is copied out of the image.
    AUDSYS_init();
    ASSERT_EQ(SNDSYS_inited(), 1);
    SNDBANKWRITER bw(5);
    SNDPATCHWRITER pw;
    pw.tag(SNDTAG_RATE, 22050, 2).tag(SNDTAG_LENGTH, 28 * 4, 4).tag(SNDTAG_CLASS, SNDCLASS_HARDWARE, 2);
    pw.tag(SNDTAG_OFFSET0, static_cast<int32_t>(bw.sramdata(std::vector<uint8_t>(64, 0))), 4).addressword(0);
    bw.patch(pw.finish());
    const std::vector<uint8_t> bankImage = bw.finish();
    audtest::writeFile("data/audio/sndmisc/audtmp.big", archive({BIGMEMBER{"t.bnk", bankImage}}));
    ASSERT_EQ(AUDSYS_loadFiles(nullptr), 1);
    // Both outputs start with values that differ from the result expected of a refusal, so loaded
    // reading 0 proves that the function wrote it.
    int32_t handle = -1, loaded = 1;
    uint8_t empty[4] = {0, 1, 2, 3};
    EXPECT_EQ(AUDBNK_loadBank(empty, &handle, &loaded), nullptr);
    EXPECT_EQ(loaded, 0);
    // Bytes 8 and 9 hold the header size, low byte first, so this bank claims a header of just 8
    // bytes.
    uint8_t bank[20] = {1, 2, 3, 4, 5, 0, 1, 0, 8};  // a header shorter than its patch table
    EXPECT_EQ(AUDBNK_loadBank(bank, &handle, &loaded), nullptr);
    EXPECT_EQ(loaded, 0);
    // A bank cut short in a block of its own: its header's sizes reach past
    // the block, so it is refused and reported by its name.
    const int32_t cutBytes = static_cast<int32_t>(bankImage.size()) - 16;
    void *cut = MEM_alloc("cut bank", cutBytes, 0);
    ASSERT_NE(cut, nullptr);
    std::memcpy(cut, bankImage.data(), static_cast<size_t>(cutBytes));
    PRINTLINES_start();
    EXPECT_EQ(AUDBNK_loadBank(cut, &handle, &loaded, "cut.bnk"), nullptr);
    EXPECT_EQ(loaded, 0);
    // Counting the lines with the general prefix as well shows that the damage is reported once,
    // with no second message beside the named one.
    EXPECT_EQ(PRINTLINES_starting("AUD: ").size(), 1u);
    EXPECT_EQ(PRINTLINES_starting("AUD: cut.bnk is damaged").size(), 1u);
    MEM_free(cut);
    void *header = AUDBNK_retrieveAndLoadBank(nullptr, "t.bnk", &handle);
    ASSERT_NE(header, nullptr);
    // The header size is stored low byte first: bytes 0x34 and 0x01 would mean 0x134 = 308. The
    // block returned must have exactly that size, without the sample data that follows the header.
    EXPECT_EQ(MEM_size(header), static_cast<int32_t>(bankImage[8] | bankImage[9] << 8));
    EXPECT_EQ(SNDbankheadersize(handle), MEM_size(header));
    // The bank leaves the library before its header block is freed, as the library refers to the
    // header while the bank holds its slot.
    EXPECT_EQ(SNDbankremove(handle), 0);
    MEM_free(header);
    // Without memory for the header copy the bank is removed again, since
    // it would go on reading the image its caller frees.
    const int32_t slot = handle;
    // The class is swapped for this one call and put back at once, because the setting is global
    // and later allocations would fail too. The failing call overwrites handle with -1, so the
    // slot number had to be saved beforehand.
    const uint32_t previous = AUDBNK_setMemClass(40);  // a class that holds no memory
    EXPECT_EQ(AUDBNK_retrieveAndLoadBank(nullptr, "t.bnk", &handle), nullptr);
    AUDBNK_setMemClass(previous);
    EXPECT_EQ(handle, -1);
    EXPECT_LT(SNDbankheadersize(slot), 0) << "its slot is free";
    EXPECT_EQ(AUDBNK_retrieveAndLoadBank(nullptr, "none.bnk", &handle), nullptr);
    AUDSYS_purgeTempFiles();
    AUDSYS_purgeFiles();
    AUDSYS_purge();
    audtest::removeFile("data/audio/sndmisc/audres.big");
    audtest::removeFile("data/audio/sndmisc/audtmp.big");
}

}  // namespace
