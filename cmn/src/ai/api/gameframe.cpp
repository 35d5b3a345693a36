// The simulation tick and what it schedules: the frame's fixed order of
// per-tick work, state changes, controller binding, scripted-sequence
// control, the Voronoi builds, team-mate indicators and the loose-ball
// chase.
#include <cstdint>
#include <cstdio>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/aicmd.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/api/indicator.h"
#include "cmn/src/ai/attrib/attrib.h"
#include "cmn/src/ai/contextmgr.h"
#include "cmn/src/ai/pad/aictl.h"
#include "cmn/src/ai/pad/aipad.h"
#include "cmn/src/ai/ptask/ptask.h"
#include "cmn/src/ai/rules/linesman.h"
#include "cmn/src/ai/rules/rules.h"
#include "cmn/src/ai/script/script.h"
#include "cmn/src/ai/spatial/spatial.h"
#include "cmn/src/ai/tact/tact.h"
#include "cmn/src/aiaud/aiaudio.h"
#include "cmn/src/ctl/accumeter.h"
#include "cmn/src/ctl/control.h"
#include "cmn/src/ctl/target.h"
#include "cmn/src/event/conman.h"
#include "cmn/src/event/eventmgr.h"
#include "cmn/src/options/options.h"
#include "cmn/src/tm/teaminfo.h"
#include "core/calllog.h"

namespace {

enum { AICMD_ENDFRAME = 31, EVENT_SCRIPTSTART = 60, INDICATOR_TEAMMATE = 14 };

bool validSide(int32_t side) { return side == 0 || side == 1; }

// The integer position a player's site and look-at use: his actor's.
const int32_t *positionOf(const PLAYER *p) { return p->actor ? p->actor->pos : p->pos; }

// States whose players are arranged on the pitch: the Voronoi regions are
// kept up to date in them.
bool buildsVoronoi(int32_t state) { return (state >= 0 && state <= 6) || (state >= 8 && state <= 11); }

bool validDiagram(int32_t d) { return d >= 0 && d < VORONOI_DIAGRAMS; }

// The player's site (his integer x and z) added to diagram d: its index,
// VORONOI_NONE when the diagram refused it.
int32_t addSite(int32_t d, PLAYER *p) { return voronoi_add(&gVoronoi[d], positionOf(p)[0], positionOf(p)[2], p); }

void advanceCountdowns(int32_t n) {
    if (Dribble.contestTimer > 0) {
        Dribble.contestTimer -= n;
        if (Dribble.contestTimer < 0) Dribble.contestTimer = 0;
    }
    if (GameTime.freeKickCountdown != 0) GameTime.freeKickCountdown -= n;
    if (GameTime.throwInCountdown != 0) GameTime.throwInCountdown -= n;
}

void updateLookAtTarget() {
    const PLAYER *holder = Ball.possessor;
    if (!holder || !holder->actor) {
        Game.lookAtTarget = Ball.pos;
        return;
    }
    const int32_t height = Ball.pos[1];
    const int32_t *actor = holder->actor->pos;
    if (height < 49) Game.lookAtTarget = actor;
    else if (height <= 160) Game.lookAtTarget = Game.lookAtTarget == actor ? actor : Ball.pos;
    else Game.lookAtTarget = Ball.pos;
}

bool indicatorsFollow;  // the frame's indicator pass comes straight after its builds

bool inTask(const PLAYER *p, int32_t a, int32_t b, int32_t c) { return p && (p->task == a || p->task == b || p->task == c); }

}  // namespace

void GAME_updateSim(int32_t ticks, int32_t sixtieths) {
    CALLLOG_tally("GAME_updateSim(%d,%d)", static_cast<int>(ticks), static_cast<int>(sixtieths));
    const CALLLOGSCOPE scope(nullptr);
    if (GameTime.flags & GAMETIME_FROZEN) return;
    ticks &= ~0xFF;
    if (ticks <= 0) return;
    INDICATOR_Update();
    ACCUMETER_update();
    GAME_updateFrame(ticks, sixtieths);
}

