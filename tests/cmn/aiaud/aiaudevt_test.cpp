/*
 * Checks which commentary phrases are spoken, in which mode and with which recorded variant, by
 * calling the phrase functions directly on the shared AiAudio state. A phrase either goes straight
 * through AiAUDIOEVT_spcEvent or waits on a numbered list until AiAUDIOEVT_pickEvents chooses one;
 * both routes end in the speech queue, which queued() reads back as phrase ids and modes. The
 * tests set up a situation by writing AiAudio.phrases and GameTime.ticks by hand, which has to
 * come after the fixture's init, and empty the queue with cmt::speechDone() between steps.
 */
#include "cmn/src/aiaud/aiaudevt.h"

#include <set>

#include "tests/cmn/aiaud/cmtfixture.h"

namespace {

using cmttest::Commentary;

TEST(PhraseTuning, TableExpandsToTheStatedTotals) {
    std::map<int, int> classes, priorities;
    std::vector<int> belowHundred;
    for (int p = 0; p < AIAUDEVT_PHRASES; ++p) {
        const AIAUDTUNINGROW &r = AiAUDIOTN_eventTuningTbl[p];
        ++classes[r.periodClass];
        ++priorities[r.priority];
        if (r.probability < 100) belowHundred.push_back(p);
    }
    // Both maps add up to 3310, one entry for each phrase id from 0 to 3309, so a row moved from
    // one class to another breaks two totals at once. Comparing whole maps also catches a class or
    // priority value that is not listed here.
    EXPECT_EQ(classes, (std::map<int, int>{{0, 1393}, {2, 17}, {3, 29}, {5, 10}, {8, 8}, {9, 5}, {14, 1848}}));
    EXPECT_EQ(priorities, (std::map<int, int>{{0, 632}, {1, 2097}, {2, 581}}));
    EXPECT_EQ(belowHundred, (std::vector<int>{1217, 1218, 1219, 1220, 1271, 1587, 2463, 2464, 3309}));
    struct Row {
        int phrase, cls, priority, probability;
    } rows[] = {{0, 0, 1, 100}, {54, 5, 0, 100}, {1220, 0, 1, 60}, {1632, 0, 2, 100},
                {3068, 0, 1, 100}, {3308, 14, 0, 100}, {3309, 0, 0, 0}};
    for (const Row &r : rows) {
        const AIAUDTUNINGROW &t = AiAUDIOTN_eventTuningTbl[r.phrase];
        EXPECT_EQ((std::vector<int>{t.periodClass, t.priority, t.probability}),
                  (std::vector<int>{r.cls, r.priority, r.probability}))
            << r.phrase;
    }
    // Entry 3 is the period of class 3, which the filter test relies on: phrase 2454, spoken at
    // tick 100, is refused at tick 699 and accepted again at 700.
    EXPECT_EQ(AiAUDIOEVT_periodTbl[3], 600u);
    EXPECT_EQ(AiAUDIOEVT_periodTbl[13], 162000u);
}

class Phrases : public Commentary {
protected:
    // The queue is emptied last, so the first queued() in a test shows only what that test caused.
    void SetUp() override {
        Commentary::SetUp();
        AiAUDIO_init();
        cmt::speechDone();
    }
    // What the speech stream got since it was last emptied: (phrase, mode).
    std::vector<std::pair<int32_t, int32_t>> queued() {
        std::vector<std::pair<int32_t, int32_t>> out;
        // at() throws on an offset the bank does not know, so speech that starts in the wrong
        // place fails the test instead of passing as some other phrase. The variant, the second
        // half of the bank's pair, is dropped here.
        for (const cmt::QUEUED &q : cmt::speechQueue()) out.push_back({bank.byOffset.at(q.offset).first, q.mode});
        return out;
    }
};

TEST_F(Phrases, PlayingRule) {
    using Q = std::vector<std::pair<int32_t, int32_t>>;
    struct Row {
        uint32_t speaking, queuedBehind, msLeft, silence;
        // On list 0 the priority decides how a phrase joins speech that is still playing. Priority
        // 0 needs nothing queued and at most 500 ms left; priority 1 gets in even behind three
        // phrases with 5000 ms left; priority 2 goes in as mode 1 at 1000 ms, but as mode 2 at
        // 1001 ms or when something is queued.
        int32_t priority, flag, list;
        int32_t result;
        Q stream;  // the lead-in (3068) first when inserted, then phrase 7
    } rows[] = {
        {0, 0, 0, 600, 0, 0, 0, 1, {{7, 1}}},                // the match's first phrase: no lead-in
        {0, 0, 0, 30, 0, 0, 0, 1, {{3068, 1}, {7, 1}}},      // just after speech: lead-in
        {0, 0, 0, 30, 1, 0, 0, 1, {{3068, 1}, {7, 1}}},
        {0, 0, 0, 30, 2, 0, 0, 1, {{7, 1}}},
        {0, 0, 0, 30, 0, 60, 0, 1, {{7, 1}}},                // colour speech: no lead-in
        {1, 0, 500, 0, 0, 0, 0, 1, {{3068, 1}, {7, 1}}},     // 500 ms left: still in time
        {1, 0, 501, 0, 0, 0, 0, 0, {}},                      // refused
        {1, 1, 100, 0, 0, 0, 0, 0, {}},                      // something queued: refused
        {1, 3, 5000, 0, 1, 0, 0, 1, {{3068, 1}, {7, 1}}},
        {1, 0, 1001, 0, 2, 60, 0, 1, {{7, 2}}},              // interrupts
        {1, 0, 1000, 0, 2, 60, 0, 1, {{7, 1}}},
        {1, 1, 1000, 0, 2, 0, 0, 1, {{7, 2}}},
        {1, 0, 1000, 0, 2, 0, 0, 1, {{7, 1}}},
        {1, 2, 5000, 0, 0, 0, 2, 1, {{7, 0}}},               // lists 2 to 8: mode = priority
        {0, 0, 0, 30, 1, 0, 1, 1, {{7, 1}}},
        {1, 0, 5000, 0, 2, 0, 7, 1, {{7, 2}}},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(testing::Message() << r.speaking << " " << r.queuedBehind << " " << r.msLeft << " " << r.priority
                                        << " " << r.flag << " list " << r.list);
        // Emptied before the fields are written, so the row's own speaking state is what
        // playSample sees and queued() holds nothing from the row before.
        cmt::speechDone();
        AIAUDIOPHRASES &p = AiAudio.phrases;
        p.speaking = r.speaking;
        p.queuedBehind = static_cast<uint16_t>(r.queuedBehind);
        p.streamTimeLeft = r.msLeft;
        p.silenceTime = r.silence;
        EXPECT_EQ(AiAUDIOEVT_playSample(r.list, 7, r.priority, r.flag, 0), r.result);
        // For a refused row the stream must be empty, which also shows that no lead-in is queued
        // ahead of a phrase that is then turned down.
        EXPECT_EQ(queued(), r.stream);
    }
}

TEST_F(Phrases, FiltersRefuseInOrderAndChangeNothing) {
    // Spoken once at tick 100: 1926 (class 14), 2454 (class 3, 600 ticks), 7 (class 0).
    GameTime.ticks = 100;
    for (int32_t id : {1926, 2454, 7}) ASSERT_EQ(AiAUDIOEVT_spcEvent(id, 0), 1) << id;
    // Twenty copies of one id fill list 8, so a list takes duplicates. The loop below never
    // empties this list, and the count after it is still 20.
    for (int i = 0; i < 20; ++i) ASSERT_EQ(AiAUDIOEVT_addEvent(23, 8), 1);
    struct Row {
        const char *what;
        int32_t phrase, list, playMode, mix, tick;
        int32_t result;
        bool drew;  // the chance test ran (it comes sixth)
    } rows[] = {
        {"list 0 and mix 1", 23, 0, 0, 1, 200, 0, false},
        {"list 9", 23, 9, 0, 0, 200, 0, false},
        {"full list and play mode 3", 23, 8, 3, 0, 200, 0, false},
        {"play mode 1 and no recording", 8, 1, 1, 0, 200, 0, false},
        {"mix 1 and a class-14 repeat", 1926, 1, 0, 1, 200, 0, false},
        {"no recording", 8, 1, 0, 0, 200, 0, false},
        {"id outside the table", 3309, 1, 0, 0, 200, 0, false},
        {"class 14 again", 1926, 1, 0, 0, 100000, 0, true},
        {"class 3 within its period", 2454, 1, 0, 0, 699, 0, true},
        {"class 3 after its period", 2454, 1, 0, 0, 700, 1, true},
        {"class 0 at once", 7, 1, 0, 0, 100, 1, true},
        {"first use", 23, 2, 0, 0, 100, 1, true},
    };
    GAMEOPTIONS *o = OPTIONS_getCurrActiveOptions();
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        o->DerivedPlayMode = static_cast<int8_t>(r.playMode);
        AiAudio.sfxMix = static_cast<uint32_t>(r.mix);
        GameTime.ticks = r.tick;
        const AIAUDIOPHRASES before = AiAudio.phrases;
        // Tells whether addEvent used the random generator: with the same seed, the number drawn
        // after the call equals the very first number only if the call drew none. A refusal that
        // comes before the chance test therefore leaves next equal to first.
        seedrandom(42);
        const int32_t result = AiAUDIOEVT_addEvent(r.phrase, r.list);
        const uint32_t next = random();
        seedrandom(42);
        const uint32_t first = random();
        EXPECT_EQ(result, r.result);
        EXPECT_EQ(next != first, r.drew) << "whether the chance was drawn";
        if (!result) { EXPECT_EQ(std::memcmp(&before, &AiAudio.phrases, sizeof before), 0); }
        // An accepted phrase must not stay behind for the next row. The range skips lists 0 and 9,
        // which the rows use as invalid numbers, and the filled list 8.
        if (r.list >= 1 && r.list <= 7) AiAUDIOEVT_initEventList(r.list);
    }
    o->DerivedPlayMode = 0;
    AiAudio.sfxMix = 0;
    EXPECT_EQ(AiAUDIOEVT_samplesInPhraseList(8), 20);
    EXPECT_EQ(AiAUDIOEVT_samplesInPhraseList(9), 0);
    // The chance: phrase 1220 passes 60 times in 100.
    int32_t passed = 0;
    // Phrase 1220 is class 0, so no waiting period interferes, and emptying the list after each
    // try keeps it from filling up. The chance alone then decides; the allowed 60 either way is
    // almost four standard deviations (about 15.5) for 1000 tries.
    for (int32_t i = 0; i < 1000; ++i) {
        passed += AiAUDIOEVT_addEvent(1220, 1);
        AiAUDIOEVT_initEventList(1);
    }
    EXPECT_NEAR(passed, 600, 60);
}

