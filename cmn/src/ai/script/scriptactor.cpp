// The actors a script takes over: its roles, the referee and the linesmen,
// how they are prepared, advanced frame by frame and handed back.
#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/rules/linesman.h"
#include "cmn/src/ai/rules/rules.h"
#include "cmn/src/ai/script/script.h"
#include "cmn/src/anim/animseq.h"
#include "core/calllog.h"

// Starts at 1, so scaling counts as on until a script switches it; commands 211 and 220 write it
// through _SCRIPT_scaleAll, and _SCRIPT_resetAll does not put it back.
int32_t mbUseScalingHack = 1;

namespace {
// The substitution scene starts its players here, off the pitch.
const int32_t OFFPITCH[3] = {14000, 0, 14000};

// An actor with no sequence at all counts as not normal, so the callers interrupt it as well.
bool normalSequence(const ACTOR *actor) { return actor->sequence && actor->sequence->type == 1; }

// Works the offset out afresh from start, with step in 16.16 a frame and 0x8000 added to round, so
// rounding errors do not build up. From 0 to 10 in 4 frames the step is 163840 and the offsets are
// 3, 5, 8 and 10.
void advanceTransition(ACTOR *actor, int32_t &flags, SCRIPTTRANSITION &t) {
    if (!(flags & SCRIPT_ROLEFLAG_TRANSITION)) return;
    t.elapsed++;
    const int64_t moved = (static_cast<int64_t>(t.step) * t.elapsed + 0x8000) >> 16;
    _ACTOR_setScriptAnimYOffset__X(actor, t.start + static_cast<int32_t>(moved));
    // Tested after the offset is written, so the last frame still lands on the end value before
    // the flag drops.
    if (t.elapsed >= t.duration) flags &= ~SCRIPT_ROLEFLAG_TRANSITION;
}

// The officials: the referee then both linesmen.
template <typename Fn>
void forOfficials(Fn fn) {
    if (Referee.actor) fn(Referee.actor);
    for (const LINESMAN &l : LinesMan)
        if (l.actor) fn(l.actor);
}
}  // namespace

void _SCRIPT_scaleAll(int32_t on) { mbUseScalingHack = on; }

// Side -1 gives the referee whatever the role. A null result stands for an empty role, which the
// command interpreter passes over after reading the operands.
ACTOR *SCRIPT_roleActor(int32_t side, int32_t role) {
    if (side == -1) return Referee.actor;
    if (side < 0 || side > 1) return nullptr;
    const int32_t index = side * TEAM_PLAYERS + role;
    if (role < 0 || index >= SCRIPT_ROLES) return nullptr;
    const PLAYER *p = ScriptControl.roles[index].player;
    return p ? p->actor : nullptr;
}

// The record to fill belongs to the referee or to the role whose player owns this actor; an actor
// that is neither is left alone, as nothing would advance its transition.
void SCRIPT_startTransition(ACTOR *actor, int32_t start, int32_t end, int32_t duration) {
    if (!actor) return;
    SCRIPTCONTROL &s = ScriptControl;
    int32_t *flags = &s.refereeFlags;
    SCRIPTTRANSITION *t = &s.refereeTransition;
    if (actor != Referee.actor) {
        SCRIPTROLE *owner = nullptr;
        for (SCRIPTROLE &r : s.roles)
            if (r.player && r.player->actor == actor) owner = &r;
        if (!owner) return;
        flags = &owner->flags;
        t = &owner->transition;
    }
    // Read before the offset is overwritten below, so the movement begins where the actor is now;
    // the step also needs the real start.
    if (start == SCRIPT_CURRENTOFFSET) start = _ACTOR_getScriptAnimYOffset__X(actor);
    if (duration < 1) duration = 1;  // a transition takes at least a frame
    // The start offset applies at once, and the first call of _SCRIPT_advanceAnimFrame then moves
    // one step away from it.
    _ACTOR_setScriptAnimYOffset__X(actor, start);
    *t = SCRIPTTRANSITION{start, end,
                          static_cast<int32_t>((static_cast<int64_t>(end - start) * 65536) / duration), duration, 0};
    *flags |= SCRIPT_ROLEFLAG_TRANSITION;
}

