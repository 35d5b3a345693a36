// The match records and the simulation's life cycle: system start and
// purge, match start, period start, the kick-off reset, the periods table
// and the match clock's queries.  While the simulation's neighbours stand
// in, the life-cycle calls mark themselves as scopes of the call log, so the
// back end's tests read the back end's own calls.
#include "cmn/src/ai/api/game.h"

#include <cstring>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/aicmd.h"
#include "cmn/src/ai/api/indicator.h"
#include "cmn/src/ai/attrib/attrib.h"
#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/ai/goalie/goalie.h"
#include "cmn/src/ai/pad/aictl.h"
#include "cmn/src/ai/pad/aipad.h"
#include "cmn/src/ai/ptask/animplan.h"
#include "cmn/src/ai/ptask/defend/tackle.h"
#include "cmn/src/ai/ptask/outof/penalty.h"
#include "cmn/src/ai/ptask/outof/wall.h"
#include "cmn/src/ai/ttact/restart.h"
#include "cmn/src/ai/ptask/outof/freekick.h"
#include "cmn/src/ai/ptask/ptask.h"
#include "cmn/src/ai/rules/field.h"
#include "cmn/src/ai/rules/linesman.h"
#include "cmn/src/ai/rules/referee.h"
#include "cmn/src/ai/rules/rules.h"
#include "cmn/src/ai/script/script.h"
#include "cmn/src/ai/spatial/airun.h"
#include "cmn/src/ai/spatial/spatial.h"
#include "cmn/src/ai/stats/stats.h"
#include "cmn/src/ai/ptact/tactic.h"
#include "cmn/src/ai/tact/formation.h"
#include "cmn/src/ai/tact/tact.h"
#include "cmn/src/anim/animate.h"
#include "cmn/src/anim/animseq.h"
#include "core/calllog.h"
#include "cmn/src/arch/platformhooks.h"
#include "cmn/src/ctl/accumeter.h"
#include "cmn/src/ctl/balltarget.h"
#include "cmn/src/ctl/target.h"
#include "cmn/src/event/conman.h"
#include "cmn/src/event/eventmgr.h"
#include "cmn/src/mathematics/aimath.h"
#include "cmn/src/mo/moworld.h"
#include "cmn/src/options/options.h"
#include "cmn/src/tm/teaminfo.h"
#include "cmn/src/util/var.h"
#include "core/kova.h"
#include "core/mem.h"
#include "core/print.h"

GAME Game;
GAMETIME GameTime;
GAMEHALF GameHalf[GAMEHALF_ROWS];
// GAME_initHalf moves this on once it has taken its row, so during normal play it names the coming
// period while GameTime.periodIndex names the running one. In a shoot-out the two stay equal.
int32_t m_currHalf;
int32_t voronoi_cnt;
int32_t bDistributedVoronoiBuilding;
void *GameMem;
int32_t cached_GAME_SPEED;

namespace {

enum { ONE = 0x10000 };
// The largest half-width or half-length whose sum with the ball's radius
// is a 16.16 value.
enum { FIELD_HALF_LIMIT = 0x7FFF - BALL_RADIUS };
enum { EVENT_PENALTYMODE = 20, EVENT_PERIODINIT = 49, EVENT_PERIODSTART = 62 };

const void *formationImage;
GAMECALLBACK winnerCallback;  // kept for the result logic
GAMECALLBACK cameraCallback;

// Sends the event with a payload of the registered size (at most 100
// bytes): the data, then zeros.
void sendPayload(int32_t id, const void *data, size_t bytes) {
    uint8_t payload[100] = {};
    std::memcpy(payload, data, bytes < sizeof payload ? bytes : sizeof payload);
    EVENTMGR_sendEvent(id, payload);
}

int32_t playMode() { return OPTIONS_getDerivedPlayMode(OPTIONS_getCurrActiveOptions()); }

// The line-up sizes the match can play: at most 11 starters, a squad of
// the starters up to 16.
void clampLineUp(FETEAMINFO &side) {
    // Starters are capped first because the squad is then measured against them: 14 starters with
    // a squad of 20 become 11 and 16, and 11 starters with a squad of 9 become 11 and 11.
    if (side.starters >= 12) side.starters = 11;
    if (side.squadSize < side.starters) side.squadSize = side.starters;
    else if (side.squadSize >= 17) side.squadSize = 16;
}

}  // namespace