TEST_F(Phrases, CommentaryOffSpeaksNothing) {
    GAMEOPTIONS *o = OPTIONS_getCurrActiveOptions();
    for (int32_t mode : {1, 3}) {
        o->DerivedPlayMode = static_cast<int8_t>(mode);
        EXPECT_EQ(AiAUDIOEVT_spcEvent(7, 0), 0);
        EXPECT_EQ(AiAUDIOEVT_addEvent(7, 1), 0);
    }
    // Back to mode 0 first, so that the mix setting alone accounts for the refusal that follows.
    o->DerivedPlayMode = 0;
    AiAUDIO_setSFXMix(1);
    EXPECT_EQ(AiAUDIOEVT_spcEvent(7, 0), 0);
    EXPECT_TRUE(queued().empty());
}

TEST_F(Phrases, LeadInTwiceInARowIsRefused) {
    EXPECT_EQ(AiAUDIOEVT_spcEvent(3068, 0), 1);
    EXPECT_EQ(AiAUDIOEVT_spcEvent(3068, 0), 0);
    EXPECT_EQ(AiAUDIOEVT_spcEvent(7, 0), 1);
    // A lead-in inserted by the playing rule is not a phrase of its own.
    cmt::speechDone();
    // Without a new tick phrase 23 would count as part of the same utterance and get no lead-in.
    ++GameTime.ticks;
    AiAudio.phrases.silenceTime = 10;
    EXPECT_EQ(AiAUDIOEVT_spcEvent(23, 0), 1);
    EXPECT_EQ(queued(), (std::vector<std::pair<int32_t, int32_t>>{{3068, 1}, {23, 1}}));
    EXPECT_EQ(AiAudio.phrases.lastPhraseId, 23);
    // The count of 1 comes from the accepted call at the top; neither the refused one nor the
    // inserted lead-in adds to it.
    EXPECT_EQ(AiAudio.phrases.phraseRec[3068].playCount, 1);
}

