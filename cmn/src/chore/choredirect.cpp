// The automatic-replay director: the replay context of a moment, the rows
// of its list, the camera focus and the highlight score.
#include "cmn/src/chore/choredirect.h"

#include <cstdio>
#include <cstring>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/api/indicator.h"
#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/ai/rules/field.h"
#include "cmn/src/ai/stats/stats.h"
#include "cmn/src/audio/audspc.h"
#include "cmn/src/camera/camera.h"
#include "cmn/src/camera/camtools.h"
#include "cmn/src/chore/choreo.h"
#include "cmn/src/chore/chorereplay.h"
#include "cmn/src/event/conman.h"
#include "cmn/src/event/eventmgr.h"
#include "cmn/src/rep/replay.h"
#include "cmn/src/rm/rmtrans.h"
#include "ps2/src/fs/fs.h"

namespace {
// Speeds are 16.16 recorded ticks per update, so NORMALSPEED steps one tick and 0x8000 would step
// half a tick.
enum {
    EVENT_XFADE = 187,
    EVENT_REPLAYSTARTED = 172,
    EVENT_REPLAYENDED = 173,
    EVENT_REPLAYCUE = 203,
    EVENT_FOULREPLAY = 204,
    EVENT_OFFSIDEREPLAY = 205,
    EVENT_GOALKICKREPLAY = 206,
    EVENT_CORNERREPLAY = 207,
    INDICATOR_OFFSIDELINE = 28,
    NORMALSPEED = 0x10000,
    MIRROR = 17,  // contexts 27 to 43 mirror 10 to 26
};

// Ramp of task 10: where the playback and the speed started.
int64_t rampStartTime;
int32_t rampStartSpeed;

// Null in gives null out, so chains such as newer(newer(t)) can run off either end of the touch
// list without a test at each link.
const CONMANTOUCH *older(const CONMANTOUCH *t) { return t ? t->older : nullptr; }
const CONMANTOUCH *newer(const CONMANTOUCH *t) { return t ? t->newer : nullptr; }
const CONMANTOUCH *last(int32_t team, int32_t kind) { return CONMAN_getLastTouch(team & 1, kind); }

// The playback position in 16.16 ticks.
int64_t playbackTime() {
    // The tick count is widened before the shift: in 32 bits, 16.16 would overflow from tick 32768
    // on.
    return (static_cast<int64_t>(REPLAY_getReplayGameTime()) << 16) + REPLAY_playbackFraction();
}
int64_t ticksToFixed(int64_t ticks) { return ticks << 16; }

// Moves the playback by a 16.16 amount held to what one change takes.
int32_t moveBy(int64_t delta) {
    // 0x7FFF0000 is 32767 whole ticks. Without the clamp a longer jump would be cut by the 32-bit
    // cast and could even change direction.
    const int64_t limit = 0x7FFF0000;
    if (delta > limit) delta = limit;
    if (delta < -limit) delta = -limit;
    return REPLAY_changeFrames(static_cast<int32_t>(delta));
}

// initReplay must call this before the context is determined, because that step fills
// teamOfInterest and endOfInterest, which are zeroed here.
void clearWorkingFields() {
    m_state.replaySpeed = NORMALSPEED;
    m_state.focusMode = m_state.focusSubState = 0;
    m_state.soughtEventKind = m_state.eventTime = m_state.eventTouchKind = 0;
    m_state.eventPlayer = m_state.eventDefender = nullptr;
    m_state.targetTime = m_state.replayStep = 0;
    m_state.teamOfInterest = m_state.endOfInterest = 0;
    m_state.soughtTouch = nullptr;
    rampStartTime = 0;
    rampStartSpeed = 0;
}

// A null player counts as team 0.
int32_t sideOf(const PLAYER *p) { return p ? (p->team & 1) : 0; }

// The touch a seek of kind finds, null when none; foulTime set when the
// event's time is the foul's.
const CONMANTOUCH *seekTouch(int32_t kind, bool *foulTime) {
    // Indexed by seek kind, giving the touch kind whose latest touch the default case fetches:
    // seek 5 finds touch kind 6, seek 31 finds kind 8. The -1 entries are seeks with their own
    // case below, plus the unused index 0.
    static const int8_t fixedKinds[32] = {-1, -1, -1, -1, -1, 6,  7,  10, 2,  11, 3,  9,  4,  9,  5,  15,
                                          12, 14, 24, 28, -1, -1, 17, 18, 21, -1, -1, 21, 22, 23, 29, 8};
    const int32_t team = m_state.teamOfInterest & 1;
    *foulTime = false;
    if (kind <= 0 || kind >= 32) return nullptr;
    switch (kind) {
    case 1: return CONMAN_getEarliestTouch(team);
    // Seeks 2 and 3 step from the touch the last successful seek left in soughtTouch, so their
    // result depends on the rows that ran before.
    case 2: return older(m_state.soughtTouch);
    case 3: return newer(m_state.soughtTouch);
    case 4: {
        // Takes the touch just before the team's latest kind 1 touch, whatever its kind, or the
        // kind 1 touch itself when nothing older is held.
        const CONMANTOUCH *t = last(team, 1);
        return older(t) ? older(t) : t;
    }
    case 20: {
        // Looks at the other team's touches, preferring kind 26 to kind 25.
        const CONMANTOUCH *t = last(1 - team, 26);
        return t ? t : last(1 - team, 25);
    }
    case 21: {
        // Walks back through an unbroken run of kind 16 and returns its oldest touch: for kinds 8,
        // 16, 16 from old to new, it returns the first 16.
        const CONMANTOUCH *t = last(team, 16);
        while (older(t) && older(t)->kind == 16) t = older(t);
        return t;
    }
    case 25:
        *foulTime = true;
        return last(team, 19);
    case 26: {
        const CONMANTOUCH *t = last(team, 20);
        // When the kind 20 touch belongs to the ball's last possessor, it is replaced by the
        // team's latest kind 8 touch, else 9, else 10. With none of these the result is null and
        // seekEvent uses its own fallback.
        if (t && t->player && t->player == Ball.lastPossessor) {
            const CONMANTOUCH *other = last(team, 8);
            if (!other) other = last(team, 9);
            if (!other) other = last(team, 10);
            t = other;
        }
        *foulTime = true;
        return t;
    }
    default: return fixedKinds[kind] > 0 ? last(team, fixedKinds[kind]) : nullptr;
    }
}

void seekEvent(int32_t kind) {
    bool foulTime = false;
    const CONMANTOUCH *t = seekTouch(kind, &foulTime);
    // The fallback is the team's latest kind 8 touch, then its earliest touch. Its own tick is
    // used, so a foul time asked for by the failed seek is dropped.
    if (!t) {
        foulTime = false;
        t = last(m_state.teamOfInterest, 8);
        if (!t) t = CONMAN_getEarliestTouch(m_state.teamOfInterest & 1);
    }
    if (!t) return;  // nothing found: the previous event stays
    m_state.eventTime = foulTime ? Fault.tick : t->tick;
    m_state.eventPlayer = t->player;
    m_state.eventDefender = t->nearest;
    m_state.eventTouchKind = t->kind;
    // Kept as the starting point for a later seek of kind 2 or 3.
    m_state.soughtTouch = t;
    m_state.soughtEventKind = kind;
}

// The user camera of rows 6 and 7: blended in when blend is 2 or more.
int32_t userCameraMode(int32_t blend) {
    // The integer division makes a blend of 30 into setting 5, while 2 to 5 give 0. Below 2 the
    // setting is left alone.
    if (blend < 2) return 0;
    CAM_setSetting(1, blend / 6);
    return 2;
}

// Advances by the replay speed; 1 at an end of the recording.
int32_t advance() { return REPLAY_changeFrames(m_state.replaySpeed); }

// One row; 1 when it is done.
int32_t runRow(const AUTOREPLAY_ROW &row) {
    // A row returning 1 lets AUTOREPLAY_update start the next row in the same call, while 0 keeps
    // this row for the next update. Rows that last several updates use replayStep 0 to do their
    // setup once.
    switch (row.id) {
    case 1:
        seekEvent(row.first);
        // This row only rewinds. With playback at tick 620 and the event at 500 it moves back 120
        // ticks, but an event still ahead leaves the position alone.
        if (playbackTime() > ticksToFixed(m_state.eventTime)) moveBy(ticksToFixed(m_state.eventTime) - playbackTime());
        return 1;
    case 2: moveBy(-ticksToFixed(row.first)); return 1;
    case 3: {
        // The seek must happen once only: kinds 2 and 3 are relative and would move on to another
        // touch at each update.
        if (m_state.replayStep == 0) {
            seekEvent(row.first);
            m_state.replayStep = 1;
        }
        // Playback moves before the test, and the comparison is strict, so the event's tick itself
        // is played. Reaching an end of the recording also finishes the row, which could otherwise
        // wait for a time that never comes.
        const int32_t end = advance();
        return (end || playbackTime() > ticksToFixed(m_state.eventTime)) ? 1 : 0;
    }
    case 4: {
        if (m_state.replayStep == 0) {
            seekEvent(row.first);
            // The target lies row.second ticks before the event: an event at 300 with 40 here
            // stops the row once playback is past 260.
            m_state.targetTime = m_state.eventTime - row.second;
            m_state.replayStep = 1;
        }
        const int32_t end = advance();
        return (end || playbackTime() > ticksToFixed(m_state.targetTime)) ? 1 : 0;
    }
    // Plays on at the current speed until an end of the recording.
    case 5: return advance();
    case 6:
        CAMX_setUserCam(userCameraMode(row.second), 20, 0, 0, 0, 0, 0, row.first, 0, 0, 2, 0, 0);
        return 1;
    case 7:
        // The index comes from the loaded list, so it is checked before use. A bad one skips the
        // camera change and the list goes on.
        if (row.first < 0 || row.first >= AUTOREPLAY_CAMERAS) {
            std::fprintf(stderr, "warning: replay camera description %d does not exist\n", static_cast<int>(row.first));
            return 1;
        }
        CAMX_setUserCam(userCameraMode(row.second), 20, 0, 0, 4, 0, 0, 10, CAM_nameParam(gReplayData.cameras[row.first]),
                        320, 2, 0, 0);
        return 1;
    case 8:
        // Resetting the sub-state makes focus mode 1 follow the replayed ball again, even if an
        // earlier row had switched it to the fixed position.
        m_state.focusMode = row.first;
        m_state.focusSubState = 0;
        return 1;
    // The speed holds for the following rows until another row 9 or 10 changes it.
    case 9: m_state.replaySpeed = row.first; return 1;
    case 10: {
        if (m_state.replayStep == 0) {
            rampStartTime = playbackTime();
            rampStartSpeed = m_state.replaySpeed;
            m_state.replayStep = 1;
        }
        const int64_t span = ticksToFixed(row.second > 0 ? row.second : 0);
        const int64_t into = playbackTime() - rampStartTime;
        // The blend follows recorded time, not updates, so a slower speed makes the ramp last more
        // updates. Going from 65536 to 16384 over 60 ticks, 30 ticks in gives 65536 - 49152 * 30 /
        // 60 = 40960. The product needs 64 bits.
        if (span > 0 && into >= 0 && into < span)
            m_state.replaySpeed =
                static_cast<int32_t>(rampStartSpeed + (static_cast<int64_t>(row.first) - rampStartSpeed) * into / span);
        const int32_t end = advance();
        // The last interpolated value falls short of the goal, so the exact end speed is stored
        // here, also when the recording ends first.
        if (end || playbackTime() > rampStartTime + span) {
            m_state.replaySpeed = row.first;
            return 1;
        }
        return 0;
    }
    case 11: {
        if (m_state.replayStep == 0) {
            // The fraction of the current position is dropped: from tick 100.5 with 30 here, the
            // target is 130.
            m_state.targetTime = static_cast<int32_t>(playbackTime() >> 16) + row.first;
            m_state.replayStep = 1;
        }
        const int32_t end = advance();
        return (end || playbackTime() > ticksToFixed(m_state.targetTime)) ? 1 : 0;
    }
    case 12: return 1;
    case 13: {
        // A row.second of 30 passes 0.5. The row does not wait for the transition, so the next row
        // starts in the same update.
        RMTRANS_start(row.first, static_cast<float>(row.second) / 60.0f);
        int32_t payload[2] = {row.first, row.second};
        EVENTMGR_sendEvent(EVENT_XFADE, payload);
        return 1;
    }
    default:
        // Returning 1 keeps an unknown row from holding up the list.
        std::fprintf(stderr, "warning: replay row id %u is unknown, passed over\n", static_cast<unsigned>(row.id));
        return 1;
    }
}

int32_t highlightContext() {
    // The bounds belong to the upper band: for type 0, 69 gives context 4, 70 gives 5 and 85 gives
    // 6; for type 2, 59 gives 7 and 60 gives 8.
    const int32_t rating = REPLAY_getHighlightRating();
    switch (REPLAY_getHighlightType()) {
    case 0: return rating < 70 ? 4 : (rating < 85 ? 5 : 6);
    case 2: return rating < 60 ? 7 : 8;
    default: return 9;
    }
}

// The goal rules, first that applies; a rule tests whether the context
// manager still holds a touch of its type within the recording, and *touch
// is the touch the context uses.
int32_t goalContext(int32_t team, const CONMANTOUCH **touch) {
    auto has = [team](int32_t kind) { return CONMAN_touchExists(team & 1, kind) != 0; };
    const CONMANTOUCH *t;
    // The comma expression stores the touch and then yields the context number. Reordering these
    // tests changes the context chosen when several kinds are held.
    if (has(21)) return *touch = last(team, 21), 25;
    if (has(22)) {
        *touch = t = last(team, 22);
        // The kind tested is that of the second touch after this one; kind 29 there selects 21
        // instead of 22.
        const CONMANTOUCH *second = newer(newer(t));
        return second && second->kind == 29 ? 21 : 22;
    }
    if (has(23)) return *touch = last(team, 23), 23;
    if (has(4)) return *touch = last(team, 4), 19;
    if (has(2)) return *touch = last(team, 2), 17;
    if (has(3)) return *touch = last(team, 3), 18;
    if (has(5)) return *touch = last(team, 5), 20;
    if (has(16) || has(17)) return *touch = has(16) ? last(team, 16) : last(team, 17), 26;
    if (has(7)) {
        // A kind 7 touch counts only when no kind 6 follows it; otherwise the rules below still
        // get their turn.
        t = last(team, 7);
        bool later6 = false;
        for (const CONMANTOUCH *n = newer(t); n; n = newer(n)) later6 = later6 || n->kind == 6;
        if (!later6) return *touch = t, 16;
    }
    if (has(28)) {
        *touch = t = last(team, 28);
        return newer(t) && newer(t)->kind == 29 ? 13 : 14;
    }
    // The opponents' touches decide this rule, but the touch reported is the scoring side's latest
    // kind 6, which may be null.
    if (CONMAN_touchExists(1 - (team & 1), 26) || CONMAN_touchExists(1 - (team & 1), 25))
        return *touch = last(team, 6), 15;
    if (has(15)) {
        t = last(team, 15);
        return *touch = older(t) ? older(t) : t, 24;
    }
    *touch = last(team, 8);
    // With no rule matching, one of contexts 10, 11 and 12 is drawn. The unsigned remainder keeps
    // the result from going negative.
    return 10 + static_cast<int32_t>(CHOREO_presentationRandom() % 3u);
}
}  // namespace

