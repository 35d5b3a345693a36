// The choreography's event rules: which moment the sequencer plays when
// something happens in the match, the injury and substitution records the
// pop-ups show, and the skip and pause requests.
//
// The rules stage a match only while it is presented (CHOREO_init, the
// match shell's entry).  Without a presentation (the choreography only
// subscribed, as a headless match is run) they stage nothing and every
// stoppage is handed back to the referee at the next update.  While
// presenting, a stoppage that no sequence takes up is handed back once the
// primary channel has stayed idle for a while, so no match ever waits on
// the presentation.
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "cmn/src/arch/platformhooks.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/api/indicator.h"
#include "cmn/src/ai/lineup.h"
#include "cmn/src/ai/rules/referee.h"
#include "cmn/src/ai/rules/rules.h"
#include "cmn/src/ai/script/script.h"
#include "cmn/src/ai/stats/stats.h"
#include "core/calllog.h"
#include "cmn/src/be/beevents.h"
#include "cmn/src/camera/camera.h"
#include "cmn/src/chore/choredirect.h"
#include "cmn/src/chore/choreo.h"
#include "cmn/src/chore/chorerules.h"
#include "cmn/src/db/vzdbmanage.h"
#include "cmn/src/db/vzdbplayer.h"
#include "cmn/src/db/vzdbstrings.h"
#include "cmn/src/event/conman.h"
#include "cmn/src/event/eventmgr.h"
#include "cmn/src/fescrn/feflow.h"
#include "cmn/src/options/options.h"
#include "cmn/src/pauseMenus/pmcoach.h"
#include "cmn/src/rep/replay.h"
#include "cmn/src/util/var.h"

