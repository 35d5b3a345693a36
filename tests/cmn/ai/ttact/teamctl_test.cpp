// Team control: the alternating refresh, the chaser's hysteresis, whether a
// side attacks, the offside warning and the back-pass state (the
// substitution calls are tested with the line-ups, on a database).  Side 0 defends end 0 (-z), side 1 end 1; the pitch is
// 5520 long, its thirds at z = -920 and 920, the penalty areas from |z| 1896.
#include "cmn/src/ai/ttact/ttact.h"

#include <gtest/gtest.h>

#include <string>

#include "cmn/src/ai/pad/aipad.h"
#include "cmn/src/ai/tact/tact.h"
#include "tests/cmn/ai/matchfixture.h"
#include "tests/cmn/calllogview.h"

namespace {

// Every test starts from the same board: goalkeepers at |z| 2700, outfielders in the rows
// outfieldInOwnRows() gives them, and the ball loose at the centre. A test then moves the few
// players that matter. Those on a single function such as TEAM_attack() also write the Team fields
// it reads, while those on TEAM_control() let it work the fields out.
class TeamControl : public MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        // The goalkeepers on their lines; a test places the players it needs.
        outfieldInOwnRows();
        place(player(0, 0), 0, -2700);
        place(player(1, 0), 0, 2700);
        looseBallAt(0, 0);
    }

    // The landing point is set to the ball's own position so that code reading either one sees a
    // ball at rest. Ball.lastPossessor is left alone, so a test that depends on who played the
    // ball last must set it itself.
    static void looseBallAt(int32_t x, int32_t z) {
        ballAt(x, z);
        Ball.landingPos[0] = x;
        Ball.landingPos[1] = 0;
        Ball.landingPos[2] = z;
        Ball.possessor = nullptr;
    }
};

// Side s picks its seeker, chaser and ball player only on ticks where Game.tickParity equals s.
// With parity 0, side 0 finds its number 5, 100 from the ball, and side 1's seeker stays null;
// parity 1 gives the reverse.
TEST_F(TeamControl, EachSideRefreshesOnTheTickItsToggleGives) {
    place(player(0, 5), 100, 0);
    place(player(1, 5), -100, 0);
    for (int32_t parity = 0; parity < 2; ++parity) {
        // Both sides are cleared on each pass, or the picks of pass 0 would still be there in pass
        // 1 and hide a side refreshing out of turn. The end men are not cleared, so it is pass 0
        // that shows side 1 getting them off its own tick.
        Team[0].seeker = Team[1].seeker = nullptr;
        Team[0].chaser = Team[1].chaser = nullptr;
        Game.tickParity = parity;
        TEAM_control(0);
        TEAM_control(1);
        EXPECT_EQ(Team[parity].seeker, player(parity, 5)) << parity;
        EXPECT_EQ(Team[parity].chaser, player(parity, 5)) << parity;
        EXPECT_EQ(Team[parity].ballPlayer, player(parity, 5)) << parity;
        EXPECT_EQ(Team[parity ^ 1].seeker, nullptr) << parity;
        // The end men are filled on every tick they are missing.
        EXPECT_NE(Team[parity ^ 1].lastMan, nullptr) << parity;
        EXPECT_NE(Team[parity ^ 1].mostAdvanced, nullptr) << parity;
    }
    EXPECT_EQ(Team[0].lastMan, player(0, 0));
    EXPECT_EQ(Team[1].lastMan, player(1, 0));
}

