// The chant director.
#include "cmn/src/aiaud/aiaudcht.h"

#include <cstring>

#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/ai/contextmgr.h"
#include "cmn/src/ai/rules/field.h"
#include "cmn/src/ai/stats/stats.h"
#include "cmn/src/aiaud/aiaudio.h"
#include "cmn/src/aiaud/aiaudpay.h"
#include "cmn/src/audio/audcht.h"
#include "cmn/src/audio/auddbg.h"
#include "cmn/src/db/vzdbsubs.h"
#include "cmn/src/db/vzdbteam.h"
#include "cmn/src/event/eventmgr.h"
#include "cmn/src/tm/teaminfo.h"
#include "cmn/src/util/QuroList.h"
#include "core/calllog.h"
#include "core/print.h"
#include "core/random.h"
#include "core/thread.h"

namespace {

// Chooses the crowd's chants and decides when they sound. Game events and idle moments put
// requests into one first-in, first-out queue, and AiAUDCHT_update starts the front request once
// it is due and nothing else is playing. Goals, saves and scoring chances fade the current chant
// out. AiAUDCHT_init must run first to subscribe to the events, and chants remain paused until the
// first period starts.
alignas(4) uint8_t s_queuedChantBuffer[AIAUDCHT_BUFFERBYTES];
void *s_hQueuedChants;
uint32_t s_bEnabled;
// Cleared only by event 60 at the start of the first period; AiAUDCHT_start does not lift it.
uint32_t s_bPaused = 1;
// Holds the previous update's answer, so that a chance fades the chant once, when it begins.
uint32_t bScoringChance;

uint32_t now() { return static_cast<uint32_t>(TIMER_gettick()); }

// Creates the list on first use, so access has to go through here rather than through the handle.
void *queue() {
    if (!s_hQueuedChants) s_hQueuedChants = LIST_init(s_queuedChantBuffer, sizeof s_queuedChantBuffer, sizeof(QueuedChant));
    return s_hQueuedChants;
}

// A full queue drops the request.
void push(uint16_t type, uint16_t volume, uint32_t index, uint32_t due) {
    const QueuedChant c{type, volume, index, due};
    LIST_pushBack(queue(), &c);
}

uint16_t chantsVolume() { return AiAUDIOTN_tuningSfxTbl.chantsMasterVolume; }
uint16_t scaledVolume() { return static_cast<uint16_t>(CONTEXTMGR_adjustLevel(chantsVolume())); }

bool inAttackingHalf(const PLAYER *p) {
    if (!p || !p->side) return false;
    const int32_t z = p->pos[2];
    return p->side->end == 0 ? z >= 0 : z < 0;
}

// Made unsigned so that the remainders taken from it cannot be negative.
uint32_t rnd() { return static_cast<uint32_t>(random()); }

const STATSPLAYER *statsOf(const PLAYER *p) { return p ? p->stats : nullptr; }

}  // namespace

void *AiAUDCHT_queue() { return queue(); }

void AiAUDCHT_init() {
    CALLLOG_add("AiAUDCHT_init");
    AiAUDCHT_registerEvents();
    s_bEnabled = 1;
    s_bPaused = 1;
    bScoringChance = 0;
    LIST_clear(queue());
}

void AiAUDCHT_registerEvents() {
    // Event 1 is heard but needs nothing: its slot is left to others.
    static const struct {
        int32_t id, bytes;
    } events[] = {{147, 32}, {130, 32}, {107, 32}, {19, 0}, {60, 0}};
    // A failed subscription only raises an alert; the remaining events are still tried.
    for (const auto &e : events)
        if (!EVENTMGR_registerEvent(e.id, e.bytes, AiAUDCHT_eventHandler))
            PRINT_alert("WARNING: the chant director could not subscribe to event %d\n", static_cast<int>(e.id));
}

void AiAUDCHT_purge() {
    s_bEnabled = 0;
    s_bPaused = 1;
    LIST_clear(queue());
}

int32_t AiAUDCHT_start() {
    s_bEnabled = 1;
    return 1;
}

// Returns the former state so that a caller can restore it. Queued requests are kept, unlike in
// AiAUDCHT_purge.
int32_t AiAUDCHT_stop() {
    const int32_t was = static_cast<int32_t>(s_bEnabled);
    s_bEnabled = 0;
    return was;
}

int32_t IsUKTeam(int32_t side) {
    const VZDBTEAM *team = FEteaminfo[side & 1].team;
    if (!team) return 0;
    const uint16_t c = team->nation;
    return c == 27 || c == 55 || c == 66 || c == 67;
}

