// Kick requests of the ball carrier: what each setter writes or refuses,
// the planned receiver's search, and the launch through the real ball with
// its events and the kicker's next task.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "cmn/src/ai/goalie/goaliedata.h"
#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/pad/action.h"
#include "cmn/src/ai/ptact/shot.h"
#include "cmn/src/ai/ptask/attack/dribblestate.h"
#include "cmn/src/ai/ptask/attack/evalball.h"
#include "cmn/src/ai/ptask/attack/kicklaunch.h"
#include "cmn/src/ai/ptask/attack/kickreq.h"
#include "cmn/src/ai/ptask/ptask.h"
#include "cmn/src/ai/rules/field.h"
#include "cmn/src/anim/animseqquery.h"
#include "cmn/src/mathematics/planar.h"
#include "core/intmath.h"
#include "tests/cmn/ai/ball/ballenv.h"
#include "tests/cmn/ai/ptask/attack/attackenv.h"
#include "tests/cmn/calllogview.h"

namespace {

// Side first, then slot, so pl(1, 5) is an opponent whenever the kicker comes from side 0, as he
// does in these tests.
PLAYER *pl(int32_t side, int32_t slot) { return ATTACKENV_player(side, slot); }
void put(PLAYER *p, int32_t x, int32_t z, int32_t facing = 0) { ATTACKENV_put(p, x, z, facing); }

// Shared ground for the kick tests: the players stand out of the way, their requests are empty,
// and kick events are caught in a list. A test then places the few players it needs, fills or
// provokes a KICKREQUEST, and reads back the request, the ball or the list.
class KickRequestTest : public BallTest {
protected:
    void SetUp() override {
        BallTest::SetUp();
        // Everyone far away in a row, so that a test places only whom it needs.
        for (int32_t i = 0; i < MEM_PLAYERCOUNT; ++i) {
            // Index 0 stands at x -1500 and index 10 at x -900, all on z 2400. Receiver searches
            // go by distance, so a player left near a target would change their result.
            put(&MEM_Players[i], -1500 + 60 * i, 2400);
            // Task 0 is none of the receiving, stunned or dribbling tasks the tests look for, so a
            // task found later was set by the test or by the code under test.
            MEM_Players[i].task = 0;
            std::memset(MEM_Players[i].kickRequest, 0, sizeof MEM_Players[i].kickRequest);
        }
        // Each of the three ids goes to captureEvent, which is how a launch's events reach
        // sentEvents(). The list is emptied afterwards so that a test starts from none.
        for (int32_t id : {EVENT_KICK, EVENT_SHOT, EVENT_FIRSTTIMEKICK}) EVENTMGR_registerEvent(id, 32, captureEvent);
        sentEvents().clear();
        CALLLOG_clear();
    }
    // The player dribbling (task 45) with the given record fields.
    static DRIBBLESTATE *dribbling(PLAYER *p) {
        // Wipes the whole record, so fields such as touchCount or shieldMode must be set after
        // this call. The returned pointer stays usable when a test then changes p->task, because
        // the record lies in the player's own taskLocal.
        p->task = TASK_DRIBBLE;
        std::memset(p->taskLocal, 0, sizeof p->taskLocal);
        return DRIBBLE_state(p);
    }
};

// Works in two parts. The table checks which setter is accepted in which state and which half of
// the request it fills; the code after the loop checks single fields, with each setter writing
// over the request left by the one before.
TEST_F(KickRequestTest, SettersWriteTheirRowsOrRefuse) {
    PLAYER *opponent = pl(1, 5);
    // The state is put in place before the call runs: task 45 is the dribble, 60 the reception of
    // a cross, 0 neither. When pending is 0 the loop stops early, so targeted and kind are not
    // looked at in those rows.
    struct Case {
        const char *what;
        int32_t task;
        bool shielding, kickPlaying;
        std::function<void(PLAYER *)> call;
        int32_t pending, targeted, kind;  // pending 0: refused
    };
    const int32_t point[3] = {400, 0, 900};
    const Case cases[] = {
        {"shot", 0, false, false, [](PLAYER *p) { DRIBBLE_setupShot(p, 100, 300, 1, 0.7f); }, 1, 0, KICKKIND_SHOT},
        {"shot while shielding", 45, true, false, [](PLAYER *p) { DRIBBLE_setupShot(p, 100, 0, 0, 0.7f); }, 0, 0, 0},
        {"shot while a kick plays", 45, false, true, [](PLAYER *p) { DRIBBLE_setupShot(p, 100, 0, 0, 0.7f); }, 0, 0, 0},
        {"lob receiving a cross", 60, false, false, [](PLAYER *p) { DRIBBLE_setupLob(p, 100, 0, 0.5f); }, 0, 0, 0},
        {"header shot receiving a cross", 60, false, false, [](PLAYER *p) { DRIBBLE_setupHeaderShot(p, 100, 0.5f); }, 1, 0,
         KICKKIND_HEADER},
        {"volley shot", 45, false, false, [](PLAYER *p) { DRIBBLE_setupVolleyShot(p, 100, 0.5f); }, 1, 0, KICKKIND_VOLLEY},
        {"pass", 45, false, false, [&](PLAYER *p) { DRIBBLE_setupPassTargetTime(p, point, 40, 0, nullptr); }, 1, 1,
         KICKKIND_PASS},
        {"pass while shielding", 45, true, false,
         [&](PLAYER *p) { DRIBBLE_setupPassTargetTime(p, point, 40, 0, nullptr); }, 0, 0, 0},
        {"pass receiving a cross", 60, false, false,
         [&](PLAYER *p) { DRIBBLE_setupPassTargetTime(p, point, 40, 0, nullptr); }, 0, 0, 0},
        {"lob to a target", 45, false, false, [&](PLAYER *p) { DRIBBLE_setupLobTargetTime(p, point, 60, 0, 0, 1); }, 1, 1,
         KICKKIND_LOB},
        {"headed pass", 60, false, false, [&](PLAYER *p) { DRIBBLE_setupHeader(p, point, 30); }, 1, 1, KICKKIND_HEADER},
        {"volleyed pass", 0, false, false, [&](PLAYER *p) { DRIBBLE_setupVolley(p, point, 30); }, 1, 1, KICKKIND_VOLLEY},
        {"shield pass without a shieldee", 45, false, false, [](PLAYER *p) { DRIBBLE_setupShieldPass(p, 0, 7, 9); }, 0, 0,
         0},
        {"shield pass", 45, true, false, [](PLAYER *p) { DRIBBLE_setupShieldPass(p, 0, 7, 9); }, 1, 1, KICKKIND_PASS},
    };
    for (const Case &c : cases) {
        PLAYER *p = pl(0, 4);
        // The same player serves every row, so the request has to be emptied each time; otherwise
        // a refused setter would seem to have written what the previous row left.
        std::memset(p->kickRequest, 0, sizeof p->kickRequest);
        put(p, 0, 0);
        DRIBBLESTATE *s = dribbling(p);
        // The row's task replaces 45 only after the record is cleared. The shield and kick flags
        // below are therefore written to taskLocal even in rows whose task is not the dribble.
        p->task = c.task;
        s->shieldMode = c.shielding;
        s->shieldee = c.shielding ? opponent : nullptr;
        s->kickSequencePlaying = c.kickPlaying;
        c.call(p);
        const KICKREQUEST *k = DRIBBLE_kickRequest(p);
        EXPECT_EQ(k->kickPending, c.pending) << c.what;
        if (!c.pending) {
            // The request was zeroed before the call, so a kind still at 0 shows that the setter
            // refused before it touched the direction half.
            EXPECT_EQ(k->direction.kind, 0) << c.what << ": nothing written";
            continue;
        }
        EXPECT_EQ(k->kickTargeted, c.targeted) << c.what;
        // A request has two halves, and kickTargeted tells which one holds the kick: target for a
        // pass to a point, direction for a kick along an angle. The kind is read from that half.
        EXPECT_EQ(c.targeted ? k->target.kind : k->direction.kind, c.kind) << c.what;
    }

    // The rows' own fields.
    PLAYER *p = pl(0, 4);
    DRIBBLESTATE *s = dribbling(p);
    // The last table row left kickPending at 1 and this call still takes effect, so a pending
    // request does not stop a new one. The cleared dribbling record matters more: shielding or a
    // playing kick would refuse the shot.
    DRIBBLE_setupShot(p, 100, 300, 1, 0.7f);
    const KICKREQUEST *k = DRIBBLE_kickRequest(p);
    EXPECT_EQ(k->direction.angle, 100);
    EXPECT_EQ(k->direction.spin, 300);
    EXPECT_EQ(k->direction.chip, 1);
    EXPECT_FLOAT_EQ(k->direction.power, 0.7f);
    EXPECT_EQ(k->direction.groundPassMark, 0);
    // An accepted kick also turns the dribble: the request's angle is copied to the record when
    // the player is dribbling.
    EXPECT_EQ(s->dribbleAngle, 100);

    // Stands exactly on the target point while the other team-mates are far off, so he is the
    // receiver to expect although the call below names none.
    put(pl(0, 9), 400, 900);
    DRIBBLE_setupPassTargetTime(p, point, 40, 55, nullptr);
    EXPECT_EQ(k->target.groundPass, 1);
    EXPECT_EQ(k->target.headed, 0);
    EXPECT_EQ(k->target.time, 40);
    EXPECT_EQ(k->target.spin, 55);
    EXPECT_EQ(k->target.receiver, pl(0, 9));
    // The kicker is still at the origin from the loop, so the angle to the point is that of (400,
    // 900). The x difference goes first, which makes 0 point along +z.
    EXPECT_EQ(s->dribbleAngle, intatan(400, 900));

    // Follows the pass on purpose to the same point: groundPass is 1 from that request, so the
    // check for 0 shows that the header clears it.
    DRIBBLE_setupHeader(p, point, 30);
    EXPECT_EQ(k->target.headed, 1);
    EXPECT_EQ(k->target.groundPass, 0);
    EXPECT_EQ(k->target.receiver, pl(0, 9));

    // The shield pass: 0.3 of the user pass keys, along the angle.
    VAR_setInt("MIN_USER_PASS_DIST", 10);
    VAR_setInt("MAX_USER_PASS_DIST", 50);
    VAR_setInt("MIN_USER_PASS_TIME", 20);
    VAR_setInt("MAX_USER_PASS_TIME", 41);
    s->shieldMode = 1;
    s->shieldee = opponent;
    // Angle 256 is a quarter of the 1024-unit turn, straight along +x. The expected distance is 10
    // * 16 = 160 plus 0.3 * 50 * 16 = 240, and the time is 20 plus 0.3 * 41 = 12.3, cut to 12.
    // Both use the minimum plus a share of the maximum, not of the difference between them.
    DRIBBLE_setupShieldPass(p, 256, 7, 9);
    EXPECT_EQ(k->target.target[0], 160 + 240);
    EXPECT_EQ(k->target.target[2], 0);
    EXPECT_EQ(k->target.time, 20 + 12);
    EXPECT_EQ(s->shieldFacing, 7);
    EXPECT_EQ(s->shieldFollowUp, 9);
    EXPECT_EQ(s->dribbleAngle, 256);

    // Outside the dribble the dribbling record (another task's area) is left alone.
    p->task = 0;
    std::memset(p->taskLocal, 0x5A, sizeof p->taskLocal);
    DRIBBLE_setupShot(p, 300, 0, 0, 0.5f);
    // One byte is enough to detect a write: 300 is 0x12C, so storing it would leave 0x2C or 0
    // here, not 0x5A. The request itself is still made, as the next check shows.
    EXPECT_EQ(p->taskLocal[offsetof(DRIBBLESTATE, dribbleAngle)], 0x5A);
    EXPECT_EQ(DRIBBLE_kickRequest(p)->kickPending, 1);
}

// The same call yields either a shot along the angle or a headed pass to a point, depending on
// where the player stands and whether the angle meets the goal.
TEST_F(KickRequestTest, GenericHeaderShootsOnGoalOnlyInsideTheBox) {
    PLAYER *p = pl(0, 9);
    // The goal he attacks, mirrored for the end his side defends.
    const int32_t sign = p->side->end == 0 ? 1 : -1, goalZ = sign * Field.halfLength;
    // Halfway into the depth of the box, so the rows at this z differ only in x and angle.
    const int32_t boxZ = sign * (Field.halfLength - Field.boxDepth / 2);
    // Ten units inside the side edge of the box, to show that the full width counts as inside.
    const int32_t edgeX = sign * (Field.boxHalfWidth - 10);
    // Angle from (x, z) to the middle of the goal at (0, goalZ). With 1024 units to a turn, the
    // +200 and -100 in the rows swing the header about 70 and 35 degrees away from it.
    auto atGoal = [&](int32_t x, int32_t z) { return intatan(-x, goalZ - z); };
    struct Case {
        int32_t x, z, angle;
        bool shot;
    } cases[] = {
        {0, boxZ, atGoal(0, boxZ), true},
        {0, boxZ, atGoal(0, boxZ) + 200, false},  // wide of the posts
        {0, 0, atGoal(0, 0), false},              // on goal but far outside the box
        {edgeX, boxZ, atGoal(edgeX, boxZ), true},
        {edgeX, boxZ, atGoal(edgeX, boxZ) - 100, false},
    };
    for (const Case &c : cases) {
        put(p, c.x, c.z);
        std::memset(p->kickRequest, 0, sizeof p->kickRequest);
        CALLLOG_clear();
        DRIBBLE_setupGenericHeader(p, c.angle);
        const KICKREQUEST *k = DRIBBLE_kickRequest(p);
        ASSERT_EQ(k->kickPending, 1) << c.x << "," << c.z << "," << c.angle;
        // A shot is a direction request and a headed pass a targeted one, so this flag alone tells
        // which way the setter decided.
        EXPECT_EQ(k->kickTargeted, c.shot ? 0 : 1) << c.x << "," << c.z << "," << c.angle;
        if (c.shot) {
            EXPECT_FLOAT_EQ(k->direction.power, 0.5f);
            EXPECT_EQ(k->direction.kind, KICKKIND_HEADER);
        } else {
            EXPECT_EQ(k->target.kind, KICKKIND_HEADER);
            EXPECT_EQ(k->target.headed, 1);
            // Aimed where the human header target along the angle lies.
            int32_t point[3] = {0, 0, 0};
            // The call also fills point, so it has to come before the two comparisons below. It
            // works from the player's current place, which must be the one he had when the request
            // was made.
            EXPECT_EQ(k->target.time, AICNTRL_getHeaderTargetTime(p, c.angle, point));
            EXPECT_EQ(k->target.target[0], point[0]);
            EXPECT_EQ(k->target.target[2], point[2]);
        }
    }
    // Generic volleys are refused while a cross is being received, although the first test shows
    // headers accepted in that task.
    p->task = 60;
    std::memset(p->kickRequest, 0, sizeof p->kickRequest);
    DRIBBLE_setupGenericVolley(p, 0);
    EXPECT_EQ(DRIBBLE_kickRequest(p)->kickPending, 0);
}

// Each row arranges a few players around a target and names who should be found, covering the
// ground pass search and its lob, clearance, cross and tackle variants.
TEST_F(KickRequestTest, ReceiverSearchesTable) {
    PLAYER *passer = pl(0, 1), *mate = pl(0, 6), *mate2 = pl(0, 7), *rival = pl(1, 6), *keeper = pl(1, 0);
    put(passer, 0, -1000);
    const int32_t target[3] = {300, 0, 500};
    struct Case {
        // Both steps are closures because the loop must reset the field between rows: arrange may
        // run only after the reset, and search only after arrange.
        const char *what;
        std::function<void()> arrange;
        std::function<PLAYER *()> search;
        PLAYER *expected;
    };
    auto ground = [&]() { return EVALBALL_findBestReceiver(passer, target); };
    // The first two rows bracket a handicap of 512 units: a rival on the target counts as 512
    // away, so a mate at 511 still beats him and one at 513 does not. In the row pulled inside,
    // mate is 140 from the moved target and mate2 is 196; measured from the unmoved target, mate2
    // would win with 50 against about 283.
    const Case cases[] = {
        {"an opponent 511 units nearer stays second",
         [&] { put(mate, 300 + 511, 500); put(rival, 300, 500); }, ground, mate},
        {"an opponent 513 units nearer wins",
         [&] { put(mate, 300 + 513, 500); put(rival, 300, 500); }, ground, rival},
        {"the opponents' goalkeeper never receives",
         [&] { put(mate, 300 + 600, 500); put(keeper, 300, 500); }, ground, mate},
        {"a team-mate in the wall is skipped",
         [&] { put(mate, 310, 500); mate->task = 17; put(mate2, 300, 700); }, ground, mate2},
        {"ties keep roster order",
         [&] { put(mate, 300, 600); put(mate2, 300, 400); }, ground, mate},
        {"the passer himself never receives",
         [&] { put(passer, 300, 500); put(mate, 300, 900); }, ground, mate},
        {"a target 161 units past the touchline has none",
         [&] { put(mate, Field.halfWidth, 500); },
         [&] { const int32_t t[3] = {Field.halfWidth + 161, 0, 500}; return EVALBALL_findBestReceiver(passer, t); },
         nullptr},
        {"a target just outside is pulled 96 inside first",
         [&] { put(mate, Field.halfWidth - 96, 500 + 140); put(mate2, Field.halfWidth + 100, 500); },
         [&] { const int32_t t[3] = {Field.halfWidth + 150, 0, 500}; return EVALBALL_findBestReceiver(passer, t); },
         mate},
        {"a lob without force has no handicap",
         [&] { put(mate, 300 + 20, 500); put(rival, 300 + 10, 500); },
         [&] { return EVALBALL_findBestReceiverForLob(passer, target, 50, 0); }, rival},
        {"a forced lob handicaps opponents",
         [&] { VAR_setInt("FORCE_TEAMMATE_ADVANTAGE", 10); put(mate, 300 + 20, 500); put(rival, 300 + 10, 500); },
         [&] { return EVALBALL_findBestReceiverForLob(passer, target, 50, 1); }, mate},
        {"a lob without a passer sees side 0 as team-mates",
         [&] { VAR_setInt("FORCE_TEAMMATE_ADVANTAGE", 10); put(pl(0, 0), 300 + 20, 500); put(rival, 300 + 10, 500); },
         [&] { return EVALBALL_findBestReceiverForLob(nullptr, target, 50, 1); }, pl(0, 0)},
        {"a clearance searches only the given side",
         [&] { put(mate, 300, 500); put(rival, 300, 600); },
         [&] { return EVALBALL_findBestReceiverForCrossClear(passer, target, 50, 1); }, rival},
        {"a cross takes a stunned team-mate",
         [&] { put(mate, 300, 500); mate->task = 9; put(mate2, 300, 600); },
         [&] { return EVALBALL_findBestReceiverForCross(passer, target); }, mate},
        {"a tackle's ball goes to anyone but the excluded",
         [&] { put(rival, 300, 500); put(mate, 300, 520); },
         [&] { return EVALBALL_findBestReceiverForTackle(passer, rival, target); }, mate},
    };
    for (const Case &c : cases) {
        for (int32_t i = 0; i < MEM_PLAYERCOUNT; ++i) {
            // The whole row goes to z -2400, away from the targets at z 500, so players placed by
            // an earlier row cannot win a later search.
            put(&MEM_Players[i], -1500 + 60 * i, -2400);
            MEM_Players[i].task = 0;
        }
        // The reset has just moved the passer as well. This must precede arrange, since one row
        // puts him on the target itself.
        put(passer, 0, -1000);
        // Some rows raise this key to 10; without the reset the rows after them would inherit the
        // handicap.
        VAR_setInt("FORCE_TEAMMATE_ADVANTAGE", 0);
        c.arrange();
        EXPECT_EQ(c.search(), c.expected) << c.what;
    }
}

// A direction kick launched from a ball at rest 20 units ahead of the
// kicker, no kick sequence playing (the contact at his feet).
struct LaunchCase {
    // Expected launch per kind: elevation is in 1024ths of a turn, so 57 is about 20 degrees, and
    // speed is in units per tick before conversion to 16.16 fixed point.
    const char *what;
    int32_t kind;
    float power;
    int32_t chip;
    int32_t elevation;
    float speed;
};

TEST_F(KickRequestTest, DirectionKickLeavesAtTheTablesElevationAndSpeed) {
    // The two lobs at 0.32 and 0.33 lie on either side of a change of formula: 30 * 0.32 + 12 =
    // 21.6 at elevation 85, but 40 * 0.33 + 5 = 18.2 at 57. The shot's rise is cut to a whole
    // number: 0.5 * 85 = 42.5 gives 42, and at power 0.5 the float product falls just short of 17
    // and gives 16.
    const LaunchCase cases[] = {
        {"pass", KICKKIND_PASS, 0.5f, 0, 14, 20.0f},
        {"header shot", KICKKIND_HEADER, 0.5f, 0, 0, 20.0f},
        {"volley shot", KICKKIND_VOLLEY, 0.5f, 0, 14, 30.0f},
        {"soft lob", KICKKIND_LOB, 0.32f, 0, 85, 30.0f * 0.32f + 12.0f},
        {"lob", KICKKIND_LOB, 0.33f, 0, 57, 40.0f * 0.33f + 5.0f},
        // A shot in the opponents' half far from goal rises (power - 0.3) * 85.
        {"shot", KICKKIND_SHOT, 0.5f, 0, 16, 45.0f * 0.5f + 12.5f},
        {"hard shot", KICKKIND_SHOT, 0.8f, 0, 42, 48.5f},
        {"chipped shot", KICKKIND_SHOT, 0.5f, 1, 128 + 32, 45.0f * 0.5f + 12.5f},
        {"chipped kick", KICKKIND_LOB | KICKKIND_CHIPPED, 0.5f, 0, 57, 25.0f},
    };
    for (const LaunchCase &c : cases) {
        PLAYER *p = pl(0, 9);
        put(p, 0, -20);
        place(0, 0, 0);
        DRIBBLESTATE *s = dribbling(p);
        s->touchCount = 5;
        // The request is emptied before it is filled, so kickTargeted is 0 and the launch takes
        // the direction half.
        KICKREQUEST *k = DRIBBLE_kickRequest(p);
        *k = KICKREQUEST{};
        k->direction.kind = c.kind;
        k->direction.angle = 100;
        k->direction.power = c.power;
        k->direction.chip = c.chip;
        DRIBBLE_launchKick(p);
        const int32_t speed = static_cast<int32_t>(c.speed * 65536.0f);
        // A shot takes the contact direction (ball to the kicker's feet).
        const int32_t angle = c.kind == KICKKIND_SHOT ? 512 : 100;
        // The vertical part is the sine of the elevation times the full speed, fraction included.
        int32_t expected[3] = {0, fixmul(intsin(c.elevation), speed), 0};
        const int32_t zero[3] = {0, 0, 0};
        // The horizontal part is not reduced by the cosine of the elevation, and it uses whole
        // units only: the soft lob's 21.6 travels at 21 along the ground while its rise is still
        // worked out from 21.6. Shifting the unrounded speed here would break the exact
        // comparison.
        MATH_addFixedPolarCoord(zero, static_cast<int32_t>(c.speed) << 16, angle, expected);
        EXPECT_EQ(Ball.vel[0], expected[0]) << c.what;
        EXPECT_EQ(Ball.vel[1], expected[1]) << c.what;
        EXPECT_EQ(Ball.vel[2], expected[2]) << c.what;
        EXPECT_EQ(Ball.kickKind, static_cast<uint32_t>(c.kind)) << c.what;
    }
}

// Checks which events a launch sends, in what order, and the eight words each of them carries.
TEST_F(KickRequestTest, KickEventsCarryKickerKindQualityAndModifier) {
    PLAYER *p = pl(0, 9);
    struct Case {
        const char *what;
        int32_t kind, touches;
        float power;
        std::vector<int32_t> ids;
        // Quality is 100 times the power in the two shot rows, but the pass at 0.2 is expected at
        // 30, not 20.
        int32_t quality, modifier;
    } cases[] = {
        // From the centre spot, the opponents' keeper off the ball's line
        // (0x10): a long shot, its quality class by the
        // shot's quality.
        {"first-time shot", KICKKIND_SHOT, 1, 0.9f, {EVENT_KICK, EVENT_SHOT, EVENT_FIRSTTIMEKICK}, 90,
         0x10 | SHOTBIT_LONG | SHOTBIT_QUALITY1},
        {"shot after two touches", KICKKIND_SHOT, 2, 0.6f, {EVENT_KICK, EVENT_SHOT}, 60,
         0x10 | SHOTBIT_LONG | SHOTBIT_QUALITY2},
        {"first-time pass", KICKKIND_PASS, 0, 0.2f, {EVENT_KICK}, 30, 0},
    };
    for (const Case &c : cases) {
        put(p, 0, -20);
        place(0, 0, 0);
        // The helper zeroes the record and the count is set on what it returns. A shot at count 1
        // is a first-time shot, at count 2 no longer.
        dribbling(p)->touchCount = c.touches;
        KICKREQUEST *k = DRIBBLE_kickRequest(p);
        *k = KICKREQUEST{};
        k->direction.kind = c.kind;
        k->direction.power = c.power;
        sentEvents().clear();
        DRIBBLE_launchKick(p);
        // Other events may be in the list, so only the three kick ids are kept, in the order they
        // were sent; the comparison of ids depends on that order.
        std::vector<SENTEVENT> kicks;
        for (const SENTEVENT &e : sentEvents())
            if (e.id == EVENT_KICK || e.id == EVENT_SHOT || e.id == EVENT_FIRSTTIMEKICK) kicks.push_back(e);
        std::vector<int32_t> ids;
        for (const SENTEVENT &e : kicks) ids.push_back(e.id);
        EXPECT_EQ(ids, c.ids) << c.what;
        // Event words are 32 bits wide, so the kicker is compared by the low 32 bits of his
        // address where pointers are longer.
        const int32_t kicker = static_cast<int32_t>(reinterpret_cast<uintptr_t>(p));
        for (const SENTEVENT &e : kicks) {
            // The plain kick event carries no modifier even when the kick is a shot; the shot
            // events do.
            const int32_t modifier = e.id == EVENT_KICK ? 0 : c.modifier;
            const std::vector<int32_t> golden = {kicker, 0, c.kind, c.quality, 0, 0, 0, modifier};
            EXPECT_EQ(e.words, golden) << c.what << " event " << e.id;
        }
    }
}

TEST_F(KickRequestTest, KickerEndsInAStandOrAShieldRun) {
    PLAYER *p = pl(0, 9), *rival = pl(1, 4);
    for (bool shield : {false, true}) {
        put(p, 0, -20);
        place(0, 0, 0);
        DRIBBLESTATE *s = dribbling(p);
        s->shieldMode = shield;
        s->shieldee = shield ? rival : nullptr;
        s->shieldFollowUp = 77;
        KICKREQUEST *k = DRIBBLE_kickRequest(p);
        *k = KICKREQUEST{};
        k->direction.kind = KICKKIND_PASS;
        k->direction.power = 0.5f;
        // Must be read before the launch, which gives the kicker a new task. It is the rest of his
        // current sequence, and it sets how long the stand or shield run lasts.
        const int32_t left = ANIMSEQUENCE_getSequenceTime(p->actor->sequence) - p->actor->seqTime;
        DRIBBLE_launchKick(p);
        EXPECT_EQ(p->task, shield ? 54 : TASK_STUN);
        // The shield run's first tick runs at once and counts itself off.
        EXPECT_EQ(p->taskParam1, shield ? left + 29 : left);
        // The follow-up is 77 in the record in both rounds, so the 0 for the stand shows that it
        // is handed on only to the shield run.
        EXPECT_EQ(p->taskParam2, shield ? 77 : 0);
    }
}

// A soft lob off the feet rises through the kicker's own legs and body in
// its first ticks.  An outfield player is spared as the kicker; a keeper is
// not, and his own lob came straight back off him (once into his own goal).
TEST_F(KickRequestTest, AKickersOwnBallNeverStrikesHimOnItsWayOut) {
    for (int32_t slot : {0, 9}) {
        SCOPED_TRACE(slot == 0 ? "goalkeeper" : "outfield player");
        PLAYER *p = pl(0, slot);
        put(p, 0, -20);
        place(0, 0, 0);
        dribbling(p);
        KICKREQUEST *k = DRIBBLE_kickRequest(p);
        *k = KICKREQUEST{};
        k->direction.kind = KICKKIND_LOB;
        k->direction.angle = 512;  // back over his own head
        k->direction.power = 0.1f;
        DRIBBLE_launchKick(p);
        // Taken after the launch because the launch itself raises the count. From here on a change
        // would mean that something had struck the ball and started a new motion.
        const int32_t motion = Ball.motionCount;
        for (int32_t tick = 0; tick < 10; ++tick) BALL_move();
        EXPECT_EQ(Ball.motionCount, motion);
        EXPECT_EQ(Ball.lastKicker, p);
        // Back to his place in the row; otherwise the goalkeeper would still stand at the kicking
        // spot when the outfield player lobs backwards over it.
        put(p, -1500 + 60 * slot, 2400);
    }
}

// For targeted kicks the launch also plans the reception, so the checks cover the receiver's new
// task, the ball's next possessor, the goalkeepers' prediction, and whether the ball's flight
// agrees with it.
TEST_F(KickRequestTest, TargetKicksPlanTheirReceiverInOrder) {
    PLAYER *p = pl(0, 9), *mate = pl(0, 7);
    const int32_t target[3] = {300, 0, 600};
    struct Case {
        const char *what;
        int32_t kind, groundPass, cross;
        std::vector<int32_t> tasks;  // the receiving tasks the plan may choose (45: his trap began at once)
    } cases[] = {
        {"ground pass", KICKKIND_PASS, 1, 0, {58, 59}},
        {"lob planned high", KICKKIND_LOB, 0, 0, {49, 45}},
        {"cross without a plan", KICKKIND_LOB, 0, 1, {49, 45}},
    };
    for (const Case &c : cases) {
        put(p, 0, -20);
        put(mate, 300, 600);
        // Task 4 is in none of the lists, so a match afterwards proves that the launch changed it.
        // It is set in every round because the previous one left him in a receiving task.
        mate->task = 4;
        // For the cross, opponents in midfield: the mate is the nearest to
        // the goal line, and too far out for any cross sequence to fit.
        if (c.cross)
            for (int32_t i = 0; i < TEAM_PLAYERS; ++i) put(pl(1, i), -1500 + 60 * i, 0);
        place(0, 0, 0);
        dribbling(p);
        KICKREQUEST *k = DRIBBLE_kickRequest(p);
        *k = KICKREQUEST{};
        // Makes the launch read the target half; the other rows of this file that launch leave it
        // at 0 and kick along an angle.
        k->kickTargeted = 1;
        k->target.kind = c.kind;
        std::memcpy(k->target.target, target, sizeof target);
        k->target.time = 40;
        k->target.groundPass = c.groundPass;
        k->target.cross = c.cross;
        k->target.receiver = mate;
        CALLLOG_clear();
        // Read before the launch, since the check further down needs the kick itself to have
        // started a new motion.
        const int32_t before = Ball.motionCount;
        DRIBBLE_launchKick(p);
        EXPECT_NE(std::find(c.tasks.begin(), c.tasks.end(), mate->task), c.tasks.end()) << c.what << " " << mate->task;
        EXPECT_EQ(Ball.nextPossessor, mate) << c.what;
        // The goalkeepers learn who receives, where and when.
        EXPECT_EQ(GOALIEDATA_GetPredictedBallReceivePlayer(), mate) << c.what;
        EXPECT_GT(Ball.motionCount, before) << c.what;
        // The ball reaches the planned point at the planned tick.
        const int32_t ticks = GOALIEDATA_GetPredictedBallReceiveTime() - GAMETIME_getTimer();
        const int32_t *planned = GOALIEDATA_GetPredictedBallReceiveLocation();
        EXPECT_GT(ticks, 0) << c.what;
        int32_t at[3];
        ASSERT_EQ(BALL_forecastPosition(ticks, 1, at), 2) << c.what;
        // The x and z differences are added and may come to 8 units together, which allows for
        // rounding along the flight. Height is not compared.
        EXPECT_LE(std::abs(at[0] - planned[0]) + std::abs(at[2] - planned[2]), 8) << c.what;
    }
}

}  // namespace