void GAME_updateEventTime(int32_t ticks) {
    GameTime.eventAccum += static_cast<uint32_t>(ticks);
    GameTime.eventTicks += static_cast<int32_t>(GameTime.eventAccum >> 16);
    GameTime.eventAccum &= 0xFFFFu;
}

void GAME_updateFrame(int32_t ticks, int32_t sixtieths) {
    AICMD_send(AICMD_ENDFRAME, nullptr, 0);
    GAME_updateEventTime(ticks);
    GameTime.tickAccum += static_cast<uint32_t>(ticks);
    GameTime.sixtiethsAccum += static_cast<uint32_t>(sixtieths);
    const int32_t n = static_cast<int32_t>(GameTime.tickAccum >> 16);
    if (n == 0) return;
    const int32_t m = static_cast<int32_t>(GameTime.sixtiethsAccum >> 16);
    GameTime.ticks += n;
    GameTime.tickAccum &= 0xFFFFu;
    GameTime.sixtiethsAccum &= 0xFFFFu;
    GameTime.frameSixtieths = m;
    GameTime.frameTicks = n;

    const bool scripted = ScriptControl.state == SCRIPT_STATE_DRIVING;
    if (scripted) SCRIPT_advanceTimer(ticks);
    else ACTOR_advanceTimer(ticks);
    advanceCountdowns(n);
    Game.humanReceiver = nullptr;
    Game.tickParity ^= 1;
    AIPAD_read_all();
    TARGET_movecursor();
    SCRIPT_control();
    if (ScriptControl.state == SCRIPT_STATE_DRIVING) SCRIPT_updateBall();
    else BALL_move();
    RULES_control();
    LINESMAN_control();
    SIDELINEGUY_control();
    const PLAYER *holder = Ball.possessor;
    if (Game.state == GAMESTATE_INPLAY && holder && !(holder->role == 0 && Team[holder->team & 1].goalie))
        Game.possessionTicks += n;
    TACTEV_updateGameTacticalInfo(Game.state, 0);
    if (buildsVoronoi(Game.state)) {
        indicatorsFollow = true;
        GAME_buildVoronoiDiagrams();
        indicatorsFollow = false;
        GAME_calculateOffscreenIndicators();
    } else {
        SPATIAL_firstBuild = 1;
    }
    if (Game.state == GAMESTATE_INPLAY) AIPOSITION_Update();
    checkFreeSeek();
    TEAM_control(0);
    TEAM_control(1);
    TEAM_runPlayerTasks(0);
    TEAM_runPlayerTasks(1);
    const int32_t mode = OPTIONS_getDerivedPlayMode(OPTIONS_getCurrActiveOptions());
    if (mode != PLAYMODE_PRACTICE && mode != PLAYMODE_PENALTIES) TEAM_callForSub();
    if (Game.flags & GAMEFLAG_PADCHANGED) {
        Fault.fouledPad = nullptr;
        GAME_resetAIMode(0);
        Game.flags &= ~GAMEFLAG_PADCHANGED;
    }
    holder = Ball.possessor;
    if (holder) Game.possessionTeam = holder->team;
    const PLAYER *who = holder ? holder : Game.receiver;
    STATS_updatetime(n, who ? who->team : 2, who ? who->slot : -1, Ball.pos[2]);
    CONMAN_updateMatch();
    CONTEXTMGR_updateBreakawayStatus();
    AiAUDIO_updateMatch();
    if (Game.state == GAMESTATE_INPLAY) updateLookAtTarget();
}

void GAME_set_state(int32_t state, int32_t team) {
    const int32_t side = validSide(team) ? team : 0;
    const int32_t old = Game.state;
    Game.prevState = old;
    Game.state = state;
    Game.stateEnd = Team[side].end;
    Game.stateTeam = side;
    Game.stateTick = GAMETIME_getTimer();
    if (state == GAMESTATE_INPLAY) {
        TARGET_clearArrow();
        TEAM_setwaitrestart(0, 0);
        TEAM_setwaitrestart(1, 0);
        Game.flags &= ~GAMEFLAG_WALL;
    } else {
        if (old == GAMESTATE_INPLAY && Ball.possessor && !Ball.controller)
            BALL_clearPossessorAccidental(Ball.possessor, 0);
        if (state == GAMESTATE_THROWIN) Game.receiver = nullptr;
    }
    for (int32_t t = 0; t < 2; ++t) {
        if (Team[t].playerCount < 1) continue;
        TEAM_settask(t);
        if (state != GAMESTATE_INPLAY) TEAM_clearOffsideEval(t);
    }
}