// The seeker is simply the nearest man, while the chaser keeps his job until a clearly better man
// turns up. Without that margin, two players at nearly equal distances would swap the chase from
// one refresh to the next.
TEST_F(TeamControl, TheChaserChangesOnlyForACandidate129Away) {
    // Equal seekers: the earlier in roster order.
    place(player(0, 3), -100, 0);
    place(player(0, 5), 100, 0);
    Game.tickParity = 0;
    TEAM_control(0);
    EXPECT_EQ(Team[0].seeker, player(0, 3));
    EXPECT_EQ(Team[0].chaser, player(0, 3));
    // Player 3 stands at 0, player 5 at the gap, and the ball 10 past player 5. For 128 the
    // distances are 138 and 10, so player 5 becomes the seeker but player 3 keeps the chase; for
    // 129 they are 139 and 10, and player 5 takes it over.
    for (const auto &[gap, chaser] : {std::pair{128, 3}, std::pair{129, 5}}) {
        place(player(0, 3), 0, 0);
        place(player(0, 5), gap, 0);
        looseBallAt(gap + 10, 0);
        // Player 3 must hold the chase before each call, because the margin only protects a man
        // who already has it.
        Team[0].chaser = player(0, 3);
        TEAM_control(0);
        EXPECT_EQ(Team[0].seeker, player(0, 5)) << gap;
        EXPECT_EQ(Team[0].chaser, player(0, chaser)) << gap;
    }
}

// With frameTicks 2 the task timer goes from 10 to 12. The incapacitated count of 1 must stop at 0
// rather than run on to -1. Only the player in possession keeps his kick request.
TEST_F(TeamControl, PlayersTimersAdvanceAndOthersKickRequestsClear) {
    GameTime.frameTicks = 2;
    Ball.possessor = player(0, 5);
    for (PLAYER *p : {player(0, 5), player(0, 6)}) {
        p->kickRequest[0] = 1;
        p->taskTimer = 10;
        p->incapacitated = 1;
        p->flags &= ~PLAYERFLAG_REEVALUATE;
    }
    TEAM_control(0);
    EXPECT_EQ(player(0, 5)->kickRequest[0], 1);
    EXPECT_EQ(player(0, 6)->kickRequest[0], 0);
    EXPECT_EQ(player(0, 6)->taskTimer, 12);
    EXPECT_EQ(player(0, 6)->incapacitated, 0);
}

// Side 0 is asked throughout. With the ball its answer depends on which third the holder is in and
// how close side 1's chaser is; with a loose ball it depends on the third and on which ball player
// is nearer. The deeper the ball, the more room is needed: 192 in the box and 96 elsewhere in the
// own third, where 191 and 95 are still too close.
TEST_F(TeamControl, AttackingFollowsThePossessionAndTheBall) {
    enum { NOBODY = -1 };
    const struct Row {
        const char *what;
        int32_t holderSide, holderX, holderZ;  // holder -1: a loose ball at (holderX, holderZ)
        bool human, oppLastMan;
        int32_t pressX;  // x offset of side 1's chaser from the ball
        int32_t rival;   // loose ball: side 1's ball player's distance minus side 0's
        int32_t attacks;
    } rows[] = {
        {"own holder in the attacking third", 0, 0, 1500, false, true, 150, 0, 1},
        {"own holder in his box, pressed at 191", 0, 0, -2500, false, true, 191, 0, 0},
        {"own holder in his box, pressed at 192", 0, 0, -2500, false, true, 192, 0, 1},
        {"own holder in his third, pressed at 95", 0, 1500, -1500, false, true, 95, 0, 0},
        {"own holder in his third, pressed at 96", 0, 1500, -1500, false, true, 96, 0, 1},
        {"opponent holds", 1, 0, 0, false, true, 400, 0, 0},
        {"human in his box, no last man", 0, 0, -2500, true, false, 100, 0, 1},
        {"human in his box with a last man", 0, 0, -2500, true, true, 100, 0, 0},
        {"human wide in the attacking third", 0, 1100, 1500, true, true, 50, 0, 1},
        {"loose in the middle, level", NOBODY, 0, 0, false, true, 0, 0, 1},
        {"loose in the middle, behind", NOBODY, 0, 0, false, true, 0, -1, 0},
        {"loose in the own third, 96 ahead", NOBODY, 0, -1500, false, true, 0, 96, 0},
        {"loose in the own third, 97 ahead", NOBODY, 0, -1500, false, true, 0, 97, 1},
        {"loose in the attacking third", NOBODY, 0, 1500, false, true, 0, -300, 1},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        // Each row needs a fresh match, since possession, the pad and positions would carry over
        // to the next. TearDown comes first because the framework has already run SetUp once, and
        // the last SetUp is paired with the framework's own TearDown.
        TearDown();
        SetUp();
        PLAYER *own = player(0, 9), *rival = player(1, 9);
        Team[0].chaser = Team[0].ballPlayer = own;
        Team[1].chaser = Team[1].ballPlayer = rival;
        // The last man matters for the two rows with a human in his box. With nobody there he
        // attacks even though the chaser is only 100 away; with player 2 there he does not.
        Team[1].lastMan = r.oppLastMan ? player(1, 2) : nullptr;
        if (r.holderSide == NOBODY) {
            looseBallAt(r.holderX, r.holderZ);
            place(own, r.holderX + 200, r.holderZ);
            // Side 0's man is always 200 from a loose ball, and side 1's stands on the other side
            // of it at 200 plus the rival value. So 96 puts him at 296, not enough of a lead in
            // the own third, and 97 at 297, which is enough.
            place(rival, r.holderX - 200 - r.rival, r.holderZ);
        } else {
            PLAYER *holder = r.holderSide == 0 ? own : rival;
            place(holder, r.holderX, r.holderZ);
            ballAt(r.holderX, r.holderZ);
            Ball.possessor = holder;
            // Having a pad is what makes the holder human-controlled; a holder without one is
            // played by the computer.
            if (r.human) holder->pad = AIPAD_getPad(0);
            // When side 1 holds the ball its chaser is the holder himself, already placed, so
            // pressX is not used in that row.
            if (r.holderSide == 0) place(rival, r.holderX + r.pressX, r.holderZ);
        }
        EXPECT_EQ(TEAM_attack(&Team[0]), r.attacks);
    }
    // A loose ball with both ball players level in the middle third: both
    // sides attack.
    EXPECT_EQ(TEAM_attack(&Team[1]), 1);
    // The ball is still where the last row left it, at z 1500 in side 0's attacking third, where
    // side 0 has just been found attacking. Losing the opposing chaser alone turns the answer to
    // 0.
    Team[1].chaser = nullptr;
    EXPECT_EQ(TEAM_attack(&Team[0]), 0);
}