void GAME_readBallTuning() {
    // The two speed limits are stored in 16.16, so a setting of 1.5 becomes 98304; drag and
    // gravity stay floats.
    Ball.maxSpeedXZ = static_cast<int32_t>(VAR_getFloat("MAX_BALL_VELOCITY_XZ") * 65536.0f);
    Ball.maxSpeedY = static_cast<int32_t>(VAR_getFloat("MAX_BALL_VELOCITY_Y") * 65536.0f);
    Ball.airResXZ = VAR_getFloat("BALL_AIR_RESISTANCE_XZ");
    Ball.airResY = VAR_getFloat("BALL_AIR_RESISTANCE_Y");
    Ball.gravity = VAR_getFloat("BALL_GRAVITY");
    const float tuned[3] = {VAR_getFloat("BALL_BOUNCE_COEFF_Y"), VAR_getFloat("BALL_BOUNCE_COEFF_XZ"),
                            VAR_getFloat("BALL_ROLLING_COEFF")};
    // Fixed values for weather row 1, in the same order as tuned: vertical bounce, horizontal
    // bounce, rolling. Rows 0 and 2 follow the configuration, so editing its three keys does not
    // alter row 1.
    static const float wet[3] = {0.9f, 0.9f, 0.985f};
    for (int32_t i = 0; i < 3; ++i) {
        Ball.weatherPhysics[0][i] = tuned[i];
        Ball.weatherPhysics[1][i] = wet[i];
        Ball.weatherPhysics[2][i] = tuned[i];
    }
}

void GAME_setCallBacks(GAMECALLBACK winner, GAMECALLBACK camera) {
    if (winner) winnerCallback = winner;
    if (camera) cameraCallback = camera;
}

void GAME_initSystem(void *moai, void *formations, int32_t flags) {
    const CALLLOGSCOPE scope("GAME_initSystem");
    if (!AICMD_isInitialised()) AICMD_init();
    VAR_readFromINIFile("ai.ini", nullptr);
    VAR_readFromINIFile("aiprop.ini", nullptr);
    VAR_readFromINIFile("aidiff.ini", nullptr);
    DIFFICULTY_init();
    GameMem = moai;
    formationImage = formations;
    char why[96];
    if (!FORMATION_checkFile(why, sizeof why))
        PRINT_alert("GAME: formdata.kpr is damaged (%s): %d formations read from it\n", why,
                    static_cast<int>(FORMATION_getNumFormations()));
    for (FETEAMINFO &side : FEteaminfo) clampLineUp(side);
    Field = FIELD{};
    // The pitch's size divides positions everywhere: the match cannot be
    // played without one.  The ball's tests at the lines take half the size
    // plus its radius in 16.16, which must not wrap.
    const int32_t width = VAR_getInt("FIELD_WIDTH"), length = VAR_getInt("FIELD_LENGTH");
    // Halving rounds down, so a size of twice the limit plus one still passes; that is the maximum
    // the message quotes.
    if (width / 2 > FIELD_HALF_LIMIT || length / 2 > FIELD_HALF_LIMIT) {
        KOVA_failmessage(
            "\"FIELD_WIDTH\" %d and \"FIELD_LENGTH\" %d: the pitch can be at most %d units wide and long\n",
            static_cast<int>(width), static_cast<int>(length), 2 * FIELD_HALF_LIMIT + 1);
        return;
    }
    // The sign tests come first, so FIELD_initField is called with positive sizes only; a non-zero
    // result from it counts as failure too.
    if (width <= 0 || length <= 0 || FIELD_initField(width, length) != 0) {
        KOVA_failmessage("\"FIELD_WIDTH\" %d and \"FIELD_LENGTH\" %d: the pitch needs a positive size\n",
                         static_cast<int>(width), static_cast<int>(length));
        return;
    }
    // The built-in zone rows place the keeper by the pitch's length.
    AIFORM_init();
    // The match records are cleared before the modules below set themselves up. Field is not among
    // them: it was cleared above and now holds the pitch.
    Team[0] = TEAM{};
    Team[1] = TEAM{};
    Game = GAME{};
    Ball = BALL{};
    GameTime = GAMETIME{};
    Dribble = DRIBBLE{};
    REFEREE_init();
    LINESMAN_init();
    SIDELINEGUY_init();
    TEAM_initMem();
    SCRIPT_initScriptPlayer();
    VAR_readFromINIFile("aimain.ini", nullptr);
    // Has to follow both the reading of aimain.ini, which supplies the keys, and the clearing of
    // Ball, which would wipe the values again.
    GAME_readBallTuning();
    ACTOR_initAnim(GameMem, flags);
    ACTOR_setCallbacks(PLAYER_getIdleFlags, BALL_animationSetPosition, GAMETIME_getFixedFrameTime,
                       GAMETIME_getFrameTime, PLAYER_doesPlayerControlBall, GAMETIME_getTimer, PLAYER_anim_letgo_ball);
    ACTOR_init();
    AIPAD_init();
    GOALIE_init();
    TACKLE_init();
    DRIBBLE_init();
    PRESCRIPT_init();
    FEteaminfo[0].computerManaged = 1;
    FEteaminfo[1].computerManaged = 1;
    SPATIAL_allocVoronoiMemory();
    RUN_init();
    RUN_load(gRuns, &gNumRuns, "data\\cmn\\be\\default.run");
    // Read once here, so a later change to the setting has no effect until the system starts
    // again. It must precede the frequency check below, which adds the option's adjustment to it:
    // a setting of 5 with an adjustment of -5 gives 0 and is refused.
    cached_GAME_SPEED = VAR_getInt("GAME_SPEED");
    PLAYER_initmem();
    // Ticks per second divide the clock's sixtieths.
    const int32_t frequency = GAME_getUpdateFrequency();
    if (frequency <= 0)
        KOVA_failmessage("\"GAME_SPEED\" %d gives %d ticks a second: the match needs a positive rate\n",
                         static_cast<int>(cached_GAME_SPEED), static_cast<int>(frequency));
}