void AUTOREPLAY_init() {
    int32_t size = 0;
    void *image = VMFILE_loadSize("data\\cmn\\be\\replays.bin", 0, &size);
    // A failed load passes size 0. The image is unloaded right after this call, and the loop below
    // reads the lists from gReplayData.
    AUTOREPLAY_setImage(image, image ? size : 0);
    VMFILE_unload(image);
    gReplayData.row = 0;
    // The library cameras the lists cut to, looked up now so that the
    // library's missing ones are reported as the match loads.
    for (const auto &list : gReplayData.lists)
        for (const AUTOREPLAY_ROW &row : list)
            if (row.id == 7 && row.first >= 0 && row.first < AUTOREPLAY_CAMERAS && gReplayData.cameras[row.first][0])
                CAMTOOLS_getLibraryIndex(gReplayData.cameras[row.first]);
}

int32_t AUTOREPLAY_determineReplayContext(int32_t highlight, int32_t *time) {
    // Starts from the previous context, which stays when no branch below sets another, as in a
    // stopped game with some other restart.
    int32_t context = gReplayData.context;
    const CONMANTOUCH *touch = nullptr;
    if (highlight) {
        // A highlight replay shows its highlight whatever the game state.
        m_state.teamOfInterest = 0;
        context = highlightContext();
    } else if (Game.state == GAMESTATE_FOUL) {
        m_state.teamOfInterest = sideOf(Fault.fouler);
        context = 0;
    } else if (Game.state == GAMESTATE_OFFSIDE) {
        m_state.teamOfInterest = sideOf(Fault.fouler);
        context = 1;
    } else if (Game.state == GAMESTATE_GOAL) {
        const int32_t team = sideOf(Game.scorer);
        m_state.teamOfInterest = team;
        // A goal is normally shown at the end opposite the scorer's own; an own goal is shown at
        // the scorer's own end.
        const int32_t ownEnd = Team[team].end & 1;
        m_state.endOfInterest = Game.ownGoalPlayer ? ownEnd : 1 - ownEnd;
        context = goalContext(team, &touch);
        // A negative x at the touch selects the mirrored list, so 10 becomes 27 and 26 becomes 43.
        // Without a touch the context stays unmirrored.
        if (touch && touch->playerPos[0] < 0) context += MIRROR;
    } else if (Game.state == GAMESTATE_STOPPED) {
        const int32_t team = Game.stateTeam & 1;
        if (Game.restartState == GAMESTATE_CORNER) {
            m_state.teamOfInterest = team;
            m_state.endOfInterest = Team[1 - team].end & 1;
            context = 3;
        } else if (Game.restartState == GAMESTATE_GOALKICK) {
            // For a goal kick the interest is in the team other than stateTeam, but at stateTeam's
            // end. The corner branch does the reverse for both.
            m_state.teamOfInterest = 1 - team;
            m_state.endOfInterest = Team[team].end & 1;
            context = 2;
        }
    }
    // Only a goal can supply a touch, so the other contexts report 0.
    if (time) *time = touch ? touch->tick : 0;
    gReplayData.context = context;
    m_state.replayContext = context;
    return context;
}