// When the last touch came from a side with a pass receiver set, the ball counts as on its way to
// him, and his position decides instead of the ball's, which stays at the centre here. A receiver
// at z 500 or -500 means attack.
TEST_F(TeamControl, ALooseBallToAReceiverCountsByWhereHeStands) {
    const struct {
        // A receiver deep at -2500 still counts as attacking while side 1's front man is no
        // further up than the halfway line. Once that man is at -1500, inside side 0's own third,
        // the answer is 0.
        int32_t receiverZ, rivalFrontZ, attacks;
    } rows[] = {{500, 0, 1}, {-500, 0, 1}, {-2500, 0, 1}, {-2500, -1500, 0}};
    for (const auto &r : rows) {
        TearDown();
        SetUp();
        Team[0].chaser = Team[0].ballPlayer = player(0, 9);
        Team[1].chaser = Team[1].ballPlayer = player(1, 9);
        Ball.lastPossessor = player(0, 5);
        Team[0].passReceiver = player(0, 8);
        place(player(0, 8), 0, r.receiverZ);
        place(player(1, 10), 1000, r.rivalFrontZ);
        Team[1].mostAdvanced = player(1, 10);
        EXPECT_EQ(TEAM_attack(&Team[0]), r.attacks) << r.receiverZ << " " << r.rivalFrontZ;
    }
    // Played by the opponents to their receiver.
    Ball.lastPossessor = player(1, 5);
    Team[1].passReceiver = player(1, 8);
    EXPECT_EQ(TEAM_attack(&Team[0]), 0);
}

