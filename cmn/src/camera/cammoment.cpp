// The match moment (see the header).
#include "cmn/src/camera/cammoment.h"

#include <cstdio>
#include <cstring>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/ai/rules/field.h"
#include "cmn/src/ai/rules/rules.h"
#include "cmn/src/anim/animseq.h"
#include "cmn/src/anim/animseqquery.h"
#include "cmn/src/be/besim.h"
#include "cmn/src/camera/camera.h"
#include "cmn/src/camera/campipe.h"
#include "cmn/src/camera/camtools.h"
#include "cmn/src/chore/choreo.h"
#include "cmn/src/event/conman.h"
#include "cmn/src/event/eventmgr.h"
#include "cmn/src/mathematics/ftrig.h"
#include "core/calllog.h"
#include "lib/sgr/sgrdof.h"

namespace {

// Runs the match moment, a scripted close-up of one player. CAMPIPE_startMoment chooses the
// subject from the settings, derives a script name from his animation, tests his surroundings and
// then loads the script or refuses. CAMPIPE_runMoment afterwards supplies the view, either the
// saved one or the script's, and clears the running setting once the time is up or the animation
// changes. The stages share camData.moment, so they must run in that order.
constexpr float FIXED_TO_FLOAT = 1.52587890625e-5f;
constexpr int32_t MOMENT_PITCHK = -110;
constexpr const char *DEFAULT_SCRIPT = "DEFAULT";

// Slots of camData.settings. This code writes the running and name slots and only reads the
// others.
enum {
    SETTING_KIND = 4,
    SETTING_PLAYER = 5,
    SETTING_FORCEHOLD = 7,
    SETTING_RUNNING = 8,
    SETTING_LINEMARGIN = 9,
    SETTING_GOALMARGIN = 10,
    SETTING_HOLDTIME = 11,
    SETTING_CHECKS = 12,
    SETTING_NAME = 13,
    SETTING_NODEFAULT = 14,
};

CAM_MOMENT &M() { return camData.moment; }
int32_t setting(int32_t i) { return camData.settings[i]; }

// Brings an angle into -pi to pi by whole turns: 3.5 pi becomes -0.5 pi. It loops once for each
// turn, so it suits angles a few turns out at most.
float wrap(float a) {
    while (a > FTRIG_PI) a -= FTRIG_TWOPI;
    while (a < -FTRIG_PI) a += FTRIG_TWOPI;
    return a;
}
// Shortest gap between two headings, 0 to pi. For 3 and -3 the difference 6 wraps to about -0.28,
// giving 0.28.
float angleBetween(float a, float b) { return ffabs(wrap(wrap(a) - wrap(b))); }

void copyName(char (&out)[CAM_MOMENTNAME], const char *name) {
    // A name too long for the buffer is cut and still terminated; a null name becomes the default
    // script.
    std::snprintf(out, sizeof out, "%s", name ? name : DEFAULT_SCRIPT);
}

// The player's position in world units; false without an actor.
bool positionOf(const PLAYER *p, float out[3]) {
    // On failure out is left untouched, so a caller can keep an earlier position.
    if (!p || !p->actor) return false;
    const int32_t *f = _ACTOR_getFixedPosition__X(p->actor);
    for (int32_t i = 0; i < 3; ++i) out[i] = static_cast<float>(f[i]) * FIXED_TO_FLOAT;
    return true;
}

// The player now in the team slot of a foul's player.
PLAYER *inSlotOf(const PLAYER *p) {
    // Team and slot are checked before they index the roster. The result is whoever holds the slot
    // now, which need not be p.
    if (!p || p->team < 0 || p->team > 1 || p->slot < 0 || p->slot >= TEAM_PLAYERS) return nullptr;
    return Team[p->team].roster[p->slot];
}

// The actor's animation: an actor not yet animated plays none.
int32_t sequenceId(const ACTOR *actor) { return actor->sequence ? _ACTOR_getSeqID__X(actor) : 0; }
int32_t animTime(const ACTOR *actor) { return actor->sequence && actor->mostate ? _ACTOR_getAnimTime__X(actor) : 0; }
const char *sequenceName(const ACTOR *actor) {
    // A missing or empty name falls back to the default script, so callers get a usable string.
    const char *name = actor->sequence ? ANIMSEQUENCE_getSequenceNameFromSeqID(sequenceId(actor)) : nullptr;
    return name && *name ? name : DEFAULT_SCRIPT;
}

// The heading of a view standing at the subject and looking at p.
float headingTowards(const float subject[3], const float p[3]) {
    // Uses the heading convention of CAM_VIEW, position minus the point looked at, so results
    // compare directly with the pipe view.
    return fatan2(subject[0] - p[0], subject[2] - p[2]);
}

// The script or one of its variants "name_A1", "name_A2", ... whose first
// view lies nearest the current camera's heading.
void nearestVariant() {
    CAM_MOMENT &m = M();
    char best[CAM_MOMENTNAME];
    copyName(best, m.script);
    float bestHeading = 0.0f;
    CAMTOOLS_getInitialScriptDetails(best, m.mirrored, &bestHeading, nullptr, m.heading);
    float bestGap = angleBetween(bestHeading, camData.pipeView.heading);
    // Variants are numbered without gaps: the search stops at the first missing number, so an _A3
    // without an _A2 is not found. A name too long for the buffer also ends it.
    for (int32_t i = 1;; ++i) {
        char name[CAM_MOMENTNAME];
        if (std::snprintf(name, sizeof name, "%s_A%i", m.script, static_cast<int>(i)) >= CAM_MOMENTNAME) break;
        if (!CAMTOOLS_scriptExists(name)) break;
        float h = 0.0f;
        CAMTOOLS_getInitialScriptDetails(name, m.mirrored, &h, nullptr, m.heading);
        const float gap = angleBetween(h, camData.pipeView.heading);
        // On a tie the earlier candidate stays, the plain script first of all.
        if (gap < bestGap) {
            bestGap = gap;
            copyName(best, name);
        }
    }
    copyName(m.script, best);
}

void refuse() {
    CAM_MOMENT &m = M();
    // Saves the current view, which CAMPIPE_runMoment keeps showing while the moment is inactive.
    m.saved = camData.pipeView;
    m.duration = 0.0f;
    m.active = 0;
    camData.settings[SETTING_RUNNING] = 0;
}

}  // namespace

