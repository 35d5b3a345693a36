// Touch dribbling on the demo's dribble sequences with the real ball: the
// touches land where the ball is, the start and trap entries, the bend
// limit, sprint re-aiming, tackle interception, the search failures on
// malformed sequence sets and the mirrored path of a left-footer.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/api/simdigest.h"
#include "cmn/src/ai/ball/ballkick.h"
#include "cmn/src/ai/pad/aipad.h"
#include "cmn/src/ai/ptask/attack/dribble.h"
#include "cmn/src/ai/ptask/attack/dribblebranch.h"
#include "cmn/src/ai/ptask/attack/dribblepath.h"
#include "cmn/src/ai/ptask/attack/dribblestate.h"
#include "cmn/src/ai/ptask/attack/dribbleutil.h"
#include "cmn/src/ai/ptask/attack/kicklaunch.h"
#include "cmn/src/ai/ptask/attack/kickreq.h"
#include "cmn/src/ai/ptask/ptask.h"
#include "cmn/src/ai/rules/field.h"
#include "cmn/src/anim/animseqquery.h"
#include "tests/cmn/ai/ball/ballenv.h"
#include "tests/cmn/ai/ptask/attack/attackenv.h"
#include "cmn/src/db/vzdbplayer.h"
#include "core/intmath.h"
#include "tools/lib/animlistwriter.h"
#include "tools/lib/demoanimlist.h"
#include "tools/lib/demoseq.h"

namespace {

PLAYER *pl(int32_t side, int32_t slot) { return ATTACKENV_player(side, slot); }
void put(PLAYER *p, int32_t x, int32_t z, int32_t facing = 0) { ATTACKENV_put(p, x, z, facing); }

// A planned touch: where the ball is to be at which tick.
struct PLANNED {
    int32_t tick;
    int32_t point[3];
    int32_t playerPos[3];
};

class DribbleTest : public BallTest {
protected:
    PLAYER *dribbler = nullptr;