int32_t AUTOREPLAY_initReplay(int32_t highlight) {
    clearWorkingFields();
    gReplayData.row = 0;
    gReplayData.active = 1;
    int32_t time = 0;
    const int32_t context = AUTOREPLAY_determineReplayContext(highlight, &time);
    if (context >= 10) {
        // Saved before playback starts: the recorder keeps nothing while it plays.
        const int32_t since = GameTime.ticks - time + 60;
        REPLAY_saveHighlight(since < 180 && since > 0 ? since : 180,
                             AUTOREPLAY_determineHighlightScore(m_state.teamOfInterest, 0), 0);
    }
    // When playback does not start, the active flag and working fields are undone and no event is
    // sent.
    if (!REPLAY_startPlayback(nullptr, -1, highlight)) {
        gReplayData.active = 0;
        clearWorkingFields();
        return 0;
    }
    EVENTMGR_sendEvent(EVENT_REPLAYSTARTED, nullptr);
    switch (context) {
    case 0: EVENTMGR_sendEvent(EVENT_FOULREPLAY, nullptr); break;
    case 1:
        // The line stays up until AUTOREPLAY_cleanup deletes it.
        INDICATOR_AddIndicator(nullptr, INDICATOR_OFFSIDELINE, 999999, static_cast<float>(Game.offsideLineZ), 0.0f, 0.0f,
                               0.0f);
        EVENTMGR_sendEvent(EVENT_OFFSIDEREPLAY, nullptr);
        break;
    case 2: EVENTMGR_sendEvent(EVENT_GOALKICKREPLAY, nullptr); break;
    case 3: EVENTMGR_sendEvent(EVENT_CORNERREPLAY, nullptr); break;
    default: break;
    }
    return 1;
}