PLAYER *_CAMPIPE_momentBuildTarget() {
    int32_t kind = setting(SETTING_KIND);
    // Kinds 9 and 10 choose their subject as 2 and 3 do; kind 2 has no case of its own and takes
    // the default.
    if (kind == 9) kind = 2;
    else if (kind == 10) kind = 3;
    PLAYER *subject = nullptr;
    switch (kind) {
        case 1: {
            // Finds the goalkeeper who conceded. An own goal counts against the player's own team,
            // a normal goal against the scorer's opponents: a scorer of team 0 selects team 1's
            // goalkeeper. With neither recorded, team 0 is used.
            const PLAYER *scorer = Game.ownGoalPlayer;
            int32_t side = 0;
            if (scorer) side = scorer->team;
            else if (Game.scorer) side = 1 - Game.scorer->team;
            subject = Team[side == 1 ? 1 : 0].goalie;
            break;
        }
        case 3: subject = inSlotOf(Fault.fouler); break;
        case 4: subject = inSlotOf(Fault.fouled); break;
        case 5: {
            int32_t team = -1, slot = -1;
            CONMAN_getManOfTheMatch(&team, &slot);
            subject = TEAM_findPlayerGivenRoster(team, slot);
            break;
        }
        // The setting carries the player's address as an integer, which works because addresses
        // are 32 bits here.
        case 6: subject = reinterpret_cast<PLAYER *>(static_cast<intptr_t>(setting(SETTING_PLAYER))); break;
        // These kinds leave the subject null, which the final check turns down.
        case 7:
        case 8: break;
        default:
            // The last kicker comes first, then whoever has the ball, then whoever had it last.
            // The result is null if there is none of them.
            subject = Ball.lastKicker ? Ball.lastKicker : Ball.possessor ? Ball.possessor : Ball.lastPossessor;
            break;
    }
    M().subject = subject;
    return subject;
}

void _CAMPIPE_momentFillParameters() {
    CAM_MOMENT &m = M();
    ACTOR *actor = m.subject ? m.subject->actor : setting(SETTING_KIND) == 7 ? Referee.actor : nullptr;
    // Without an actor the script fields all get neutral values, so nothing from an earlier moment
    // is left behind.
    if (!actor) {
        copyName(m.script, DEFAULT_SCRIPT);
        copyName(m.sequence, DEFAULT_SCRIPT);
        m.heightScale = 1.0f;
        m.mirrored = 0;
        m.heading = 0.0f;
        m.startOffset = 0.0f;
        return;
    }
    const char *name = sequenceName(actor);
    copyName(m.script, name);
    copyName(m.sequence, name);
    m.heightScale = m.subject ? static_cast<float>(_ACTOR_getEffectiveHeightScale(actor)) / 65536.0f : 1.0f;
    m.mirrored = _ACTOR_isAnimMirrored__X(actor) ? 1 : 0;
    const int32_t id = sequenceId(actor), t = animTime(actor);
    // How far the animation has turned its player since it began: the facing at time t minus the
    // facing at time 0.
    const int32_t turn = ANIMSEQUENCE_getSequenceRelFacingAngleFromSeqID(id, t, m.mirrored) -
                         ANIMSEQUENCE_getSequenceRelFacingAngleFromSeqID(id, 0, m.mirrored);
    // Angles count 1024 to the turn here, so 512 adds half a turn: an invoke angle of 256 with no
    // turn gives 768, or 1.5 pi.
    m.heading = static_cast<float>(_ACTOR_getInvokeAngle__X(actor) + turn + 512) * FTRIG_PI / 512.0f;
    // Animation time runs at 50 to the second, so 25 is half a second in.
    m.startOffset = static_cast<float>(t) / 50.0f;
}