void GAME_padSetup(int32_t padIndex, int32_t side) {
    if (static_cast<uint32_t>(padIndex) >= AIPAD_COUNT) return;
    AIPAD *pad = AIPAD_getPad(padIndex);
    if (Game.swapPad == pad) Game.swapPad = nullptr;
    if (PLAYER *p = pad->player) {
        --Team[p->team & 1].humanCount;
        p->pad = nullptr;
        pad->player = nullptr;
    }
    if (validSide(side)) {
        if (PLAYER *p = TEAM_computer_player_closest_to(Ball.pos, side, 255, 1)) {
            ++Team[p->team & 1].humanCount;
            p->pad = pad;
            pad->player = p;
        }
        GAME_resetCPUManage(side);
    }
    Game.flags |= GAMEFLAG_PADCHANGED;
    AIPAD_setModeIndex(pad, 0);
    AICTL_init(padIndex);
    CONTROL_setupController(padIndex);
}

void GAME_resetCPUManage(int32_t team) {
    if (validSide(team)) FEteaminfo[team].computerManaged = Team[team].humanCount != 0 ? 0 : 1;
}

void GAME_resetAIMode(int32_t mode) {
    char name[32];
    snprintf(name, sizeof name, "GAME_resetAIMode(%d)", static_cast<int>(mode));
    const CALLLOGSCOPE scope(name);
    AIATTRIB_computeRosterValues(0, mode);
    AIATTRIB_computeRosterValues(1, mode);
    TEAM_resetAttribValues(0);
    TEAM_resetAttribValues(1);
}

void GAME_setScriptControl() {
    Game.flags |= GAMEFLAG_SCRIPT;
    EVENTMGR_sendEvent(EVENT_SCRIPTSTART, nullptr);
    static const int32_t away[3] = {14000, 0, 14000};
    for (const TEAM &t : Team)
        for (int32_t i = 0; i < static_cast<int32_t>(t.playerCount) && i < TEAM_ROSTER; ++i)
            if (t.roster[i]) _ACTOR_hardBlip__X(t.roster[i]->actor, away);
    _ACTOR_hardBlip__X(&MEM_Actors[ACTOR_REFEREE], away);
}

void GAME_clearScriptControl() { Game.flags &= ~GAMEFLAG_SCRIPT; }

PLAYER *GAME_goalie(int32_t team) {
    if (!validSide(team)) return nullptr;
    for (int32_t i = 0; i < static_cast<int32_t>(Team[team].playerCount) && i < TEAM_ROSTER; ++i)
        if (Team[team].roster[i] && Team[team].roster[i]->role == 0) return Team[team].roster[i];
    return nullptr;
}

PLAYER *GAME_buildNoGoalieVoronoi(int32_t diagram, int32_t team, int32_t slot) {
    PLAYER *keeper = nullptr;
    if (!validSide(team) || !validDiagram(diagram)) return nullptr;
    for (int32_t i = 0; i < static_cast<int32_t>(Team[team].playerCount) && i < TEAM_ROSTER; ++i) {
        PLAYER *p = Team[team].roster[i];
        if (!p) continue;
        if (p->role == 0) {
            keeper = p;
            continue;
        }
        const int32_t site = addSite(diagram, p);
        p->voronoi[diagram] = site;
        if (slot == 0) p->voronoi[2] = p->voronoi[6] = site;
        else if (slot == 1) p->voronoi[3] = site;
    }
    return keeper;
}