int32_t IsScoringChance() {
    if (Game.state == GAMESTATE_INPLAY) {
        // Falls back on the last possessor, so a ball in flight after a shot or pass still counts.
        const PLAYER *p = Ball.possessor ? Ball.possessor : Ball.lastPossessor;
        if (p && p->role != 0 && inAttackingHalf(p)) {
            const int32_t x = Ball.pos[0] < 0 ? -Ball.pos[0] : Ball.pos[0];
            const int32_t z = Ball.pos[2] < 0 ? -Ball.pos[2] : Ball.pos[2];
            // The ball must be in the last quarter of the pitch and within 1055 units of its long
            // axis: with a length of 4000, beyond |z| = 1000.
            if (x < 1056 && z > Field.halfLength - Field.length / 4) return 1;
        }
    }
    return CONTEXTMGR_isBreakawayHappening() ? 1 : 0;
}

void AiAUDCHT_fadeOutChant() { AUDCHT_fade(120); }

void AiAUDCHT_playQueuedChant() {
    const auto *c = static_cast<const QueuedChant *>(LIST_front(queue()));
    if (!c) return;
    // The entry is played before it is popped, because c points into the queue. Only the low 16
    // bits of the index are passed on.
    AUDCHT_play(c->type, 0, 0, 0, c->volume, 0, static_cast<int32_t>(c->index & 0xFFFFu));
    LIST_popFront(queue());
}

// Returns 1 with type and index filled in; volume and due time are the caller's job. The type may
// have changed even when 0 is returned, so the entry must then be refilled or dropped.
int32_t AiAUDCHT_scorelineChant(QueuedChant *entry, int32_t afterGoal, int32_t team) {
    const int32_t h = AIstats.goals[0], a = AIstats.goals[1];
    // A draw names side 1 as leader, which does no harm because each use below also needs a lead
    // of two.
    const int32_t leader = h > a ? 0 : 1;
    const int32_t d = h > a ? h - a : a - h;
    uint16_t homeId = 0, awayId = 0;
    VZDB_getIngameTeams(&homeId, &awayId);
    entry->type = 9;
    if (afterGoal && (team == 0 || team == 1)) {
        if (!IsUKTeam(team)) return 0;
        const int32_t g = AIstats.goals[team], o = AIstats.goals[team ^ 1];
        // Against no reply, 2, 3 and 4 goals give index 0, 1 and 2; other totals give no chant.
        // With goals on both sides only an equaliser gets one.
        if (o == 0) {
            if (g < 2 || g > 4) return 0;
            entry->index = static_cast<uint32_t>(g - 2);
            return 1;
        }
        if (g == o) {
            entry->index = (rnd() & 1) ? 8 : 6;
            return 1;
        }
        return 0;
    }
    // A comeback: the home side behind after the away side's goal, on the
    // ball in the attacking half.
    if ((homeId == 1 || homeId == 9 || homeId == 11 || homeId == 12) && AiAudio.lastScoringSide == 1 && h < a &&
        Ball.possessor && Ball.possessor->team == 0 && inAttackingHalf(Ball.possessor) && rnd() % 100 < 25) {
        entry->index = 10;
        return 1;
    }
    // Late in a later period: with periods of 2700 seconds this starts after 5130. The index stays
    // as the caller set it.
    if (d >= 2 && GameTime.periodIndex != 0 && GameTime.matchSecs > GameTime.periodSecs * 19u / 10u) {
        entry->type = leader == 0 ? 4 : 5;
        return 1;
    }
    // Passes about one time in four. A lead of exactly two is not enough in the first period, but
    // three is.
    if (!IsUKTeam(leader) || (rnd() & 3) != 0 || d < 2 || (d == 2 && GameTime.periodIndex == 0)) return 0;
    switch (rnd() & 3) {
    case 0:
        entry->index = (leader == 0 ? homeId : awayId) == 11 ? 4 : 3;
        break;
    case 1:
        entry->index = 5;
        break;
    case 2:
        entry->index = 7;
        break;
    default:
        entry->index = 9;
        break;
    }
    return 1;
}

// Needs a home lead of two and then a one in ten draw. The strict comparison keeps the earlier man
// in the roster when goals are level, and anyone with an own goal is passed over.
int32_t AiAUDCHT_playerChant() {
    if (AIstats.goals[0] - AIstats.goals[1] < 2 || rnd() % 10 != 0) return 0;
    const TEAM &home = Team[0];
    const PLAYER *best = nullptr;
    int32_t most = -1;
    for (uint32_t i = 0; i < home.playerCount && i < TEAM_PLAYERS; ++i) {
        const PLAYER *p = home.roster[i];
        const STATSPLAYER *s = statsOf(p);
        if (!s || s->ownGoals != 0) continue;
        if (static_cast<int32_t>(s->goals) > most) {
            most = s->goals;
            best = p;
        }
    }
    if (!best || most < 2) return 0;
    push(6, chantsVolume(), best->dbId, now());
    return 1;
}