// Also called at the start of each match and at system purge, so both calls must cope with there
// being no match under way.
void GAME_cancelMatch() {
    SCRIPT_endScript(1);
    RULES_cancelMatch();
}

// Ends the match before the modules it uses are purged. The motion and formation images are only
// forgotten here, not freed, and AICMD_purge leaves the frame buffer allocated so that the next
// GAME_initSystem can restart the stream.
void GAME_purgeSystem() {
    const CALLLOGSCOPE scope("GAME_purgeSystem");
    GAME_cancelMatch();
    GameMem = nullptr;
    formationImage = nullptr;
    ANIMATE_purge();
    ANIMSEQUENCE_free();
    FIELD_purgeField();
    REFEREE_purge();
    LINESMAN_purge();
    SIDELINEGUY_purge();
    TEAM_purge();
    SPATIAL_purgeVoronoiMemory();
    DRIBBLE_purge();
    ACTOR_purge();
    AICMD_purge();
}

void GAME_initMatch() {
    const CALLLOGSCOPE scope("GAME_initMatch");
    AICTL_setSpecialShot(0, 0);
    AICTL_setSpecialShot(1, 0);
    voronoi_cnt = 0;
    bDistributedVoronoiBuilding = 1;
    Game.synchValue = 0;
    GAME_cancelMatch();
    if (playMode() == PLAYMODE_PENALTIES) {
        Game.lookAtTarget = Field.penaltySpot1;
        EVENTMGR_sendEvent(EVENT_PENALTYMODE, nullptr);
    } else {
        // Stores a pointer rather than a copy, so the view target moves with the ball's position.
        Game.lookAtTarget = Ball.pos;
    }
    GAMETIME_setHalf(0);
    GameTime.periodSecs = 0;
    GameTime.noCollisionUntil = 0;
    GameTime.matchSecs = 0;
    GameTime.clockSecs = 0;
    GameTime.addedSecs = 0;
    GameTime.clockSixtieths = 0;
    GameTime.periodIndex = 0;
    GameTime.ticks = 0;
    GameTime.eventTicks = 0;
    GameTime.eventAccum = 0;
    // The mask covers the six GAMETIME_ flags, 0x1 to 0x20. GAME_initHalf leaves
    // GAMETIME_MATCHOVER alone, so a new match relies on this line to clear it.
    GameTime.flags &= ~0x3Fu;
    Game.swapPad = nullptr;
    // A new match starts every motion afresh; no actor, the players' or the
    // officials', keeps a state of the last match's pool.
    MO_reset();
    for (ACTOR &a : MEM_Actors) ACTOR_forgetMotionState(&a);
    for (PLAYER &p : MEM_Players) ACTOR_forgetMotionState(p.actor);
    STATS_initMatch();
    TEAM_initmatch(0, FEteaminfo[0].starters);
    TEAM_initmatch(1, FEteaminfo[1].starters);
    FORMATION_initializeZones();
    GAME_resetCPUManage(0);
    GAME_resetCPUManage(1);
    REFEREE_initmatch();
    LINESMAN_initmatch();
    SIDELINEGUY_initmatch();
    BALL_initMatch();
    GOALIE_init();
    ACCUMETER_init();
    BALLTARGET_init();
    TARGET_initMatch();
    WALL_initMatch();
    // The last match's wall and attacking free-kick routes go with it: the
    // next match's first free kick must not start from them (they are in
    // the state digest, so a match would not replay in a fresh process).
    *GAME_wall() = GAMEWALL{};
    for (FKROUTE &r : DummyRoutes) r = FKROUTE{};
    PENALTYKICK_initMatch();
    FREEKICK_initMatch();
    GAME_resetAIMode(1);
    CONMAN_initMatch();
    TACTEV_initGameTacticalInfo();
    // Builds the periods table and draws simrand once. Its place in this sequence is part of the
    // replay: moving it past another call that draws would change the numbers both receive.
    GAME_setHalfRules(0);
    RECVBALL_reset();
    TACTIC_reset();
    TACTIC_init(0);
    TACTIC_init(1);
    AIPOSITION_Init();
}

