// The match facts: the snapshots and texts from a statistics record the
// test fills, possession and pass completion, the picked-out goal in turn,
// markers never past the records copied, and leaving at a period end.
#include "cmn/src/pauseMenus/pmstats.h"

#include "cmn/src/feeng/engine/fetexmgr.h"
#include "core/shape.h"
#include "core/ustr.h"
#include "cmn/src/lang/language.h"
#include "tests/cmn/pauseMenus/pmfixture.h"
#include "tools/lib/locwriter.h"
#include "tests/support/fe/feart.h"

namespace {

// Narrows each 16-bit unit to a char, which is enough for the plain ASCII texts compared here. The
// input must be zero-terminated.
std::string text(const uint16_t *t) { return std::string(t, t + USTR_length(t)); }

// Fills the statistics record first and then opens the screen, which takes its copies while
// opening. Drawn markers are counted from the call log and texts are read from the recorded object
// messages.
class MatchFacts : public PauseScreenTest {
protected:
    GAMEOPTIONS saved{};
    std::vector<uint8_t> markers;
    void *markerFile = nullptr;
    // Kept in the fixture because the image descriptions hold a pointer to it while the screen
    // draws.
    SHAPE page{};
    void SetUp() override {
        PauseScreenTest::SetUp();
        saved = *OPTIONS_getCurrActiveOptions();
        // The goal minutes depend on this setting, so it is fixed. At 0 a minute of play counts as
        // 22.5 on the match clock, which the captions below rely on.
        OPTIONS_setHalfLength(OPTIONS_getCurrActiveOptions(), 0);
    }
    void TearDown() override {
        *OPTIONS_getCurrActiveOptions() = saved;
        PauseScreenTest::TearDown();
    }
    // The marker images, as the facts' art file holds them.
    void loadMarkers() {
        // Four 32 by 32 images side by side on one page. The block is built from the fixture's own
        // byte vector, not from a local one.
        markers = FEART_shapeFile({FEART_image("HOMS", "mfacts.ssh,0,4", 0, 0, 32, 32),
                                   FEART_image("HOMU", "mfacts.ssh,1,4", 32, 0, 32, 32),
                                   FEART_image("AWAS", "mfacts.ssh,2,4", 64, 0, 32, 32),
                                   FEART_image("AWAU", "mfacts.ssh,3,4", 96, 0, 32, 32), FEART_page("XX00")});
        markerFile = FEART_block(markers);
        FETEXDESC *d[4] = {};
        // A failed assertion here returns from this helper only; the calling test carries on.
        ASSERT_EQ(FETEXMGR_uploadShapeFile("mfacts.ssh", markerFile, d), 4);
        page.w = page.h = 256;
        // Images that came back without a page get the fixture's 256 by 256 one. A page that is
        // already set is left alone.
        for (FETEXDESC *t : d)
            if (!t->page) t->page = &page;
    }
    void open() {
        push(98, PMSTATS_messageProc, {"GOAL", "ONTR", "SHOT", "TACK", "FOUL", "INFO", "ST01", "ST02", "ST03", "ST04",
                                      "ST05", "ST06", "ST07", "ST08", "ST15", "ST16", "ST17", "ST18", "BAK1"});
        send(FESMSG_MODESPECIFICS);
    }
    // The last text sent to the object wins, as a later one replaces it on screen. An object that
    // got none gives an empty string.
    std::string textOf(const char *id) const {
        std::string out;
        for (const FETESTMSG &m : gFeTestMsgs)
            if (m.object == FEOBJ_strToID(id) && m.message == 601) out = text(FE_PTR<const uint16_t>(m.p1));
        return out;
    }
    // Counts since the last CALLLOG_clear, so clear the log just before the draw message.
    size_t markersDrawn() const { return CALLLOGVIEW_calls("RMDRAWONFIELD_drawShapeRotatedUVs").size(); }
};

TEST_F(MatchFacts, SnapshotsAndTexts) {
    // Home has no pass attempts, which would be a division by zero if the percentage were worked
    // out blindly.
    AIstats.team[0].passes = 0;
    AIstats.team[1].passes = 8;
    AIstats.team[1].passesCompleted = 5;
    AIstats.team[0].shots = 3;
    AIstats.team[0].shotsOnTarget = 2;
    // Possession is summed over the thirds of the pitch: home has 1 and away 1 + 1 = 2.
    AIstats.team[0].possessionOwnThird = 1;
    AIstats.team[1].possessionMiddleThird = 1;
    AIstats.team[1].possessionAttackingThird = 1;
    const uint8_t tackleKinds[] = {STATSTACKLE_FOUL, STATSTACKLE_FLAGGED | STATS_KINDTEAM, STATSTACKLE_OTHER,
                                   STATSTACKLE_FOUL | STATS_KINDTEAM};
    // Of these four the two foul kinds go to the foul list and the other two to the tackles. The
    // order is kept, so the fourth record becomes fouls[1], still carrying its team bit.
    for (uint8_t k : tackleKinds) AIstats.tackleList[AIstats.tackleCount++].kind = k;
    const uint8_t shotKinds[] = {STATSSHOT_ONTARGET, STATSSHOT_OFFTARGET, STATSSHOT_CLEARANCE,
                                 STATSSHOT_ONTARGET | STATS_KINDTEAM};
    // Two on target and one off target make three shots in total, and the clearance is left out.
    // The separate shot count of 2 covers those on target.
    for (uint8_t k : shotKinds) AIstats.shotList[AIstats.shotCount++].kind = k;
    // The record must be complete by now, because the screen works from what it copied at opening.
    open();
    const PMSTATSDATA *d = PMSTATS_data();
    EXPECT_EQ(d->foulCount, 2);
    EXPECT_EQ(d->tackleCount, 2);
    EXPECT_EQ(d->fouls[1].kind, STATSTACKLE_FOUL | STATS_KINDTEAM);
    EXPECT_EQ(d->totalshotCount, 3) << "clearances are not shots";
    EXPECT_EQ(d->shotCount, 2);
    EXPECT_EQ(textOf("ST15") + " " + textOf("ST16"), "0 62") << "no attempts: 0; 5 of 8 truncated";
    // The away share is cut, 200 / 3 = 66, and home gets the remainder, 34, so the two add up to
    // 100.
    EXPECT_EQ(textOf("ST17") + " " + textOf("ST18"), "34 66");
    EXPECT_EQ(textOf("ST01") + " " + textOf("ST03"), "3 2");
    EXPECT_EQ(CALLLOGVIEW_calls("CAM_setCamera(17,0)").size(), 1u) << "the pitch overview";
}

// Checks the arithmetic without a screen, including inputs the other tests do not reach.
TEST(MatchFactsMaths, PossessionPassesAndMinutes) {
    const struct {
        uint32_t home, away;
        int32_t shares[2];
    } possession[] = {{0, 0, {100, 0}}, {1, 2, {34, 66}}, {50, 50, {50, 50}}, {3000000000u, 1000000000u, {75, 25}}};
    for (const auto &p : possession) {
        int32_t out[2];
        PMSTATS_possessionShares(p.home, p.away, out);
        EXPECT_EQ(out[0], p.shares[0]) << p.home << " " << p.away;
        EXPECT_EQ(out[1], p.shares[1]) << p.home << " " << p.away;
    }
    EXPECT_EQ(PMSTATS_passPercent(0, 0), 0);
    EXPECT_EQ(PMSTATS_passPercent(2, 3), 66);
    // 600 seconds are 10 minutes of play: setting 0 gives 225 and setting 6 leaves 10. Settings
    // outside the range act as the nearest end, so 200 matches 6 and -5 matches 0. Fractions are
    // cut, as in 16 for 90 seconds at setting 1.
    const struct {
        uint32_t secs;
        int32_t halfLength, minute;
    } minutes[] = {{600, 0, 225}, {600, 6, 10}, {600, 3, 56}, {90, 1, 16}, {600, 200, 10}, {600, -5, 225}};
    for (const auto &m : minutes) EXPECT_EQ(PMSTATS_minute(m.secs, m.halfLength), m.minute) << m.halfLength;
}

// The picked-out goal moves on every 61 ticks and comes round again; a
// scorer index outside the lists names nobody.
TEST_F(MatchFacts, GoalsInTurn) {
    // The minute's text, as the string table holds it.
    static std::vector<uint8_t> strings;
    LOCTABLE table;
    table.indexed = true;
    table.ids = {2002};
    table.blocks = {{u"%d'"}};
    ASSERT_TRUE(LOCWRITER_build(table, strings));
    // The language code reads through this pointer, so it is set before opening and cleared again
    // once the captions are collected.
    languageInfo.file = strings.data();
    open();
    send(FESMSG_DRAW);
    EXPECT_EQ(text(PMSTATS_caption()), "") << "no goals: no caption";
    FETEST_clearScreens();
    // At 22.5 minutes of match clock per minute of play these become 22, 45 and 67.
    for (uint16_t secs : {60, 120, 180}) {
        STATSGOAL &g = AIstats.goalList[AIstats.goalCount++];
        g.time = secs;
        // The second goal names a scorer outside the lists, which must give an empty name and not
        // a read past them.
        g.statsIndex = secs == 120 ? 200 : 0;
        // The running count serves as the home score, so a caption shows which goal was picked.
        g.scoreHome = static_cast<uint8_t>(AIstats.goalCount);
    }
    loadMarkers();
    open();
    std::vector<std::string> captions;
    for (int32_t step = 0; step < 4; ++step) {
        // The first pass looks at the goal shown on opening. After three moves the fourth caption
        // must equal the first.
        if (step) tick(61);
        CALLLOG_clear();
        send(FESMSG_DRAW);
        // Picking a goal out changes the caption but not the number of markers: all three goals
        // are drawn.
        EXPECT_EQ(markersDrawn(), 3u);
        captions.push_back(text(PMSTATS_caption()));
    }
    languageInfo.file = nullptr;
    // Names of nobody and of teams without records stay empty.
    EXPECT_EQ(captions, (std::vector<std::string>{" - \n22'  1 - 0  ", " - \n45'  2 - 0  ", " - \n67'  3 - 0  ",
                                                  " - \n22'  1 - 0  "}));
}

// Drawing stops at the records copied even when the teams counted more.
TEST_F(MatchFacts, MarkersNeverPastTheCopy) {
    // The shot list is filled to its end while the teams claim 100 + 50 = 150 shots. The draw has
    // to stop at the 120 records that were copied.
    for (int32_t i = 0; i < STATS_SHOTS; ++i) AIstats.shotList[AIstats.shotCount++].kind = STATSSHOT_OFFTARGET;
    AIstats.team[0].shots = 100;
    AIstats.team[1].shots = 50;
    AIstats.tackleCount = 3;
    // The same rule with a short list: 90 fouls claimed, three records held, three markers drawn.
    AIstats.team[0].fouls = 90;
    loadMarkers();
    open();
    send(19, FE_WORD(object("SHOT")));
    EXPECT_EQ(PMSTATS_currentStat(), 2);
    CALLLOG_clear();
    send(FESMSG_DRAW);
    EXPECT_EQ(markersDrawn(), 120u);
    send(19, FE_WORD(object("FOUL")));
    CALLLOG_clear();
    send(FESMSG_DRAW);
    EXPECT_EQ(markersDrawn(), 3u);
}

// At a period end only confirm leaves, starting the next period; otherwise
// only back, to the pause menu.  Both wait out the 20-tick skip.
TEST_F(MatchFacts, LeavingAtHalfTimeAndInPlay) {
    // The flags are the clock state at opening. Rows with 19 and 20 ticks stand on either side of
    // the skip, and a finished match leaves by back, as in play, although its period-over flag is
    // set.
    struct Row {
        uint32_t flags;
        int32_t ticks, message;
        std::vector<int32_t> events;
        int32_t exit;
    };
    const Row rows[] = {
        {GAMETIME_PERIODOVER, 20, FESMSG_BACK, {}, 0},
        {GAMETIME_PERIODOVER, 19, FESMSG_CONSOLE, {}, 0},
        {GAMETIME_PERIODOVER, 20, FESMSG_CONSOLE, {BEEVENT_LEAVE}, BEEXIT_NEXTHALF},
        {0, 20, FESMSG_CONSOLE, {}, 0},
        {0, 20, FESMSG_BACK, {BEEVENT_GOTOMENU}, 0},
        {GAMETIME_PERIODOVER | GAMETIME_MATCHOVER, 20, FESMSG_BACK, {BEEVENT_GOTOMENU}, 0},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(std::to_string(r.flags) + " " + std::to_string(r.ticks) + " " + std::to_string(r.message));
        FETEST_clearScreens();
        clearMatch();
        // Set after clearMatch and before opening, so the screen sees this row's clock state from
        // its first message.
        GameTime.flags = r.flags;
        open();
        tick(r.ticks);
        send(r.message, FE_WORD(object("BAK1")));
        EXPECT_EQ(events(), r.events);
        EXPECT_EQ(be.exit, r.exit);
    }
}

TEST_F(MatchFacts, LogoWithoutArt) {
    // With neither file present the lookup has to report null and not the name of a file that
    // cannot be loaded.
    EXPECT_EQ(PMSTATS_logoFile(0), nullptr) << "neither the team's nor the default file";
}

}  // namespace
