// Dekes: what a request records, the start's cost, the defender's response
// by distance, angle and chance, the wrong-footed reaction and its chain
// walk, the star table and the defender's special turn.
#include "cmn/src/ai/ptask/attack/deke.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "cmn/src/ai/pad/aipad.h"
#include "cmn/src/ai/ptask/attack/defenderblip.h"
#include "cmn/src/ai/ptask/attack/dekestar.h"
#include "cmn/src/ai/ptask/attack/dribblebranch.h"
#include "cmn/src/ai/ptask/attack/dribblestate.h"
#include "cmn/src/ai/tact/position/aidata.h"
#include "cmn/src/anim/animseq.h"
#include "cmn/src/anim/animseqquery.h"
#include "cmn/src/mathematics/aimath.h"
#include "tests/cmn/ai/ptask/shield/shieldenv.h"

namespace {

const ANIMSEQUENCE *named(const char *name) { return SHIELDENV_sequence(name); }

// Clears the whole field first, so a shorter name leaves nothing of a longer one behind. A name of
// DBPLAYER_NAME characters or more is cut there without a terminator, which the star table test
// uses on purpose.
void setName(VZDBPLAYER &r, const std::string &name) {
    std::memset(r.displayName, 0, sizeof r.displayName);
    for (size_t i = 0; i < name.size() && i < DBPLAYER_NAME; ++i) r.displayName[i] = static_cast<uint8_t>(name[i]);
}

// Puts the dribbler at the origin facing 0 with the ball 30 ahead, so angles passed to the deke
// calls read directly as offsets from his facing. Angles run 1024 to the turn: 256 is a quarter
// and 512 a half.
class Deke : public ShieldEnv {
protected:
    PLAYER *dribbler() { return player(0, 9); }
    PLAYER *opponent() { return player(1, 5); }