namespace {

// A site still to add to a diagram: the place and owner it was given.
struct OWEDSITE {
    int32_t x, z;
    PLAYER *owner;
};

OWEDSITE placeOf(PLAYER *p) { return {positionOf(p)[0], positionOf(p)[2], p}; }

int32_t addOwed(int32_t d, const OWEDSITE &s) { return voronoi_add(&gVoronoi[d], s.x, s.z, s.owner); }

// The rest of a side's build, owed to diagram 2 or 3 (the side's outfield
// copied there already): its goalkeeper's site.
struct OWEDSIDE {
    PLAYER *keeper;
    OWEDSITE site;
} owedSide[2];

void addKeeper(int32_t team) {
    const OWEDSIDE &o = owedSide[team];
    o.keeper->voronoi[team + 2] = addOwed(team + 2, o.site);
}
void addHomeKeeper() { addKeeper(0); }
void addAwayKeeper() { addKeeper(1); }

// The goalkeeper a side's build leaves out of its outfield: the last player
// of the roster in the role.
PLAYER *keeperOf(int32_t team) {
    PLAYER *keeper = nullptr;
    for (int32_t i = 0; i < static_cast<int32_t>(Team[team].playerCount) && i < TEAM_ROSTER; ++i)
        if (PLAYER *p = Team[team].roster[i]; p && p->role == 0) keeper = p;
    return keeper;
}

// One side's build: its outfield diagram, the copy with its goalkeeper (the
// goalkeeper's site owed) and, for the home side, the open copy kept for the
// combined build.
PLAYER *buildSide(int32_t team) {
    VORONOI &outfield = gVoronoi[team], &withKeeper = gVoronoi[team + 2];
    OWEDSIDE &owed = owedSide[team];
    // An owed goalkeeper's site nobody read is dropped when this build
    // writes the same goalkeeper's index; otherwise it is paid before this
    // build writes any index.
    if (owed.keeper && owed.keeper != keeperOf(team)) SPATIAL_buildOwedOf(team + 2);
    voronoi_init(&outfield, Field.width, Field.length);
    PLAYER *keeper = GAME_buildNoGoalieVoronoi(team, team, team);
    voronoi_copy(&outfield, &withKeeper);
    owed.keeper = keeper;
    if (keeper) owed.site = placeOf(keeper);
    SPATIAL_buildWhenRead(1u << (team + 2), !keeper ? nullptr : team == 0 ? addHomeKeeper : addAwayKeeper);
    if (team == 0) voronoi_copy(&outfield, &gVoronoi[6]);
    SPATIAL_closeWhenRead(team);
    SPATIAL_closeWhenRead(team + 2);
    return keeper;
}

}  // namespace

PLAYER *GAME_buildHomeVoronoi() { return buildSide(0); }
PLAYER *GAME_buildAwayVoronoi() { return buildSide(1); }