// Clears what an earlier animation left on the role actors and the referee: turn rate, scale rate
// and height scaling. Actors already in a sequence of type 1 keep it.
void _SCRIPT_timerReinitPlayers() {
    SCRIPTCONTROL &s = ScriptControl;
    for (SCRIPTROLE &r : s.roles) {
        ACTOR *a = r.player ? r.player->actor : nullptr;
        if (!a) continue;
        if (!normalSequence(a)) _ACTOR_interruptCannedAnim__X(a);
        _ACTOR_setScriptAnimTurnRate__X(a, 0);
        _ACTOR_setScriptAnimScaleRate__X(a, 0x10000);
        _ACTOR_setUseHeightScale__X(a, 1);
        if (s.kind == 7) _ACTOR_hardBlip__X(a, OFFPITCH);
    }
    if (ACTOR *ref = Referee.actor) {
        _ACTOR_setScriptAnimTurnRate__X(ref, 0);
        _ACTOR_setScriptAnimScaleRate__X(ref, 0x10000);
        _ACTOR_setUseHeightScale__X(ref, 1);
    }
    LINESMAN_HideLinesMan();
}

// Catches up each actor's animation and then moves its offset. The linesmen have no transition
// record and are not advanced here.
void _SCRIPT_advanceAnimFrame() {
    SCRIPTCONTROL &s = ScriptControl;
    for (SCRIPTROLE &r : s.roles) {
        ACTOR *a = r.player ? r.player->actor : nullptr;
        if (!a) continue;
        _ACTOR_scriptCatchupPlay__X(a);
        advanceTransition(a, r.flags, r.transition);
    }
    if (ACTOR *ref = Referee.actor) {
        _ACTOR_scriptCatchupPlay__X(ref);
        advanceTransition(ref, s.refereeFlags, s.refereeTransition);
    }
}

// Streamed, it clears script animations over both whole rosters, roles or not; otherwise it
// interrupts just the actors that hold a role.
void _SCRIPT_resetAll(int32_t streamed) {
    SCRIPTCONTROL &s = ScriptControl;
    if (streamed) {
        // Bounded by the roster array as well as by the team's count, so a larger count cannot run
        // past the array; empty slots are skipped.
        for (const TEAM &t : Team)
            for (uint32_t i = 0; i < t.playerCount && i < TEAM_ROSTER; ++i) {
                ACTOR *a = t.roster[i] ? t.roster[i]->actor : nullptr;
                if (!a) continue;
                if (a->scriptAnim) _ACTOR_clearAnim__X(a);
                _ACTOR_setUseHeightScale__X(a, 1);
                _ACTOR_setScriptAnimYOffset__X(a, 0);
            }
    } else {
        for (SCRIPTROLE &r : s.roles) {
            ACTOR *a = r.player ? r.player->actor : nullptr;
            if (!a) continue;
            if (!normalSequence(a)) _ACTOR_interruptCannedAnim__X(a);
            _ACTOR_setUseHeightScale__X(a, 1);
            _ACTOR_setScriptAnimYOffset__X(a, 0);
        }
    }
    // The officials are handed back only after a scene took them: a reset
    // without one leaves the match as it is.
    if (s.sceneLive) {
        forOfficials([&](ACTOR *a) {
            // An official who is not playing a script animation keeps whatever he is doing.
            if (!a->scriptAnim) return;
            if (streamed) _ACTOR_clearAnim__X(a);
            else if (!normalSequence(a)) _ACTOR_interruptCannedAnim__X(a);
        });
        LINESMAN_blipToDest();
        if (Referee.actor) _ACTOR_setUseHeightScale__X(Referee.actor, 1);
    }
    s.refereeFlags = 0;
    s.refereeTransition = SCRIPTTRANSITION{};
    for (SCRIPTSCALE &c : s.scale) c = SCRIPTSCALE{0x10000, 0x10000, 0, 0};
    s.scaleFlags = 0;
    s.ballAccum = s.ballFraction = 0;
    s.ballAngle = 0;
    for (float &q : s.ballOrientation) q = 0.0f;
    // The roles are emptied last because the loop above reaches its actors through them. This also
    // drops their pending transitions.
    for (SCRIPTROLE &r : s.roles) r = SCRIPTROLE{};
}

// Narrower than _SCRIPT_resetAll: it frees players and officials from script animations and
// empties the roles, but leaves the referee's transition, the slow-motion scale and the ball
// values as they are.
void SCRIPT_resetAllMotion() {
    CALLLOG_add("SCRIPT_resetAllMotion");
    for (const TEAM &t : Team)
        for (uint32_t i = 0; i < t.playerCount && i < TEAM_ROSTER; ++i) {
            ACTOR *a = t.roster[i] ? t.roster[i]->actor : nullptr;
            if (!a) continue;
            if (a->scriptAnim) _ACTOR_clearAnim__X(a);  // its animation leaves with the bank
            _ACTOR_setUseHeightScale__X(a, 1);
            _ACTOR_setScriptAnimYOffset__X(a, 0);
        }
    for (SCRIPTROLE &r : ScriptControl.roles) r = SCRIPTROLE{};
    forOfficials([](ACTOR *a) {
        if (a->scriptAnim) _ACTOR_clearAnim__X(a);
    });
}