int32_t AUTOREPLAY_update(int32_t elapsed) {
    const int32_t context = gReplayData.context;
    // Returning 1 tells the caller that the replay is over, 0 that it goes on.
    if (context < 0 || context >= AUTOREPLAY_CONTEXTS) return 1;
    for (;;) {
        // A list without an ending row ends after its last row.
        if (gReplayData.row < 0 || gReplayData.row >= AUTOREPLAY_ROWS) return 1;
        const AUTOREPLAY_ROW &row = gReplayData.lists[context][gReplayData.row];
        if (row.id == 0) return 1;
        if (runRow(row) != 1) break;
        // The rows share these two fields. Unless replayStep returns to 0, the next row would skip
        // its setup and work with this row's target.
        m_state.targetTime = 0;
        m_state.replayStep = 0;
        gReplayData.row++;
    }
    if (context >= 10 && !m_state.replayCommentary[1]) {
        // While the commentary speaks the cue comes sooner; when it is
        // silent the cue waits longer for the replay to show its moment.
        const int32_t speaking = AUDSPC_retriveSpeechStatus();
        // A speech status other than 0 or 1 sends no cue in this update. The flag set below limits
        // the cue to one while it stays set.
        if ((speaking == 1 && elapsed >= 101) || (speaking == 0 && elapsed >= 301)) {
            EVENTMGR_sendEvent(EVENT_REPLAYCUE, nullptr);
            m_state.replayCommentary[1] = 1;
        }
    }
    if (!m_state.replayCommentary[0] && elapsed >= 101) {
        // Set for every context, so the choice of audio is made once even where none is sent.
        m_state.replayCommentary[0] = 1;
        if (context == 2) EVENTMGR_sendAudio(30, 0, 0);
        else if (context == 3) EVENTMGR_sendAudio(29, 0, 0);
        else if (context == 0) EVENTMGR_sendAudio(m_state.foulReplay == 1 ? 28 : 27, 0, 0);
    }
    return 0;
}