namespace {

// The rest of a combined build, owed to diagrams 4 and 5 (4 already the
// copy of its seed): the added diagram's sites into 4, 4 copied to 5, the
// goalkeepers' sites into 5.
struct OWEDBOTH {
    int32_t added, keepers;
    OWEDSITE site[VORONOI_NONE];  // a diagram has fewer sites than 255
    OWEDSITE keeper[2];
    // Whether every index this one writes, another writes too.
    bool writesWithin(const OWEDBOTH &other) const {
        auto among = [](const PLAYER *p, const OWEDSITE *from, int32_t n) {
            for (int32_t i = 0; i < n; ++i)
                if (from[i].owner == p) return true;
            return false;
        };
        for (int32_t i = 0; i < added; ++i)
            if (site[i].owner && !among(site[i].owner, other.site, other.added)) return false;
        for (int32_t i = 0; i < keepers; ++i)
            if (!among(keeper[i].owner, other.keeper, other.keepers)) return false;
        return true;
    }
} both[2];
int32_t owedBoth;  // the one of both[] owed
bool bothOwed;

// Whether the owed combined build writes the player's index in diagram 5:
// he is one of its added sites' or goalkeepers' owners.
bool indexOwed(const PLAYER *p) {
    if (!bothOwed) return false;
    const OWEDBOTH &o = both[owedBoth];
    for (int32_t i = 0; i < o.added; ++i)
        if (o.site[i].owner == p) return true;
    for (int32_t t = 0; t < o.keepers; ++t)
        if (o.keeper[t].owner == p) return true;
    return false;
}

// Team-mate indicators whose value, the player's index in diagram 5, the
// owed combined build is still to write: written when the build is paid,
// or before a later build drops it unless the frame's indicator pass frees
// the entry first.  Nothing reads the value in between.
struct OWEDMARK {
    INDICATOR *entry;
    PLAYER *player;
};
OWEDMARK owedMark[INDICATOR_COUNT];
int32_t owedMarks;

bool live(const OWEDMARK &m) { return m.entry->life > 0 && m.entry->kind == INDICATOR_TEAMMATE; }

void forgetMarkOn(const INDICATOR *entry) {
    for (int32_t i = 0; i < owedMarks; ++i)
        if (owedMark[i].entry == entry) owedMark[i--] = owedMark[--owedMarks];
}

void writeOwedMarks() {
    for (int32_t i = 0; i < owedMarks; ++i)
        if (live(owedMark[i])) owedMark[i].entry->param[0] = static_cast<float>(owedMark[i].player->voronoi[5]);
    owedMarks = 0;
}

// Whether no live owed entry outlasts the frame's indicator pass: each
// belongs to a team-mate of the holder, and is the entry the pass deletes
// for him.
bool marksFreedByThePass() {
    const PLAYER *holder = Ball.possessor;
    for (int32_t i = 0; i < owedMarks; ++i) {
        const OWEDMARK &m = owedMark[i];
        if (!live(m)) continue;
        if (!indicatorsFollow || !holder || !validSide(holder->team) || m.player == holder) return false;
        const TEAM &t = Team[holder->team];
        bool mate = false;
        for (int32_t j = 0; j < static_cast<int32_t>(t.playerCount) && j < TEAM_ROSTER; ++j)
            if (t.roster[j] == m.player) mate = true;
        if (!mate || INDICATOR_FindIndicator(m.player, INDICATOR_TEAMMATE) != m.entry) return false;
    }
    return true;
}

void addBoth() {
    bothOwed = false;
    const OWEDBOTH &o = both[owedBoth];
    for (int32_t i = 0; i < o.added; ++i) {
        const OWEDSITE &s = o.site[i];
        const int32_t site = addOwed(4, s);
        if (s.owner) s.owner->voronoi[4] = s.owner->voronoi[5] = site;
    }
    voronoi_copy(&gVoronoi[4], &gVoronoi[5]);
    for (int32_t t = 0; t < o.keepers; ++t) o.keeper[t].owner->voronoi[5] = addOwed(5, o.keeper[t]);
    SPATIAL_closeWhenRead(4);
    SPATIAL_closeWhenRead(5);
    writeOwedMarks();
}

}  // namespace

// Diagram 4 starts as a copy of diagram copyFrom and takes the sites of
// diagram addFrom; diagram 5 is 4 with both goalkeepers.  Every site's owner
// keeps its index in both.  All but the copy is owed to 4 and 5.
void GAME_buildBothVoronoi(int32_t copyFrom, int32_t addFrom, PLAYER *const *keepers) {
    if (!validDiagram(copyFrom) || !validDiagram(addFrom)) return;
    // Both read as closed when their closing is owed: a closing that fails
    // leaves a diagram without sites.
    const VORONOI &seed = *SPATIAL_diagram(copyFrom), &added = *SPATIAL_diagram(addFrom);
    OWEDBOTH &next = both[owedBoth ^ 1];
    next.added = 0;
    for (int32_t i = 0; i < added.siteCount; ++i) {
        const VORONOISITE &s = added.sites[i];
        next.site[next.added++] = {s.x, s.z, s.owner};
    }
    next.keepers = 0;
    for (int32_t t = 0; t < 2; ++t)
        if (PLAYER *k = keepers[t]) next.keeper[next.keepers++] = placeOf(k);
    // The owed rest of the last build reads 4, which the copy below replaces:
    // it is dropped when this build writes every index it would have and no
    // indicator that outlasts the frame's indicator pass waits for one of
    // them, and paid before this build writes any otherwise.
    if (bothOwed && (!marksFreedByThePass() || !both[owedBoth].writesWithin(next))) SPATIAL_buildOwedOf(4);
    owedMarks = 0;  // what is left the indicator pass frees
    voronoi_copy(&seed, &gVoronoi[4]);
    for (int32_t i = 0; i < seed.siteCount; ++i)
        if (PLAYER *p = seed.sites[i].owner) p->voronoi[4] = p->voronoi[5] = i;
    owedBoth ^= 1;
    bothOwed = true;
    SPATIAL_buildWhenRead((1u << 4) | (1u << 5), addBoth);
}