// While speech plays, the lead-in said on its own and the phrase after it
// are heard as one lead-in and the phrase: the playing rule adds no lead-in
// to the lead-in, nor one right after it.
TEST_F(Phrases, LeadInComesOnceBeforeAPhrase) {
    AIAUDIOPHRASES &p = AiAudio.phrases;
    p.speaking = 1;
    p.queuedBehind = 2;
    p.streamTimeLeft = 5000;
    // Any id but 3068 would do: a lead-in straight after a lead-in is refused. Phrase 3068 has
    // priority 1, which lets it in despite the two queued phrases and 5000 ms left.
    p.lastPhraseId = 23;
    EXPECT_EQ(AiAUDIOEVT_spcEvent(3068, 0), 1);
    EXPECT_EQ(AiAUDIOEVT_spcEvent(7, 0), 1);
    EXPECT_EQ(queued(), (std::vector<std::pair<int32_t, int32_t>>{{3068, 1}, {7, 1}}));
}

// Phrases handed over in one tick make one utterance: the lead-in comes
// before the first of them only, whether the stream was silent a moment or
// still speaking; a phrase of the next tick gets its own.
TEST_F(Phrases, LeadInComesBeforeAnUtteranceNotWithinIt) {
    AIAUDIOPHRASES &p = AiAudio.phrases;
    GameTime.ticks = 500;
    p.lastPhraseId = 23;
    p.lastSpeechTime = 400;
    p.silenceTime = 10;
    EXPECT_EQ(AiAUDIOEVT_spcEvent(1082, 0), 1);
    p.speaking = 1;
    p.streamTimeLeft = 400;
    EXPECT_EQ(AiAUDIOEVT_spcEvent(2405, 0), 1);
    EXPECT_EQ(AiAUDIOEVT_spcEvent(2618, 0), 1);
    ++GameTime.ticks;
    EXPECT_EQ(AiAUDIOEVT_spcEvent(7, 0), 1);
    EXPECT_EQ(queued(), (std::vector<std::pair<int32_t, int32_t>>{
                            {3068, 1}, {1082, 1}, {2405, 1}, {2618, 1}, {3068, 1}, {7, 1}}));
}