// Side 0 attacks towards +z and side 1 towards -z, so "beyond" changes sign with the side. The
// level case differs as well: side 0 needs 1001 against 1000, whereas side 1 is warned at -1000
// against -1000.
TEST_F(TeamControl, TheOffsideWarningNeedsAForwardBeyondTheLastMan) {
    enum { ABSENT = -1 };
    const struct Row {
        const char *what;
        int32_t side, forwardZ, lastManZ, state;
        // A key that is present overrides the option either way: 0 warns even with the option off,
        // and 1 silences the warning even with it on. Only when the key is absent does the option
        // decide.
        int32_t offsidesOff;  // the key's value, or ABSENT
        int32_t option, playMode;
        bool warned;
    } rows[] = {
        {"end 0 beyond", 0, 1001, 1000, 9, ABSENT, 1, 0, true},
        {"end 0 level", 0, 1000, 1000, 9, ABSENT, 1, 0, false},
        {"end 1 level", 1, -1000, -1000, 9, ABSENT, 1, 0, true},
        {"end 1 behind", 1, -999, -1000, 9, ABSENT, 1, 0, false},
        {"in his own half", 0, -5, -10, 9, ABSENT, 1, 0, false},
        {"key present as 0, option off", 0, 1001, 1000, 9, 0, 0, 0, true},
        {"key present as 1", 0, 1001, 1000, 9, 1, 1, 0, false},
        {"key absent, option off", 0, 1001, 1000, 9, ABSENT, 0, 0, false},
        {"practice", 0, 1001, 1000, 9, ABSENT, 1, PLAYMODE_PRACTICE, false},
        {"free kick", 0, 1001, 1000, 5, ABSENT, 1, 0, true},
        {"goal kick", 0, 1001, 1000, 3, ABSENT, 1, 0, true},
        {"corner", 0, 1001, 1000, 2, ABSENT, 1, 0, false},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        TearDown();
        SetUp();
        // Nothing in the loop removes the key again, so the later ABSENT rows count on the
        // TearDown and SetUp above to do it.
        if (r.offsidesOff != ABSENT) VAR_setInt("OFFSIDES_OFF", r.offsidesOff);
        OPTIONS_setOffsides(OPTIONS_getCurrActiveOptions(), r.option);
        OPTIONS_getCurrActiveOptions()->DerivedPlayMode = static_cast<int8_t>(r.playMode);
        Game.state = r.state;
        PLAYER *forward = player(r.side, 9), *last = player(r.side ^ 1, 2);
        place(forward, 0, r.forwardZ);
        place(last, 300, r.lastManZ);
        // The check reads the forward from his own side's record and the last man from the other
        // side's, so both must be filled in before the call.
        Team[r.side].mostAdvanced = forward;
        Team[r.side ^ 1].lastMan = last;
        TEAM_checkOffsideWarning(&Team[r.side]);
        EXPECT_EQ((Team[r.side].flags & TEAMFLAG_OFFSIDEWARNING) != 0, r.warned);
        // The forward on the ball, or the other side on it: no warning.
        if (!r.warned) continue;
        for (PLAYER *holder : {forward, last}) {
            // The flag raised by the first check has to go, or it would still be set whether or
            // not this call raised it.
            Team[r.side].flags = 0;
            Ball.possessor = holder;
            TEAM_checkOffsideWarning(&Team[r.side]);
            EXPECT_EQ(Team[r.side].flags, 0u);
        }
        // The warning lives for one tick.
        Ball.possessor = nullptr;
        // The forward is put back deep in his own half, so TEAM_control() has no reason to raise
        // the warning again and the flag set by hand can only go away.
        place(forward, 0, r.side == 0 ? -2000 : 2000);
        Team[r.side].flags = TEAMFLAG_OFFSIDEWARNING;
        TEAM_control(r.side);
        EXPECT_EQ(Team[r.side].flags & TEAMFLAG_OFFSIDEWARNING, 0u);
    }
}