void GAME_initHalf() {
    const CALLLOGSCOPE scope("GAME_initHalf");
    // An index outside the table takes the last row, which GAME_setHalfRules makes a shoot-out.
    // The row is copied, so it stays valid after m_currHalf moves on.
    const GAMEHALF row = GameHalf[m_currHalf >= 0 && m_currHalf < GAMEHALF_ROWS ? m_currHalf : GAMEHALF_ROWS - 1];
    GAME_initkickoff();
    GameTime.flags &= ~(GAMETIME_ADDEDSHOWN | GAMETIME_PERIODOVER | GAMETIME_FROZEN);
    GameTime.flags |= GAMETIME_BALLOUT | GAMETIME_HELD;
    // Swaps the finished period's real clock for its nominal length, so time added on does not
    // build up in the match total: 312 seconds played of a 300-second period count as 300. It must
    // run before periodSecs and clockSecs are overwritten below; in the first period all three are
    // 0.
    GameTime.matchSecs = GameTime.matchSecs - GameTime.clockSecs + GameTime.periodSecs;
    GameTime.periodSecs = static_cast<uint32_t>(row.secs);
    TARGET_clearArrow();
    GameTime.periodIndex = m_currHalf;
    GameTime.stoppageSixtieths = 600;
    GameTime.periodType = row.type;
    GameTime.clockSecs = 0;
    GameTime.clockSixtieths = 0;
    GameTime.addedSecs = 0;
    GameTime.tickAccum = 0;
    GameTime.frameTicks = 0;
    GameTime.sixtiethsAccum = 0;
    GameTime.frameSixtieths = 0;
    GameTime.stoppageGrace = 0;
    GameTime.throwInCountdown = 0;
    GameTime.noCollisionUntil = 0;
    // The sides normally get opposite ends, so an endFlag of 1 gives 1 and 0. In a shoot-out both
    // get the row's own flag.
    int32_t awayEnd = 1 - row.endFlag;
    if (row.type == PERIOD_SHOOTOUT) {
        awayEnd = row.endFlag;
        Game.state = GAMESTATE_SHOOTOUT;
        Game.restartState = GAMESTATE_SHOOTOUT;
    }
    TEAM_inithalf(0, row.endFlag);
    TEAM_inithalf(1, awayEnd);
    FORMATION_mirrorZonesAppropriately();
    TEAM_resetAttribValues(0);
    TEAM_resetAttribValues(1);
    GOALIE_init();
    BALL_initHalf();
    REFEREE_inithalf(row.type);
    LINESMAN_HideLinesMan();
    EVENTMGR_sendEvent(EVENT_PERIODINIT, nullptr);
    sendPayload(EVENT_PERIODSTART, &row, sizeof row);
    // A shoot-out keeps its row, so another GAME_initHalf starts a shoot-out again instead of
    // running on through the table.
    if (row.type != PERIOD_SHOOTOUT) ++m_currHalf;
}

