// The demonstration match end to end in the headless runner: a short match
// of two computer sides on the demo configuration (the soak length, ten
// seconds a half) played to its final whistle, and a longer one with a shot,
// a save, a foul and a throw-in in it.  Their final digests and scores are
// golden values, the same in every build (normal, sanitizers, -O0); a
// recorded command stream replayed from scratch gives the same digests; and
// matches played one after the other leave the heap valid and every memory
// class as free as at the start.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/lineup.h"
#include "cmn/src/ai/tact/formation.h"
#include "cmn/src/ai/pad/aictl.h"
#include "cmn/src/ai/stats/stats.h"
#include "cmn/src/arch/varknown.h"
#include "cmn/src/fescrn/fedebug.h"
#include "cmn/src/options/options.h"
#include "cmn/src/util/var.h"
#include "core/mem.h"
#include "tests/support/democonfig.h"
#include "tests/support/simrunner.h"

namespace {

constexpr uint32_t SEED = 20260101;
constexpr uint32_t OVER = GAMETIME_MATCHOVER | GAMETIME_FROZEN;
constexpr int32_t MAX_TICKS = 20000;

// The demo's configuration (the computer's option switches, its tactics
// archive, player properties and difficulty values) on the soak setting's
// halves of ten seconds.
SIMCONFIG soakConfig() { return DEMOCONFIG_sim(DEMOCONFIG_DEMOHALVES, INIBUILDER().key("SUPER_SOAK", 1).text()); }

// Ticks to the final whistle, starting each later period as the back end
// does; the digest after every tick.
std::vector<uint64_t> playToTheEnd(SIMRUNNER &runner, const std::vector<SIMCOMMAND> &log, int32_t *halves) {
    std::vector<uint64_t> digests;
    *halves = 1;
    while ((GameTime.flags & OVER) != OVER && static_cast<int32_t>(digests.size()) < MAX_TICKS) {
        digests.push_back(runner.tick(log));
        if ((GameTime.flags & GAMETIME_FROZEN) && !(GameTime.flags & GAMETIME_MATCHOVER)) {
            GAME_initHalf();
            ++*halves;
        }
    }
    return digests;
}

// Watches every configuration key read while it lives; at its end each must
// be a setting the start-up check knows, or whoever set it would be told
// that nobody reads it.
class KnownKeysWatch {
public:
    KnownKeysWatch() {
        keys().clear();
        VAR_setReadWatch([](const char *key) { keys().insert(key); });
    }
    ~KnownKeysWatch() {
        VAR_setReadWatch(nullptr);
        for (const std::string &key : keys()) EXPECT_EQ(VARKNOWN_isKnown(key.c_str()), 1) << key;
        EXPECT_FALSE(keys().empty());
    }

private:
    static std::set<std::string> &keys() {
        static std::set<std::string> read;
        return read;
    }
};

std::string hex(uint64_t v) {
    char text[24];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
    return text;
}

// A short match's final state, the same in every build.  Change it in the
// commit that changes what the simulation does or what the digest takes in,
// saying why.  Its history: the match with loose balls chased and the wait
// after a run from the configuration; with the chase tackles, blocks, jostles,
// shields, dekes, goalkeeper tackles, free kicks, walls, penalties,
// receptions, crosses, headers, shot assistance and the receive-ball task;
// the sides the database's squads of teams 1318 and 1335 (their players'
// records and ratings, the teams' line-ups), which ends the match 113 ticks
// sooner; with the demo's traps running into its dribbles, so that a
// received pass is kept, and the kicks from the standing dribble; the demo's
// configuration (the computer's option switches, tactics archive, player
// properties, difficulty values and stadium), so that the computer's
// decisions are played; with the loose ball chased and blocked again, and
// the computer's option values on the scale of its scoring, played together;
// with the demo's turning kicks and its standing kicks met beyond the touch,
// so that a carrier standing with a pass or shot pending plays it; at the
// demo's difficulty level (its goalkeepers' skill, bad shots, passes and
// dribbles, tackling and marking), with the computer's shots from outside
// the area worth less, which ends the match 223 ticks sooner; with the demo's
// jog kicks with a run-up, so that a kick chosen anywhere in the jog's cycle
// starts within a few ticks, which ends the match 125 ticks sooner; with the
// demo's normal running stride inside the movement's jog band, so that a
// player sent at his normal speed jogs instead of walking, and its dribble
// turns stepping round the ball, so that a dribbler turns and goes on, which
// ends the match 61 ticks later; with the demo's level and containing sides
// clearing and lobbing more and shooting less from distance, which ends the
// match 245 ticks sooner; with the demo's cycles of players without the
// ball inside the movement's speed bands, a keeper's run of their own and
// deke turns that step round the ball, which ends the match 76 ticks
// sooner; with the demo's traps running into the dribble 4 ticks after
// their touch, so that a receiver touches the ball again before most
// tackles reach him, which ends the match 184 ticks sooner; with the demo's
// level and containing sides playing the ball long (lobs and clearances)
// and its teams shooting from distance no more readily than the default,
// which ends the match 179 ticks later; with the diagrams taken
// into the digest by their cells' rings, not their slots (the same match);
// with the demo's standing dribble leaving the stand into the jog or the
// sprint straight on, a quarter turn either way or right round, so that a
// dribbler standing on the ball who wants to sprint or go back does, which
// ends the match 74 ticks sooner; with a path warp's facing taken from the
// animation's facing at the state's time, not the one stored a tick before
// (on a new entry another animation's, which turned a dribbler handing over
// from a turn to his run half round for a tick), which ends the match 256
// ticks later; with the standing dribble's turns away played quicker, so
// that the ball is touched again 24 ticks after he sets off, which ends the
// match 334 ticks sooner; with the demo's poses standing at their state's
// place (the root's travel no longer in the pose, so that the bodies the
// ball meets stand where the players are), its keeper's jog with the ball
// held and a keeper holding the ball left in the stand with it, which ends
// the match 544 ticks later; with an outfield player sent at the slowest
// speed walking to his target instead of standing short of it, which ends
// the match 53 ticks later; with the demo's keeper holding the ball moving
// across and back with it and turning as he sets off (the sequences after
// the jog with the ball take later ids; the match as long); with the
// carrier's marker closing down onto the ball at a slow jog at least,
// which ends the match 239 ticks sooner; with the demo's knees bending as
// a person's, its runners' feet bearing their weight, its keeper's dive
// laying him on his side and its slide leaning back with the legs ahead
// (the bodies the ball meets posed so), the carrier's marker closing down
// at a slow jog at least wherever he is sent, and the demo's markers
// closing down later, its defenders setting off to tackle from nearer, its
// level sides dribbling less and its shots weighing the defenders in the
// way more than the distance, together (297 ticks sooner, still 0-0); with
// the demo's markers closing down later still and marking looser at the two
// lowest levels, and its shots weighing the defenders in the way a little
// less, together (83 ticks sooner, still 0-0).
TEST(DemoMatch, AShortMatchEndsOnItsGoldenDigestInEveryBuild) {
    const KnownKeysWatch watch;  // the keys the match reads are known settings
    SIMRUNNER runner;
    runner.start(SEED, soakConfig());
    int32_t halves = 0;
    const std::vector<uint64_t> digests = playToTheEnd(runner, {}, &halves);
    ASSERT_EQ(GameTime.flags & OVER, OVER) << "no final whistle in " << MAX_TICKS << " ticks";
    EXPECT_EQ(halves, 2);
    char score[16];
    std::snprintf(score, sizeof score, "%d-%d", static_cast<int>(AIstats.goals[0]), static_cast<int>(AIstats.goals[1]));
    EXPECT_EQ(digests.size(), 3279u);
    EXPECT_STREQ(score, "0-0");
    EXPECT_EQ(hex(digests.back()), "e7ec61c227b5c587");
}

// The digest reads every diagram and site index, which pays whatever part of
// a diagram's build was left for its first reader; a match digested only
// now and then leaves many such parts unread and dropped.  Its digests are
// those of the match digested after every tick, at every tick it is taken
// (every seventh, so that it falls on each of the three builds in turn).
TEST(DemoMatch, AMatchDigestedNowAndThenIsTheMatchDigestedEveryTick) {
    SIMRUNNER runner;
    runner.start(SEED, soakConfig());
    int32_t halves = 0;
    const std::vector<uint64_t> every = playToTheEnd(runner, {}, &halves);
    runner.start(SEED, soakConfig());
    int32_t compared = 0;
    for (size_t t = 0; t < every.size(); ++t) {
        if (t % 7 == 6) {
            ASSERT_EQ(hex(runner.tick()), hex(every[t])) << "tick " << t;
            ++compared;
        } else {
            runner.advance();
        }
        if ((GameTime.flags & GAMETIME_FROZEN) && !(GameTime.flags & GAMETIME_MATCHOVER)) GAME_initHalf();
    }
    EXPECT_GT(compared, 400);
}

// A formation file whose first record is zeroed holds no formations: both
// sides play the built-in one, and the match still reaches its final whistle.
TEST(DemoMatch, AMatchWithoutFormationsEnds) {
    SIMCONFIG config = soakConfig();
    config.formationsZeroed = 64;
    SIMRUNNER runner;
    runner.start(SEED, config);
    ASSERT_EQ(FORMATION_getNumFormations(), 0);
    int32_t halves = 0;
    const std::vector<uint64_t> digests = playToTheEnd(runner, {}, &halves);
    ASSERT_EQ(GameTime.flags & OVER, OVER) << "no final whistle in " << MAX_TICKS << " ticks";
    EXPECT_EQ(halves, 2);
}

// The demo's configuration plays the match rules the front end's default
// options give the demo's match: its difficulty level (not the options'
// reset level, the beginners', whose goalkeepers let nearly every shot in),
// its referee's strictness, bookings, offsides and injuries (not the
// runner's zeroed options, under which no foul was ever booked and nobody
// was ever offside).
TEST(DemoMatch, TheDemoConfigurationPlaysTheDemosMatchRules) {
    SIMRUNNER runner;
    runner.start(SEED, DEMOCONFIG_sim());
    GAMEOPTIONS *options = OPTIONS_getCurrActiveOptions();
    const GAMEOPTIONS played = *options;
    OPTIONS_ResetToDefaults(options, 0);  // every group to its defaults
    const GAMEOPTIONS reset = *options;
    FEDEBUG_setDefaultFEOptions();
    const GAMEOPTIONS demo = *options;
    *options = played;
    const struct {
        const char *name;
        int32_t (*get)(const GAMEOPTIONS *);
    } rules[] = {{"difficulty", OPTIONS_getDifficultyLevel},
                 {"strictness", OPTIONS_getDerivedRefStrictnessValue},
                 {"bookings", OPTIONS_getBookings},
                 {"offsides", OPTIONS_getOffsides},
                 {"injuries", OPTIONS_getInjuries}};
    for (const auto &rule : rules) EXPECT_EQ(rule.get(&played), rule.get(&demo)) << rule.name;
    EXPECT_NE(OPTIONS_getDifficultyLevel(&played), OPTIONS_getDifficultyLevel(&reset));
    EXPECT_GT(OPTIONS_getDerivedRefStrictnessValue(&played), 0);
    EXPECT_NE(OPTIONS_getBookings(&played), 0);
    EXPECT_NE(OPTIONS_getOffsides(&played), 0);
}

// A whole match on the demo's configuration with halves of four minutes,
// seeded so that the computer's play has a shot, a save, a foul and a
// throw-in in it: each happens, and the match ends on its golden length,
// score and digest in every build (normal, sanitizers, -O0).  Change the
// golden values in the commit that changes what the simulation does, saying
// why, and seed it again when the match loses one of the four.  Its
// history: the match at the demo's difficulty level, with the computer's
// shots from outside the area worth less; with the demo's jog kicks with a
// run-up (seeded again: fouls are rare, about one in a hundred of these
// matches has one); with the demo's chase tackles meeting the ball later,
// so that a dribbler's touch often comes first and decides the tackle
// (seeded again, with one seed for the whole match); with the demo keeper's
// deflections pushed round his post (seeded again); with the demo's slide
// reaching the ball its defenders slide at, and the demo's referee, bookings
// and offsides (seeded again: a foul in these halves comes only from a
// computer's slide after three tenths of the match); with the keeper's
// save and a dribbler's touch passing through the body that plays them
// (seeded again: the keeper's saves no longer come from the ball striking
// him while he dives); with a keeper no longer slid onto his line by a
// step, the demo's keepers of more skill and its runners going on beyond
// the offside line (seeded again); with the demo's lobs and clearances in
// the safe, containing and level states (seeded again: the match on the
// last seed lost its foul and its throw-in); with the demo's normal running
// stride in the jog band and its dribble turns stepping round the ball
// (seeded again: the last seed's match lost its save and its foul); with
// the demo's level and containing sides clearing and lobbing more and
// shooting less from distance (seeded again: the last seed's match lost its
// foul and its save); with the demo's cycles of players without the ball
// inside the movement's speed bands, a keeper's run and deke turns that
// step round the ball (seeded again: the last seed's match lost its foul
// and its throw-in); with the demo's traps running into the dribble soon
// after their touch (seeded again: the last seed's match lost its foul);
// with the demo's level and containing sides playing the ball long and its
// teams shooting from distance no more readily than the default (seeded
// again: the last seed's match lost its save); with the diagrams taken
// into the digest by their cells' rings, not their slots (the same match);
// with the demo's standing dribble turning and sprinting off the way its
// dribbler wants (seeded again: the last seed's match lost its shot, its
// save and its foul); with a path warp's facing taken from the animation's
// facing at the state's time (the same seed, 1,215 ticks longer); with the
// standing dribble's turns away quicker (seeded again: the last seed's
// match lost its foul); with the demo's poses standing at their state's
// place, its keeper's jog with the ball held and a keeper holding the ball
// left in the stand with it, together (seeded again: the last seed's match
// lost its foul); with an outfield player sent at the slowest speed walking
// to his target (seeded again: the last seed's match lost its save, its
// foul and its throw-in; this one has 3 shots, 1 save, 1 foul, 3 throw-ins);
// with the demo's keeper holding the ball moving across and back with it
// and turning as he sets off (the same seed, 1,090 ticks longer: 7 shots,
// 2 saves, 1 foul, 3 throw-ins); with the carrier's marker closing down
// onto the ball at a slow jog at least (seeded again: the last seed's match
// lost its foul, and none of 3242 to 3287 has all four); with the demo's
// lobs to a forward worth twice as much and its teams shooting from a
// little further out (the same seed, 170 ticks shorter, 1-0); with the
// demo's knees bending as a person's, its runners' feet bearing their
// weight, its keeper's dive laying him on his side and its slide leaning
// back with the legs ahead, the carrier's marker closing down at a slow
// jog at least wherever he is sent, and the demo's markers closing down
// later, its defenders setting off to tackle from nearer, its level sides
// dribbling less and its shots weighing the defenders in the way more than
// the distance, together (seeded again: the last seed's match lost its
// save and its foul, and none of 3312 to 3349 has all four); with the
// demo's markers closing down later still and marking looser at the two
// lowest levels, and its shots weighing the defenders in the way a little
// less (seeded again: the last seed's match lost its save and its foul,
// and none of 3351 to 3375 has all four).
TEST(DemoMatch, AMatchWithAShotASaveAFoulAndAThrowInEndsOnItsGoldenDigest) {
    constexpr int32_t FOUR_MINUTE_HALVES = 1;
    const std::vector<SIMCOMMAND> log = {{-1, 12, simrunner_detail::word(3376)}, {-1, 31, {}}};
    SIMRUNNER runner;
    runner.start(log, DEMOCONFIG_sim(FOUR_MINUTE_HALVES));
    int32_t throwIns = 0, state = Game.state;
    uint64_t digest = 0;
    while ((GameTime.flags & OVER) != OVER && runner.ticksRun() < 4 * MAX_TICKS) {
        digest = runner.tick(log);
        if ((GameTime.flags & GAMETIME_FROZEN) && !(GameTime.flags & GAMETIME_MATCHOVER)) GAME_initHalf();
        if (Game.state != state && Game.state == GAMESTATE_THROWIN) ++throwIns;
        state = Game.state;
    }
    ASSERT_EQ(GameTime.flags & OVER, OVER) << "no final whistle in " << 4 * MAX_TICKS << " ticks";
    const STATSSIDE &h = AIstats.team[0], &a = AIstats.team[1];
    EXPECT_GT(h.shots + a.shots, 0u);
    EXPECT_GT(h.saves + a.saves, 0u);
    EXPECT_GT(h.fouls + a.fouls, 0u);
    EXPECT_GT(throwIns, 0);
    char score[16];
    std::snprintf(score, sizeof score, "%d-%d", static_cast<int>(AIstats.goals[0]), static_cast<int>(AIstats.goals[1]));
    EXPECT_EQ(runner.ticksRun(), 32230);
    EXPECT_STREQ(score, "0-0");
    EXPECT_EQ(hex(digest), "09476ac6d28949e0");
}

// The seed, a re-seed in the first half and one in the second: the
// recording replayed from scratch gives the same digest every tick.
TEST(DemoMatch, ARecordedMatchReplaysToTheSameDigests) {
    SIMRUNNER runner;
    const std::vector<SIMCOMMAND> reseeds = {{300, 12, simrunner_detail::word(5)},
                                             {301, 31, {}},
                                             {900, 12, simrunner_detail::word(6)},
                                             {901, 31, {}}};
    runner.start(SEED, soakConfig());
    int32_t halves = 0;
    const std::vector<uint64_t> played = playToTheEnd(runner, reseeds, &halves);
    const std::vector<SIMCOMMAND> recorded = runner.captured();
    const int32_t goals[2] = {AIstats.goals[0], AIstats.goals[1]};
    ASSERT_EQ(GameTime.flags & OVER, OVER);
    runner.start(recorded, soakConfig());
    const std::vector<uint64_t> replayed = playToTheEnd(runner, recorded, &halves);
    EXPECT_EQ(replayed, played);
    EXPECT_EQ(AIstats.goals[0], goals[0]);
    EXPECT_EQ(AIstats.goals[1], goals[1]);
}

// A match started after another one in the same process plays as a first
// match does: the first match (the demo's configuration and halves) goes on
// until it has had a throw-in and a shot, whose published kick and power
// would carry over, then the same seed starts again and its first ticks
// match the first match's.
TEST(DemoMatch, AMatchStartedAfterAnotherPlaysAsTheFirstDid) {
    // A seed whose match has its throw-in and its shot within the limit
    // (chosen again when the jog's kicks gained their run-up, when the
    // chase tackles came to meet the ball later, when the demo's sides
    // came to lob and clear, and when they came to jog at their normal
    // speed and to turn with the ball, when they came to clear and lob
    // more, when they came to play the ball long, when a path warp's
    // facing came to follow the animation's facing of the tick itself, and
    // when the standing dribble's turns away came to be quicker and the
    // demo's poses to stand at their state's place, when the carrier's
    // marker came to close down onto the ball at a slow jog at least, and
    // when the demo's knees came to bend as a person's and its markers to
    // close down later).
    constexpr uint32_t RESTART_SEED = 20260277;
    SIMRUNNER runner;
    const SIMCONFIG config = DEMOCONFIG_sim();
    runner.start(RESTART_SEED, config);
    constexpr int32_t COMPARED = 600;
    std::vector<uint64_t> first;
    int32_t throwIns = 0, state = Game.state;
    while ((GameTime.flags & OVER) != OVER && runner.ticksRun() < MAX_TICKS * 2 &&
           (!throwIns || !(AIstats.team[0].shots + AIstats.team[1].shots))) {
        if (runner.ticksRun() < COMPARED) first.push_back(runner.tick());
        else runner.advance();
        if ((GameTime.flags & GAMETIME_FROZEN) && !(GameTime.flags & GAMETIME_MATCHOVER)) GAME_initHalf();
        if (Game.state != state && Game.state == GAMESTATE_THROWIN) ++throwIns;
        state = Game.state;
    }
    ASSERT_GT(throwIns, 0);
    ASSERT_GT(AIstats.team[0].shots + AIstats.team[1].shots, 0u);
    ASSERT_EQ(first.size(), static_cast<size_t>(COMPARED));
    EXPECT_NE(AICTL_getShotType(0) | AICTL_getShotType(1), 0);  // the throw-in's kick is still published
    runner.start(RESTART_SEED, config);
    for (int32_t t = 0; t < COMPARED; ++t) ASSERT_EQ(runner.tick(), first[static_cast<size_t>(t)]) << "tick " << t;
}

// The same after a free kick, whose wall and attacking routes would carry
// over: a short match with a foul is played on until its free kick has
// been taken, then started again (seeded again when the demo's sides came
// to lob and clear, when they came to jog at their normal speed and to turn
// with the ball, when they came to clear and lob more, when their cycles
// came inside the movement's speed bands, when their traps came to run
// into the dribble soon after their touch, when a path warp's facing
// came to follow the animation's facing of the tick itself, when the
// standing dribble's turns away came to be quicker, when the demo's poses
// came to stand at their state's place, when a player sent at the
// slowest speed came to walk to his target, when the carrier's marker
// came to close down onto the ball at a slow jog at least, and when the
// demo's knees came to bend as a person's, its markers to close down later
// and its shots to weigh the defenders in the way more).
TEST(DemoMatch, AMatchStartedAfterAFreeKickPlaysAsTheFirstDid) {
    constexpr int32_t FOUR_MINUTE_HALVES = 1;
    const std::vector<SIMCOMMAND> log = {{-1, 12, simrunner_detail::word(3376)}, {-1, 31, {}}};
    SIMRUNNER runner;
    runner.start(log, DEMOCONFIG_sim(FOUR_MINUTE_HALVES));
    constexpr int32_t COMPARED = 600;
    std::vector<uint64_t> first;
    bool freeKick = false;
    while ((GameTime.flags & OVER) != OVER && runner.ticksRun() < 4 * MAX_TICKS &&
           !(freeKick && Game.state == GAMESTATE_INPLAY)) {
        if (runner.ticksRun() < COMPARED) first.push_back(runner.tick(log));
        else runner.advance(log);
        if ((GameTime.flags & GAMETIME_FROZEN) && !(GameTime.flags & GAMETIME_MATCHOVER)) GAME_initHalf();
        freeKick = freeKick || Game.state == GAMESTATE_FREEKICK;
    }
    ASSERT_TRUE(freeKick);
    ASSERT_EQ(Game.state, GAMESTATE_INPLAY);
    runner.start(log, DEMOCONFIG_sim(FOUR_MINUTE_HALVES));
    for (int32_t t = 0; t < COMPARED; ++t) ASSERT_EQ(runner.tick(log), first[static_cast<size_t>(t)]) << "tick " << t;
}

// Free bytes of every memory class, by class id.
std::vector<int32_t> freeSizes() {
    std::vector<int32_t> sizes;
    for (uint32_t id = 0; id < 64; ++id) sizes.push_back(memclass[id] ? MEM_totalunused(id) : -1);
    return sizes;
}

// Matches played one after the other on the soak setting, each after the
// first started in place as the soak setting's restart does, the seed drawn
// on: after every match the heap validates, and every memory class is as
// free at each match's start as at the first's, so a match gives back
// everything it took.  QURO_SOAK_MATCHES sets how many (two by default;
// the sanitizer tree's own entry plays eight, scripts/soak.sh more).
TEST(DemoMatch, SoakMatchesKeepTheHeapValidAndTheMemoryClassesFree) {
    const char *env = std::getenv("QURO_SOAK_MATCHES");
    const int32_t matches = env && std::atoi(env) > 0 ? std::atoi(env) : 2;
    SIMRUNNER runner;
    runner.start(SEED, soakConfig());
    const std::vector<int32_t> atFirstStart = freeSizes();
    for (int32_t m = 0; m < matches; ++m) {
        SCOPED_TRACE("match " + std::to_string(m + 1));
        if (m) {
            LINEUP_purgeMatch();
            GAME_initMatch();
            GAME_initHalf();
            EXPECT_EQ(freeSizes(), atFirstStart);
        }
        int32_t halves = 0;
        playToTheEnd(runner, {}, &halves);
        ASSERT_EQ(GameTime.flags & OVER, OVER);
        EXPECT_EQ(halves, 2);
        ASSERT_EQ(MEM_validate(), 1);
    }
}

// The soak setting's restart: the back end starts the next match in place,
// on the running match system, as the first one ends.  It plays to its
// final whistle too (the players' motion states of the last match were
// once released into the new match's pool, which tangled the linesmen's
// animation chains and hung the second match), and the heap validates.
TEST(DemoMatch, AMatchRestartedInPlacePlaysToItsEnd) {
    SIMRUNNER runner;
    runner.start(SEED, soakConfig());
    for (int32_t m = 0; m < 2; ++m) {
        SCOPED_TRACE("match " + std::to_string(m + 1));
        if (m) {
            LINEUP_purgeMatch();
            GAME_initMatch();
            GAME_initHalf();
        }
        int32_t halves = 0;
        playToTheEnd(runner, {}, &halves);
        ASSERT_EQ(GameTime.flags & OVER, OVER);
        EXPECT_EQ(halves, 2);
        ASSERT_EQ(MEM_validate(), 1);
    }
}

}  // namespace