    void SetUp() override {
        BallTest::SetUp();
        for (int32_t i = 0; i < MEM_PLAYERCOUNT; ++i) {
            put(&MEM_Players[i], -1500 + 60 * i, 2400);
            MEM_Players[i].task = 0;
        }
        for (int32_t id : {EVENT_TRAPHIGH, EVENT_TRAPLOW, EVENT_TRAPFROMMATE}) EVENTMGR_registerEvent(id, 32, captureEvent);
        sentEvents().clear();
        dribbler = pl(0, 9);
        put(dribbler, 0, 0);
        place(0, 0, 10);
    }
    // Dribbling set directly, the ball at his feet.
    void startDribble(PLAYER *p) {
        BALL_setDribblePossessor(p);
        PLAYERTASK_setTask(p, TASK_DRIBBLE, 1, 0, 0, 0);
    }
    // The dribbler's stick held at an angle, or let go (angle < 0).
    void stick(int32_t angle) {
        AIPAD *pad = dribbler->pad;
        pad->magnitude = angle < 0 ? 0 : 65536;
        pad->angle = angle < 0 ? 0 : angle;
    }
    // A human dribbler holding the stick at an angle (the frame reads no pad
    // without a controller, so the stick stays where it is put).
    void human(int32_t angle) {
        dribbler->pad = AIPAD_getPad(0);
        Team[dribbler->side == &Team[0] ? 0 : 1].humanCount = 1;
        stick(angle);
    }
    // One simulation tick: the frame's task pass runs the dribbler's task.
    void step() { runner.tick(); }
    // Records the coming touch when a new segment has begun.
    void capture(std::vector<PLANNED> &plans, int32_t &lastStart) const {
        const DRIBBLESTATE *s = DRIBBLE_state(dribbler);
        if (s->segmentStartTick == lastStart) return;
        lastStart = s->segmentStartTick;
        PLANNED p{s->segmentStartTick + s->touchOffset, {}, {}};
        std::memcpy(p.point, s->nextTouchPoint, sizeof p.point);
        std::memcpy(p.playerPos, s->warp.touchPlayerPos, sizeof p.playerPos);
        plans.push_back(p);
    }
    // Runs n ticks collecting each touch as it is planned.
    std::vector<PLANNED> run(int32_t n) {
        std::vector<PLANNED> plans;
        int32_t lastStart = -1;
        for (int32_t i = 0; i < n && dribbler->task == TASK_DRIBBLE; ++i) {
            capture(plans, lastStart);
            step();
        }
        return plans;
    }
    static std::vector<int32_t> trapIds() {
        std::vector<int32_t> ids;
        for (const SENTEVENT &e : sentEvents())
            if (e.id >= EVENT_TRAPHIGH && e.id <= EVENT_TRAPFROMMATE) ids.push_back(e.id);
        return ids;
    }
};

TEST_F(DribbleTest, EachTouchSendsTheBallToWhereThePlayerMeetsIt) {
    DRIBBLE_state(dribbler)->warp.sequence = &SequenceTable.sequences[0];  // left over from another task
    human(0);  // straight on
    startDribble(dribbler);
    const DRIBBLESTATE *s = DRIBBLE_state(dribbler);
    ASSERT_EQ(dribbler->task, TASK_DRIBBLE);
    EXPECT_EQ(dribbler->taskStep, 1);
    EXPECT_EQ(s->touchCount, 2);
    EXPECT_EQ(s->warp.sequence, nullptr);
    ASSERT_NE(s->sequence, nullptr);
    EXPECT_EQ(s->sequence->flags & (DRIBBLESEQ_START | DRIBBLESEQ_JOG), DRIBBLESEQ_START | DRIBBLESEQ_JOG);
    // The ball checked at every planned touch tick, the touch made at it.
    std::vector<PLANNED> plans;
    int32_t lastStart = -1;
    size_t checked = 0;
    for (int32_t i = 0; i < 150 && dribbler->task == TASK_DRIBBLE; ++i) {
        capture(plans, lastStart);
        runner.tick();
        for (const PLANNED &p : plans)
            if (p.tick == GAMETIME_getTimer()) {
                EXPECT_LE(std::abs(Ball.pos[0] - p.point[0]), 1) << "touch at " << p.tick;
                EXPECT_LE(std::abs(Ball.pos[2] - p.point[2]), 1) << "touch at " << p.tick;
                EXPECT_LE(std::abs(dribbler->actor->pos[2] - p.playerPos[2]), 2) << "player at " << p.tick;
                ++checked;
            }
    }
    EXPECT_EQ(dribbler->task, TASK_DRIBBLE);
    EXPECT_GE(checked, 5u);
    EXPECT_GT(dribbler->actor->pos[2], 150);  // he jogged on with the ball
    EXPECT_EQ(trapIds(), std::vector<int32_t>{}) << "a direct start sends no trap events";
}

TEST_F(DribbleTest, ARequestedPassIsStruckAtItsKickTag) {
    EVENTMGR_registerEvent(EVENT_KICK, 32, captureEvent);
    PLAYER *mate = pl(0, 7);
    const int32_t sign = dribbler->side->end == 0 ? 1 : -1;
    put(mate, 0, -sign * 600);  // behind him: the pass is not in the attacking third
    put(dribbler, 0, -sign * 300, sign > 0 ? 0 : 512);
    place(0, 0, -sign * 290);
    human(sign > 0 ? 0 : 512);  // toward the mate
    startDribble(dribbler);
    run(30);
    ASSERT_EQ(dribbler->task, TASK_DRIBBLE);
    const int32_t target[3] = {0, 0, PLAYER_position(dribbler)[2] + sign * 400};
    put(mate, 0, target[2]);
    DRIBBLE_setupPassTargetTime(dribbler, target, 40, 0, nullptr);
    EXPECT_EQ(DRIBBLE_kickRequest(dribbler)->target.receiver, mate);
    const int32_t before = Ball.motionCount;
    // The mate waits at the target (his positioning would bring him toward
    // the ball) until the kick.
    for (int32_t i = 0; i < 60; ++i) {
        if (dribbler->task == TASK_DRIBBLE) put(mate, 0, target[2]);
        run(1);
    }
    EXPECT_EQ(dribbler->task, TASK_STUN) << "the kick ended the dribble";
    EXPECT_GT(Ball.motionCount, before);
    EXPECT_EQ(Ball.kickKind, static_cast<uint32_t>(KICKKIND_PASS));
    bool kicked = false;
    for (const SENTEVENT &e : sentEvents()) kicked |= e.id == EVENT_KICK;
    EXPECT_TRUE(kicked);
    int32_t at[3];
    ASSERT_EQ(BALL_forecastPosition(40, 1, at), 2);
    EXPECT_LE(std::abs(at[2] - target[2]), 40);
}

TEST_F(DribbleTest, TheSameDribbleGivesTheSameDigests) {
    bool struck = false;  // the kick ends the dribble in the short stun after it
    auto scenario = [&] {
        std::vector<uint64_t> digests;
        runner.start(1);
        GameTime.frameTicks = 1;
        Game.state = GAMESTATE_INPLAY;
        for (int32_t i = 0; i < MEM_PLAYERCOUNT; ++i) {
            put(&MEM_Players[i], -1500 + 60 * i, 2400);
            MEM_Players[i].task = 0;
        }
        put(dribbler, 0, 0);
        place(0, 0, 10);
        human(0);
        startDribble(dribbler);
        for (int32_t i = 0; i < 90; ++i) {
            if (i == 40) {
                const int32_t target[3] = {0, 0, PLAYER_position(dribbler)[2] + 300};
                DRIBBLE_setupPassTargetTime(dribbler, target, 40, 0, nullptr);
            }
            step();
            struck |= dribbler->task == TASK_STUN && Ball.kickKind == static_cast<uint32_t>(KICKKIND_PASS);
            digests.push_back(SIMDIGEST_compute());
        }
        return digests;
    };
    const std::vector<uint64_t> first = scenario();
    EXPECT_TRUE(struck) << "the pass was struck";
    EXPECT_EQ(scenario(), first);
}

TEST_F(DribbleTest, LosingTheNextPossessionEndsTheDribbleAtOnce) {
    startDribble(dribbler);
    run(5);
    ASSERT_EQ(dribbler->task, TASK_DRIBBLE);
    EXPECT_EQ(dribbler->collisionExempt, Ball.motionCount) << "the ball in flight passes through its dribbler";
    BALL_setDribblePossessor(pl(1, 2));
    dribbler->handler(dribbler);
    EXPECT_EQ(dribbler->task, TASK_POSITION);
    EXPECT_EQ(dribbler->actor->pathWarp.active, 0);
    // A header plays on when the ball goes to another player; a dribble
    // animation is interrupted.
    for (const char *name : {"DR_HEADER", "DR_PASSH"}) {
        int32_t id = -1;
        for (int32_t i = 0; i < SequenceTable.count; ++i)
            if (SequenceTable.sequences[i].type == 12 &&
                (SequenceTable.sequences[i].flags & (name[3] == 'H' ? KICKSEQ_HEADER : KICKSEQ_PASS)))
                id = i;
        ASSERT_GE(id, 0) << name;
        BALL_setDribblePossessor(dribbler);
        startDribble(dribbler);
        _ACTOR_playSeqMatchFacing__X(dribbler->actor, id, nullptr, nullptr, 0, 1, 0, nullptr, 0, 0);
        BALL_setDribblePossessor(pl(1, 2));
        dribbler->handler(dribbler);
        EXPECT_EQ(dribbler->actor->sequence->id == id, name[3] == 'H') << name;
    }
}

TEST_F(DribbleTest, TrapOffThePitchAndTheSprintBeyondTheTouchline) {
    startDribble(dribbler);
    DRIBBLESTATE *s = DRIBBLE_state(dribbler);
    put(dribbler, Field.halfWidth - 100, 0);
    struct Case {
        int32_t touches, x, z, angle;
        bool off;
    } cases[] = {
        {0, Field.halfWidth - 50, 0, 256, true},    // out over the touchline
        {0, Field.halfWidth - 50, 0, -256, false},  // back infield
        {1, Field.halfWidth - 50, 0, 256, false},   // only a trap's first touch
        {0, 0, 0, 256, false},                      // far from every line
        {0, Field.halfWidth - 50, Field.halfLength - 50, 140, true},  // past the corner flag
    };
    for (const Case &c : cases) {
        s->touchCount = c.touches;
        s->nextTouchPoint[0] = c.x, s->nextTouchPoint[2] = c.z;
        s->dribbleAngle = c.angle;
        EXPECT_EQ(DRIBBLE_isTrappingOutOfBounds(dribbler), c.off ? 1 : 0) << c.x << " " << c.z << " " << c.angle;
    }
    // A sprinting human whose next touch lies beyond the touchline is warned every tick.
    EVENTMGR_registerEvent(EVENTMGR_AUDIOEVENT, 12, captureEvent);
    dribbler->pad = AIPAD_getPad(0);
    AIPADFRAME &sprintFrame = dribbler->pad->frames[dribbler->pad->current & 1];
    sprintFrame.words[AIPADW_KIND] = AIPADKIND_ANALOG;
    sprintFrame.words[AIPADW_R1] = 1;  // sprinting
    dribbler->energy = 10.0f;
    BALL_setPossessor(dribbler, 0);
    s->touchCount = 3;
    for (int32_t x : {Field.halfWidth + 5, Field.halfWidth - 5}) {
        s->nextTouchPoint[0] = x;
        sentEvents().clear();
        DRIBBLE_updateControls(dribbler);
        int32_t warnings = 0;
        for (const SENTEVENT &e : sentEvents()) warnings += e.id == EVENTMGR_AUDIOEVENT && e.words[0] == AUDIO_DRIBBLEOUT;
        EXPECT_EQ(warnings, x > Field.halfWidth ? 1 : 0) << x;
    }
    dribbler->pad = nullptr;
}

TEST_F(DribbleTest, ReleaseEntrySendsTheBallToTheFirstTouchAfterTheAnimation) {
    const int32_t jog = ANIMSEQUENCE_getSequenceIDFromName("M_JOG");
    _ACTOR_playSeqMatchFacing__X(dribbler->actor, jog, nullptr, nullptr, 0, 1, 0, nullptr, 0, 0);
    for (int32_t i = 0; i < 6; ++i) runner.tick();
    BALL_setPossessor(dribbler, 0);
    DRIBBLE_kickRequest(dribbler)->kickPending = 1;
    REALDRIBBLE_launchFromAnimAtRelease(dribbler, jog, 0);
    ASSERT_EQ(dribbler->task, TASK_DRIBBLE);
    const DRIBBLESTATE *s = DRIBBLE_state(dribbler);
    EXPECT_EQ(dribbler->taskStep, 1);
    EXPECT_EQ(s->touchCount, 0);
    EXPECT_EQ(DRIBBLE_kickRequest(dribbler)->kickPending, 0);
    EXPECT_GT(s->segmentStartTick, GAMETIME_getTimer()) << "the segment starts when the animation ends";
    const int32_t when = s->segmentStartTick + s->touchOffset;
    int32_t point[3];
    std::memcpy(point, s->nextTouchPoint, sizeof point);
    while (GAMETIME_getTimer() < when) step();
    EXPECT_LE(std::abs(Ball.pos[0] - point[0]) + std::abs(Ball.pos[2] - point[2]), 2);
}

TEST_F(DribbleTest, ACheatTouchIsFittedToTheBallsFlight) {
    // A human standing still starts with the standing start, whose touch
    // carries the cheat mark.
    dribbler->pad = AIPAD_getPad(0);
    Team[0].humanCount = 1;
    stick(-1);
    startDribble(dribbler);
    DRIBBLESTATE *s = DRIBBLE_state(dribbler);
    ASSERT_TRUE(s->sequence->flags & DRIBBLESEQ_STAND);
    ASSERT_NE(DRIBBLE_tagOn(s->sequence, TAG_CHEAT, 0, s->touchTick), nullptr);
    // The ball bounces along instead of waiting at the touch point.
    const int32_t up[3] = {0, 6 << 16, 2 << 16};
    BALL_initiateMotionDirect(nullptr, up, 0, 0, 0);
    for (int32_t i = 0; GAMETIME_getTimer() + 1 < s->touchOffset + s->segmentStartTick; ++i) {
        ASSERT_LT(i, 200) << "the touch never comes";
        runner.tick();
    }
    // The touch tick's frame passes without the task, which is run by hand below.
    Game.flags |= GAMEFLAG_SCRIPT;
    runner.tick();
    Game.flags &= ~GAMEFLAG_SCRIPT;
    // The natural next touch, and the flight's point of the closest height
    // to it from up to five ticks earlier.
    int32_t offset = 0, tick = 0, natural[3], pos[3], facing = 0;
    ASSERT_EQ(REALDRIBBLE_setupNextTouch(dribbler, s->sequence, s->touchTick, dribbler->actor->pos,
                                         dribbler->actor->facing, 0, 0, &offset, &tick, natural, pos, &facing),
              1);
    int32_t fit[3], n = 0;
    ASSERT_EQ(BALL_forecastPosition(offset, 1, fit), 2);
    for (int32_t k = 1; k <= 5; ++k) {
        int32_t g[3];
        ASSERT_EQ(BALL_forecastPosition(offset - k, 1, g), 2);
        if (std::abs(g[1] - natural[1]) < std::abs(fit[1] - natural[1])) std::memcpy(fit, g, sizeof fit), n = k;
    }
    ASSERT_TRUE(fit[0] != natural[0] || fit[2] != natural[2]) << "the flight passes elsewhere";
    dribbler->handler(dribbler);
    EXPECT_EQ(s->touchOffset, offset);
    EXPECT_EQ(s->nextTouchPoint[0], fit[0]);
    EXPECT_EQ(s->nextTouchPoint[2], fit[2]);
    EXPECT_EQ(dribbler->actor->smoothBlipTicks, offset) << "the player slid onto the flight, " << n << " ticks on";
    dribbler->pad = nullptr;
    Team[0].humanCount = 0;
}

TEST_F(DribbleTest, ATouchBendsTowardTheStickUnlessItIsVirtual) {
    VAR_setInt("DRIBBLE_MAX_BEND_ANGLE", 30);
    dribbler->pad = AIPAD_getPad(0);
    Team[0].humanCount = 1;
    // A right-footed dribbler (one without a database record), whose
    // touches the table's turns are.
    const VZDBPLAYER *record = dribbler->dbPlayer;
    dribbler->dbPlayer = nullptr;
    for (int32_t turn : {-128, 128}) {  // the left turn's touch is virtual
        const ANIMSEQUENCE *seq = nullptr;
        for (int32_t i = 0; i < SequenceTable.count; ++i) {
            const ANIMSEQUENCE_TAG *t = DRIBBLE_getNthTouchTag(&SequenceTable.sequences[i], 0);
            if (SequenceTable.sequences[i].type == 12 && !(SequenceTable.sequences[i].flags & DRIBBLESEQ_START) && t &&
                t->h[0] == turn)
                seq = &SequenceTable.sequences[i];
        }
        ASSERT_NE(seq, nullptr) << turn;
        put(dribbler, 0, 0);
        place(0, 0, 20);
        stick(400);
        startDribble(dribbler);
        DRIBBLESTATE *s = DRIBBLE_state(dribbler);
        s->sequence = const_cast<ANIMSEQUENCE *>(seq);
        s->touchTick = DRIBBLE_getNthTouchTag(seq, 0)->tick;
        s->segmentStartTick = GAMETIME_getTimer() - s->touchOffset;
        int32_t offset = 0, tick = 0, point[3], pos[3], natural = 0;
        ASSERT_EQ(REALDRIBBLE_setupNextTouch(dribbler, seq, s->touchTick, dribbler->actor->pos, dribbler->actor->facing,
                                             0, 0, &offset, &tick, point, pos, &natural),
                  1);
        const int32_t bend = turn < 0 ? 0 : DRIBBLE_bendLimit(seq, DRIBBLE_wrap(400 - natural), offset);
        dribbler->handler(dribbler);
        EXPECT_EQ(s->segmentFacing, DRIBBLE_wrap(dribbler->actor->facing + bend)) << turn;
        if (turn > 0) { EXPECT_EQ(std::abs(bend), 85); }
    }
    dribbler->dbPlayer = record;
    dribbler->pad = nullptr;
    Team[0].humanCount = 0;
}

TEST_F(DribbleTest, TrapEntrySendsItsEventsAtTheFirstTouch) {
    PLAYER *mate = pl(0, 5);
    Ball.lastPossessor = mate;
    ANIMSEQUENCE *trap = ANIMSEQUENCE_getSequence(ANIMSEQUENCE_getSequenceIDFromName("M_STAND"));
    for (int32_t i = 0; i < SequenceTable.count; ++i)
        if (SequenceTable.sequences[i].type == 12 && (SequenceTable.sequences[i].flags & DRIBBLESEQ_START) &&
            (SequenceTable.sequences[i].flags & DRIBBLESEQ_JOG) && DRIBBLE_faceChange(&SequenceTable.sequences[i], 24, 0) == 0)
            trap = &SequenceTable.sequences[i];
    ASSERT_EQ(trap->type, 12);
    _ACTOR_playSeqMatchFacing__X(dribbler->actor, trap->id, nullptr, nullptr, 0, 1, 0, nullptr, 0, 0);
    const ANIMSEQUENCE_TAG *tag = DRIBBLE_getNthTouchTag(trap, 0);
    ASSERT_NE(tag, nullptr);
    REALDRIBBLE_launchDribbleTrap(dribbler, trap, tag, dribbler->actor->pos, 0, 0, 0);
    ASSERT_EQ(dribbler->task, TASK_DRIBBLE);
    EXPECT_EQ(Ball.nextPossessor, dribbler);
    EXPECT_EQ(gFocusOnBall, 1);
    EXPECT_EQ(DRIBBLE_state(dribbler)->touchCount, 0);
    run(tag->tick + 2);
    EXPECT_EQ(DRIBBLE_state(dribbler)->touchCount, 1);
    EXPECT_EQ(trapIds(), (std::vector<int32_t>{EVENT_TRAPLOW, EVENT_TRAPFROMMATE}));
    EXPECT_EQ(gFocusOnBall, 0);
    sentEvents().clear();
    run(40);
    EXPECT_EQ(trapIds(), std::vector<int32_t>{}) << "only the first touch";
}

// A player of a side with a controller who wins the ball by a trap (a
// block, a tackle, a jostle) takes the controller: such a dribbler makes no
// decisions of his own, so without it he would stand on the ball for good.
// A side without controllers keeps none.
TEST_F(DribbleTest, ATrapHandsTheSidesControllerToTheNewDribbler) {
    ANIMSEQUENCE *trap = nullptr;
    for (int32_t i = 0; i < SequenceTable.count && !trap; ++i)
        if (SequenceTable.sequences[i].type == 12 && (SequenceTable.sequences[i].flags & DRIBBLESEQ_START))
            trap = &SequenceTable.sequences[i];
    ASSERT_NE(trap, nullptr);
    const ANIMSEQUENCE_TAG *tag = DRIBBLE_getNthTouchTag(trap, 0);
    ASSERT_NE(tag, nullptr);
    PLAYER *human = pl(0, 3);
    AIPAD *pad = AIPAD_getPad(0);
    AIPAD_setPlayer(pad, human);
    human->pad = pad;
    Team[0].humanCount = 1;
    for (PLAYER *p : {dribbler, pl(1, 4)}) {
        put(p, p == dribbler ? 0 : 600, 0);
        _ACTOR_playSeqMatchFacing__X(p->actor, trap->id, nullptr, nullptr, 0, 1, 0, nullptr, 0, 0);
        REALDRIBBLE_launchDribbleTrap(p, trap, tag, p->actor->pos, 0, 0, 0);
        ASSERT_EQ(p->task, TASK_DRIBBLE);
    }
    EXPECT_EQ(dribbler->pad, pad);
    EXPECT_EQ(pad->player, dribbler);
    EXPECT_EQ(human->pad, nullptr);
    EXPECT_EQ(pl(1, 4)->pad, nullptr);
    AIPAD_setPlayer(pad, nullptr);
    dribbler->pad = nullptr;
    Team[0].humanCount = 0;
}

// A player standing on the ball who pushes the stick another way, with or
// without the sprint button, turns that way and runs with the ball: he
// neither stands on it nor runs off the way he faced.
TEST_F(DribbleTest, AStandingDribblerTurnsAndRunsWhereTheStickPoints) {
    const int32_t standId = DEMOSEQ_find(DEMOANIMLIST_list(), "DR_STAND");
    ASSERT_LT(standId, SequenceTable.count);
    const VZDBPLAYER *own = dribbler->dbPlayer;
    VZDBPLAYER record = own ? *own : VZDBPLAYER{};
    dribbler->dbPlayer = &record;
    const struct {
        int32_t stick;
        bool sprint, leftFooted;
    } cases[] = {{512, false, false}, {512, true, false}, {-300, true, false}, {200, false, false},
                 {0, true, false},    {-512, true, true}, {256, false, true}};
    for (const auto &c : cases) {
        const std::string what = std::to_string(c.stick) + (c.sprint ? " sprinting" : " jogging") +
                                 (c.leftFooted ? " left-footed" : "");
        record.foot = c.leftFooted ? 1 : 0;
        put(dribbler, 0, 0);
        place(0, 0, 10);
        human(-1);
        for (AIPADFRAME &f : dribbler->pad->frames) f.words[AIPADW_R1] = 0;
        startDribble(dribbler);
        for (int32_t i = 0; i < 80 && DRIBBLE_state(dribbler)->sequence->id != standId; ++i) step();
        ASSERT_EQ(DRIBBLE_state(dribbler)->sequence->id, standId) << what;
        const int32_t x0 = dribbler->actor->pos[0], z0 = dribbler->actor->pos[2];
        const double sx = std::sin(c.stick * 2 * M_PI / 1024), sz = std::cos(c.stick * 2 * M_PI / 1024);
        dribbler->pad->magnitude = 65536, dribbler->pad->angle = c.stick;
        for (AIPADFRAME &f : dribbler->pad->frames) f.words[AIPADW_R1] = c.sprint ? 255 : 0;
        // Turned within 64 of the stick and 60 units along it with the ball,
        // turning smoothly all the way: a turn hands over to the running
        // cycle without a tick facing elsewhere.
        int32_t t = 0, facing = dribbler->actor->facing;
        for (; t < 100 && dribbler->task == TASK_DRIBBLE; ++t) {
            step();
            EXPECT_LT(std::abs(DRIBBLE_wrap(dribbler->actor->facing - facing)), 48)
                << what << ": tick " << t << " from " << facing << " to " << dribbler->actor->facing;
            facing = dribbler->actor->facing;
            const double along = (dribbler->actor->pos[0] - x0) * sx + (dribbler->actor->pos[2] - z0) * sz;
            if (along >= 60 && std::abs(DRIBBLE_wrap(dribbler->actor->facing - c.stick)) < 64) break;
        }
        EXPECT_LT(t, 100) << what << ": facing " << dribbler->actor->facing << " at (" << dribbler->actor->pos[0]
                          << ", " << dribbler->actor->pos[2] << ")";
        EXPECT_EQ(dribbler->task, TASK_DRIBBLE) << what;
        EXPECT_LT(inthypot(Ball.pos[0] - dribbler->actor->pos[0], Ball.pos[2] - dribbler->actor->pos[2]), 80) << what;
        PLAYERTASK_end_task(dribbler);
    }
    for (AIPADFRAME &f : dribbler->pad->frames) f.words[AIPADW_R1] = 0;
    dribbler->dbPlayer = own;
    dribbler->pad = nullptr;
    Team[0].humanCount = 0;
}

// Nothing branches out of a turn away from the stand, so the ball lies
// untouched until its running touch: that touch comes soon (a chase
// tackle's contact is 18 ticks after its start), and the quicker turn still
// turns the whole way.
TEST_F(DribbleTest, ATurnAwayFromTheStandTouchesTheBallAgainSoonAndTurnsTheWholeWay) {
    const int32_t standId = DEMOSEQ_find(DEMOANIMLIST_list(), "DR_STAND");
    ASSERT_LT(standId, SequenceTable.count);
    std::vector<int32_t> turns;
    for (const char *name : {"DR_ST_JOG_L90", "DR_ST_JOG_R90", "DR_ST_JOG_180", "DR_ST_SPR", "DR_ST_SPR_L90",
                             "DR_ST_SPR_R90", "DR_ST_SPR_180"}) {
        const int32_t i = DEMOSEQ_find(DEMOANIMLIST_list(), name);
        ASSERT_LT(i, SequenceTable.count) << name;
        const ANIMSEQUENCE *q = &SequenceTable.sequences[i];
        ASSERT_TRUE(DRIBBLE_findBranchToAnim(standId, i)) << name;
        const ANIMSEQUENCE_TAG *first = DRIBBLE_getNthTouchTag(q, 0), *next = DRIBBLE_getNthTouchTag(q, 1);
        ASSERT_TRUE(first && next) << name;
        EXPECT_LE(next->tick - first->tick, 24) << name;
        turns.push_back(DRIBBLE_faceChange(q, ANIMSEQUENCE_getSequenceTime(q), 0));
    }
    for (int32_t want : {-256, 256, 512}) {
        int32_t found = 0;
        for (int32_t turn : turns) found += std::abs(DRIBBLE_wrap(turn - want)) < 8;
        EXPECT_EQ(found, 2) << "a turn of " << want << " into the jog and the sprint";
    }
}

TEST_F(DribbleTest, BendLimitFollowsTheKeyAndTheSequence) {
    const ANIMSEQUENCE *jog = nullptr, *start = nullptr;
    for (int32_t i = 0; i < SequenceTable.count; ++i) {
        const ANIMSEQUENCE *q = &SequenceTable.sequences[i];
        if (q->type != 12) continue;
        if (q->flags == (DRIBBLESEQ_JOG | DRIBBLESEQ_BEND)) jog = q;
        if (q->flags == (DRIBBLESEQ_JOG | DRIBBLESEQ_START)) start = q;
    }
    ASSERT_TRUE(jog && start);
    struct Case {
        int32_t key;
        const ANIMSEQUENCE *seq;
        int32_t diff, offset, bend;
    } cases[] = {
        {30, jog, 200, 10, 85}, {30, jog, -200, 10, -84}, {30, jog, 40, 10, 40}, {30, jog, 200, 80, 114},
        {0, jog, 200, 10, 0},   {30, start, 200, 10, 0},
    };
    for (const Case &c : cases) {
        VAR_setInt("DRIBBLE_MAX_BEND_ANGLE", c.key);
        EXPECT_EQ(DRIBBLE_bendLimit(c.seq, c.diff, c.offset), c.bend) << c.key << " " << c.diff << " " << c.offset;
    }
}

TEST_F(DribbleTest, SprintIsReAimedOnlyWithTwentyOneTicksLeft) {
    const ANIMSEQUENCE *sprint = nullptr;
    for (int32_t i = 0; i < SequenceTable.count; ++i)
        if (SequenceTable.sequences[i].type == 12 && (SequenceTable.sequences[i].flags & DRIBBLESEQ_REAIM))
            sprint = &SequenceTable.sequences[i];
    ASSERT_NE(sprint, nullptr);
    VAR_setInt("SPRINT_PATH_WARPING", 1);
    dribbler->pad = AIPAD_getPad(0);
    for (int32_t left : {20, 21}) {
        startDribble(dribbler);
        DRIBBLESTATE *s = DRIBBLE_state(dribbler);
        s->sequence = const_cast<ANIMSEQUENCE *>(sprint);
        s->segmentStartTick = GAMETIME_getTimer();
        s->touchOffset = left;
        s->touchDirection = s->warpEndAngle = 0;
        const int32_t prev[3] = {0, 0, 40}, planned[3] = {0, 0, 100};
        std::memcpy(s->prevTouchPoint, prev, sizeof prev);
        std::memcpy(s->plannedTouchPlayerPos, planned, sizeof planned);
        place(0, 0, 40);
        stick(60);
        const int32_t before = s->warp.touchPlayerPos[0];
        dribbler->handler(dribbler);
        if (left == 20) {
            EXPECT_EQ(s->warpEndAngle, 0);
            EXPECT_EQ(s->warp.touchPlayerPos[0], before) << "not re-aimed";
        } else {
            EXPECT_EQ(s->warpEndAngle, 60);
            EXPECT_EQ(s->warp.sequence, sprint);
            // Turned about the last touch point, its distance kept.
            EXPECT_NEAR(s->warp.touchPlayerPos[0], 60 * std::sin(60 * 2 * M_PI / 1024), 1);
            EXPECT_NEAR(s->warp.touchPlayerPos[2], 40 + 60 * std::cos(60 * 2 * M_PI / 1024), 1);
        }
    }
    dribbler->pad = nullptr;
}

TEST_F(DribbleTest, ATackleTakesTheTouchOnlyWithinItsMargins) {
    startDribble(dribbler);
    PLAYER *tackler = pl(1, 3);
    struct Case {
        int32_t beyond, angle, endIn;
        bool taken;
    } cases[] = {{33, 0, 10, false}, {31, 0, 10, true}, {0, 84, 10, true}, {0, 85, 10, false}, {0, 0, -1, false}};
    for (const Case &c : cases) {
        DRIBBLESTATE *s = DRIBBLE_state(dribbler);
        const int32_t d = 100 + c.beyond;
        const int32_t at[3] = {fixmul(d, intsin(c.angle)), 0, fixmul(d, intcos(c.angle))};
        DRIBBLE_registerTackler(dribbler, tackler, GAMETIME_getTimer() + c.endIn, at);
        int32_t point[3] = {0, 0, 100}, offset = 30;
        EXPECT_EQ(DRIBBLE_isTackleSuccessful(dribbler, point, &offset), c.taken ? 1 : 0) << c.beyond << " " << c.angle;
        if (c.taken) {
            EXPECT_EQ(point[2], at[2]);
            EXPECT_EQ(offset, c.endIn);
        } else {
            EXPECT_EQ(point[2], 100);
            EXPECT_EQ(offset, 30);
        }
        EXPECT_EQ(s->tackler, c.endIn < 0 ? nullptr : tackler) << "a tackle that has arrived is forgotten";
    }
}

TEST_F(DribbleTest, ALeftFootersPathMirrorsARightFooters) {
    dribbler->pad = AIPAD_getPad(0);
    Team[0].humanCount = 1;
    std::vector<std::vector<PLANNED>> paths;
    const VZDBPLAYER *own = dribbler->dbPlayer;
    VZDBPLAYER record = own ? *own : VZDBPLAYER{};
    dribbler->dbPlayer = &record;
    for (int32_t left : {0, 1}) {
        put(dribbler, 0, 0);
        place(0, 0, 10);
        record.foot = static_cast<uint8_t>(left);
        stick(left ? 1024 - 256 : 256);
        startDribble(dribbler);
        paths.push_back(run(60));
        PLAYERTASK_end_task(dribbler);
    }
    ASSERT_GE(paths[0].size(), 3u);
    ASSERT_EQ(paths[0].size(), paths[1].size());
    EXPECT_GT(paths[0][1].point[0], 20) << "the right-footer turned right";
    for (size_t i = 0; i < paths[0].size(); ++i) {
        EXPECT_EQ(paths[0][i].tick - paths[0][0].tick, paths[1][i].tick - paths[1][0].tick) << i;
        EXPECT_NEAR(paths[0][i].point[0], -paths[1][i].point[0], 1) << i;
        EXPECT_NEAR(paths[0][i].point[2], paths[1][i].point[2], 1) << i;
    }
    dribbler->pad = nullptr;
    dribbler->dbPlayer = own;
    Team[0].humanCount = 0;
}

TEST_F(DribbleTest, CallbackKeepsTheDribbleOrJogsOutsideIt) {
    int32_t facing = 0, start = 5, mirrored = 1;
    void *next = nullptr;
    const int32_t jog = ANIMSEQUENCE_getSequenceIDFromName("M_JOG");
    EXPECT_EQ(REALDRIBBLE_callback(0, 3, &next, dribbler, &facing, &start, &mirrored), jog);
    EXPECT_EQ(mirrored, 0);
    startDribble(dribbler);
    DRIBBLESTATE *s = DRIBBLE_state(dribbler);
    s->leftFooted = 1;
    const ANIMSEQUENCE *playing = s->sequence;
    // A next sequence without touches: the dribble sequence again from its start.
    EXPECT_EQ(REALDRIBBLE_callback(playing->id, jog, &next, dribbler, &facing, &start, &mirrored), playing->id);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(mirrored, 1);
    EXPECT_NE(next, nullptr);
    // One with touches becomes the dribble sequence.
    EXPECT_EQ(REALDRIBBLE_callback(playing->id, playing->next, &next, dribbler, &facing, &start, &mirrored), playing->next);
    EXPECT_EQ(s->sequence->id, playing->next);
}

// Malformed sequence sets: a table of the test's own swapped in for the
// searches, the match's put back afterward.
class MalformedDribbles : public DribbleTest {
protected:
    ANIMSEQUENCE_TABLE saved{};
    void load(const ANIMLIST &list) {
        std::vector<uint8_t> bytes;
        ASSERT_EQ(ANIMLISTWRITER_build(list, bytes), 1);
        saved = SequenceTable;
        SequenceTable = ANIMSEQUENCE_TABLE{};
        ASSERT_EQ(ANIMSEQUENCE_loadImage(bytes.data(), static_cast<int32_t>(bytes.size())), 1);
    }
    // The test's table stays allocated: the dribbler's actor may still play
    // one of its sequences until the match system is purged.
    void TearDown() override {
        if (saved.sequences) SequenceTable = saved;
        DribbleTest::TearDown();
    }
    static ANIMLISTSEQ dribble(const char *name, uint32_t flags, int16_t last, uint16_t next,
                               std::vector<ANIMLISTTAG> tags = {}) {
        ANIMLISTSEQ s;
        s.name = name, s.type = 12, s.flags = flags, s.next = next;
        ANIMLISTANIM a;
        a.name = "JOG", a.last = last;
        if (last > 0) s.anims = {a};
        s.tags = std::move(tags);
        return s;
    }
    static ANIMLISTTAG touch(int16_t tick) { return {"TOUCH", 2, tick, {0, 30, 0}, {}}; }
};

TEST_F(MalformedDribbles, TouchSearchesEndOnLoopsGapsAndBadIds) {
    ANIMLIST list;
    list.typeCount = 13;
    list.seqs = {
        dribble("NOTOUCH", 0x2 | 0x8, 24, 0),      // 0: loops on itself without a touch
        dribble("EMPTY", 0x2, 0, 1),               // 1: no length, loops on itself
        dribble("BADNEXT", 0x2, 24, 77),           // 2: its next lies outside the table
        dribble("TOUCHED", 0x2 | 0x8, 24, 3, {touch(12)}),  // 3
    };
    ANIMLISTSEQ other;
    other.name = "OTHER", other.type = 12, other.flags = 0x2, other.next = 0;
    load(list);
    int32_t offset = 0, tick = 0, point[3], pos[3], facing = 0;
    const int32_t at[3] = {0, 0, 0};
    for (int32_t id : {0, 1, 2})
        EXPECT_EQ(REALDRIBBLE_setupNextTouch(dribbler, &SequenceTable.sequences[id], 0, at, 0, 0, 0, &offset, &tick,
                                             point, pos, &facing),
                  0)
            << id;
    // Skipped touches walk on across the loop: the third touch is two loops on.
    ASSERT_EQ(REALDRIBBLE_setupNextTouch(dribbler, &SequenceTable.sequences[3], 0, at, 0, 2, 0, &offset, &tick, point,
                                         pos, &facing),
              1);
    EXPECT_EQ(offset, 12 + 2 * 24);
    EXPECT_EQ(tick, 12);
    // A human standing still has no standing start here: any start sequence serves.
    dribbler->pad = AIPAD_getPad(0);
    Team[0].humanCount = 1;
    stick(-1);
    const ANIMSEQUENCE *chosen = REALDRIBBLE_chooseStartAnim(dribbler, 0, 0);
    ASSERT_NE(chosen, nullptr);
    EXPECT_TRUE(chosen->flags & DRIBBLESEQ_START);
    dribbler->pad = nullptr;
    Team[0].humanCount = 0;
}

TEST_F(MalformedDribbles, AFailedSearchLosesTheBallAndStuns) {
    ANIMLIST list;
    list.typeCount = 13;
    list.seqs = {dribble("NOTOUCH", 0x2 | 0x8, 24, 0)};
    load(list);
    BALL_setPossessor(dribbler, 0);
    startDribble(dribbler);
    EXPECT_EQ(dribbler->task, TASK_STUN);
    EXPECT_EQ(dribbler->taskParam1, 60);
    EXPECT_EQ(dribbler->taskParam2, 60);
    EXPECT_EQ(Ball.possessor, nullptr);
    EXPECT_EQ(Ball.nextPossessor, nullptr);
}

TEST_F(MalformedDribbles, NoStartSequenceAtAllFailsTheStart) {
    ANIMLIST none;
    none.typeCount = 13;
    none.seqs = {dribble("NOSTART", 0x2, 24, 0, {touch(12)})};
    load(none);
    BALL_setPossessor(dribbler, 0);
    startDribble(dribbler);
    EXPECT_EQ(dribbler->task, TASK_STUN);
    EXPECT_EQ(Ball.possessor, nullptr);
    EXPECT_EQ(Ball.nextPossessor, nullptr);
}

}  // namespace
