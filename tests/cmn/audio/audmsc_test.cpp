/*
 * Plays a small track list through the music player on a simulated stream channel. The fixture
 * writes the list before the player starts; a test then picks a category and a playlist type, and
 * run() moves time on so that songs end and others follow. The order of songs is read from the
 * call log rather than from the player, so the checks see what really reached the channel.
 */
#include "cmn/src/audio/audmsc.h"

#include <algorithm>
#include <cstring>

#include "cmn/src/event/eventmgr.h"
#include "tests/cmn/audio/audfixture.h"

namespace {

using audtest::Audio;
using audtest::entriesOf;
using Log = std::vector<std::string>;

std::vector<uint8_t> bytes(const std::string &s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// Song one is spread over four lines in mixed case, and a song counts only once its LABEL is read;
// the rest of that line is skipped. The unsafe paths must give no song, nor must the long name,
// which with its 17-character folder comes to 74 characters. ENGLAND has to find the section
// headed [ENG].
const char kTracks[] =
    "[FRANCE]\n FILE fr1.str TITLE 9\n LABEL 9 ignored on this line: FILE x.str LABEL 1\n"
    "[ENG]\n"
    "file one.str\ttitle 101 extra words skipped\nARTIST 102\nALBUM 103\nLABEL 104\n"
    "FILE no_label.str TITLE 1\n"
    "FILE ..\\..\\secret.str LABEL 5\n"
    "FILE c:evil.str LABEL 5\n"
    "FILE \\rooted.str LABEL 5\n"
    "FILE a_very_long_name_that_cannot_fit_the_sixty_four_bytes.str LABEL 5\n"
    "FILE two_b.str LABEL 204\n"
    "FILE three.str LABEL 304\n"
    "[end]\n"
    "[ENG] FILE after.str LABEL 1\n";

// Frames of 10 ms: the stream task, then the music's update.
void run(int32_t frames) {
    // One tick is 10 ms at the fixture's rate, so the kernel clock and the channel move together.
    // The stream update comes first so that the music sees a finished file within the same frame.
    for (int32_t i = 0; i < frames; ++i) {
        KERNELENV_stepTicks(1);
        SNDPENDING_advance(10);
        AUDSTRM_update(0, 0);
        AUDMSC_update();
    }
}

Log played() {
    Log out;
    for (const std::string &e : entriesOf({"SNDSTRM_queuefile("})) {
        // The file name is the third argument, found between the second and third commas; the next
        // line but one drops its folder.
        const size_t a = e.find(',', e.find(',') + 1) + 1;
        const std::string name = e.substr(a, e.find(',', a) - a);
        out.push_back(name.substr(name.find_last_of("\\/") + 1));
    }
    return out;
}

class Music : public Audio {
protected:
    void SetUp() override {
        Audio::SetUp();
        gAudSys.active = 1;
        audtest::writeFile("data/audio/music/tracks.txt", bytes(kTracks));
        AUDMSC_init();
        ASSERT_EQ(gAudMsc.initialised, 1);
    }
    void TearDown() override {
        AUDMSC_purge();
        Audio::TearDown();
    }
};

TEST_F(Music, TheTrackListGivesTheCategorysSongs) {
    AUDMSC_setType(AUDMSC_INORDER);
    AUDMSC_setJukeboxCategory("ENGLAND");
    ASSERT_EQ(AUDMSC_getSongCount(), 3) << "no label, unsafe or too long names give no song; [END] ends";
    const AUDMSCSONG *one = AUDMSC_getSongByIndex(0);
    EXPECT_STREQ(one->path, "data\\audio\\music\\one.str");
    EXPECT_EQ(one->titleId, 101);
    EXPECT_EQ(one->artistId, 102);
    EXPECT_EQ(one->albumId, 103);
    EXPECT_EQ(one->labelId, 104);
    EXPECT_STREQ(AUDMSC_getSongByIndex(1)->path, "data\\audio\\music\\two b.str");
    EXPECT_STREQ(AUDMSC_getSongByIndex(2)->path, "data\\audio\\music\\three.str");
    AUDMSC_setJukeboxCategory("FRANCE");
    ASSERT_EQ(AUDMSC_getSongCount(), 1);
    // A category without a section must empty the list, not leave the songs of the one before.
    AUDMSC_setJukeboxCategory("ITALY");
    EXPECT_EQ(AUDMSC_getSongCount(), 0);
    // The playlist holds 23 songs at most.
    std::string many = "[ENGLAND]\n";
    for (int i = 0; i < 30; ++i) many += "FILE s" + std::to_string(i) + ".str LABEL 1\n";
    AUDMSC_clear();
    EXPECT_EQ(AUDMSC_parseTracks(many.data(), static_cast<int32_t>(many.size()), "ENGLAND"), 23);
}

TEST_F(Music, PlaylistTypesAndTheFirstSongsFadeIn) {
    // In file order, wrapping; the front end's start fades only the first in.
    AUDMSC_setType(AUDMSC_INORDER);
    AUDMSC_setJukeboxCategory("ENGLAND");
    gAudMsc.fadeIn = 2000;
    AUDMSC_play(100, AUDMSC_INORDER);
    EXPECT_GT(gAudMsc.stream->queue[0].fadeIn, 0);
    run(110);
    EXPECT_EQ(gAudMsc.stream->queue[0].fadeIn, 0) << "the next song starts at full volume";
    // With the 110 frames before, this makes 4.1 s, long enough for five starts, so the list has
    // to wrap after its third song.
    run(300);
    EXPECT_EQ(played(), (Log{"one.str", "two b.str", "three.str", "one.str", "two b.str"}));
    // Shuffled: each pass visits every song once.
    AUDMSC_stop();
    CALLLOG_clear();
    AUDMSC_play(100, AUDMSC_SHUFFLED);
    // Just long enough for three starts; a longer run would add a song of the next pass. The names
    // are sorted below because their order is random.
    run(290);
    Log pass = played();
    ASSERT_EQ(pass.size(), 3u);
    std::sort(pass.begin(), pass.end());
    EXPECT_EQ(pass, (Log{"one.str", "three.str", "two b.str"}));
    // A skip moves on at once.
    CALLLOG_clear();
    AUDMSC_skipTrack();
    // No frame runs in between, so the skip itself has to queue the next song.
    EXPECT_EQ(played().size(), 1u);
}

TEST_F(Music, AQueuedStartWaitsForTheSharedChannel) {
    AUDMSC_setJukeboxCategory("ENGLAND");
    AUDAMB_init();
    AUDOOP_init();
    ASSERT_NE(AUDOOP_getStreamHandle(), nullptr);
    AUDSTRMITEM oop;
    ASSERT_EQ(AUDSTRM_initItem(&oop, AUDSTRM_MODE_APPEND, 80, "oop.str", 0), 1);
    ASSERT_EQ(AUDSTRM_queue(AUDOOP_getStreamHandle(), &oop), 1);
    // The queue call accepts the request although the channel is busy; playing starts only in a
    // later update, once the other stream's file has ended.
    EXPECT_EQ(AUDMSC_queue(100, AUDMSC_INORDER, 0), 1);
    run(50);
    EXPECT_EQ(AUDMSC_isPlaying(), 0) << "the out-of-play stream still has its file";
    run(80);
    EXPECT_EQ(AUDMSC_isPlaying(), 1);
    EXPECT_EQ(AUDMSC_queue(100, AUDMSC_INORDER, 0), 0) << "already playing";
    AUDOOP_purge();
    AUDAMB_purge();
    EVENTMGR_purge();
}

}  // namespace