    // The base setup has to run first because the rest moves the players and the ball it provides.
    // taskLocal is cleared before the sequence is written through state(), so the dribble state
    // starts at zero and the sequence is not wiped again.
    void SetUp() override {
        ShieldEnv::SetUp();
        place(dribbler(), 0, 0, 0);
        ballAt(0, 30);
        BALL_setPossessor(dribbler(), 0);
        dribbler()->task = TASK_DRIBBLE;
        std::memset(dribbler()->taskLocal, 0, sizeof dribbler()->taskLocal);
        state()->sequence = const_cast<ANIMSEQUENCE *>(named("DR_JOG"));
        dribbler()->energy = 100.0f;
        VAR_setInt("DRIBBLE_KNOCK_OPPONENT_DISTANCE", 6);  // 96 units
        // A fixed seed makes the random rolls repeat from run to run.
        seedsimrand(7);
    }
    DRIBBLESTATE *state() { return DRIBBLE_state(dribbler()); }
    // The positioning records the facing search reads, from the actors.
    static void syncPositions() {
        // Record i belongs to player i % TEAM_PLAYERS of team i / TEAM_PLAYERS, so the opponent,
        // player(1, 5), is record TEAM_PLAYERS + 5. Positions are copied rather than referenced,
        // so this must run again after a player is moved or a search sees him where he was.
        for (int32_t i = 0; i < AIDATA_RECORDS; ++i) {
            AIDATAINPUT &r = AIDATA_gInputData[i];
            r = AIDATAINPUT{};
            r.team = i / TEAM_PLAYERS;
            r.index = i % TEAM_PLAYERS;
            r.player = &MEM_Players[i];
            std::memcpy(r.position, MEM_Players[i].actor->pos, sizeof r.position);
            r.facing = AIPAD_fold(MEM_Players[i].actor->facing);
        }
    }
    // The default facing of 512 turns him back toward a dribbler who faces 0. Use this instead of
    // place() where the facing search matters, since place() is not followed by a sync on its own.
    void opponentAt(int32_t x, int32_t z, int32_t facing = 512) {
        place(opponent(), x, z, facing);
        syncPositions();
    }
    // Moves nobody: the opponent stays where the base setup left him, and the tests that call this
    // rely on that being out of reach.
    void noOpponent() { syncPositions(); }
};

TEST_F(Deke, WhatARequestRecords) {
    const struct {
        const char *what;
        const char *playing;
        float energy;
        bool opponent;
        // Signed offset from the dribbler's facing. The call takes it wrapped to 0..1023, so -320
        // goes in as 704 and -60 as 964.
        int32_t rel;
        // The flags seen here are 16 for a deke past an opponent, 32 for a knock-on and 64 for
        // turning back. For a refused row they are not compared.
        int32_t pending, flags;
    } cases[] = {
        {"320 off with an opponent turns back", "DR_JOG", 100.0f, true, 320, 1, 64},
        {"321 off is refused", "DR_JOG", 100.0f, true, 321, 0, 0},
        {"-320 off", "DR_JOG", 100.0f, true, -320, 1, 64},
        {"energy 19.9 is refused", "DR_JOG", 19.9f, true, 100, 0, 0},
        {"energy 20.0 is enough", "DR_JOG", 20.0f, true, 100, 1, 16},
        {"sprinting is a knock-on", "DR_SPRINT", 100.0f, true, 100, 1, 32},
        {"no opponent: a knock-on", "DR_JOG", 100.0f, false, 100, 1, 32},
        {"more than 256 off and no opponent: nothing", "DR_JOG", 100.0f, false, 257, 0, 0},
        {"standing, past the opponent", "DR_STAND", 100.0f, true, -60, 1, 16},
        {"already deking", "DR_DEKE_LEFT", 100.0f, true, 100, 0, 0},
        {"already knocking on", "DR_DEKE_KNOCK", 100.0f, true, 100, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Wipes the request of the row before; otherwise its pending mark could be taken for one
        // made by a row that must be refused.
        std::memset(dribbler()->taskLocal, 0, sizeof dribbler()->taskLocal);
        state()->sequence = const_cast<ANIMSEQUENCE *>(named(c.playing));
        ASSERT_NE(state()->sequence, nullptr);
        dribbler()->energy = c.energy;
        if (c.opponent) opponentAt(0, 60);
        else opponentAt(0, 2000);
        DRIBBLE_setupDeke(dribbler(), c.rel & 1023);
        EXPECT_EQ(state()->dekePending, c.pending);
        EXPECT_EQ(DRIBBLE_isAttemptingDeke(dribbler()), c.pending);
        if (!c.pending) continue;
        EXPECT_EQ(state()->dekeFlags, c.flags);
        EXPECT_EQ(state()->dekeAngle, c.rel & 1023);
        // A knock-on names no opponent even when one is in reach, as the sprinting row shows with
        // him 60 ahead.
        EXPECT_EQ(state()->dekeOpponent, c.flags == 32 ? nullptr : opponent());
        // 0 means that no move of the player's own was chosen, the same value the star lookup
        // gives when no row matches.
        EXPECT_EQ(state()->dekeSequenceId, 0);
    }
}

TEST_F(Deke, NoRequestWhileJostledOrNotDribbling) {
    opponentAt(0, 60);
    state()->jostler = opponent();
    DRIBBLE_setupDeke(dribbler(), 100);
    EXPECT_EQ(state()->dekePending, 0);
    // The jostler is taken away again so that the second refusal can come from the task alone.
    state()->jostler = nullptr;
    dribbler()->task = TASK_POSITION;
    DRIBBLE_setupDeke(dribbler(), 100);
    EXPECT_EQ(DRIBBLE_state(dribbler())->dekePending, 0);
}

TEST_F(Deke, AnOpponentBeyondReachOrBehindIsNotTargeted) {
    // 97 is one unit past the reach of 96, while -40 is near enough but behind him. Both still
    // leave a request, as a knock-on without a target.
    for (int32_t z : {97, -40}) {
        opponentAt(0, z);
        DRIBBLE_setupDeke(dribbler(), 100);
        EXPECT_EQ(state()->dekeFlags, 32);
        EXPECT_EQ(state()->dekeOpponent, nullptr);
    }
}

TEST_F(Deke, AStarPlayerSeeksHisOwnMove) {
    setName(records[0][9], DEKESTAR_rows[1].name);  // side code 2
    dribbler()->dbPlayer = &records[0][9];
    opponentAt(0, 60);
    DRIBBLE_setupDeke(dribbler(), 100);  // side 2: his row's, so mirrored
    EXPECT_EQ(state()->dekeFlags, 16);
    EXPECT_EQ(state()->dekeSequenceId, named("DK2_M")->id);
    // -100 wraps to 924, which lies on the other side from his row's code, so the same move is
    // expected unmirrored.
    DRIBBLE_setupDeke(dribbler(), -100 & 1023);
    EXPECT_EQ(state()->dekeSequenceId, named("DK2")->id);
    // Sprinting never uses it.
    state()->sequence = const_cast<ANIMSEQUENCE *>(named("DR_SPRINT"));
    // The request before this one left DK2's id in the state, so the 0 expected next also shows
    // that a new request overwrites an old id.
    DRIBBLE_setupDeke(dribbler(), 100);
    EXPECT_EQ(state()->dekeSequenceId, 0);
}

TEST_F(Deke, TheStarTableMirrorsByFootAndSideAndReadsNamesSafely) {
    const std::string longName(DBPLAYER_NAME, 'x');
    const std::string fits(DBPLAYER_NAME - 1, 'y');
    // The rows probe the name comparison: a null name, one as long as the field, one a character
    // shorter, a name listed twice, and "Test Starling", which must not match "Test Star" by its
    // beginning. As the later duplicate wins, "Test Star" resolves to DK2 and not DK1.
    const DEKESTARROW rows[] = {
        {"Test Star", "DK1", 1}, {nullptr, "DK2", 1},        {longName.c_str(), "DK2", 1},
        {fits.c_str(), "DK2", 2}, {"Test Star", "DK2", 1}, {"Test Starling", "DK1", 2},
    };
    const int32_t n = static_cast<int32_t>(std::size(rows));
    PLAYER *p = dribbler();
    p->dbPlayer = &records[0][9];
    const struct {
        const char *what;
        std::string name;
        uint8_t foot;
        int32_t side;
        // A right-footer asking for the side in the row gets the mirrored sequence, and asking for
        // the other side the plain one. The field-filling name has side 2 in its row and is asked
        // for side 1, hence plain DK2.
        const char *expected;
    } cases[] = {
        {"right foot, his side: mirrored", "Test Star", 0, 1, "DK2_M"},
        {"right foot, other side: plain", "Test Star", 0, 2, "DK2"},
        {"left foot: always mirrored", "Test Star", 1, 2, "DK2_M"},
        {"a name filling the field matches within it", fits, 0, 1, "DK2"},
        {"a name as long as the field never matches", longName, 0, 1, nullptr},
        {"no row", "Nobody", 0, 1, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        setName(records[0][9], c.name);
        records[0][9].foot = c.foot;
        const int32_t id = DEKESTAR_sequenceId(p, c.side, rows, n);
        EXPECT_EQ(id, c.expected ? named(c.expected)->id : 0);
    }
    // The last case left the record named "Nobody", so the search has to come back empty.
    EXPECT_EQ(DEKESTAR_find(p, rows, n), nullptr);
    setName(records[0][9], "Test Star");
    EXPECT_EQ(DEKESTAR_find(p, rows, n), &rows[4]);  // the later match
}

TEST_F(Deke, TheStartCostsEnergyAndWithoutAnOpponentEndsThere) {
    noOpponent();
    // 20 is both the least energy a request accepts and the cost of the start, so he ends at
    // exactly 0.
    dribbler()->energy = 20.0f;
    DRIBBLE_setupDeke(dribbler(), 0);
    ASSERT_EQ(state()->dekePending, 1);
    DRIBBLE_startDeke(dribbler(), named("DR_DEKE_KNOCK"));
    EXPECT_EQ(dribbler()->energy, 0.0f);
    EXPECT_EQ(state()->dekePending, 0);
}

TEST_F(Deke, TheDefendersResponse) {
    const struct {
        const char *what;
        int32_t x, z;
        int32_t deke;  // the deke's angle
        // Success chances for the three angle bands. 0 and 2 lie at or beyond the ends of a
        // chance, so the outcome is forced whatever number is drawn: 2 fools the defender and 0
        // makes him commit. The near row sets all three to 2 and he commits anyway, so there the
        // distance decides and not the chance.
        float straight, angled, wide;
        bool human;
        int32_t commits;
    } cases[] = {
        {"near the ball he always commits", 0, 60, 100, 2.0f, 2.0f, 2.0f, false, 1},
        {"a deke away from him never draws him", 0, 100, 512, 0.0f, 0.0f, 0.0f, false, 0},
        {"keys missing: he always commits", 0, 100, 0, 0.0f, 0.0f, 0.0f, false, 1},
        {"straight at him: the 0-degree chance fools him", 0, 100, 0, 2.0f, 0.0f, 0.0f, false, 0},
        {"45 degrees off: the 45-degree chance", 0, 100, 128, 0.0f, 2.0f, 0.0f, false, 0},
        {"90 degrees off: the 90-degree chance", 0, 100, 256, 2.0f, 2.0f, 0.0f, false, 1},
        {"a human is never drawn", 0, 60, 100, 0.0f, 0.0f, 0.0f, true, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        VAR_setFloat("DRIBBLE_KNOCK_0DEGREE_SUCCESS", c.straight);
        VAR_setFloat("DRIBBLE_KNOCK_45DEGREE_SUCCESS", c.angled);
        VAR_setFloat("DRIBBLE_KNOCK_90DEGREE_SUCCESS", c.wide);
        // Having a pad is what makes him human. That row uses the near distance and zero chances,
        // which would make a computer defender commit, so the 0 it expects comes from the pad.
        opponent()->pad = c.human ? AIPAD_getPad(1) : nullptr;
        place(opponent(), c.x, c.z, 512);
        // The target and angle are written straight into the state instead of going through
        // DRIBBLE_setupDeke, which would not target an opponent 100 away.
        state()->dekeOpponent = opponent();
        state()->dekeAngle = c.deke;
        EXPECT_EQ(DRIBBLE_dekeDefenderTackle(dribbler()), c.commits);
        // Takes back the pad and any task the response gave him, so the next row does not inherit
        // them.
        opponent()->pad = nullptr;
        PLAYERTASK_end_task(opponent());
    }
}

class DekeReaction : public Deke {
protected:
    void SetUp() override {
        Deke::SetUp();
        state()->dekeOpponent = opponent();
    }
    // The opponent back on his feet, standing at (x, z).
    void standing(int32_t x, int32_t z, int32_t facing) {
        PLAYERTASK_end_task(opponent());
        opponent()->incapacitated = 0;
        place(opponent(), x, z, facing);
        _ACTOR_playSeqStartFacing__X(opponent()->actor, named("M_STAND")->id, facing, nullptr, nullptr, 0, 0, 0,
                                     opponent(), 0, 0);
    }
};

TEST_F(DekeReaction, TheNearestReactionFacingHisWayWrongFootsHim) {
    const struct {
        const char *what;
        uint8_t foot;
        int32_t x, z, facing;
        // Null means that no reaction fits: the call returns 0 and he must not be stunned. The two
        // side rows mirror each other, x 20 at facing 480 and x -20 at 544, both 32 off 512, and
        // share one reaction through the dribbler's foot.
        const char *expected;
        int32_t slideTicks;  // the reaction's hit tick
    } cases[] = {
        {"in front, facing the dribbler", 0, 0, 44, 512, "DEKE_REACT_FRONT", 8},
        {"off to the right", 0, 20, 44, 480, "DEKE_REACT_SIDE", 6},
        {"off to the left, left-footed", 1, -20, 44, 544, "DEKE_REACT_SIDE", 6},
        {"facing away", 0, 0, 40, 0, nullptr, 0},
        {"too far from any place", 0, 0, 130, 512, nullptr, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        standing(c.x, c.z, c.facing);
        state()->leftFooted = c.foot;
        ASSERT_EQ(opponent()->actor->sequence->type, 1);
        EXPECT_EQ(DRIBBLE_dekeDefenderMiss(dribbler(), named("DR_DEKE_LEFT")), c.expected ? 1 : 0);
        if (!c.expected) {
            EXPECT_NE(opponent()->task, TASK_STUN);
            continue;
        }
        EXPECT_EQ(opponent()->actor->sequence->id, named(c.expected)->id);
        EXPECT_EQ(opponent()->task, TASK_STUN);
        // He is out of play for the full length of the reaction, while the slide into place takes
        // just the ticks up to its hit.
        EXPECT_EQ(opponent()->incapacitated, ANIMSEQUENCE_getSequenceTime(named(c.expected)));
        EXPECT_EQ(opponent()->actor->smoothBlipTicks, c.slideTicks);
    }
}

TEST_F(DekeReaction, ALoopingOrBrokenChainEndsTheWalk) {
    // This tag's h[3] holds the id of the next reaction in the chain. It is edited in place in the
    // loaded sequence, so the walk meets the changed link.
    ANIMSEQUENCE_TAG *side =
        ANIMSEQUENCE_getTagFromSequence(named("DEKE_REACT_SIDE"), TAG_PLAYERINFO, 11);
    ASSERT_NE(side, nullptr);
    // The first id leads back to the front reaction and closes a loop. SequenceTable.count is the
    // first id outside the table, and the last lies well beyond it. The walk must stop on all
    // three without reading past the table.
    for (int32_t next : {static_cast<int32_t>(named("DEKE_REACT_FRONT")->id), SequenceTable.count,
                         SequenceTable.count + 1000}) {
        SCOPED_TRACE(next);
        side->h[3] = static_cast<int16_t>(next);
        standing(18, 44, 480);
        // The links seen still count: the side reaction is found.
        EXPECT_EQ(DRIBBLE_dekeDefenderMiss(dribbler(), named("DR_DEKE_LEFT")), 1);
        EXPECT_EQ(opponent()->actor->sequence->id, named("DEKE_REACT_SIDE")->id);
    }
}

TEST_F(DekeReaction, AFooledDefenderIsWrongFootedAndTheDekeAnnounced) {
    // With the angle at 0 the 0-degree chance applies, and 2 makes it certain that he is fooled.
    // He stands at 100, farther than the distance at which he would commit regardless.
    VAR_setFloat("DRIBBLE_KNOCK_0DEGREE_SUCCESS", 2.0f);
    standing(0, 100, 512);
    state()->dekePending = 1;
    state()->dekeAngle = 0;
    DRIBBLE_startDeke(dribbler(), named("DR_DEKE_LEFT"));
    EXPECT_EQ(state()->dekeDrewTackle, 0);
    EXPECT_EQ(state()->dekePending, 0);
    EXPECT_EQ(dribbler()->energy, 80.0f);
    // Fooled, he is slid into the nearest reaction of the chain.
    EXPECT_EQ(opponent()->task, TASK_STUN);
    EXPECT_EQ(opponent()->actor->sequence->id, named("DEKE_REACT_FRONT")->id);
    // Without the chain's tag the deke leaves him where he is.
    standing(0, 100, 512);
    // The first start cleared the pending mark, so it is set again before the second deke.
    state()->dekePending = 1;
    DRIBBLE_startDeke(dribbler(), named("DR_DEKE_KNOCK"));
    EXPECT_NE(opponent()->task, TASK_STUN);
}

TEST_F(Deke, ADribblerBranchesIntoTheDekeAtTheComingTouch) {
    // Paired with DRIBBLE_purge at the end of the test, and called before the dribble task that
    // will look for branches is set.
    DRIBBLE_init();
    noOpponent();
    // The fixture only marked the task as dribbling. Ending it lets PLAYERTASK_setTask start a
    // real dribble, after the ball has been given to him.
    PLAYERTASK_end_task(dribbler());
    BALL_setDribblePossessor(dribbler());
    PLAYERTASK_setTask(dribbler(), TASK_DRIBBLE, 1, 0, 0, 0);
    ASSERT_EQ(dribbler()->task, TASK_DRIBBLE);
    ticked = {dribbler()};
    // The cap of 40 ticks turns a branch that never comes into a failed assertion instead of an
    // endless loop.
    for (int32_t i = 0; i < 40 && state()->sequence != named("DR_JOG"); ++i) tick();
    ASSERT_EQ(state()->sequence, named("DR_JOG"));
    DRIBBLE_setupDeke(dribbler(), 0);
    ASSERT_EQ(state()->dekePending, 1);
    // The request stays pending while he plays on, and clears when the deke starts.
    for (int32_t i = 0; i < 40 && state()->dekePending; ++i) tick();
    EXPECT_EQ(state()->dekePending, 0);
    EXPECT_EQ(state()->sequence, named("DR_DEKE_KNOCK"));
    EXPECT_EQ(dribbler()->energy, 80.0f);
    DRIBBLE_purge();
}

// A deke past an opponent or back from him carries the dribbler with the
// ball: he steps round it as he turns and goes on at a jog.  (Turns on the
// spot left the path to the coming touch with no length, and he turned
// again and again where he stood.)
TEST_F(Deke, ADekeThatTurnsCarriesTheDribblerOn) {
    const struct {
        int32_t angle;
        const char *deke;
        int32_t turn;  // his facing as it ends (quarter turns only; 0 not checked)
    } cases[] = {{-200, "DR_DEKE_LEFT", -256}, {200, "DR_DEKE_RIGHT", 256}, {300, "DR_DEKE_BACK", 0}};
    DRIBBLE_init();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.deke);
        PLAYERTASK_end_task(dribbler());
        place(dribbler(), 0, 0, 0);
        ballAt(0, 30);
        dribbler()->energy = 100.0f;
        // 80 is within the reach of 96, so the requests target him. At 200 either way the deke
        // goes past him, and at 300 it turns back.
        opponentAt(0, 80);
        BALL_setDribblePossessor(dribbler());
        PLAYERTASK_setTask(dribbler(), TASK_DRIBBLE, 1, 0, 0, 0);
        ticked = {dribbler()};
        for (int32_t i = 0; i < 40 && state()->sequence != named("DR_JOG"); ++i) tick();
        ASSERT_EQ(state()->sequence, named("DR_JOG"));
        // Read after the run-up rather than assumed to be 0, because the requested angle and the
        // turn measured later are both relative to it.
        const int32_t facing = dribbler()->actor->facing;
        DRIBBLE_setupDeke(dribbler(), facing + c.angle);
        ASSERT_EQ(state()->dekePending, 1);
        for (int32_t i = 0; i < 40 && state()->dekePending; ++i) tick();
        ASSERT_EQ(state()->sequence, named(c.deke));
        // Over the deke he covers ground and turns its way.
        const int32_t x = dribbler()->actor->x, z = dribbler()->actor->z;
        int32_t turned = 0;
        // Ends when the actor leaves the deke's sequence, so turned keeps the facing change as of
        // the last tick run.
        for (int32_t i = 0; i < 40 && dribbler()->actor->sequence == named(c.deke); ++i) {
            tick();
            turned = dribbler()->actor->facing - facing;
        }
        EXPECT_EQ(state()->sequence, named("DR_JOG"));
        EXPECT_GT(std::hypot(dribbler()->actor->x - x, dribbler()->actor->z - z), 12.0);
        if (c.turn) {
            // Folding makes equal directions compare equal: a change of 768 against a wanted -256
            // differs by 1024, which folds to 0. The tolerance of 64 is a sixteenth of a turn.
            EXPECT_LT(std::abs(AIPAD_fold(turned - c.turn)), 64) << turned;
        }
    }
    DRIBBLE_purge();
}

TEST_F(Deke, DoingADekeIsPlayingADekePastSequence) {
    EXPECT_EQ(DRIBBLE_isDoingDeke(dribbler()), 0);
    _ACTOR_playSeqStartFacing__X(dribbler()->actor, named("DR_DEKE_RIGHT")->id, 0, nullptr, nullptr, 0, 0, 0,
                                 dribbler(), 0, 0);
    EXPECT_EQ(DRIBBLE_isDoingDeke(dribbler()), 1);
    _ACTOR_playSeqStartFacing__X(dribbler()->actor, named("DR_DEKE_KNOCK")->id, 0, nullptr, nullptr, 0, 0, 0,
                                 dribbler(), 0, 0);
    // The knock-on is started through the same deke calls but does not count as doing a deke,
    // unlike the sequences that go past an opponent.
    EXPECT_EQ(DRIBBLE_isDoingDeke(dribbler()), 0);
}

TEST_F(Deke, ADefenderOnTheMoveTurnsAtOnceTowardHisTarget) {
    const int32_t target[3] = {200, 0, 0};
    ASSERT_EQ(opponent()->actor->sequence->type, 1);
    EXPECT_EQ(DRIBBLE_allowDefenderToBlip(opponent(), target), 1);
    EXPECT_EQ(opponent()->actor->sequence->id, named("M_JOG")->id);
    // The target stays the same, so the refusal that follows comes from the jostling sequence he
    // is now playing. From a stand the same call put him straight into M_JOG.
    _ACTOR_playSeqStartFacing__X(opponent()->actor, named("JOSTLE_JOG")->id, 0, nullptr, nullptr, 0, 0, 0,
                                 opponent(), 0, 0);
    EXPECT_EQ(DRIBBLE_allowDefenderToBlip(opponent(), target), 0);
}

}  // namespace
