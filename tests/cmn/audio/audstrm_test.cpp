/*
 * Checks the streams that feed music, speech and ambience to the sound channels: how records are
 * created and shared, which requests a queue accepts, and how playback moves from starting to
 * playing, fading and stopped. Tests queue items, let run step the clock, the simulated channels
 * and the stream task together, and compare the logged channel calls with the expected ones. Times
 * given to the interface are in milliseconds, while the queue counts ticks of 10 ms. End callbacks
 * are gathered in one shared list, which a test clears before using it.
 */
#include "cmn/src/audio/audstrm.h"

#include <cstring>

#include "core/intmath.h"
#include "tests/cmn/audio/audfixture.h"

namespace {

using audtest::Audio;
using audtest::entriesOf;
using Log = std::vector<std::string>;

// Uses EXPECT because ASSERT cannot stand in a function that returns a value. The flags are set
// afterwards since AUDSTRM_initItem takes none.
AUDSTRMITEM item(const char *name, int32_t mode = AUDSTRM_MODE_APPEND, int32_t volume = 80, uint32_t flags = 0) {
    AUDSTRMITEM it;
    EXPECT_EQ(AUDSTRM_initItem(&it, mode, volume, name, 0), 1);
    it.flags = flags;
    return it;
}

Log channelCalls() { return entriesOf({"SNDSTRM_"}); }

// File-wide because the callback is a plain function that receives a single number.
std::vector<uint32_t> ended;
void recordEnd(uint32_t arg) { ended.push_back(arg); }

// Runs the stream task once per tick for n ticks, the channels playing on.
void run(int32_t ticks) {
    // The clock and the channels move before the task, so the task sees a tick and the 10 ms
    // played in it together.
    for (int32_t i = 0; i < ticks; ++i) {
        KERNELENV_stepTicks(1);
        SNDPENDING_advance(10);
        AUDSTRM_update(0, 0);
    }
}

TEST_F(Audio, CreateSizesTheChannelAndRecordsAreReused) {
    AUDSTRMREC *speech = AUDSTRM_create(5, 0x20000, 8, "speech");
    ASSERT_NE(speech, nullptr);
    // 0x20000 / 1741 + 6 seconds, and the overhead of 9 requests beside the buffer.
    const int32_t bytes = SNDSTRM_overhead(9, 81) + 0x20000;
    EXPECT_EQ(channelCalls(), (Log{"SNDSTRM_create(8,81," + std::to_string(bytes) + ")"}));
    EXPECT_EQ(speech->state, AUDSTRM_STOPPED);
    // A new stream is ducked until another type is set.
    EXPECT_EQ(speech->duckType, AUDSTRM_DUCKED);
    EXPECT_GE(speech->channel, 0);
    EXPECT_EQ(MEM_size(speech->memory), bytes);

    AUDSTRMREC *all[AUDSTRM_MAXSTREAMS] = {speech};
    for (int32_t i = 1; i < AUDSTRM_MAXSTREAMS; ++i) ASSERT_NE(all[i] = AUDSTRM_create(2, 0x1000, 4, "more"), nullptr);
    EXPECT_EQ(AUDSTRM_create(2, 0x1000, 4, "seventh"), nullptr);
    EXPECT_EQ(AUDSTRM_recordCount(), 6);
    AUDSTRM_release(all[2]);
    // A record freed in the middle is handed out again, so the pointer is the same and a holder of
    // the old one would now reach the new stream.
    EXPECT_EQ(AUDSTRM_create(2, 0x1000, 4, "again"), all[2]);
    // Releasing the records at the end lowers the count past them.
    AUDSTRM_release(all[5]);
    AUDSTRM_release(all[4]);
    EXPECT_EQ(AUDSTRM_recordCount(), 4);
    // Releasing null must be harmless.
    AUDSTRM_release(nullptr);

    // Without memory for its block the stream has no channel.
    AUDSTRM_release(all[3]);
    AUDSTRMREC *huge = AUDSTRM_create(6, 0x7FFFFF00, 30, "huge");
    // A record is still returned when the memory cannot be had; only its channel of -1 tells the
    // caller.
    ASSERT_NE(huge, nullptr);
    EXPECT_EQ(huge->channel, -1);
}

TEST_F(Audio, QueueAcceptsByModeAndQueueState) {
    // Mode 0 needs an empty queue, mode 1 waits at the end and mode 2 empties the queue first. A
    // chained file ignores that wait: behind the playing head it goes to the channel at once, even
    // in mode 0, while behind a waiting file it waits too. A queue holds 16 files, and a fade-in
    // begins at volume 0.
    struct Row {
        const char *what;
        int32_t queuedBefore;  // files already queued (the first one plays)
        int32_t mode;
        uint32_t flags;
        int32_t fadeIn;
        const char *name;
        int32_t accepted;
        Log calls;  // channel calls of the new request
    } rows[] = {
        {"mode 0 into an empty stream", 0, 0, 0, 0, "a.str", 1, {"SNDSTRM_vol(0,80)", "SNDSTRM_queuefile(0,0,a.str,0)"}},
        {"mode 0 behind a queued file", 1, 0, 0, 0, "a.str", 0, {}},
        {"mode 1 waits its turn", 1, 1, 0, 0, "a.str", 1, {}},
        {"mode 2 cuts in", 2, 2, 0, 0, "a.str", 1,
         {"SNDSTRM_purge(0)", "SNDSTRM_vol(0,80)", "SNDSTRM_queuefile(0,0,a.str,0)"}},
        {"unknown mode", 0, 3, 0, 0, "a.str", 0, {}},
        {"held file", 0, 1, AUDSTRM_HOLDFLAG, 0, "a.str", 1, {"SNDSTRM_vol(0,80)", "SNDSTRM_queuefile(0,300,a.str,0)"}},
        {"fade-in starts silent", 0, 1, 0, 500, "a.str", 1, {"SNDSTRM_vol(0,0)", "SNDSTRM_queuefile(0,0,a.str,0)"}},
        {"a 17th file", 16, 1, 0, 0, "a.str", 0, {}},
        {"chained behind the playing head", 1, 0, AUDSTRM_CHAINED, 0, "a.str", 1,
         {"SNDSTRM_vol(0,80)", "SNDSTRM_queuefile(0,0,a.str,0)"}},
        {"chained behind a waiting file", 2, 1, AUDSTRM_CHAINED, 0, "a.str", 1, {}},
        {"empty name", 0, 1, 0, 0, "", 0, {}},
    };
    for (const Row &r : rows) {
        // A full reset before each row makes the new stream get channel 0 again, as the expected
        // calls assume.
        AUDSTRM_resetAll();
        SNDPENDING_reset();
        AUDSTRMREC *s = AUDSTRM_create(6, 0x1000, 30, "music");
        for (int32_t i = 0; i < r.queuedBefore; ++i) {
            const AUDSTRMITEM before = item("before.str");
            ASSERT_EQ(AUDSTRM_queue(s, &before), 1);
        }
        CALLLOG_clear();
        AUDSTRMITEM it = item("x", r.mode, 80, r.flags);
        // The name is written over afterwards so that the empty one is judged by AUDSTRM_queue and
        // not by AUDSTRM_initItem.
        std::strcpy(it.name, r.name);
        it.fadeIn = r.fadeIn;
        EXPECT_EQ(AUDSTRM_queue(s, &it), r.accepted) << r.what;
        EXPECT_EQ(channelCalls(), r.calls) << r.what;
    }
}

TEST_F(Audio, QueueConvertsTimesAndRefusesNamesThatDoNotFit) {
    AUDSTRMREC *s = AUDSTRM_create(6, 0x1000, 30, "music");
    AUDSTRMITEM it = item("a.str");
    // Milliseconds become ticks of 10 ms in the queued entry: 2500 gives 250 and 30 gives 3.
    // AUDSTRM_LOOP is a mark, not a time, and must pass through undivided.
    it.fadeIn = 1000;
    it.length = 2500;
    it.fadeOut = 30;
    ASSERT_EQ(AUDSTRM_queue(s, &it), 1);
    EXPECT_EQ(s->queue[0].fadeIn, 100);
    EXPECT_EQ(s->queue[0].length, 250);
    EXPECT_EQ(s->queue[0].fadeOut, 3);
    it.length = AUDSTRM_LOOP;
    ASSERT_EQ(AUDSTRM_queue(s, &it), 1);
    EXPECT_EQ(s->queue[1].length, AUDSTRM_LOOP);

    // As many characters as the field has bytes, which leaves no room for the terminator.
    const std::string tooLong(AUDSTRM_NAMEBYTES, 'n');
    AUDSTRMITEM refused;
    EXPECT_EQ(AUDSTRM_initItem(&refused, 1, 80, tooLong.c_str(), 0), 0);
    std::memset(it.name, 'n', sizeof it.name);  // no terminator inside the field
    EXPECT_EQ(AUDSTRM_queue(s, &it), 0);
    // Still the two accepted files, so a refused one leaves the queue as it was.
    EXPECT_EQ(s->count, 2);
}

TEST_F(Audio, ChainEntersAndLeavesTheChannelAsOne) {
    AUDSTRMREC *s = AUDSTRM_create(5, 0x1000, 8, "speech");
    SNDPENDING_setDuration("phrase.str", -1, 100);
    SNDPENDING_setDuration("home.str", -1, 100);
    SNDPENDING_setDuration("away.str", -1, 100);
    ended.clear();
    const char *names[] = {"phrase.str", "home.str", "away.str"};
    // The first file opens the sentence and the next two are chained to it. They are passed to the
    // channel right away, so there is no gap between phrase and names.
    for (uint32_t i = 0; i < 3; ++i) {
        AUDSTRMITEM it = item(names[i], i == 0 ? AUDSTRM_MODE_IFEMPTY : AUDSTRM_MODE_APPEND, 80,
                              AUDSTRM_CALLBACK | (i ? AUDSTRM_CHAINED | AUDSTRM_SENTENCE : 0));
        it.callback = recordEnd;
        it.callbackArg = 10 + i;
        ASSERT_EQ(AUDSTRM_queue(s, &it), 1);
    }
    EXPECT_EQ(entriesOf({"SNDSTRM_queuefile"}),
              (Log{"SNDSTRM_queuefile(0,0,phrase.str,0)", "SNDSTRM_queuefile(0,0,home.str,0)",
                   "SNDSTRM_queuefile(0,0,away.str,0)"}));
    EXPECT_EQ(SNDPENDING_channel(s->channel)->count, 3);
    run(2);
    EXPECT_EQ(s->state, AUDSTRM_PLAYING);
    // The time left covers the whole chain: three files of 100 ms less the 2 ticks played give
    // 280.
    EXPECT_EQ(AUDSTRM_currentTimeLeft(s), 280);
    // After 220 ms the first two files are over, yet none of the callbacks has run.
    run(20);
    EXPECT_TRUE(ended.empty()) << "the head stays queued while its chain plays";
    // At 340 ms the chain of 300 ms is done, and its callbacks run together in queue order.
    run(12);
    EXPECT_EQ(ended, (std::vector<uint32_t>{10, 11, 12}));
    EXPECT_EQ(s->count, 0);
    EXPECT_EQ(s->state, AUDSTRM_STOPPED);
}

// A chained file belongs to the one before it. With none there it is accepted but not sent to the
// channel, and it blocks the files behind it. AUDSTRM_stop leaves it alone too; only an interrupt
// clears the queue.
TEST_F(Audio, ChainedFileIntoAnEmptyStreamWaitsForAnInterrupt) {
    AUDSTRMREC *s = AUDSTRM_create(5, 0x1000, 8, "speech");
    AUDSTRMITEM chained = item("name.str", AUDSTRM_MODE_APPEND, 80, AUDSTRM_CHAINED);
    EXPECT_EQ(AUDSTRM_queue(s, &chained), 1);
    AUDSTRMITEM plain = item("phrase.str");
    EXPECT_EQ(AUDSTRM_queue(s, &plain), 1);
    plain.mode = AUDSTRM_MODE_IFEMPTY;
    EXPECT_EQ(AUDSTRM_queue(s, &plain), 0);
    AUDSTRM_stop(s);
    EXPECT_EQ(s->count, 2) << "a chained head is left alone";
    EXPECT_TRUE(entriesOf({"SNDSTRM_queuefile"}).empty());
    plain.mode = AUDSTRM_MODE_INTERRUPT;
    EXPECT_EQ(AUDSTRM_queue(s, &plain), 1);
    EXPECT_EQ(s->count, 1);
    EXPECT_EQ(entriesOf({"SNDSTRM_queuefile"}), (Log{"SNDSTRM_queuefile(0,0,phrase.str,0)"}));
}

TEST_F(Audio, LoopIsRequeuedUntilItsFadeOutAndALengthEndsAFile) {
    AUDSTRMREC *s = AUDSTRM_create(6, 0x1000, 30, "music");
    SNDPENDING_setDuration("loop.str", -1, 50);
    AUDSTRMITEM loop = item("loop.str");
    loop.length = AUDSTRM_LOOP;
    ASSERT_EQ(AUDSTRM_queue(s, &loop), 1);
    // 140 ms, just short of the fourth start at 150.
    run(14);
    EXPECT_EQ(s->state, AUDSTRM_PLAYING);
    // Played at once, then again at 50 and 100 ms.
    EXPECT_EQ(entriesOf({"SNDSTRM_queuefile"}).size(), 3u);
    CALLLOG_clear();
    // 200 ms are 20 ticks, so the stream is still fading after 19 and stops on the next one.
    AUDSTRM_fadeOut(s, 200);
    EXPECT_EQ(channelCalls(), (Log{"SNDSTRM_autovol(0,200,0)"}));
    run(19);
    EXPECT_EQ(s->state, AUDSTRM_FADING);
    EXPECT_TRUE(entriesOf({"SNDSTRM_queuefile"}).empty()) << "a fading loop is not requeued";
    run(1);
    EXPECT_EQ(s->state, AUDSTRM_STOPPED);
    EXPECT_EQ(s->count, 0);

    // A positive length fades the file out after that time, however long it is.
    SNDPENDING_setDuration("long.str", -1, 60000);
    AUDSTRMITEM timed = item("long.str");
    timed.length = 300;
    timed.fadeOut = 500;
    ASSERT_EQ(AUDSTRM_queue(s, &timed), 1);
    // The length counts from the moment the file plays, so the stream is first brought to that
    // state. The 300 ms are then 30 ticks: 29 leave it playing and the next starts the fade.
    run(2);
    ASSERT_EQ(s->state, AUDSTRM_PLAYING);
    CALLLOG_clear();
    run(29);
    EXPECT_EQ(s->state, AUDSTRM_PLAYING);
    run(1);
    EXPECT_EQ(s->state, AUDSTRM_FADING);
    EXPECT_EQ(channelCalls(), (Log{"SNDSTRM_autovol(0,500,0)"}));
    // The fade-out of 500 ms takes 50 ticks.
    run(50);
    EXPECT_EQ(s->state, AUDSTRM_STOPPED);
}

TEST_F(Audio, SharersTakeTurnsOnOneChannel) {
    AUDSTRMREC *music = AUDSTRM_create(6, 0x28000, 30, "music");
    AUDSTRMREC *ambient = AUDSTRM_createShared(6, music, "ambient");
    AUDSTRMREC *oop = AUDSTRM_createShared(6, music, "OOP audio");
    EXPECT_EQ(ambient->channel, music->channel);
    // Each stream counts the others on its channel, so three streams sharing one give 2.
    EXPECT_EQ(oop->sharerCount, 2);
    EXPECT_EQ(music->sharerCount, 2);
    const AUDSTRMITEM bed = item("bed.str");
    ASSERT_EQ(AUDSTRM_queue(ambient, &bed), 1);
    // Queueing a file makes a stream the owner of the channel, and the owner before it loses its
    // queue.
    EXPECT_EQ(ambient->owner, 1);
    const AUDSTRMITEM restart = item("restart.str");
    ASSERT_EQ(AUDSTRM_queue(oop, &restart), 1);
    EXPECT_EQ(ambient->count, 0) << "the sharer that played is stopped";
    EXPECT_EQ(ambient->state, AUDSTRM_STOPPED);
    EXPECT_EQ(ambient->owner, 0);
    EXPECT_EQ(oop->owner, 1);

    CALLLOG_clear();
    AUDSTRM_release(oop);
    EXPECT_EQ(ambient->owner, 1) << "ownership passes to the first sharer";
    EXPECT_EQ(music->sharerCount, 1);
    // Even the stream that made the channel may go first; the channel is destroyed with the last
    // one that uses it.
    AUDSTRM_release(music);
    EXPECT_TRUE(entriesOf({"SNDSTRM_destroy"}).empty()) << "the channel stays for the others";
    AUDSTRM_release(ambient);
    EXPECT_EQ(entriesOf({"SNDSTRM_destroy"}), (Log{"SNDSTRM_destroy(0)"}));
}

TEST_F(Audio, DuckingSetsMaximaAndReaimsStartingAndPlayingStreams) {
    // While ducking, the item's volume of 80 is scaled by type: 115% gives 92 and 65% gives 52.
    // The unknown type 7 gives 0, but only while ducking lasts.
    struct Row {
        int32_t type;
        int32_t ducked, plain;
    } rows[] = {{AUDSTRM_BOOSTED, 92, 80}, {AUDSTRM_DUCKED, 52, 80}, {AUDSTRM_UNAFFECTED, 80, 80}, {7, 0, 80}};
    AUDSTRMREC *s = AUDSTRM_create(2, 0x1000, 4, "chants");
    const AUDSTRMITEM it = item("a.str");
    AUDSTRM_queue(s, &it);
    for (const Row &r : rows) {
        AUDSTRM_setSideChainCompressionType(s, r.type);
        AUDSTRM_endSideChainCompression();
        EXPECT_EQ(AUDSTRM_maxVolume(s), r.plain) << r.type;
        AUDSTRM_startSideChainCompression(1500, 2000, 115, 65);
        EXPECT_EQ(AUDSTRM_maxVolume(s), r.ducked) << r.type;
    }
    // The reset makes the next three streams take channels 0, 1 and 2, which the expected calls
    // name.
    AUDSTRM_resetAll();
    SNDPENDING_reset();

    AUDSTRMREC *chants = AUDSTRM_create(2, 0x1000, 4, "chants");  // ducked, playing
    AUDSTRMREC *speech = AUDSTRM_create(5, 0x1000, 8, "speech");  // boosted, fading in
    AUDSTRMREC *music = AUDSTRM_create(6, 0x1000, 30, "music");   // unaffected
    AUDSTRM_setSideChainCompressionType(speech, AUDSTRM_BOOSTED);
    AUDSTRM_setSideChainCompressionType(music, AUDSTRM_UNAFFECTED);
    SNDPENDING_setDuration("long.str", -1, 60000);
    const AUDSTRMITEM chant = item("long.str");
    AUDSTRMITEM phrase = item("long.str");
    phrase.fadeIn = 1000;
    AUDSTRM_queue(chants, &chant);
    AUDSTRM_queue(music, &chant);
    // Chants and music get two ticks to reach the playing state before speech is queued. Speech,
    // with its fade-in of 1000 ms, is then still starting when ducking begins.
    run(2);
    AUDSTRM_queue(speech, &phrase);
    run(3);
    ASSERT_EQ(chants->state, AUDSTRM_PLAYING);
    ASSERT_EQ(speech->state, AUDSTRM_STARTING);
    CALLLOG_clear();
    AUDSTRM_startSideChainCompression(1500, 2000, 115, 65);
    // Speech has 3 of its 100 fade-in ticks behind it.
    EXPECT_EQ(entriesOf({"SNDSTRM_autovol"}), (Log{"SNDSTRM_autovol(0,1500,52)", "SNDSTRM_autovol(1,970,92)"}));
    CALLLOG_clear();
    AUDSTRM_endSideChainCompression();
    // No tick has passed, so speech still has 970 ms to go, while chants take the release time of
    // 2000.
    EXPECT_EQ(entriesOf({"SNDSTRM_autovol"}), (Log{"SNDSTRM_autovol(0,2000,80)", "SNDSTRM_autovol(1,970,80)"}));
}

TEST_F(Audio, PositionalFilesFaceTheMicrophone) {
    AUDSTRMREC *s = AUDSTRM_create(6, 0x1000, 30, "oop");
    AUDSTRMITEM it = item("crowd.str", AUDSTRM_MODE_APPEND, 80, AUDSTRM_POSITIONAL);
    AUDSTRM_queue(s, &it);
    const int32_t mic[3] = {100, 0, 200};
    AUDSTRM_setMicrophonePosition(mic);
    const int32_t offsets[][2] = {{500, 0}, {0, 500}, {-500, 0}, {0, -500}, {-300, -290}};
    for (const auto &o : offsets) {
        // The entry in the queue is moved rather than the item, since the update works from the
        // queue.
        s->queue[0].x = mic[0] + o[0];
        s->queue[0].z = mic[2] + o[1];
        AUDSTRM_updatePositionalStreams();
        // 1024 units make a full turn and 256 a quarter. The sum is brought back into 0 to 1024
        // and multiplied by 64, so that a turn is 65536 for the channel.
        int32_t expected = intatan(o[1], o[0]) + 256;
        if (expected < 0) expected += 1024;
        if (expected > 1024) expected -= 1024;
        EXPECT_EQ(SNDPENDING_channel(s->channel)->azimuth, expected * 64) << o[0] << "," << o[1];
        EXPECT_GE(SNDPENDING_channel(s->channel)->azimuth, 0);
        EXPECT_LE(SNDPENDING_channel(s->channel)->azimuth, 1024 * 64);
    }
    // Opposite sides are half a turn apart.
    s->queue[0].x = mic[0] + 500;
    s->queue[0].z = mic[2];
    AUDSTRM_updatePositionalStreams();
    const int32_t right = SNDPENDING_channel(s->channel)->azimuth;
    s->queue[0].x = mic[0] - 500;
    AUDSTRM_updatePositionalStreams();
    const int32_t left = SNDPENDING_channel(s->channel)->azimuth;
    // Two turns are added because the remainder of a negative number is negative in C++: a
    // difference of -32768 becomes 98304, whose remainder is 32768.
    EXPECT_EQ((left - right + 2 * 65536) % 65536, 32768);
}

}  // namespace