void AUTOREPLAY_cleanup() {
    REPLAY_endPlayback(-1);
    // Deleted whatever the context was, though only context 1 adds it.
    INDICATOR_DelIndicator(nullptr, INDICATOR_OFFSIDELINE);
    gReplayData.active = 0;
    clearWorkingFields();
    // Sent last, so a receiver that asks AUTOREPLAY_isActive already gets 0.
    EVENTMGR_sendEvent(EVENT_REPLAYENDED, nullptr);
}

int32_t AUTOREPLAY_isActive() { return gReplayData.active; }

void AUTOREPLAY_getCamFocus(int32_t out[3]) {
    REPLAY_RENDERCOORDS rc{};
    REPLAY_getRenderCoordsEx(&rc);
    // The ball is the default focus: it stays when the mode is unknown or the wanted player is
    // null or has no slot from 0 to 10.
    int32_t p[3] = {rc.ball[0], rc.ball[1], rc.ball[2]};
    auto place = [&](const PLAYER *player, int32_t raise, const PLAYER *scaleOf) {
        if (!player || player->slot < 0 || player->slot >= 11) return;
        std::memcpy(p, rc.players[player->team & 1][player->slot], sizeof p);
        // Only the height is raised, in proportion to the actor's height scale; without an actor
        // the position is used as recorded.
        if (raise && scaleOf && scaleOf->actor) p[1] += raise * _ACTOR_getWVHeightScale__X(scaleOf->actor);
    };
    const PLAYER *event = m_state.eventPlayer;
    // The goalkeeper is roster entry 0 of the team facing the event's player, and null when there
    // is no event player.
    const PLAYER *goalie = event ? Team[1 - (event->team & 1)].roster[0] : nullptr;
    switch (m_state.focusMode) {
    case 1:
        if (m_state.focusSubState == 0) {
            // The ball is compared in whole units. Once it has left the field the sub-state stays
            // 1, so the focus holds at Ball.fixedPos even if the replayed ball comes back inside.
            const int32_t x = rc.ball[0] >> 16, z = rc.ball[2] >> 16;
            if (x < -Field.halfWidth || x > Field.halfWidth || z < -Field.halfLength || z > Field.halfLength)
                m_state.focusSubState = 1;
        }
        if (m_state.focusSubState != 0) std::memcpy(p, Ball.fixedPos, sizeof p);
        break;
    case 2: place(Game.scorer, 0, nullptr); break;
    case 3: place(Fault.fouler, 0, nullptr); break;
    case 4: place(Fault.fouled, 0, nullptr); break;
    case 5: place(event, 0, nullptr); break;
    case 6: place(m_state.eventDefender, 0, nullptr); break;
    case 7: place(event, 96, event); break;
    case 8: place(event, 48, event); break;
    case 9: place(goalie, 0, nullptr); break;
    case 10: place(goalie, 96, event); break;
    case 11: place(goalie, 48, event); break;
    case 12: place(Game.scorer, 96, Game.scorer); break;
    default: break;
    }
    // The focus is handed out with x negated relative to the replay's coordinates.
    out[0] = -p[0];
    out[1] = p[1];
    out[2] = p[2];
}