namespace {
// The grace and skip limits are counted in updates, not seconds. The EVENT_ values are the events
// these rules send out themselves; the events they receive appear as plain numbers in the handlers
// and in CHOREO_registerEvents, and the two places must agree.
enum {
    // Updates a stoppage may wait with nothing staged for it while presenting.
    HANDOVER_GRACE = 30,
    SKIP_UPDATES = 15,
    EVENT_PAUSEMENU = 164,
    EVENT_SIDESELECTMENU = 165,
    EVENT_POPUPSHOW = 159,
    EVENT_POPUPHIDE = 160,
    EVENT_NEARMISSCUE = 211,
    EVENT_MINORGOALCUE = 212,
};

// These three carry the hand-over between the event handlers and CHOREO_updateHandOver. A handler
// sets handOverPending when a stoppage begins, and the update later gives it back to the referee.
// idleUpdates counts updates in a row with no sequence active on the primary channel.
int32_t presenting;
int32_t handOverPending;
int32_t idleUpdates;

// Channel 0 takes the main scenes and is the one the hand-over waits for. Channel 1 takes what
// runs beside them, so a sequence queued there alone does not hold the match up.
void queue(int32_t sequence, int32_t channel) { CHOREO_queueSequence(sequence, channel); }

int32_t internalMode() { return OPTIONS_getInternalGameMode(OPTIONS_getCurrActiveOptions()); }
int32_t shootout() { return GameTime.periodType == PERIOD_SHOOTOUT; }
// Period types 2 and 4 (extra time) count alike.
int32_t extraTime() { return GameTime.periodType == 2 || GameTime.periodType == 4; }
int32_t humanSide(int32_t side) { return Team[side & 1].humanCount > 0; }

// Reports none while the restart is a free kick, so waiting substitutions do not take the place of
// the scene at that stoppage. Event 12 asks LINEUP directly and is not bound by this.
int32_t unresolvedSubs(int32_t side) {
    return Game.restartState == GAMESTATE_FREEKICK ? 0 : LINEUP_getNumberOfUnresolvedSubs(side);
}

// Whether the coach has advice waiting to be raised.
int32_t coachPending() { return PMCOACH_isCoachPending(); }

int32_t audioPlayer(const PLAYER *p) { return static_cast<int32_t>(reinterpret_cast<intptr_t>(p)); }

// The payload is two words with the second zero, the shape the pop-up show and hide events are
// sent in.
void sendWord(int32_t id, int32_t word) {
    int32_t payload[2] = {word, 0};
    EVENTMGR_sendEvent(id, payload);
}

// Callers first check that sequencer[0] is active. Putting updateCounter back to 0 makes event 34
// ignore further requests until the counter has reached SKIP_UPDATES again.
void setSkips() {
    sequencer[0].skip = 1;
    if (sequencer[1].active) sequencer[1].skip = 1;
    m_state.updateCounter = 0;
}

// Runs on event 19. It queues the restart's main scene on channel 0, may add a statistics or card
// sequence on channel 1, and then adds the injuries and substitutions collected during the
// stoppage.
void restartOfPlay() {
    m_state.restart = 1;
    // Corners, free kicks and goal kicks leave the recording state as it is here; event 116 also
    // makes this call.
    if (Game.state != GAMESTATE_CORNER && Game.state != GAMESTATE_FREEKICK && Game.state != GAMESTATE_GOALKICK)
        REPLAY_pauseRecord(0);
    CONMAN_clearTouchQueue();
    const STATSSIDE *sides = AIstats.team;
    switch (Game.state) {
    case GAMESTATE_KICKOFF:
        INDICATOR_AddIndicator(nullptr, 29, 240, 0.0f, 0.0f, 0.0f, 0.0f);
        INDICATOR_AddIndicator(nullptr, 30, 240, 0.0f, 0.0f, 0.0f, 0.0f);
        break;
    case GAMESTATE_THROWIN:
        queue(17, 0);
        // The random number is drawn first, so each throw-in uses one up even when the time test
        // then fails. Swapping the two tests would change the sequence of later draws. The time
        // test passes from in-game second 901, just after 15 minutes.
        if (CHOREO_presentationRandom() % 3u == 0 && CHOREO_realTimeToIngame(GameTime.matchSecs) >= 901) queue(47, 1);
        break;
    case GAMESTATE_CORNER:
        queue(17, 0);
        // Works on both sides' corners together: 2 + 1 = 3 queues the sequence, 2 + 2 = 4 does
        // not.
        if ((sides[0].corners + sides[1].corners) % 3u == 0) queue(46, 1);
        break;
    case GAMESTATE_GOALKICK:
        queue(17, 0);
        if ((sides[0].shotsOnTarget + sides[1].shotsOnTarget) % 2u == 0) queue(43, 1);
        break;
    case GAMESTATE_PENALTY:
    case GAMESTATE_FREEKICK:
        queue(17, 0);
        // Kicks in a shootout never add the card sequence, whatever Fault still holds.
        if (!shootout() && (Fault.card == 1 || Fault.card == 2)) queue(51, 1);
        break;
    case GAMESTATE_FOUL: queue(17, 0); break;
    default: break;
    }
    // One sequence is queued for each record, so two injuries queue 44 twice. The counts are left
    // standing here, since the records are still needed when the pop-ups are shown.
    for (int32_t i = 0; i < m_state.injuryCount; ++i) queue(44, 1);
    for (int32_t i = 0; i < m_state.subPopupCount; ++i) queue(57, 1);
}

// Chooses the closing scene from the match-over flag first, then from how the match ended. A
// period that does not end the match gets an interval scene instead.
void periodEnd() {
    REPLAY_pauseRecord(1);
    const int32_t home = AIstats.goals[0], away = AIstats.goals[1];
    if (GameTime.flags & GAMETIME_MATCHOVER) {
        if (extraTime()) {
            queue(39, 0);
            queue(54, 1);
        } else if (Game.state == GAMESTATE_FORFEIT) {
            queue(40, 0);
            queue(55, 1);
        } else {
            queue(39, 0);
            queue(54, 1);
            // Extra sequence for a winner who conceded nothing: 2-0 adds 87, 0-3 adds 88, while
            // 2-1 and 0-0 add neither. Wins in extra time and forfeits do not reach this test.
            if (home > away && away == 0) queue(87, 1);
            if (away > home && home == 0) queue(88, 1);
        }
    } else if (home == away && OPTIONS_getDerivedPlayMode(OPTIONS_getCurrActiveOptions()) == 0 &&
               GameTime.periodIndex == 1 && GameTime.periodType != 3 && GameTime.periodType != 2) {
        // Needs a level score at period index 1 in derived play mode 0, outside period types 2 and
        // 3. At 1-1 this queues 42; at 1-0 the same moment falls through to 37.
        queue(42, 0);
    } else {
        queue(GameTime.periodIndex == 2 ? 38 : 37, 0);
    }
    // Type -1 hides the pop-up that event 49 put up for the shootout.
    if (shootout()) CHOREO_runPopup(-1, 0);
}

int32_t eventHandler(int32_t id, void *payload) {
    // Must come before the presenting test: without a presentation nothing is staged, but
    // CHOREO_updateHandOver still needs the flag to give the stoppage back.
    if (id == 8 || id == 168) handOverPending = 1;
    if (!presenting) return 0;
    switch (id) {
    case 19: restartOfPlay(); break;
    case 0:
        switch (Game.restartState) {
        case GAMESTATE_THROWIN:
        case GAMESTATE_CORNER:
        case GAMESTATE_GOALKICK:
        case GAMESTATE_FREEKICK:
            // Nothing is queued when camera 0 is already set. The same holds for the penalty
            // below.
            if (CAM_getCamera() != 0) queue(17, 0);
            break;
        case GAMESTATE_PENALTY:
            if (CAM_getCamera() != 0) queue(15, 0);
            break;
        default: break;
        }
        break;
    case 1:
        if (internalMode() == 5) queue(36, 0);
        else if (shootout()) queue(35, 0);
        else queue(GameTime.periodIndex != 0 ? 34 : 33, 0);
        if (!shootout() && GameTime.periodIndex != 0) queue(49, 1);
        break;
    case 49:
        REPLAY_clear();
        REPLAY_pauseRecord(1);
        if (shootout()) CHOREO_runPopup(60, 0);
        break;
    case 9: periodEnd(); break;
    case 8:
        queue(32, 0);
        queue(58, 1);
        break;
    case 198:
        // Cleared first, so a foul that falls to the default case does not inherit the flag from
        // an earlier one. Context 2 sets the flag but saves no highlight; the other two save one,
        // scored 50 for context 1 and 25 otherwise.
        m_state.foulReplay = 0;
        switch (CONMAN_determinePenaltyContext()) {
        case 2:
            queue(26, 0), queue(27, 0);
            m_state.foulReplay = 1;
            break;
        case 1:
            queue(28, 0), queue(29, 0);
            m_state.foulReplay = 1;
            REPLAY_saveHighlight(180, 50, 1);
            break;
        default:
            queue(30, 0), queue(31, 0);
            REPLAY_saveHighlight(180, 25, 1);
            break;
        }
        break;
    case 111:
        if (!shootout()) queue(45, 1);
        break;
    case 116:
        REPLAY_pauseRecord(0);
        CAM_setCamera(0, 0);
        break;
    case 168:
        REPLAY_pauseRecord(1);
        m_state.restart = 0;
        break;
    case 170: {
        // Only the first word is read.
        const int32_t n = payload ? *static_cast<const int32_t *>(payload) : -1;
        // A null payload has become -1 and is dropped here with other values out of range. The 46
        // accepted values map straight onto consecutive sequences, so 3 queues
        // CHOREO_SEQ_POPUP_FIRST + 3.
        if (n >= 0 && n <= 45) queue(CHOREO_SEQ_POPUP_FIRST + n, 1);
        break;
    }
    default: break;
    }
    return 0;
}

int32_t ballOutHandler(int32_t id, void *) {
    if (!presenting) return 0;
    if (id == 80) {
        m_state.restart = 0;
        return 0;
    }
    // For these five events a waiting substitution or coach's advice replaces the normal scene. A
    // human side's substitutions come first, then the other side's, then the coach. Returning here
    // also leaves the highlight fields unchanged. Events 57 to 59 skip this check, so a goal is
    // staged even with substitutions waiting.
    if (id >= 52 && id <= 56) {
        const bool human = (humanSide(0) && unresolvedSubs(0)) || (humanSide(1) && unresolvedSubs(1));
        if (human) return queue(0, 0), 0;
        if (unresolvedSubs(0) || unresolvedSubs(1)) return queue(1, 0), 0;
        if (coachPending()) return queue(4, 0), 0;
    }
    switch (id) {
    case 52: {
        const int32_t team = Game.possessionTeam == 1 ? 1 : 0;
        const int32_t context = CONMAN_determineGoalContext(team, 1);
        if (context == 3) EVENTMGR_sendEvent(EVENT_NEARMISSCUE, nullptr);
        queue(9, 0);
        // Sequence 10 goes between 9 and 11 for contexts 2 and up; context 3 has also sent the
        // near-miss cue.
        if (context >= 2) queue(10, 0);
        queue(11, 0);
        m_state.highlightLength = 120;
        m_state.highlightScore = static_cast<int16_t>(AUTOREPLAY_determineHighlightScore(team, 1));
        m_state.highlightKind = 2;
        break;
    }
    case 53:
        if (CONMAN_determineGoalContext(Game.stateTeam & 1, 1) == 1) {
            queue(8, 0);
        } else {
            queue(12, 0);
            m_state.highlightLength = 120;
            m_state.highlightScore = 50;
            m_state.highlightKind = 3;
        }
        break;
    case 54: queue(8, 0); break;
    case 55: queue(7, 0); break;
    case 56: queue(6, 0); break;
    case 57: {
        if (internalMode() == 1) {
            queue(19, 0), queue(20, 0);
            break;
        }
        const PLAYER *scorer = Game.scorer;
        // The side credited with the goal. An own goal flips the scorer's team: a scorer from team
        // 1 credits side 0. A null scorer counts as team 0.
        const int32_t side = Game.ownGoalPlayer ? 1 - (scorer ? scorer->team & 1 : 0) : (scorer ? scorer->team & 1 : 0);
        // Only a human side's goal outside extra time is graded by context and sends an audio
        // event; the first two branches choose their scenes without either.
        if (!humanSide(side)) {
            queue(23, 0), queue(24, 0), queue(50, 1);
        } else if (extraTime()) {
            queue(25, 0), queue(50, 1);
        } else {
            const int32_t context = CONMAN_determineGoalContext(side, 0);
            if (context == 3) {
                queue(19, 0), queue(20, 0), queue(50, 1);
                EVENTMGR_sendAudio(23, audioPlayer(scorer), 0);
            } else if (context == 2) {
                queue(21, 0), queue(22, 0), queue(50, 1);
                EVENTMGR_sendAudio(25, audioPlayer(scorer), 0);
            } else {
                EVENTMGR_sendEvent(EVENT_MINORGOALCUE, nullptr);
                queue(23, 0), queue(24, 0), queue(50, 1);
                EVENTMGR_sendAudio(24, audioPlayer(scorer), 0);
            }
        }
        break;
    }
    case 58: queue(13, 0); break;
    case 59: queue(14, 0); break;
    default: break;
    }
    return 0;
}

int32_t shirt(const PLAYER *p) {
    return VZDB_getPlayerJerseyNumber(&Team[p->team & 1].sheet, p->dbId);
}

// Follows one substitution break through its events: 12 resets Subs, 150 and 14 record the
// outgoing and incoming players, 16 chooses the scene, and 44 undoes what the scene borrowed.
int32_t substitutionHandler(int32_t id, void *payload) {
    if (id == 12 || id == 16) handOverPending = 1;
    if (!presenting) return 0;
    // Bits 4 to 7 of teamBits hold the side chosen at event 12. Event 12 itself works the side out
    // afresh, since the bits are still those of the previous break.
    const int32_t side = static_cast<int32_t>(Subs.teamBits >> 4 & 15) & 1;
    switch (id) {
    case 12: {
        const int32_t team = LINEUP_getNumberOfUnresolvedSubs(0) ? 0 : 1;
        Subs = CHOREO_SUBS{};
        Subs.time = CHOREO_realTimeToIngame(GameTime.matchSecs);
        // Index 0 is a real roster slot, so unused entries are marked -1; the tests at event 16
        // rely on this.
        for (CHOREO_SUBSLOT &slot : Subs.others) slot.index = -1;
        for (CHOREO_SUBSLOT &slot : Subs.outgoing) slot.index = -1;
        // The team goes in bit 4 and bit 0 tells of two or more substitutions: the away side with
        // two gives 0x11, the home side with one gives 0.
        Subs.teamBits = static_cast<uint16_t>(team << 4 | (LINEUP_getNumberOfUnresolvedSubs(team) >= 2 ? 1 : 0));
        queue(CHOREO_SEQ_CONTINUEOOP, 0);
        break;
    }
    case 150: {
        PLAYER *p = Game.subPlayer;
        if (!p || !p->dbPlayer) break;
        // The pop-up records stop when full.
        if (m_state.subPopupCount < CHOREO_MAXSUBPOPUPS) {
            // The record is started here, but the count moves on only at event 14, when the
            // incoming player is known. Each 150 therefore needs its 14 before the next 150, which
            // would otherwise reuse the same record.
            CHOREO_SUBPOPUP &r = m_state.subPopups[m_state.subPopupCount];
            r = CHOREO_SUBPOPUP{};
            r.team = p->team & 1;
            r.outgoingRosterIndex = p->slot;
            r.outgoingShirt = shirt(p);
            VZDB_strncpy(r.outgoingName, p->dbPlayer->displayName, 21);
        }
        // Keeps at most two outgoing players for the scene, and only those of the side chosen at
        // event 12.
        if (Subs.outgoingCount < 2 && (p->team & 1) == side) {
            CHOREO_SUBSLOT &slot = Subs.outgoing[Subs.outgoingCount++];
            slot = {p->slot, p->role, p->lineupSlot, p};
        }
        break;
    }
    case 14: {
        const PLAYER *p = Game.subPlayer;
        if (!p || !p->dbPlayer || m_state.subPopupCount >= CHOREO_MAXSUBPOPUPS) break;
        CHOREO_SUBPOPUP &r = m_state.subPopups[m_state.subPopupCount];
        r.incomingShirt = shirt(p);
        VZDB_strncpy(r.incomingName, p->dbPlayer->displayName, 21);
        m_state.subPopupCount++;
        break;
    }
    case 16:
        SCRIPT_resetLODs(0);
        // The full scene needs an outgoing player and none from roster slot 0; otherwise the
        // simpler sequence 3 plays. An unused second entry is -1 and passes.
        if (Subs.outgoing[0].index != 0 && Subs.outgoing[1].index != 0 && Subs.outgoingCount > 0) {
            int32_t filled = 0;
            // Picks as many other players as are going off, starting at slot 1 so that slot 0 is
            // never borrowed. With slots 1 and 4 going off, those in slots 2 and 3 are taken.
            for (int32_t i = 1; i < TEAM_PLAYERS && filled < Subs.outgoingCount; ++i) {
                PLAYER *p = Team[side].roster[i];
                if (!p || p->slot == Subs.outgoing[0].index || p->slot == Subs.outgoing[1].index) continue;
                // Saves role, line-up slot and database record, and must run before the swap
                // below, because event 44 restores from these values. The player field holds a
                // database record here but a PLAYER in the outgoing entries, so the two must not
                // be read alike.
                Subs.others[filled++] = {p->slot, p->role, p->lineupSlot, const_cast<VZDBPLAYER *>(p->dbPlayer)};
            }
            CHOREO_swapSubstitutionPlayers();
            queue(2, 0);
        } else {
            queue(3, 0);
        }
        break;
    case 26: {
        // The payload holds a pointer to the player, not the player itself. Injuries beyond
        // CHOREO_MAXINJURIES are dropped.
        const PLAYER *p = payload ? *static_cast<PLAYER *const *>(payload) : nullptr;
        if (p && m_state.injuryCount < CHOREO_MAXINJURIES)
            m_state.injuries[m_state.injuryCount++] = {p->slot, p->team & 1, p->injuryState};
        break;
    }
    case 44:
        // The flag is cleared below, so a second event 44 restores nothing.
        if (m_state.substitutionPlaying && Subs.outgoingCount > 0) {
            // The players the substitution scene borrowed get their own
            // role, line-up slot and database record back.
            if (Subs.outgoing[0].index != 0 && Subs.outgoing[1].index != 0) {
                const int32_t restored = Subs.outgoingCount >= 2 ? 2 : 1;
                for (int32_t i = 0; i < restored; ++i) {
                    const CHOREO_SUBSLOT &slot = Subs.others[i];
                    // An entry that was never filled still has index -1 and is passed over.
                    PLAYER *p = slot.index >= 0 && slot.index < TEAM_PLAYERS ? Team[side].roster[slot.index] : nullptr;
                    if (!p) continue;
                    p->role = slot.role;
                    p->lineupSlot = slot.rosterIndex;
                    p->dbPlayer = static_cast<const VZDBPLAYER *>(slot.player);
                }
            }
            m_state.substitutionPlaying = 0;
            Subs.outgoingCount = 0;
            REPLAY_clear();
        }
        break;
    default: break;
    }
    return 0;
}

int32_t otherHandler(int32_t id, void *) {
    if (!presenting) return 0;
    switch (id) {
    case 157:
        // The camera state is pushed before the setting changes; event 158 undoes both in the
        // reverse order, so the two events must come in pairs.
        CAM_stackPush();
        CAM_setSetting(0, 1);
        // Uses the player kept from the last CHOREO_runPopup, and sends the show event only when
        // the content could be filled.
        if (CHOREO_configurePopup(m_state.highlightMode ? 31 : 32, CHOREO_getPopupDataPointer())) sendWord(EVENT_POPUPSHOW, 1);
        break;
    case 158:
        CAM_setSetting(0, 0);
        CAM_stackPop();
        sendWord(EVENT_POPUPHIDE, 0);
        break;
    case 34:
        // Ignores requests that come too soon after the last skip. Past that, the same request
        // skips a running sequence or, with none running, opens the pause menu.
        if (m_state.updateCounter < SKIP_UPDATES) break;
        if (sequencer[0].active) setSkips();
        else EVENTMGR_sendEvent(EVENT_PAUSEMENU, nullptr);
        break;
    case 199:
        if (sequencer[0].active) {
            setSkips();
            // At the kick-off the request does both: it skips the scene and opens the side
            // selection.
            if (Game.state == GAMESTATE_KICKOFF && gBS_playmode != 1) EVENTMGR_sendEvent(EVENT_SIDESELECTMENU, nullptr);
        } else if (!(GameTime.clockSecs == 0 && (Game.flags & 0x8)) && !(GameTime.flags & GAMETIME_PERIODOVER) &&
                   !gInOptions && !gInTeamManagement && !gInCyberCoach &&  // none over those screens
                   gBS_playmode != 1) {
            EVENTMGR_sendEvent(EVENT_SIDESELECTMENU, nullptr);
        }
        break;
    case 176:
        // The coach's menu is looked at first, so if both flags are set the tie menu waits for the
        // next event 176. Waiting substitutions of a human side then lead to sequence 0, otherwise
        // to 5.
        if (m_state.coachMenu) {
            m_state.coachMenu = 0;
            queue((humanSide(0) && unresolvedSubs(0)) || (humanSide(1) && unresolvedSubs(1)) ? 0 : 5, 0);
        } else if (m_state.tieMenu) {
            m_state.tieMenu = 0;
            if (GameTime.flags & GAMETIME_MATCHOVER) queue(94, 0);
        }
        break;
    case 46: CAM_setCamera(13, 0); break;
    case 43: m_state.scriptEnded = 1; break;
    case 216: m_state.restartReaction = 1; break;
    default: break;
    }
    return 0;
}

// A period start waiting for its walk-on, and a match ended without a
// stoppage to present, are moved on.
void moveMatchOn() {
    // Leaves the match alone while the referee has a task running or time is frozen, so it can be
    // called on each idle update.
    if (Referee.taskHandler || (GameTime.flags & GAMETIME_FROZEN)) return;
    const bool endsWithoutStoppage =
        (GameTime.flags & GAMETIME_MATCHOVER) && Referee.pendingKind == RULESPENDING_ENDPERIOD;
    if (endsWithoutStoppage || (Game.state == GAMESTATE_PERIODSTART && Referee.pendingKind == RULESPENDING_RESTART))
        REFEREE_continueOOP(0);
}
}  // namespace