void GAME_buildAllVoronoiDiagrams() {
    CALLLOG_tally("GAME_buildAllVoronoiDiagrams");
    PLAYER *keepers[2] = {GAME_buildHomeVoronoi(), GAME_buildAwayVoronoi()};
    GAME_buildBothVoronoi(6, 1, keepers);
}

void GAME_buildVoronoiDiagrams() {
    PLAYER *keepers[2];
    for (int32_t t = 0; t < 2; ++t) keepers[t] = GAME_goalie(t) ? GAME_goalie(t) : Team[t].goalie;
    if (!bDistributedVoronoiBuilding) return;
    ++voronoi_cnt;
    if (SPATIAL_firstBuild) {
        SPATIAL_firstBuild = 0;
        GAME_buildHomeVoronoi();
        GAME_buildAwayVoronoi();
        GAME_buildBothVoronoi(6, 1, keepers);
        return;
    }
    switch (voronoi_cnt % 3) {
    case 0: GAME_buildHomeVoronoi(); break;
    case 1: GAME_buildAwayVoronoi(); break;
    default: GAME_buildBothVoronoi(6, 1, keepers); break;
    }
}

void GAME_distributedVoronoiBuilding(int32_t on) {
    CALLLOG_tally("GAME_distributedVoronoiBuilding(%d)", static_cast<int>(on));
    bDistributedVoronoiBuilding = on;
    if (on) SPATIAL_firstBuild = 0;
}

void GAME_calculateOffscreenIndicators() {
    const PLAYER *holder = Ball.possessor;
    if (!holder || !validSide(holder->team)) return;
    const TEAM &t = Team[holder->team];
    for (int32_t i = 0; i < static_cast<int32_t>(t.playerCount) && i < TEAM_ROSTER; ++i) {
        const PLAYER *p = t.roster[i];
        if (!p || p == holder) continue;
        if (const INDICATOR *old = INDICATOR_FindIndicator(p, INDICATOR_TEAMMATE)) forgetMarkOn(old);
        INDICATOR_DelIndicator(p, INDICATOR_TEAMMATE);
        // An index the owed combined build is to write is written with it.
        const bool owed = indexOwed(p);
        INDICATOR *e = INDICATOR_AddIndicatorEntry(p, INDICATOR_TEAMMATE, 90, static_cast<float>(p->voronoi[5]), 0, 0, 0);
        if (!e) continue;
        forgetMarkOn(e);
        if (owed) owedMark[owedMarks++] = {e, const_cast<PLAYER *>(p)};
    }
}

int32_t shouldFreeSeek() {
    if (Game.state != GAMESTATE_INPLAY || Ball.possessor) return 0;
    if (Ball.nextPossessor && Ball.nextPossessor->task != 0 && Ball.nextPossessor->task != 4) return 0;
    if (Ball.forecastClock < 30) return 0;
    const int32_t marks[2] = {Ball.forecast.firstOutOffset, Ball.forecast.goalOffset};
    // A mark holds the chase back only while the ball has yet to reach it.
    for (int32_t mark : marks)
        if (mark >= Ball.forecastClock && BALL_getForecastRecordFromTime(&Ball.forecast, mark - Ball.forecastClock) != -1)
            return 0;
    if (RULES_isPlayingAdvantage()) return 0;
    for (int32_t t = 0; t < 2; ++t)
        if (inTask(TEAM_findgoalie(t), 20, 22, 44)) return 0;
    return 1;
}

void checkFreeSeek() {
    if (FreeSeekPlayer && FreeSeekPlayer->task != TASK_FREESEEK) FreeSeekPlayer = nullptr;
    if (shouldFreeSeek()) freeseek();
}