int32_t _CAMPIPE_momentFinalCheck() {
    CAM_MOMENT &m = M();
    if (!m.subject) return 0;
    if (!CAMTOOLS_scriptExists(m.script)) return 0;
    // Compares the first seven letters only, so a script whose name merely begins with DEFAULT is
    // refused too.
    if (setting(SETTING_NODEFAULT) && std::strncmp(m.script, DEFAULT_SCRIPT, 7) == 0) return 0;
    // With the checks off, the animation's own script is accepted without looking for variants.
    if (!setting(SETTING_CHECKS)) return 1;
    float at[3];
    if (!positionOf(m.subject, at)) return 0;
    // Margins are set in steps of 16 world units: a setting of 3 keeps 48 units clear.
    const float margin = static_cast<float>(setting(SETTING_LINEMARGIN) * 16);
    const float goalMargin = static_cast<float>(setting(SETTING_GOALMARGIN) * 16);
    const float halfWidth = static_cast<float>(Field.halfWidth), halfLength = static_cast<float>(Field.halfLength);
    const float ax = ffabs(at[0]), az = ffabs(at[2]);
    // Refuses a subject near or beyond a side line or goal line. The next test adds a box in front
    // of the goal, with a margin of its own.
    if (ax > halfWidth - margin || az > halfLength - margin) return 0;
    if (ax < static_cast<float>(Field.goalHalfWidth) + goalMargin && az > halfLength - goalMargin) return 0;
    float near[2][3];
    int32_t n = 0;
    for (int32_t side = 0; side < 2; ++side) {
        for (int32_t i = 0; i < TEAM_PLAYERS; ++i) {
            const PLAYER *p = Team[side].roster[i];
            float q[3];
            if (!p || p == m.subject || !positionOf(p, q)) continue;
            // The neighbourhood is a square, not a circle: a player counts when he is within the
            // margin in both x and z.
            if (ffabs(q[0] - at[0]) >= margin || ffabs(q[2] - at[2]) >= margin) continue;
            if (n >= 2) return 0;  // three or more: too crowded
            std::memcpy(near[n++], q, sizeof q);
        }
    }
    if (n == 0) {
        // A subject standing alone keeps his own script and may take any variant of it, so the one
        // closest to the present view is chosen.
        nearestVariant();
        return 1;
    }
    // With one or two players close by, the default script is used instead, with its heading
    // worked out from where they stand.
    copyName(m.script, DEFAULT_SCRIPT);
    const float first = headingTowards(at, near[0]);
    float heading = first;
    if (n == 2) {
        // A plain mean can point the wrong way across the wrap: headings 3 and -3 average to 0,
        // far from both. A mean more than a quarter turn from the first heading is therefore
        // turned by half a turn.
        heading = (first + headingTowards(at, near[1])) * 0.5f;
        if (angleBetween(heading, first) > FTRIG_HALFPI) heading += FTRIG_PI;
    }
    m.heading = wrap(heading + FTRIG_PI);
    // The test uses the heading before the half turn stored above, and accepts the moment only
    // within a quarter turn of the current view.
    return angleBetween(heading, camData.pipeView.heading) <= FTRIG_HALFPI ? 1 : 0;
}

void _CAMPIPE_momentLoadScript() {
    CAM_MOMENT &m = M();
    if (!positionOf(m.subject, m.subjectPos)) std::memset(m.subjectPos, 0, sizeof m.subjectPos);
    float initial = 0.0f;
    CAMTOOLS_getInitialScriptDetails(m.script, m.mirrored, &initial, nullptr, m.heading);
    // This difference is not wrapped and can reach 2 pi, hence the two-sided test below: 3 and -3
    // differ by 6, which exceeds 1.5 pi and so counts as near.
    const float d = ffabs(wrap(camData.pipeView.heading) - wrap(initial));
    // A script that starts on the far side of the current view is held, then
    // cut to; a near one is blended into.
    const bool far = setting(SETTING_FORCEHOLD) == 1 || (d >= FTRIG_HALFPI && d <= 3.0f * FTRIG_HALFPI);
    m.hold = far ? 1 : 0;
    m.duration = CAMTOOLS_loadScript(m.script, m.subjectPos, m.mirrored, far ? 0 : 1, camData.clock, m.startOffset,
                                     m.heading, m.heightScale);
    // Cleared so that CAMPIPE_runMoment does its one-time switch or event on the first scripted
    // view.
    m.started = 0;
    m.saved = camData.pipeView;
    m.start = camData.clock;
    m.active = 1;
    m.startPitchK = CHOREO_getPitchKValue();
    camData.settings[SETTING_RUNNING] = 1;
    // Stores the address of the moment's own buffer, not a copy of the name; the text changes when
    // the next moment fills it.
    camData.settings[SETTING_NAME] = CAM_nameParam(m.script);
}