// TEAM_getOffsideZ() looks at the last man alone and never gives a line inside the attackers' own
// half. TEAM_getRealOffsideZ() also moves the line up to the ball when the ball is further on.
TEST_F(TeamControl, TheOffsideLineIsTheLastManOrTheBallBeyondHim) {
    // 7 is none of the expected lines, so a call that failed to write its result would show. The
    // first line expected, -2760, is half the pitch length of 5520 at side 0's end.
    int32_t z = 7;
    // No opposing last man: the own goal line, result 0.
    Team[1].lastMan = nullptr;
    EXPECT_EQ(TEAM_getOffsideZ(0, &z), 0);
    EXPECT_EQ(z, -2760);
    EXPECT_EQ(TEAM_getRealOffsideZ(0, &z), 0);
    EXPECT_EQ(z, -2760);
    Team[1].lastMan = player(1, 2);
    Team[0].mostAdvanced = player(0, 9);
    const struct {
        int32_t lastManZ, ballZ, line, realLine;
    } rows[] = {
        {1000, 0, 1000, 1000},   {1000, 1500, 1000, 1500},  // the ball beyond him
        {-300, 100, 0, 100},     {-300, -100, 0, 0},        // he is in side 0's half; the ball in its own half
    };
    for (const auto &r : rows) {
        place(player(1, 2), 0, r.lastManZ);
        ballAt(0, r.ballZ);
        EXPECT_EQ(TEAM_getOffsideZ(0, &z), 1);
        EXPECT_EQ(z, r.line) << r.lastManZ << " " << r.ballZ;
        EXPECT_EQ(TEAM_getRealOffsideZ(0, &z), 1);
        EXPECT_EQ(z, r.realLine) << r.lastManZ << " " << r.ballZ;
    }
    // An evaluation pending is cleared with the warning and the marks.
    Team[0].flags = TEAMFLAG_OFFSIDEPENDING | TEAMFLAG_OFFSIDEWARNING | TEAMFLAG_ATTACKING;
    player(0, 9)->offside = 1;
    // Only the offside bits may go: TEAMFLAG_ATTACKING is set beforehand to show that the rest of
    // the flags survive.
    TEAM_clearOffsideEval(0);
    EXPECT_EQ(Team[0].flags, TEAMFLAG_ATTACKING);
    EXPECT_EQ(player(0, 9)->offside, 0);
}

// An outfield player who gains the ball sets his side's flag and clears the opponents'. A
// goalkeeper's gain clears the opponents' flag without setting his own. Losing the ball changes
// nothing, except that a goalkeeper whose task timer is past 60 sets his side's flag, and a kick
// kind of 0x8 clears both.
TEST_F(TeamControl, BackPassFlagsFollowWhoTouchesTheBall) {
    PLAYER *outfield = player(0, 5), *keeper = player(0, 0);
    const struct Row {
        const char *what;
        PLAYER *who;
        int32_t gained;
        bool lastPossessor;
        uint32_t kickKind;
        int32_t timer;
        int32_t own, other;  // the flags after, from own 0 and other 1
    } rows[] = {
        {"outfield gains", outfield, 1, true, 0, 0, 1, 0},
        {"goalkeeper gains after a touch", keeper, 1, true, 0, 0, 0, 0},
        {"goalkeeper gains a fresh ball", keeper, 1, false, 0, 0, 0, 0},
        {"outfield loses", outfield, 0, true, 0, 0, 0, 1},
        {"goalkeeper loses after 60", keeper, 0, true, 0, 60, 0, 1},
        {"goalkeeper loses after 61", keeper, 0, true, 0, 61, 1, 1},
        {"a touch that clears both", keeper, 0, true, 0x8, 61, 0, 0},
    };
    for (const Row &r : rows) {
        // Starting from different values lets one call show both effects, a flag being set on the
        // player's own side and one being cleared on the other.
        Team[0].backPass = 0;
        Team[1].backPass = 1;
        Ball.lastPossessor = r.lastPossessor ? player(1, 4) : nullptr;
        Ball.kickKind = r.kickKind;
        r.who->taskTimer = r.timer;
        TEAM_updateBackPasses(r.who, r.gained);
        EXPECT_EQ(Team[0].backPass, r.own) << r.what;
        EXPECT_EQ(Team[1].backPass, r.other) << r.what;
    }
    // A goalkeeper gaining a fresh ball clears his side's flag.
    Team[0].backPass = 1;
    Ball.lastPossessor = nullptr;
    // The rows begin with the own flag at 0, where clearing it would not show, so this one begins
    // at 1.
    TEAM_updateBackPasses(keeper, 1);
    EXPECT_EQ(Team[0].backPass, 0);
}

}  // namespace