// Each event is subscribed with the payload size of the match's event
// catalogue (170 carries two words, 26 the player record).
void CHOREO_registerEvents() {
    // The payload size comes from the catalogue by event id, so an id listed here must have an
    // entry there.
    auto subscribe = [](std::initializer_list<int32_t> ids, EVENTHANDLER handler) {
        for (int32_t id : ids) EVENTMGR_registerEvent(id, BEEVENTS_payloadBytes[id], handler);
    };
    subscribe({198, 8, 2, 168, 19, 0, 1, 49, 9, 111, 116, 170}, eventHandler);
    subscribe({80, 56, 55, 54, 52, 53, 57, 59, 58}, ballOutHandler);
    subscribe({12, 150, 14, 16, 44, 26}, substitutionHandler);
    subscribe({157, 158, 199, 34, 176, 46, 43, 216}, otherHandler);
}

void CHOREO_setPresenting(int32_t on) { presenting = on ? 1 : 0; }
int32_t CHOREO_isPresenting() { return presenting; }

void CHOREO_resetHandOver() {
    handOverPending = 0;
    idleUpdates = 0;
}

// Clears the pending stoppage so that the next update does not hand the same one to the referee
// again.
void CHOREO_handOverDone() {
    handOverPending = 0;
    idleUpdates = 0;
}

// To be called once per update, since the grace period is counted in calls.
void CHOREO_updateHandOver() {
    if (!presenting) {
        // Nothing is staged: the stoppage goes on at once.
        if (!handOverPending) {
            moveMatchOn();
            return;
        }
        handOverPending = 0;
        REFEREE_continueOOP(0);
        return;
    }
    if (sequencer[0].active) {
        idleUpdates = 0;
        return;
    }
    // The first 30 idle updates only count; the 31st acts and starts the count again. Any active
    // primary sequence puts it back to 0, so short gaps between scenes do not add up.
    if (++idleUpdates <= HANDOVER_GRACE) return;
    idleUpdates = 0;
    if (handOverPending) {
        handOverPending = 0;
        REFEREE_continueOOP(0);
    } else {
        moveMatchOn();
    }
}