TEST_F(Phrases, ListsPickTheLeastPlayedAndAlwaysEmpty) {
    // Counts 2, 0, 1, 0: only the two unplayed ids are ever chosen.
    std::set<int32_t> chosen;
    for (int32_t pick = 0; pick < 40; ++pick) {
        // Reset on each pass, because speaking a phrase raises its count and would soon make the
        // other two ids the least played.
        AiAudio.phrases.phraseRec[23].playCount = 2;
        AiAudio.phrases.phraseRec[7].playCount = 0;
        AiAudio.phrases.phraseRec[1640].playCount = 1;
        AiAudio.phrases.phraseRec[2700].playCount = 0;
        for (int32_t id : {23, 7, 1640, 2700}) ASSERT_EQ(AiAUDIOEVT_addEvent(id, 1), 1);
        cmt::speechDone();
        ASSERT_EQ(AiAUDIOEVT_pickEvents(0), 1);
        chosen.insert(AiAudio.phrases.lastPhraseId);
        EXPECT_EQ(AiAUDIOEVT_samplesInPhraseList(1), 0);
    }
    EXPECT_EQ(chosen, (std::set<int32_t>{7, 2700}));

    // List 1 refused (speaking, priority 0, more than 500 ms left), list 2
    // still plays in its own mode; the result says a list failed.
    cmt::speechDone();
    AiAUDIOEVT_addEvent(2452, 1);  // priority 0
    AiAUDIOEVT_addEvent(103, 2);   // priority 1
    AiAudio.phrases.speaking = 1;
    AiAudio.phrases.streamTimeLeft = 900;
    EXPECT_EQ(AiAUDIOEVT_pickEvents(0), 0);
    EXPECT_EQ(queued(), (std::vector<std::pair<int32_t, int32_t>>{{103, 1}}));
    // The list whose phrase was refused is emptied too, so a stale remark cannot turn up at a
    // later pick.
    for (int32_t list = 1; list <= AIAUDEVT_LISTS; ++list) EXPECT_EQ(AiAUDIOEVT_samplesInPhraseList(list), 0);
}