void GAME_initkickoff() {
    // Practice keeps whatever state it is in; the resets below apply in that mode as well.
    if (playMode() != PLAYMODE_PRACTICE) {
        Game.state = GAMESTATE_KICKOFF;
        Game.restartState = GAMESTATE_KICKOFF;
    }
    Game.flags &= ~(GAMEFLAG_SUBS | GAMEFLAG_HOLDPOSITIONS);
    Game.lookAtTarget = Ball.pos;
    Game.tickParity = 0;
    Game.possessionTicks = 0;
    Game.prevShooter = nullptr;
    Game.shooter = nullptr;
    Game.receiver = nullptr;
    Game.passTarget = nullptr;
    Game.restartTaker = nullptr;
    Game.scorer = nullptr;
    Game.ownGoalPlayer = nullptr;
    // Unlike lookAtTarget, the cursor is a copy and does not follow the ball afterwards.
    std::memcpy(Game.cursor, Ball.pos, sizeof Game.cursor);
    Game.aimMode = 1;
    Game.switchTarget = nullptr;
    Game.focusOn = 0;
    Game.focusTarget = nullptr;
    Game.setPieceTaker = nullptr;
    BALL_resetPosition(Field.kickOffSpot, 0, 0);
    PLAYER_clear_dribble();
    INDICATOR_Init();
}

void GAME_setHalfRules(int32_t mode) {
    if (mode == 2) {
        // m_currHalf is already the row the next GAME_initHalf will take, so the shoot-out
        // replaces the coming period and not the one just played.
        if (m_currHalf >= 0 && m_currHalf < GAMEHALF_ROWS) GameHalf[m_currHalf] = GAMEHALF{0, PERIOD_SHOOTOUT, 0, 0, 1};
    } else {
        const GAMEOPTIONS *options = OPTIONS_getCurrActiveOptions();
        const int32_t half = OPTIONS_getDerivedHalfMinutesValue(options);
        const bool league = OPTIONS_getInternalZUZGame(options) != 0;
        const bool final = OPTIONS_getInternalZUZFinalGame(options) != 0;
        // In each row, minutes is the length shown on the clock and secs the real playing time. An
        // option of 5 minutes gives 300 real seconds shown as 45 minutes.
        for (int32_t r = 0; r < 2; ++r) {
            GameHalf[r].minutes = 45;
            GameHalf[r].type = r;
            GameHalf[r].secs = half * 60;
        }
        GameHalf[2].type = GameHalf[3].type = PERIOD_EXTRA;
        // Rows 4 and 5 are extra time only in a final; row 6 is a shoot-out either way.
        for (int32_t r = 4; r < GAMEHALF_ROWS; ++r) GameHalf[r].type = final && r < 6 ? PERIOD_EXTRA : PERIOD_SHOOTOUT;
        if (league) {
            // Keeps the pace of the normal periods: 5 shown minutes out of 45 is a ninth of half *
            // 60 seconds. Each length is truncated on its own, so the longer one is not always
            // double: a half of 4 gives 26 and 53 seconds.
            const uint32_t extra = static_cast<uint32_t>(static_cast<float>(half) * 6.6666665f);
            const uint32_t longer = static_cast<uint32_t>(static_cast<float>(2 * half) * 6.6666665f);
            for (int32_t r = 2; r < 4; ++r) GameHalf[r].minutes = 5, GameHalf[r].secs = static_cast<int32_t>(extra);
            for (int32_t r = 4; r < 6; ++r) GameHalf[r].minutes = 10, GameHalf[r].secs = static_cast<int32_t>(longer);
            GameHalf[6].minutes = 0;
            GameHalf[6].secs = 0;
        } else {
            // 15 shown minutes are a third of 45, hence a third of half * 60: a half of 5 gives
            // 100 real seconds.
            for (int32_t r = 2; r < 4; ++r) GameHalf[r].minutes = 15, GameHalf[r].secs = half * 20;
            for (int32_t r = 4; r < GAMEHALF_ROWS; ++r) GameHalf[r].secs = 0;
        }
        // A single draw decides the first kick-off, and the loop then alternates both kick-off and
        // ends: with k at 1, rows 0 to 5 kick off as 1, 0, 1, 0, 1, 0.
        const int32_t k = 1 - static_cast<int32_t>(simrand() & 1);
        for (int32_t r = 0; r < 6; ++r) {
            GameHalf[r].endFlag = r % 2 == 0 ? 1 : 0;
            GameHalf[r].kickOffTeam = r % 2 == 0 ? k : 1 - k;
        }
        GameHalf[6].kickOffTeam = 1;
    }
    // Comes last so that it overrides the lengths set above. The shown minutes are untouched, so
    // the clock still runs through 45 minutes in those 10 seconds.
    if (VAR_getInt("SUPER_SOAK")) GameHalf[0].secs = GameHalf[1].secs = 10;
}