namespace {

TEST_F(Audio, FilesThatWillNeverPlayStillCallTheirEnd) {
    // Dropped from the queue: by the sentence cut, an interrupt, a fade-out.
    AUDSTRMREC *s = AUDSTRM_create(5, 0x1000, 8, "speech");
    ended.clear();
    // File 1 belongs to the sentence of the playing file 0 and stays with it. File 2 starts
    // something new, so the cut falls there, and file 3 goes too although it carries the sentence
    // flag.
    const uint32_t flags[] = {0, AUDSTRM_SENTENCE | AUDSTRM_CHAINED, 0, AUDSTRM_SENTENCE, 0};
    for (uint32_t i = 0; i < 5; ++i) {
        AUDSTRMITEM it = item("f.str", AUDSTRM_MODE_APPEND, 80, flags[i] | AUDSTRM_CALLBACK);
        it.callback = recordEnd;
        it.callbackArg = i;
        ASSERT_EQ(AUDSTRM_queue(s, &it), 1);
    }
    AUDSTRM_clearPending(s);
    EXPECT_EQ(ended, (std::vector<uint32_t>{2, 3, 4}));
    EXPECT_EQ(s->count, 2);
    AUDSTRMITEM cut = item("g.str", AUDSTRM_MODE_INTERRUPT);
    ASSERT_EQ(AUDSTRM_queue(s, &cut), 1);
    // The interrupt drops the playing file and its companion, whose callbacks follow in queue
    // order.
    EXPECT_EQ(ended, (std::vector<uint32_t>{2, 3, 4, 0, 1}));
    AUDSTRMITEM later = item("h.str", AUDSTRM_MODE_APPEND, 80, AUDSTRM_CALLBACK);
    later.callback = recordEnd;
    later.callbackArg = 9;
    ASSERT_EQ(AUDSTRM_queue(s, &later), 1);
    // Fading out the playing file drops the one waiting behind it, so its callback runs at once
    // and only the fading file remains.
    AUDSTRM_fadeOut(s, 100);
    EXPECT_EQ(ended.back(), 9u);
    EXPECT_EQ(s->count, 1);

    // A stream whose channel could not be made drains its queue instead of
    // waiting for ever.
    AUDSTRMREC *none = AUDSTRM_create(6, 0x7FFFFF00, 30, "none");
    ASSERT_EQ(none->channel, -1);
    const AUDSTRMITEM a = item("a.str");
    AUDSTRM_queue(none, &a);
    AUDSTRM_queue(none, &a);
    // Six ticks are enough to drain both files. Without this, code waiting for the stream to stop
    // would never go on.
    run(6);
    EXPECT_EQ(none->count, 0);
    EXPECT_EQ(none->state, AUDSTRM_STOPPED);
}

}  // namespace