int32_t AiAUDCHT_defaultChant(QueuedChant *entry) {
    const uint32_t r = rnd() % 100;
    // Splits 100 draws into 50 for type 3, 35 for type 0 and 15 for type 1.
    entry->type = r < 50 ? 3 : r < 85 ? 0 : 1;
    entry->index = 0;
    return 1;
}

// Tries the scoreline, then a player, then the default, which cannot fail, so a request is made
// each time. It is due at once but starts on a later update, since this one returns after
// queueing.
void AiAUDCHT_queueChant() {
    QueuedChant entry{0, 0, 0, 0};
    if (!AiAUDCHT_scorelineChant(&entry, 0, 2)) {
        // The player chant queues its own request.
        if (AiAUDCHT_playerChant()) return;
        AiAUDCHT_defaultChant(&entry);
    }
    push(entry.type, scaledVolume(), entry.index, now());
}

void AiAUDCHT_update() {
    CALLLOG_tally("AiAUDCHT_update");
    // Runs before the checks below, so the start of a chance is noticed even while chants are held
    // back.
    if (IsScoringChance()) {
        if (!bScoringChance) AiAUDCHT_fadeOutChant();
        bScoringChance = 1;
    } else {
        bScoringChance = 0;
    }
    if (!s_bEnabled || s_bPaused || bScoringChance || AUDCHT_isPaused() || AUDCHT_isAnnouncerPlaying() ||
        !AUDDBG_switch(AUDDBG_CHANTS) || AUDCHT_isPlaying())
        return;
    if (LIST_isEmpty(queue())) {
        AiAUDCHT_queueChant();
        return;
    }
    const auto *front = static_cast<const QueuedChant *>(LIST_front(queue()));
    // The signed difference survives a wrap of the tick counter: now 5 and due 0xFFFFFFF0 differ
    // by 21, so the chant is due. Only the front is examined, so a request waiting for the restart
    // also holds back those behind it.
    if (front->due != AIAUDCHT_AFTERRESTART && static_cast<int32_t>(now() - front->due) >= 0) AiAUDCHT_playQueuedChant();
}

int32_t AiAUDCHT_eventHandler(int32_t event, void *payload) {
    if (!s_bEnabled) return 0;
    const uint32_t t = now();
    switch (event) {
    case 60:
        if (Game.state == GAMESTATE_PERIODSTART && GameTime.periodIndex == 0) {
            s_bPaused = 0;
            LIST_clear(queue());
            push(4, chantsVolume(), 0, t);
        }
        break;
    case 147: {
        // Shoot-out kicks leave the queue and the current chant alone.
        if (Game.state == GAMESTATE_SHOOTOUTTAKEN) break;
        AiAUDCHT_fadeOutChant();
        LIST_clear(queue());
        // These two are due at once and come ahead of the scoreline or scorer chant, which waits
        // for event 19.
        push(10, 127, 0, t);
        push(11, AiAUDIOTN_tuningSfxTbl.announcerMasterVolume, 1, t);
        const auto *w = static_cast<const AIAUDPAYWORDS *>(payload);
        const PLAYER *scorer = w ? AIAUDPAY_player(w->word[1]) : nullptr;
        if (!scorer || Game.ownGoalPlayer) break;
        QueuedChant entry{0, 0, 0, 0};
        // Only a home scorer without an own goal gets a chant of his own when the scoreline offers
        // none.
        if (AiAUDCHT_scorelineChant(&entry, 1, scorer->team)) {
            push(entry.type, chantsVolume(), entry.index, AIAUDCHT_AFTERRESTART);
        } else if (scorer->team == 0 && statsOf(scorer) && statsOf(scorer)->ownGoals == 0) {
            push(6, chantsVolume(), scorer->dbId, AIAUDCHT_AFTERRESTART);
        }
        break;
    }
    case 19:
        for (void *e = LIST_front(queue()); e; e = LIST_next(queue(), e)) {
            auto *c = static_cast<QueuedChant *>(e);
            // Gives waiting requests a real due time in place, which keeps their order in the
            // queue.
            if (c->due == AIAUDCHT_AFTERRESTART) c->due = t;
        }
        break;
    case 107: {
        const auto *w = static_cast<const AIAUDPAYWORDS *>(payload);
        const PLAYER *keeper = w ? AIAUDPAY_player(w->word[0]) : nullptr;
        if (!keeper) break;
        AiAUDCHT_fadeOutChant();
        // The keeper's own chant, type 6, needs a home keeper and a sixth payload word of 2. It
        // starts 60 ticks later at the earliest, after the fade has begun.
        const uint16_t type = keeper->team != 0 ? 1 : (w->word[5] == 2 ? 6 : 0);
        push(type, scaledVolume(), keeper->dbId, t + 60);
        break;
    }
    case 130:
        AiAUDCHT_fadeOutChant();
        push(10, scaledVolume(), 0, t + 60);
        break;
    default:
        break;
    }
    return 0;
}
