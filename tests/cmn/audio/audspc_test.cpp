/*
 * Builds a small speech bank, writes it to disk and checks how speech requests turn into files
 * queued on the speech stream. The usual path is install, then startMatch, which loads the bank
 * and looks up the clips of the teams and players in the match, then requests whose effect is read
 * from the call log or the stream's queue. Other tests follow the ducking of the other sounds
 * while speech plays, the directory chosen by language, and end callbacks. Damaged files are fed
 * in as well, to show what stays usable and which message is printed.
 */
#include "cmn/src/audio/audspc.h"

#include <cstring>

#include "cmn/src/db/vzdbsubs.h"
#include "cmn/src/tm/teaminfo.h"
#include "core/lebytes.h"
#include "core/synctask.h"
#include "tests/cmn/audio/audfixture.h"
#include "tests/support/printlines.h"
#include "tools/lib/bigwriter.h"
#include "tools/lib/speechwriter.h"

namespace {

using audtest::Audio;
using audtest::entriesOf;
using Log = std::vector<std::string>;

// The bank is found here only while the text language leads to the English directory, as 0 and
// unknown values do.
const std::string kDir = "data/audio/SPC/eng/";

// Clips of distinct lengths, so that every sample sits at its own offset.
SPEECHCLIP clip(int32_t samples) { return SPEECHCLIP(static_cast<size_t>(samples), 100); }

// Phrase 0: 100 one-sample variants; 5: three variants (samples 100 to
// 102); 7 followed by the team names; 9 of a type that plays nothing.
SPEECHBANK bank() {
    SPEECHBANK b;
    b.language = 1;
    SPEECHPHRASE filler{0, 0, {}};
    for (int32_t i = 0; i < 100; ++i) filler.variants.push_back(clip(1));
    // Samples are numbered on through the phrases: 0 to 99 for phrase 0, 100 to 102 for phrase 5,
    // 103 for phrase 7 and 104 for phrase 9. Ids in between have no samples. The expected offsets
    // in the tests rest on this numbering, so a variant added here moves them.
    b.phrases = {filler, {5, 0, {clip(40), clip(50), clip(60)}}, {7, 5, {clip(70)}}, {9, 3, {clip(80)}}};
    // Teams have three clips and players two; the look-ups below ask for these numbers of values.
    b.teams = {{1318, {clip(11), clip(12), clip(13)}}, {1335, {clip(21), clip(22), clip(23)}}};
    b.players = {{20001, {clip(31), clip(32)}}, {20019, {clip(41), clip(42)}}};
    return b;
}

// Holds the result of the last install, from which tests take expected offsets and bytes to
// damage.
SPEECHFILES files;

// Returns nothing because ASSERT_EQ can be used only in a void function.
void install(const SPEECHBANK &b) {
    ASSERT_EQ(SPEECHWRITER_build(b, files), 1);
    audtest::writeFile(kDir + "speech.inf", files.inf);
    audtest::writeFile(kDir + "audspc.big", files.big);
}

Log queued() { return entriesOf({"SNDSTRM_queuefile"}); }

// The leading zeros are channel 0 and a start that is not held back; a held file shows another
// second number.
std::string file(const char *name, uint32_t offset) {
    return "SNDSTRM_queuefile(0,0," + kDir + name + "," + std::to_string(offset) + ")";
}

// Teams and players are set before AUDSPC_setUpSamples, which looks up their clips; a later change
// of team counts only once it runs again. The records are cleared first so that no player of an
// earlier test remains.
void startMatch() {
    VZDB_setIngameTeams(1318, 1335);
    FEteaminfo[0] = FETEAMINFO{};
    FEteaminfo[1] = FETEAMINFO{};
    FEteaminfo[0].playerId[0] = 20001;
    FEteaminfo[0].playerId[3] = 20002;  // not in the bank
    // Slot 15 makes sure that names are found that far down the squad.
    FEteaminfo[1].playerId[15] = 20019;
    AUDSPC_init();
    AUDSPC_setUpSamples();
}

TEST_F(Audio, SpeechRequestsQueueTheirSamples) {
    install(bank());
    startMatch();
    ASSERT_EQ(AUDSPC_isActive(), 1);
    EXPECT_EQ(AUDSPC_retrieveLanguage(), 1);
    // The index's own bytes: sample 102 at 24 + 4E + 306, in 32-byte units.
    const uint32_t events = LE_read16(files.inf.data() + 20);
    const uint8_t *p = files.inf.data() + 24 + 4 * events + 306;
    // An offset takes three bytes, highest first, unlike the little-endian event count above.
    // Bytes 0, 1, 2 would mean 258 units, or 8256 bytes. The 306 is 3 bytes for each of the 102
    // samples before this one.
    const uint32_t sample102 = (p[0] << 16 | p[1] << 8 | p[2]) * 32u;
    ASSERT_EQ(sample102, files.sampleOffsets[102]);
    // Team clips follow their table: home 1318 first, away 1335 second.
    const uint32_t homeFirst = 0, awaySecond = static_cast<uint32_t>(AUDSPC_teamOffset(1, 1));
    ASSERT_EQ(AUDSPC_teamOffset(0, 0), 0);

    // Without the away name the whole sentence is refused and not even its phrase is queued. Id 10
    // meets the closing word of the index, which has 11 words for ids 0 to 9. Id 0x10005 keeps its
    // low 16 bits, 5, and plays sample 100.
    struct Row {
        const char *what;
        int32_t id, variant, mode;
        bool dropAwayTeam;
        int32_t result;
        Log calls;
    } rows[] = {
        {"type 0, variant 2", 5, 2, 1, false, 1, {file("speech.str", sample102)}},
        {"type 5 with both names", 7, 0, 1, false, 1,
         {file("speech.str", files.sampleOffsets[103]), file("teams.str", homeFirst),
          file("teams.str", awaySecond)}},
        {"type 5 without the away name", 7, 0, 1, true, 0, {}},
        {"a type that plays nothing", 9, 0, 1, false, 0, {}},
        {"the word past the last phrase", 10, 0, 1, false, 0, {}},
        {"an id beyond the index", 5000, 0, 1, false, 0, {}},
        {"an id taken as 16 bits", 0x10005, 0, 1, false, 1, {file("speech.str", files.sampleOffsets[100])}},
    };
    for (const Row &r : rows) {
        // An empty queue lets the new request reach the channel at once, and the second call
        // brings back the away clips that an earlier row may have dropped.
        AUDSTRM_stop(AUDSPC_getStreamHandle());
        AUDSPC_setUpSamples();
        if (r.dropAwayTeam) {
            // The away team is not in the bank.
            VZDB_setIngameTeams(1318, 1999);
            AUDSPC_setUpSamples();
            // The teams are put right at once, yet the away clips stay missing for this row
            // because they were looked up under 1999.
            VZDB_setIngameTeams(1318, 1335);
        }
        CALLLOG_clear();
        EXPECT_EQ(AUDSPC_playSpeech(r.id, r.variant, r.mode), r.result) << r.what;
        EXPECT_EQ(queued(), r.calls) << r.what;
    }
    EXPECT_EQ(AUDSPC_retriveSampleCnt(5), 3);
    EXPECT_EQ(AUDSPC_retriveSampleCnt(0), 100);
    EXPECT_EQ(AUDSPC_retriveSampleCnt(10), 0);
    EXPECT_EQ(AUDSPC_retriveSampleCnt(-1), 0);
    // Switched on again below, because the sentences that follow must be accepted.
    gAudDbgOpt[AUDDBG_SPEECH] = 0;
    AUDSTRM_stop(AUDSPC_getStreamHandle());
    EXPECT_EQ(AUDSPC_playSpeech(5, 0, 1), 0) << "speech switched off";
    EXPECT_EQ(AUDSPC_playName(20019, 0), 0);
    gAudDbgOpt[AUDDBG_SPEECH] = 1;

    // The names after a phrase belong to its sentence.
    AUDSTRM_stop(AUDSPC_getStreamHandle());
    ASSERT_EQ(AUDSPC_playSpeech(5, 0, 1), 1);
    ASSERT_EQ(AUDSPC_playSpeech(7, 0, 1), 1);
    AUDSPC_stop();
    // Four files were queued: phrase 5, then phrase 7 with two names. The stop removes the first
    // and leaves the three of the second sentence.
    EXPECT_EQ(AUDSPC_speechCurrentlyPlaying(), 3);
    AUDSPC_stopAfterSentence();
    EXPECT_EQ(AUDSPC_speechCurrentlyPlaying(), 3) << "a chained sentence stays";
    // Entry 1 is the home name, whose flags 1 and 4 tie it to the phrase before it.
    EXPECT_EQ(AUDSPC_getStreamHandle()->queue[1].flags, 5u);
}

TEST_F(Audio, PlayerNamesWaitForSilenceAndAreCapped) {
    install(bank());
    startMatch();
    // The second clip starts where the first one's written bytes end, since this player comes
    // first in the names file.
    EXPECT_EQ(AUDSPC_playerOffset(20001, 1), static_cast<int32_t>(SPEECHWRITER_clip(clip(31)).size()));
    EXPECT_EQ(AUDSPC_playerOffset(20001, 2), -1);
    EXPECT_EQ(AUDSPC_playerOffset(20002, 0), -1);
    // The volumes agree with 125 scaled by the group volume and the boost: 125 * 80% = 100, and
    // 125 * 102% = 127.5, cut to 127. A boost of 10 would give 137 and is held at 127. A name
    // never waits in the queue: while speech is queued it is refused.
    struct Row {
        const char *what;
        int32_t player, variant;
        bool speechQueued;
        int32_t relative, boost;  // boost while ducking; -1: no ducking
        int32_t result, volume;
    } rows[] = {
        {"a name", 20019, 0, false, 80, -1, 1, 100},
        {"a name while speech is queued", 20019, 0, true, 80, -1, 0, 0},
        {"a boosted name at the cap", 20019, 1, false, 100, 10, 1, 127},
        {"just below the cap", 20001, 0, false, 100, 2, 1, 127},
        {"an unknown player", 20002, 0, false, 80, -1, 0, 0},
        {"the third clip of a player", 20001, 2, false, 80, -1, 0, 0},
        {"variant 3", 20001, 3, false, 80, -1, 0, 0},
    };
    for (const Row &r : rows) {
        AUDSTRM_stop(AUDSPC_getStreamHandle());
        // The stream module and the speech module each keep ducking state, so both are ended
        // before a row; otherwise the boost of one row would reach the next.
        AUDSTRM_endSideChainCompression();
        AUDSPC_endSideChainCompression();
        gAudSys.relVol[5] = r.relative;
        if (r.boost >= 0) AUDSPC_setUpSideChainCompression(1500, 35, r.boost, 2000);
        if (r.speechQueued) {
            ASSERT_EQ(AUDSPC_playSpeech(5, 0, 1), 1);
        }
        CALLLOG_clear();
        EXPECT_EQ(AUDSPC_playName(r.player, r.variant), r.result) << r.what;
        // A refused name leaves no entry of its own, so the volume is read only after success.
        if (r.result) {
            EXPECT_EQ(AUDSPC_getStreamHandle()->queue[0].volume, r.volume) << r.what;
        }
    }
}

TEST_F(Audio, DuckingEndsOnTheFrameAfterTheQueueEmpties) {
    install(bank());
    startMatch();
    // The system is marked active and the stream task added by hand, as AUDSYS_init is not called
    // here. Both are undone at the end so that they do not reach other tests.
    gAudSys.active = 1;
    SYNCTASK_add(AUDSTRM_update, 1, 0);
    SNDPENDING_setDuration((kDir + "speech.str").c_str(), -1, 50);
    ASSERT_EQ(AUDSPC_playSpeech(5, 0, 1), 1);
    CALLLOG_clear();
    // Times are in milliseconds and reach the crowd as ticks of 10 ms: 1500 becomes 150 and the
    // release of 2000 becomes 200. The 35 is taken off 100, which leaves the target of 65.
    AUDSPC_setUpSideChainCompression(1500, 35, 15, 2000);
    EXPECT_EQ(AUDSPC_isSCCActive(), 1);
    EXPECT_EQ(AUDSPC_getSCCVolPercent(), 65);
    EXPECT_EQ(AUDSYS_getSCCTarget(), 65);
    EXPECT_EQ(entriesOf({"AUDCRD_setAutoVol", "AUDCRD_setVol"}), (Log{"AUDCRD_setAutoVol(150)", "AUDCRD_setVol"}));
    int32_t frames = 0, emptied = -1;
    // The limit of 50 frames ends the loop if ducking never stops; the 50 ms clip is over long
    // before that.
    while (AUDSPC_isSCCActive() && frames < 50) {
        KERNELENV_stepTicks(1);
        SNDPENDING_advance(10);
        AUDSYS_update();
        ++frames;
        // Keeps the first frame with an empty queue, from which the delay of the release is
        // measured.
        if (emptied < 0 && AUDSPC_speechCurrentlyPlaying() == 0) emptied = frames;
    }
    ASSERT_GT(emptied, 0);
    EXPECT_LE(frames - emptied, 1);
    EXPECT_EQ(AUDSYS_getSCCTarget(), 100);
    EXPECT_EQ(AUDSTRM_isSideChainCompressionActive(), 0);
    EXPECT_EQ(entriesOf({"AUDCRD_setAutoVol"}).back(), "AUDCRD_setAutoVol(200)");
    // The groups ramp back to 100 over the release (the last step, rounded
    // down, lands one tick later).
    for (int32_t i = 0; i < 201; ++i) {
        KERNELENV_stepTicks(1);
        AUDSYS_updateSCC();
    }
    EXPECT_EQ(AUDSYS_getSCCLevel(), 100);
    EXPECT_EQ(gAudSys.rampActive, 0);
    SYNCTASK_del(AUDSTRM_update);
    gAudSys.active = 0;
}

TEST_F(Audio, BankDirectoryFollowsTheTextLanguage) {
    const struct {
        int32_t language;
        const char *dir;
    } rows[] = {{2, "data/audio/SPC/fre/"}, {3, "data/audio/SPC/ger/"}, {12, "data/audio/SPC/kor/"},
                {0, "data/audio/SPC/eng/"}, {99, "data/audio/SPC/eng/"}, {-4, "data/audio/SPC/eng/"}};
    for (const auto &r : rows) {
        // The option is a signed byte, so -4 stays negative and has to fall back to English like
        // the unknown 99.
        OPTIONS_getCurrActiveOptions()->TextLanguage = static_cast<int8_t>(r.language);
        EXPECT_STREQ(AUDSPC_getSpcPath(), r.dir) << r.language;
    }
}

TEST_F(Audio, DamagedBankFilesAreRefused) {
    // An index that claims more event words than it holds leaves speech off.
    SPEECHFILES good;
    ASSERT_EQ(SPEECHWRITER_build(bank(), good), 1);
    std::vector<uint8_t> inf = good.inf;
    // Bytes 20 and 21 hold the event count, which becomes 65535.
    inf[20] = 0xFF;
    inf[21] = 0xFF;
    audtest::writeFile(kDir + "speech.inf", inf);
    AUDSPC_init();
    EXPECT_EQ(AUDSPC_isActive(), 0);
    EXPECT_EQ(AUDSPC_getStreamHandle(), nullptr);
    EXPECT_EQ(AUDSPC_playSpeech(5, 0, 1), 0);
    // Ten bytes do not even fill the 24-byte header.
    audtest::writeFile(kDir + "speech.inf", std::vector<uint8_t>(good.inf.begin(), good.inf.begin() + 10));
    AUDSPC_init();
    EXPECT_EQ(AUDSPC_isActive(), 0);

    // Indexes whose header and event words fit, but are damaged, are named;
    // a whole one says nothing.
    const uint32_t eventCount = LE_read16(good.inf.data() + 20);
    auto withEvent = [&](uint32_t i, uint32_t value) {
        std::vector<uint8_t> b = good.inf;
        LE_write32(b.data() + 24 + 4 * i, value);
        return b;
    };
    std::vector<uint8_t> zeroed = good.inf;
    // The 64 bytes cover the header with its event count, and the first ten event words.
    std::fill(zeroed.begin(), zeroed.begin() + 64, uint8_t{0});
    // Event words may not fall from one id to the next. A 1 in word 3 does so, because phrase 0
    // alone accounts for 100 samples.
    const struct {
        const char *what;
        std::vector<uint8_t> bytes;
        const char *told;
    } indexes[] = {
        {"whole", good.inf, nullptr},
        {"header zeroed", zeroed, "it holds no event words"},
        {"an event word backwards", withEvent(3, 1), "its event words run backwards"},
        {"past the samples", withEvent(eventCount - 1, 0xFFFFFF), "its event words name samples it does not hold"},
    };
    for (const auto &x : indexes) {
        audtest::writeFile(kDir + "speech.inf", x.bytes);
        PRINTLINES_start();
        AUDSPC_init();
        const auto lines = PRINTLINES_starting(("AUDSPC: " + kDir + "speech.inf is damaged: ").c_str());
        // The count is asserted first because lines[0] exists only if a message was printed.
        ASSERT_EQ(lines.size(), x.told ? 1u : 0u) << x.what;
        if (x.told) EXPECT_NE(lines[0].find(x.told), std::string::npos) << x.what << ": " << lines[0];
        AUDSPC_purge();
    }

    // Sample offsets cut off after sample 101: variant 2 of phrase 5 is gone.
    inf = good.inf;
    // Header 24, 11 event words of 4 bytes and 102 offsets of 3 bytes make 374 bytes, which keeps
    // samples 0 to 101. The bank stays usable and phrase 5 merely loses its last variant.
    inf.resize(24 + 4 * 11 + 3 * 102);
    audtest::writeFile(kDir + "speech.inf", inf);
    AUDSPC_init();
    ASSERT_EQ(AUDSPC_isActive(), 1);
    EXPECT_EQ(AUDSPC_retriveSampleCnt(5), 2);
    EXPECT_EQ(AUDSPC_playSpeech(5, 2, 1), 0);
    EXPECT_EQ(AUDSPC_playSpeech(5, 1, 1), 1);
    AUDSPC_purge();

    // Name tables whose counts do not fit, or with too few values per entry.
    struct Table {
        const char *what;
        uint32_t n, m;
        size_t words;  // words actually present after N and M
        int32_t want, found;
    } tables[] = {
        {"a sound table", 1, 3, 4, 3, 1},
        {"N beyond the member", 0x40000000, 3, 4, 3, 0},
        {"N x M beyond the member", 1, 0xFFFFFFFF, 4, 3, 0},
        {"N x M wrapping 64 bits", 0xFFFFFFFF, 0xFFFFFFFF, 4, 3, 0},
        {"too few values for a team", 1, 2, 3, 3, 0},
        {"enough for a player", 1, 2, 3, 2, 1},
    };
    for (const Table &t : tables) {
        std::vector<uint8_t> bytes(8 + 4 * t.words);
        LE_write32(bytes.data(), t.n);
        LE_write32(bytes.data() + 4, t.m);
        LE_write32(bytes.data() + 8, 1318);
        for (size_t i = 1; i < t.words; ++i) LE_write32(bytes.data() + 8 + 4 * i, static_cast<uint32_t>(i * 32));
        int32_t out[3] = {-1, -1, -1};
        EXPECT_EQ(AUDSPC_findOffsets(bytes.data(), static_cast<uint32_t>(bytes.size()), 1318, t.want, out), t.found)
            << t.what;
        if (t.found) {
            EXPECT_EQ(out[0], 32) << t.what;
        }
    }

    // An archive member that lies past the archive's end gives no names, and
    // the archive is named; a whole one says nothing.
    install(bank());
    PRINTLINES_start();
    startMatch();
    EXPECT_EQ(PRINTLINES_starting("AUDSPC: ").size(), 0u);
    std::vector<uint8_t> big = files.big;
    // Losing four bytes at the end harms only the last member, players.off, so team names still
    // work.
    big.resize(big.size() - 4);
    audtest::writeFile(kDir + "audspc.big", big);
    startMatch();
    ASSERT_EQ(AUDSPC_isActive(), 1);
    EXPECT_EQ(AUDSPC_teamOffset(0, 0), 0) << "teams.off comes first and is whole";
    EXPECT_EQ(AUDSPC_playerOffset(20001, 0), -1);
    EXPECT_EQ(PRINTLINES_starting(("AUDSPC: " + kDir + "audspc.big is damaged: it holds no readable players.off").c_str())
                  .size(),
              1u);
    std::fill(big.begin(), big.begin() + 64, uint8_t{0});
    audtest::writeFile(kDir + "audspc.big", big);
    PRINTLINES_start();
    startMatch();
    EXPECT_EQ(PRINTLINES_starting(("AUDSPC: " + kDir + "audspc.big is damaged: it holds no readable teams.off").c_str())
                  .size(),
              1u);
    audtest::removeFile(kDir + "audspc.big");
    // With no archive the look-ups give -1, and phrase 7, which needs both names, is refused.
    startMatch();
    EXPECT_EQ(AUDSPC_teamOffset(0, 0), -1);
    EXPECT_EQ(AUDSPC_playSpeech(7, 0, 1), 0);
}

TEST_F(Audio, CallbackRunsAfterTheLastQueuedSample) {
    install(bank());
    startMatch();
    // Static, so that the lambdas can use it without a capture and still convert to plain function
    // pointers. It outlives the test, hence the clear.
    static std::vector<uint32_t> calls;
    calls.clear();
    // Nothing is queued yet, so this callback has no file to hang on and its 1 never appears in
    // calls.
    AUDSPC_addCallbackAfterCurrentSamples([](uint32_t arg) { calls.push_back(arg); }, 1);
    ASSERT_EQ(AUDSPC_playSpeech(5, 0, 1), 1);
    ASSERT_EQ(AUDSPC_playSpeech(7, 0, 1), 1);
    AUDSPC_addCallbackAfterCurrentSamples([](uint32_t arg) { calls.push_back(arg); }, 7);
    // The callback flag 32 goes to the fourth and last file, the away name, beside its two
    // sentence flags.
    EXPECT_EQ(AUDSPC_getStreamHandle()->queue[3].flags, 5u | 32u);
    // The first stop ends phrase 5 alone; the second ends the sentence of phrase 7, and only then
    // does the callback run.
    AUDSTRM_stop(AUDSPC_getStreamHandle());
    EXPECT_TRUE(calls.empty());
    AUDSTRM_stop(AUDSPC_getStreamHandle());
    EXPECT_EQ(calls, (std::vector<uint32_t>{7}));
}

}  // namespace