void CAMPIPE_startMoment() {
    // The final check may replace the script name and heading set by the first two steps, so
    // loading has to wait for it.
    _CAMPIPE_momentBuildTarget();
    _CAMPIPE_momentFillParameters();
    // Recorded in the call log: which close-up a moment shows, or that the
    // checks refused it, with the sequence its subject was playing (a
    // sequence without a close-up of its own is told from a subject refused
    // for where he stands).
    if (_CAMPIPE_momentFinalCheck()) {
        _CAMPIPE_momentLoadScript();
        CALLLOG_add("CAMPIPE_startMoment(%s)", M().script);
    } else {
        refuse();
        CALLLOG_add("CAMPIPE_startMoment refused by the checks (%s)", M().sequence);
    }
}

void CAMPIPE_runMoment(CAM_VIEW *view) {
    CAM_MOMENT &m = M();
    if (!m.active) {
        *view = m.saved;
        return;
    }
    const float elapsed = camData.clock - m.start;
    // The hold time is in hundredths of a second: 150 keeps the saved view for 1.5 s. The hold
    // counts towards the moment's duration.
    if (m.hold && elapsed < static_cast<float>(setting(SETTING_HOLDTIME)) / 100.0f) {
        *view = m.saved;
    } else {
        if (!m.started) {
            m.started = 1;
            if (m.hold) {
                const int32_t(&pp)[2] = camData.stageParam[CAMSTAGE_POSTPOSITION];
                // The post-position stage already in use is selected again with its own id and
                // parameters as the held view gives way to the script.
                CAMPIPE_switchPostPosition(0, camData.stageId[CAMSTAGE_POSTPOSITION], pp[0], pp[1]);
                camData.workPitchK = MOMENT_PITCHK;
            } else {
                // Sent only for a moment that was not held, and once only because started is
                // already set.
                EVENTMGR_sendEvent(201, nullptr);
            }
        }
        // If the actor is gone, the last known position stays.
        positionOf(m.subject, m.subjectPos);
        float rate = 1.0f, t = 0.0f;
        int32_t amount = 0;
        *view = *CAMTOOLS_getScriptPosition(&rate, &amount, &t, camData.clock);
        CAMTOOLS_applyDrunkenFactor(view, camData.switched[CAMSTAGE_POSTPOSITION], amount);
        // Moves linearly from the value at the start to MOMENT_PITCHK as t goes from 0 to 1: from
        // -50, t = 0.5 gives -80.
        camData.workPitchK = static_cast<int32_t>((1.0f - t) * static_cast<float>(m.startPitchK) +
                                                  t * static_cast<float>(MOMENT_PITCHK));
        if (m.subject) {
            const float focal = CAMX_getFocalDistancePlayer(m.subject);
            // The aperture is worked out for a depth of 32 world units behind the subject. Up to
            // 100 is added below while t is small: at t = 0.75 the extra is 25, at t = 1 nothing.
            const float far = CAMX_getApertureFar(focal, 32.0f, 100.0f);
            SGRDOF_setParam(0, 1.0f);
            SGRDOF_setParam(2, 100.0f);
            SGRDOF_setParam(3, (1.0f - t) * 100.0f + far);
            SGRDOF_setParam(4, focal);
        }
        // The script's rate slows what the viewer sees, not the match: the
        // simulation keeps its rate, so the stoppage lasts the same ticks.
        BESIM_setPace(rate);
    }
    // The moment also ends when the subject goes on to another animation than the one recorded at
    // the start. A subject without an actor does not count as changed.
    const bool changed = m.subject && m.subject->actor &&
                         std::strncmp(sequenceName(m.subject->actor), m.sequence, CAM_MOMENTNAME) != 0;
    // Only the setting is cleared. The moment stays active, so further calls still return the
    // script's view.
    if (camData.clock - m.start > m.duration || changed) camData.settings[SETTING_RUNNING] = 0;
}