// Going straight to row 4 blanks the shown minutes of rows 2 and 3, which GAMETIME_getDisplaySecs
// would otherwise add to the start time: the clock then starts from 90 minutes instead of 120.
// GAME_setHalfRules writes those minutes again, so it has to run before this call, not after.
void GAMETIME_setHalf(int32_t index) {
    m_currHalf = index;
    if (index == 4) GameHalf[2].minutes = GameHalf[3].minutes = 0;
}

int32_t GAMETIME_getTimer() { return GameTime.ticks; }
int32_t GAMETIME_getFrameTime() { return GameTime.frameTicks; }
uint32_t GAMETIME_getFixedFrameTime() { return GameTime.tickAccum; }

// Scales real time to shown time on top of the minutes of the earlier rows. In row 1 with
// 300-second periods, 100 seconds played give 2700 + 6000 * 45 / 300 = 3600, or 60:00. At 310
// seconds the sum is 5490, reported as 5400 plus 90 over.
void GAMETIME_getDisplaySecs(int32_t *secs, int32_t *overSecs) {
    uint32_t base = 0;
    const int32_t current = GameTime.periodIndex >= 0 && GameTime.periodIndex < GAMEHALF_ROWS ? GameTime.periodIndex : 0;
    for (int32_t r = 0; r < current; ++r) base += 60u * static_cast<uint32_t>(GameHalf[r].minutes);
    const uint32_t m = static_cast<uint32_t>(GameHalf[current].minutes);
    const uint32_t end = base + 60u * m;
    // A shoot-out row can have no length; the clock then stands at the period's start instead of
    // dividing by zero.
    const uint32_t now = GameTime.periodSecs == 0
                             ? base
                             : base + ((GameTime.clockSecs * 60u + GameTime.clockSixtieths) * m) / GameTime.periodSecs;
    const bool over = now > end;
    if (secs) *secs = static_cast<int32_t>(over ? end : now);
    if (overSecs) *overSecs = static_cast<int32_t>(over ? now - end : 0);
}

// Option values 0 to 3 shift the cached setting by -5, 0, 5 or 10, so a setting of 30 with option
// 3 gives 40. Any other option value leaves it unchanged.
int32_t GAME_getUpdateFrequency() {
    static const int32_t adjust[4] = {-5, 0, 5, 10};
    const int32_t speed = OPTIONS_getGameSpeed(OPTIONS_getCurrActiveOptions());
    return cached_GAME_SPEED + (speed >= 0 && speed < 4 ? adjust[speed] : 0);
}

const void *GAME_getFormFileAddress() { return formationImage ? formationImage : ARCH_image(ARCH_FORMDATA); }

// The images are memory blocks from the file loader: the block's size
// bounds the records.
int32_t GAME_getFormFileSize() {
    const void *image = GAME_getFormFileAddress();
    return image ? MEM_size(image) : 0;
}