TEST_F(Phrases, VariantsFollowTheSharedOrder) {
    // Order 4, 0, 3, 1, 2: phrase 5 (3 variants) from cursor 0 plays 0, 1, 2, 0, 1, 2.
    const uint8_t order[] = {4, 0, 3, 1, 2};
    // The cursor is a position in this order, and values beyond the phrase's variant count are
    // passed over: with 3 variants, 4 and 3 are skipped, which leaves 0, 1, 2.
    std::memcpy(AiAudio.phrases.variantOrder, order, sizeof order);
    AiAudio.phrases.phraseRec[5].variantCursor = 0;
    std::vector<int32_t> got;
    for (int i = 0; i < 6; ++i) got.push_back(AiAUDIOSAM_getSampleID(5));
    EXPECT_EQ(got, (std::vector<int32_t>{0, 1, 2, 0, 1, 2}));

    // A refused phrase steps its cursor back: the same variant comes next.
    AiAudio.phrases.phraseRec[5].variantCursor = 1;
    // Switching speech off forces a refusal after the variant has been taken. If the cursor were
    // left advanced, the retry would skip 3 and play variant 1 instead of variant 0.
    gAudDbgOpt[AUDDBG_SPEECH] = 0;
    EXPECT_EQ(AiAUDIOEVT_spcEvent(5, 0), 0);
    EXPECT_EQ(AiAudio.phrases.phraseRec[5].variantCursor, 1);
    EXPECT_EQ(AiAudio.phrases.phraseRec[5].playCount, 0);
    gAudDbgOpt[AUDDBG_SPEECH] = 1;
    EXPECT_EQ(AiAUDIOEVT_spcEvent(5, 0), 1);
    EXPECT_EQ(cmt::speechQueue().size(), 1u);
    EXPECT_EQ(bank.byOffset.at(cmt::speechQueue()[0].offset), (std::pair<uint32_t, int32_t>{5, 0}));

    // Any shuffled order, any start: no variant repeats before all have played.
    for (uint32_t seed = 0; seed < 20; ++seed) {
        seedrandom(seed);
        AiAUDIOSAM_init();
        for (int32_t phrase : {5, 6}) {
            const int32_t n = phrase == 5 ? 3 : 5;
            std::vector<int32_t> seq;
            for (int i = 0; i < 1000; ++i) seq.push_back(AiAUDIOSAM_getSampleID(phrase));
            // The windows lie end to end and do not overlap, so the last variant of one round may
            // open the next. 1000 picks give 333 full windows of 3, or 200 of 5.
            for (size_t i = 0; i + n <= seq.size(); i += n) {
                std::set<int32_t> window(seq.begin() + i, seq.begin() + i + n);
                ASSERT_EQ(static_cast<int32_t>(window.size()), n) << "seed " << seed << " at " << i;
            }
        }
    }
}

TEST_F(Commentary, VariantCountIsCappedAtTheSharedOrder) {
    cmt::BANK big;
    ASSERT_TRUE(cmt::buildBank({{5, 200}, {7, 1}}, big, [](const std::string &n, const std::vector<uint8_t> &d) {
        audtest::writeFile(n, d);
    }));
    // The speech stream is closed and opened again so that the counts come from the files just
    // written and not from the fixture's smaller bank.
    AUDSPC_purge();
    AUDSTRM_resetAll();
    AUDSPC_init();
    EXPECT_EQ(AUDSPC_retriveSampleCnt(5), 200);
    EXPECT_EQ(AiAUDIOSAM_scanVariants(), 127);
    // The new maximum is stored before AiAUDIOSAM_init sets up the shared order that the picks
    // follow.
    AiAudio.phrases.maxVariants = AiAUDIOSAM_scanVariants();
    AiAUDIOSAM_init();
    std::set<int32_t> seen;
    for (int i = 0; i < 127; ++i) seen.insert(AiAUDIOSAM_getSampleID(5));
    // 127 different ids, none above 126, mean that variants 0 to 126 each came once; recordings
    // 127 to 199 are not reached.
    EXPECT_EQ(seen.size(), 127u);
    EXPECT_LT(*seen.rbegin(), 127);
}

}  // namespace