int32_t AUTOREPLAY_getEndOfInterest() { return m_state.endOfInterest; }

int32_t AUTOREPLAY_isGoalieFocus() { return m_state.focusMode == 9 ? 1 : 0; }

int32_t AUTOREPLAY_determineHighlightScore(int32_t team, int32_t extra) {
    const int32_t own = AIstats.goals[team & 1] + extra, other = AIstats.goals[1 - (team & 1)];
    int32_t score;
    // The order matters, since 1-0 would also match the one-goal lead. Own goals first: 1-0 gives
    // 80, 2-2 gives 44, 3-2 gives 76, 2-3 gives 54, while 1-2 gives only 12 because the other side
    // has fewer than 3.
    if (own + other == 1) score = 80;
    else if (own == other) score = own * 2 + 40;
    else if (own == other + 1) score = own * 2 + 70;
    else if (own + 1 == other && other >= 3) score = own * 2 + 50;
    else score = own * 2 + 10;
    // Pairs of touch kind and points. Each kind held counts once, so the bonuses add at most 40.
    static const int32_t bonus[][2] = {{21, 5}, {28, 10}, {5, 10}, {12, 5}, {22, 5}, {23, 5}};
    for (const auto &b : bonus)
        if (CONMAN_touchExists(team & 1, b[0])) score += b[1];
    // The halving comes after the bonuses: at 0-0 with an extra of 1 the base is 80, and with no
    // bonus the score is 40.
    if (extra) score /= 2;
    return score > 200 ? 200 : score;
}
