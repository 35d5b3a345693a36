// The choreography's task operations, the rows of the sequence table, and
// the choice of the scripted sequence a LoadScript row plays.
//
// Every task finishes in a bounded number of updates when it cannot do its
// work (no script, no pop-up data, no replay recording): a stoppage never
// waits for ever on the presentation.
#include "cmn/src/chore/choretask.h"

#include <strings.h>

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/ai/lineup.h"
#include "cmn/src/ai/pad/aictl.h"
#include "cmn/src/ai/rules/referee.h"
#include "cmn/src/ai/script/script.h"
#include "cmn/src/ai/script/scriptblob.h"
#include "cmn/src/ai/tact/tactinfo.h"
#include "cmn/src/ai/ttact/ttact.h"
#include "cmn/src/aiaud/aiaudrod.h"
#include "cmn/src/arch/platformhooks.h"
#include "cmn/src/audio/audamb.h"
#include "cmn/src/audio/audcht.h"
#include "cmn/src/audio/audcrd.h"
#include "cmn/src/audio/audmsc.h"
#include "cmn/src/audio/audoop.h"
#include "cmn/src/be/bemenu.h"
#include "cmn/src/be/bestate.h"
#include "cmn/src/camera/camera.h"
#include "cmn/src/chore/choredirect.h"
#include "cmn/src/chore/chorerules.h"
#include "cmn/src/event/conman.h"
#include "cmn/src/event/eventmgr.h"
#include "cmn/src/options/options.h"
#include "cmn/src/rep/replay.h"
#include "cmn/src/rm/rmtrans.h"
#include "cmn/src/tm/teaminfo.h"
#include "cmn/src/util/var.h"
#include "core/calllog.h"
#include "core/mem.h"

namespace {
// The numbers sent through EVENTMGR_sendEvent, the transition kinds, the zoom camera and the
// script index limits share this one enum.
enum {
    EVENT_POPUPSHOW = 159,
    EVENT_POPUPHIDE = 160,
    EVENT_FADEDOWN = 162,
    EVENT_FADEUP = 163,
    EVENT_PAUSEMENU = 164,
    EVENT_SIDESELECTMENU = 165,
    EVENT_MATCHSTATS = 166,
    EVENT_CROWDINTENSITY = 171,
    EVENT_TIEMENU = 175,
    EVENT_SCRIPTSKIPPED = 180,
    EVENT_ALLBUTTONSSKIP = 186,
    EVENT_XFADE = 187,
    EVENT_FADEDOWNSTART = 190,
    EVENT_COACHMENU = 194,
    TRANSITION_FROMBLACK = 1,
    TRANSITION_TOBLACK = 2,
    CAMERA_MOMENTZOOM = 11,
    SCRIPT_INDEXBYTES = 16,
    SCRIPT_KINDS = 8,
};

// The commentary player and pop-up id chosen by the last RunRodera; the end
// of the highlights' closing fade.
PLAYER *roderaPlayer;
uint32_t roderaId;
// Kept outside the task because it is set in one update of PlayHighlights and compared in later
// ones.
uint32_t highlightsFadeEnd;

// Every call of a task but the timer is recorded in the call log
// ("CHOREO_task<Name>(first,second,skip)"), the trace of what the
// choreography staged.
void trace(const char *name, int32_t first, int32_t second, int32_t skip) {
    CALLLOG_add("CHOREO_task%s(%d,%d,%d)", name, static_cast<int>(first), static_cast<int>(second),
                static_cast<int>(skip));
}

void send(int32_t id, int32_t word) {
    int32_t payload[2] = {word, 0};
    EVENTMGR_sendEvent(id, payload);
}
void send2(int32_t id, int32_t a, int32_t b) {
    int32_t payload[2] = {a, b};
    EVENTMGR_sendEvent(id, payload);
}
// Ticks run at 60 a second, so 90 ticks give 1.5 seconds and 12 give 0.2.
float seconds(int32_t ticks) { return static_cast<float>(ticks) / 60.0f; }

// The transition takes its length in seconds, while the event carries the same length in ticks.
// Nothing here waits for the fade to finish.
void crossFade(int32_t kind, int32_t ticks) {
    RMTRANS_start(kind, seconds(ticks));
    send2(EVENT_XFADE, kind, ticks);
}

// Moves a stepped task on: the elapsed count restarts with the step.
void nextStep(CHOREO_CONTEXT *c, int32_t step) {
    c->step = step;
    c->elapsed = 0;
}

// The comparison is strict: 30 is first exceeded at 31, and even 0 needs a count of 1. A negative
// number would turn into a huge unsigned one and not be reached, so callers must pass zero or
// more.
bool elapsedMoreThan(const CHOREO_CONTEXT *c, int32_t ticks) { return c->elapsed > static_cast<uint32_t>(ticks); }
// At least ticks have passed; a zero or negative wait is over at once.
bool elapsedAtLeast(const CHOREO_CONTEXT *c, int32_t ticks) {
    return ticks <= 0 || c->elapsed >= static_cast<uint32_t>(ticks);
}

int32_t scriptState() { return ScriptControl.state; }
// The player holds a script (loaded, waiting for motion, ready, playing or
// ending).  A player that was never started (state 0) or failed holds none,
// so nothing waits on it.
bool scriptBusy() {
    // The test is by bits, so one of these states is enough. The idle state is left out, since an
    // idle player holds no script.
    return (scriptState() & (SCRIPT_STATE_LOADED | SCRIPT_STATE_WAITMOTION | SCRIPT_STATE_READY |
                             SCRIPT_STATE_DRIVING | SCRIPT_STATE_ENDING)) != 0;
}

int32_t humanSide(int32_t side) { return Team[side & 1].humanCount > 0; }

// The script index: 16-byte entries of the scripts archive (packed data
// address, name of up to 8 characters, kind, sub-type, used mark).
uint8_t *indexEntry(int32_t i) { return static_cast<uint8_t *>(ScriptControl.scripts[i]); }
// The limit keeps later loops inside the index and inside the candidate array of
// CHOREO_chooseScript, which has SCRIPT_MAXSCRIPTS places.
int32_t indexCount() { return ScriptControl.count < SCRIPT_MAXSCRIPTS ? ScriptControl.count : SCRIPT_MAXSCRIPTS; }

// Unpacks the script of an index entry; the packed data are bounded by the
// archive block they lie in.
const uint8_t *unpack(const uint8_t *entry) {
    // The address is stored as 32 bits and copied out bytewise, so the entry needs no alignment.
    // Widening it to a pointer works only while the archive lies in the low 4 GB of memory.
    uint32_t address;
    std::memcpy(&address, entry, sizeof address);
    const uint8_t *packed = reinterpret_cast<const uint8_t *>(static_cast<uintptr_t>(address));
    const uint8_t *image = static_cast<const uint8_t *>(ARCH_image(ARCH_AISCRIPT));
    if (!packed || !image) return nullptr;
    const uint8_t *end = image + MEM_size(const_cast<uint8_t *>(image));
    // An address outside the archive block gives no script. Inside it, the unpacker is told how
    // many bytes remain: in a block of 1000 bytes, data at offset 900 may use 100.
    if (packed < image || packed >= end) return nullptr;
    return SCRIPT_uncompress(packed, static_cast<int32_t>(end - packed));
}

// The sub-type rule for a kind; *named gets a script chosen by name.
int32_t subType(int32_t kind, const uint8_t **named) {
    *named = nullptr;
    const int32_t stadium = OPTIONS_getStadium();
    // For kind 1, stadium 1 gives sub-type 0, stadium 2 gives 1, stadium 18 gives 17, and stadiums
    // from 19 up share 23.
    switch (kind) {
    // Stadium numbers count from 1; a stadium of 0 (none chosen) has the
    // first stadium's intros rather than a sub-type no script can carry.
    case 1: return stadium >= 19 ? 23 : stadium > 1 ? stadium - 1 : 0;
    case 2: return stadium == 1 || stadium == 5 || stadium == 18 ? 1 : 0;
    case 4: {
        // The first three championship words of a side are 0 when this
        // result can decide a title for it (after a loss, a draw, a win).
        const int32_t result = CONMAN_getGameWinningTeam();
        // A result other than 0 or 1 is treated as a game without a winner, so both sides are
        // looked at, and only those with a human player count.
        if (result != 0 && result != 1) {
            for (int32_t side = 0; side < 2; ++side)
                if (humanSide(side) && FEteaminfo[side].championStatus[0] == 0) return 2;
            return 0;
        }
        const int32_t *words = FEteaminfo[result].championStatus;
        // With words 1, 1, 1 a human winner gets 0 and a computer winner 3. One zero among them,
        // such as 1, 0, 1, changes that to 2 and 4.
        if (words[0] != 0 && words[1] != 0 && words[2] != 0) return humanSide(result) ? 0 : 3;
        return humanSide(result) ? 2 : 4;
    }
    case 5: {
        const PLAYER *scorer = Game.scorer;
        // A missing scorer, or a goal context other than 3, leaves the choice to the ordinary
        // scripts of sub-type 0.
        if (!scorer || CONMAN_determineGoalContext(scorer->team & 1, 0) != 3) return 0;
        char name[16];
        // The id is padded to five digits, so 123 becomes 3GL00123, which just fills the 8
        // characters of an index name. A longer id still fits the buffer but matches no entry.
        std::snprintf(name, sizeof name, "3GL%05u", static_cast<unsigned>(scorer->dbId));
        *named = CHOREO_name2pScript(name);
        // The event goes out whether or not the script was found; its value is the scorer's
        // address when it was and 0 when it was not. Choosing a sub-type therefore has a side
        // effect and should happen once per selection.
        EVENTMGR_sendAudio(26, *named ? static_cast<int32_t>(reinterpret_cast<intptr_t>(scorer)) : 0, 0);
        return 0;
    }
    case 6:
        // Card 1 gives sub-type 2. Card 2 gives 1 when it came from a second yellow and 3
        // otherwise, and no card gives 0.
        if (Fault.card == 1) return 2;
        if (Fault.card == 2) return Fault.secondYellow ? 1 : 3;
        return 0;
    case 7: return Subs.outgoingCount >= 2 ? 1 : 0;
    // Kinds 0 and 3 have no rule of their own and land here.
    default: return 0;
    }
}
}  // namespace

// Finds a script by name without regard to case. It returns null if no entry matches or the match
// cannot be unpacked, and it neither reads nor sets the used mark.
const uint8_t *CHOREO_name2pScript(const char *name) {
    for (int32_t i = 0; i < indexCount(); ++i) {
        const uint8_t *entry = indexEntry(i);
        if (!entry) continue;
        char own[9] = {};
        // An index name of 8 characters has no end mark, so it is copied into 9 zeroed bytes
        // before the comparison.
        std::memcpy(own, entry + 4, 8);
        if (strcasecmp(own, name) == 0) return unpack(entry);
    }
    return nullptr;
}

// Picks at random among the scripts of a kind and sub-type not yet shown, so none returns until
// all have had a turn. With three scripts, three calls show each once; the fourth clears the
// marks, and may then pick the one just shown. Returns the index, or -1 if no script fits.
int32_t CHOREO_chooseScript(int32_t kind, int32_t sub) {
    int32_t candidates[SCRIPT_MAXSCRIPTS];
    int32_t count = 0;
    auto collect = [&](bool unusedOnly) {
        count = 0;
        for (int32_t i = 0; i < indexCount(); ++i) {
            const uint8_t *entry = indexEntry(i);
            // Byte 13 of an entry is the kind, byte 14 the sub-type and byte 15 the used mark.
            if (entry && entry[13] == kind && entry[14] == sub && (!unusedOnly || !entry[15])) candidates[count++] = i;
        }
    };
    collect(true);
    if (count == 0) {
        // Every script of the kind and sub-type has been shown: start again.
        collect(false);
        for (int32_t i = 0; i < count; ++i) indexEntry(candidates[i])[15] = 0;
    }
    if (count == 0) return -1;
    // The count is at least 1 here, so the remainder is defined and stays within the candidates.
    const int32_t chosen = candidates[CHOREO_presentationRandom() % static_cast<uint32_t>(count)];
    // The mark is set before the caller unpacks the script, so an entry that cannot be unpacked is
    // also passed over until the marks are cleared.
    indexEntry(chosen)[15] = 1;
    return chosen;
}

// Returns 1 with the unpacked script in *out, or 0 with *out null. A script found by name takes
// precedence and leaves the used marks alone.
int32_t CHOREO_selectScript(int32_t kind, const uint8_t **out) {
    *out = nullptr;
    if (kind < 0 || kind >= SCRIPT_KINDS) return 0;
    const uint8_t *named;
    const int32_t sub = subType(kind, &named);
    // Set even when no closing script is found afterwards.
    if (kind == 4) ScriptControl.endMode = 1;
    if (named) {
        *out = named;
        return 1;
    }
    const int32_t chosen = CHOREO_chooseScript(kind, sub);
    if (chosen < 0) return 0;
    *out = unpack(indexEntry(chosen));
    return *out ? 1 : 0;
}

int32_t CHOREO_taskTimer(CHOREO_CONTEXT *c, int32_t ticks, int32_t, int32_t skip) {
    return skip || elapsedMoreThan(c, ticks) ? 1 : 0;
}

// Fades never end early: a skip is not taken.
int32_t CHOREO_taskFadeDown(CHOREO_CONTEXT *c, int32_t ticks, int32_t second, int32_t skip) {
    trace("FadeDown", ticks, second, skip);
    // The fade is started in the first update only. The count restarts at 0 there, so the row
    // cannot end in that same update, even with 0 ticks.
    if (c->step == 0) {
        send(EVENT_FADEDOWNSTART, ticks);
        send(EVENT_FADEDOWN, ticks);
        RMTRANS_start(TRANSITION_TOBLACK, seconds(ticks));
        nextStep(c, 1);
    }
    return elapsedMoreThan(c, ticks) ? 1 : 0;
}

int32_t CHOREO_taskFadeUp(CHOREO_CONTEXT *c, int32_t ticks, int32_t noWait, int32_t skip) {
    trace("FadeUp", ticks, noWait, skip);
    if (c->step == 0) {
        RMTRANS_start(TRANSITION_FROMBLACK, seconds(ticks));
        send(EVENT_FADEUP, ticks);
        nextStep(c, 1);
        // The next row starts while the picture is still brightening, which lets a script or the
        // restart run under the fade.
        if (noWait) return 1;
    }
    return elapsedMoreThan(c, ticks) ? 1 : 0;
}

int32_t CHOREO_taskXFade(CHOREO_CONTEXT *, int32_t kind, int32_t ticks, int32_t skip) {
    trace("XFade", kind, ticks, skip);
    const int32_t mode = OPTIONS_getInternalGameMode(OPTIONS_getCurrActiveOptions());
    if (kind == 6) kind = 0;
    // In game modes 37 and 38 the row's own length is replaced as well: a row of kind 10 with 48
    // ticks plays kind 13 for 45.
    if (kind == 10 && (mode == 37 || mode == 38)) kind = 13, ticks = 45;
    crossFade(kind, ticks);
    return 1;
}

int32_t CHOREO_taskSetCamera(CHOREO_CONTEXT *, int32_t camera, int32_t mode, int32_t skip) {
    trace("SetCamera", camera, mode, skip);
    CAM_setSetting(1, 50);
    CAM_setCamera(camera, mode);
    return 1;
}

// The camera follows the game state at the moment of the call, so the place of a SwitchCamera row
// before or after ContinueOOP matters. A restart spot at 0 counts with the negative side: a corner
// at x 0 gives camera 5, one at x 1 gives 6. States without a case get camera 0.
int32_t CHOREO_cameraForGameState() {
    const int32_t *spot = Ball.restartPos;
    switch (Game.state) {
    case GAMESTATE_KICKOFF: return 15;
    case GAMESTATE_THROWIN: return spot[0] < 1 ? 1 : 2;
    case GAMESTATE_CORNER: return spot[0] < 1 ? 5 : 6;
    case GAMESTATE_GOALKICK: return spot[2] < 1 ? 3 : 4;
    case GAMESTATE_PENALTY: return 9;
    case GAMESTATE_FREEKICK: return Team[Game.stateTeam & 1].end == 0 ? 7 : 8;  // end 0 plays towards +z
    case GAMESTATE_SHOOTOUT: return 10;
    default: return 0;
    }
}

int32_t CHOREO_taskSwitchCamera(CHOREO_CONTEXT *, int32_t mode, int32_t second, int32_t skip) {
    trace("SwitchCamera", mode, second, skip);
    CAM_setSetting(1, 50);
    CAM_setCamera(CHOREO_cameraForGameState(), mode);
    return 1;
}

int32_t CHOREO_taskLoadScript(CHOREO_CONTEXT *c, int32_t kind, int32_t second, int32_t skip) {
    trace("LoadScript", kind, second, skip);
    // Cleared on each update of the load, so that the end of an earlier script is not taken by
    // RunScript for the end of this one.
    m_state.scriptEnded = 0;
    // A skip counts only once this task has loaded its script. Before that, the player may still
    // hold the script of an earlier row.
    if (skip && c->step > 0) {
        send(EVENT_SCRIPTSKIPPED, 0);
        send(EVENT_POPUPHIDE, 0);
        SCRIPT_abort();
        return 1;
    }
    if (c->step == 0) {
        // Waits until the player is free, since loading must not replace a script that is still
        // held.
        if (scriptBusy()) return 0;
        const uint8_t *script = nullptr;
        if (!CHOREO_selectScript(kind, &script) || !SCRIPT_load(script)) {
            SCRIPT_abort();
            return 1;
        }
        nextStep(c, 1);
    }
    // A script still waiting for its motion data keeps the row going. A player that dropped its
    // script ends it, and the RunScript row that follows then ends at once too.
    return (scriptState() & (SCRIPT_STATE_READY | SCRIPT_STATE_IDLE | SCRIPT_STATE_DRIVING)) || !scriptBusy() ? 1 : 0;
}

int32_t CHOREO_taskRunScript(CHOREO_CONTEXT *, int32_t first, int32_t second, int32_t skip) {
    trace("RunScript", first, second, skip);
    if (skip) {
        send(EVENT_SCRIPTSKIPPED, 0);
        send(EVENT_POPUPHIDE, 0);
        SCRIPT_abort();
        return 1;
    }
    // Play is asked for only in the ready state, so later updates do not restart a script that is
    // already running.
    if (scriptState() == SCRIPT_STATE_READY) SCRIPT_play();
    return !scriptBusy() || m_state.scriptEnded ? 1 : 0;
}

int32_t CHOREO_taskRunAutoReplay(CHOREO_CONTEXT *c, int32_t first, int32_t second, int32_t skip) {
    trace("RunAutoReplay", first, second, skip);
    // A script still held would otherwise run on beneath the replay.
    if (scriptBusy()) SCRIPT_abort();
    if (skip) {
        AUTOREPLAY_cleanup();
        CHOREPOP_autoReplayPopups(2);
        return 1;
    }
    if (c->step == 0) {
        // Nothing to play: no replay rows and no pop-ups on the live play.
        if (!AUTOREPLAY_initReplay(0)) return 1;
        // The pop-ups are called with 0 when the replay starts, 1 on each update and 2 at its end
        // or on a skip.
        CHOREPOP_autoReplayPopups(0);
        m_state.replayCommentary[0] = m_state.replayCommentary[1] = 0;
        nextStep(c, 1);
    }
    const int32_t done = AUTOREPLAY_update(static_cast<int32_t>(c->elapsed));
    CHOREPOP_autoReplayPopups(1);
    if (done == 1) {
        AUTOREPLAY_cleanup();
        CHOREPOP_autoReplayPopups(2);
    }
    return done;
}

namespace {
// The common way out for a skip, for a match without highlights and for the normal end. It undoes
// what step 0 did to the match sounds, and returns 1 so that the task can hand the result straight
// on.
int32_t closeHighlights() {
    crossFade(TRANSITION_FROMBLACK, 60);
    REPLAY_clear();
    m_state.highlightMode = 0;
    AUDMSC_highlightStopMusic();
    AUDAMB_queue(2000);
    AUDCRD_resume();
    AUDCHT_resume();
    return 1;
}
}  // namespace

// Step 0 quietens the match and starts the music, step 1 starts one highlight, and step 2 plays it
// and returns to 1 while more remain. Step 3 starts the closing fade, step 4 waits for it and step
// 5 cleans up.
int32_t CHOREO_taskPlayHighlights(CHOREO_CONTEXT *c, int32_t first, int32_t second, int32_t skip) {
    trace("PlayHighlights", first, second, skip);
    if (skip) {
        // closeHighlights fades up from black, so a skip first blackens the picture in no time.
        RMTRANS_start(TRANSITION_TOBLACK, 0.0f);
        if (AUTOREPLAY_isActive()) AUTOREPLAY_cleanup();
        return closeHighlights();
    }
    switch (c->step) {
    case 0:
        m_state.replayCommentary[0] = m_state.replayCommentary[1] = 0;
        // The match sounds make way for the highlight music.
        AUDCRD_pause();
        AUDCHT_pause();
        AUDCHT_fade(90);
        AUDOOP_fadeOut(1500);
        AUDAMB_fadeOut(1500);
        AUDMSC_fadeOut(1500);
        AUDCRD_pause();
        AUDMSC_higlightStartMusic();
        if (!REPLAY_resetHighlightsIndex()) {
            EVENTMGR_sendAudio(33, 0, 0);
            return closeHighlights();
        }
        nextStep(c, 1);
        [[fallthrough]];
    case 1:
        m_state.highlightMode = 1;
        // A highlight that cannot be played is passed over.
        if (!AUTOREPLAY_initReplay(1)) {
            // One highlight is tried per update; when the last one has failed too, the closing
            // fade follows.
            nextStep(c, REPLAY_goToNextHighlight() ? 1 : 3);
            return 0;
        }
        nextStep(c, 2);
        return 0;
    case 2:
        // The flag is not cleared between highlights, so the event is sent once in a run, during
        // the first highlight that lasts beyond 100 ticks.
        if (elapsedMoreThan(c, 100) && !m_state.replayCommentary[0]) {
            m_state.replayCommentary[0] = 1;
            EVENTMGR_sendAudio(34, 0, 0);
        }
        if (!AUTOREPLAY_update(static_cast<int32_t>(c->elapsed))) return 0;
        // The last replay is not cleaned up here but in step 5, so it stays on screen until the
        // fade to black is over.
        if (!REPLAY_goToNextHighlight()) {
            nextStep(c, 3);
            return 0;
        }
        AUTOREPLAY_cleanup();
        nextStep(c, 1);
        crossFade(12, 60);
        return 0;
    case 3:
        RMTRANS_start(TRANSITION_TOBLACK, 1.0f);
        // The count restarts with step 4, so the wait there is this step's count plus 60: a count
        // of 1 gives 61 ticks, enough for the one-second fade.
        highlightsFadeEnd = c->elapsed + 60;
        nextStep(c, 4);
        return 0;
    case 4:
        if (c->elapsed >= highlightsFadeEnd) nextStep(c, 5);
        return 0;
    default:
        AUTOREPLAY_cleanup();
        return closeHighlights();
    }
}

// Step 0 waits for a reaction, step 1 sets up the camera and sends the matching event, and later
// updates hold the view. A skip is looked at only in that last stage.
int32_t CHOREO_taskRunMomentZoom(CHOREO_CONTEXT *c, int32_t kind, int32_t ticks, int32_t skip) {
    trace("RunMomentZoom", kind, ticks, skip);
    switch (c->step) {
    case 0:
        if (elapsedMoreThan(c, 120)) return 1;  // nobody reacted: no oom
        if (!m_state.restartReaction) return 0;
        m_state.restartReaction = 0;
        nextStep(c, 1);
        [[fallthrough]];
    case 1: {
        CAM_setSetting(4, kind);
        CAM_setSetting(7, 0);
        CAM_setCamera(CAMERA_MOMENTZOOM, 1);
        // The zoom counts as having a subject only if the camera was really taken and setting 8 is
        // not zero. The events below differ accordingly.
        const bool subject = CAM_getCamera() == CAMERA_MOMENTZOOM && CAM_getSetting(8) != 0;
        if (subject) {
            if (kind == 9) EVENTMGR_sendEvent(209, nullptr);
            else if (kind == 2) EVENTMGR_sendEvent(208, nullptr);
            else if (kind == 10) EVENTMGR_sendEvent(210, nullptr);
            else if (kind == 5) {
                int32_t team = 0, slot = 0;
                CONMAN_getManOfTheMatch(&team, &slot);
                // Team and slot are checked before the roster is indexed; without a valid player
                // the event is 31, as for one who is not a star.
                const PLAYER *best = (team == 0 || team == 1) && slot >= 0 && slot < TEAM_PLAYERS
                                         ? Team[team].roster[slot]
                                         : nullptr;
                EVENTMGR_sendAudio(best && best->dbPlayer && SCRIPT_isStarPlayer(best) ? 32 : 31, 0, 0);
            }
        } else if (kind == 9) {
            EVENTMGR_sendEvent(214, nullptr);
        } else if (kind == 2) {
            EVENTMGR_sendEvent(213, nullptr);
        } else if (kind == 5) {
            EVENTMGR_sendEvent(215, nullptr);
        }
        AICNTRL_resetMomentZoomExtraTime();
        nextStep(c, 2);
        return 0;
    }
    default:
        // Extra time is counted down before the skip and the row's own length are looked at, so
        // neither can cut it short.
        if (AICNTRL_getMomentZoomExtraTime()) {
            AICNTRL_momentZoomExtraTimeTick();
            return 0;
        }
        if (skip) return 1;
        if (!elapsedMoreThan(c, ticks)) return 0;
        // After its ticks the row still holds while the zoom camera has a subject, and ends when
        // the camera or the subject is gone.
        return CAM_getCamera() == CAMERA_MOMENTZOOM && CAM_getSetting(8) != 0 ? 0 : 1;
    }
}

// The delay counts from the moment the data are set up, the showing time from the moment the
// pop-up appears. Both are fetched again on each update, as the context does not keep them.
int32_t CHOREO_taskRunPopup(CHOREO_CONTEXT *c, int32_t type, int32_t second, int32_t skip) {
    trace("RunPopup", type, second, skip);
    int32_t delay = 0, showing = 0;
    CHOREO_getPopupTimers(type, &delay, &showing);
    if (skip) {
        // Before step 2 nothing has been shown, so there is nothing to hide.
        if (c->step >= 2) send(EVENT_POPUPHIDE, 1);
        return 1;
    }
    switch (c->step) {
    case 0:
        if (!CHOREO_configurePopup(type, CHOREO_getPopupDataPointer())) return 1;
        nextStep(c, 1);
        [[fallthrough]];
    case 1:
        if (!elapsedAtLeast(c, delay)) return 0;
        send(EVENT_POPUPSHOW, 1);
        nextStep(c, 2);
        return 0;
    default:
        if (!elapsedAtLeast(c, showing)) return 0;
        if (type != 32 && type != 33) send(EVENT_POPUPHIDE, 1);  // the replay captions stay
        return 1;
    }
}

int32_t CHOREO_taskEndPopups(CHOREO_CONTEXT *, int32_t first, int32_t second, int32_t skip) {
    trace("EndPopups", first, second, skip);
    send(EVENT_POPUPHIDE, 0);
    return 1;
}

int32_t CHOREO_taskRunRodera(CHOREO_CONTEXT *c, int32_t first, int32_t second, int32_t skip) {
    trace("RunRodera", first, second, skip);
    static uint32_t phrases[32];
    if (c->step == 0) {
        // With nothing to say the row ends before the camera is touched.
        if (!RODERA_outOfBoundsFlow(&roderaPlayer, &roderaId, phrases)) return 1;
        nextStep(c, 1);
    }
    CAM_setSetting(4, 6);
    CAM_setSetting(5, static_cast<int32_t>(reinterpret_cast<intptr_t>(roderaPlayer)));
    CAM_setSetting(7, 1);
    CAM_setCamera(CAMERA_MOMENTZOOM, 1);
    if (roderaPlayer) {
        const int32_t type = CHOREO_roderaIDtoPopupType(static_cast<int32_t>(roderaId));
        // A type outside 0 to 60 shows no pop-up, but the speech is still played.
        if (type >= 0 && type <= 60) CHOREO_runPopup(type, roderaPlayer);
    }
    AiAUDIO_playRoderaSpeech(phrases);
    return 1;
}

int32_t CHOREO_taskContinueOOP(CHOREO_CONTEXT *, int32_t first, int32_t second, int32_t skip) {
    trace("ContinueOOP", first, second, skip);
    SCRIPT_resetLODs(1);
    REFEREE_continueOOP(0);
    CHOREO_handOverDone();
    // A reaction left over from this stoppage would start the next moment zoom without its wait.
    m_state.restartReaction = 0;
    return 1;
}

int32_t CHOREO_taskSaveHighlight(CHOREO_CONTEXT *, int32_t first, int32_t second, int32_t skip) {
    trace("SaveHighlight", first, second, skip);
    // Length, score and kind come from m_state and must be set before the row runs, since the row
    // itself carries no values.
    REPLAY_saveHighlight(m_state.highlightLength, m_state.highlightScore, m_state.highlightKind);
    return 1;
}

int32_t CHOREO_taskClearReplay(CHOREO_CONTEXT *, int32_t first, int32_t second, int32_t skip) {
    trace("ClearReplay", first, second, skip);
    REPLAY_clear();
    return 1;
}

int32_t CHOREO_taskPauseReplay(CHOREO_CONTEXT *, int32_t first, int32_t second, int32_t skip) {
    trace("PauseReplay", first, second, skip);
    REPLAY_pauseRecord(1);
    return 1;
}

int32_t CHOREO_taskRaisePauseMenu(CHOREO_CONTEXT *c, int32_t wait, int32_t demoOnly, int32_t skip) {
    trace("RaisePauseMenu", wait, demoOnly, skip);
    if (demoOnly == 1 && VAR_getInt("DEMO_MODE") == 0) return 1;
    if (c->step == 0) {
        EVENTMGR_sendEvent(EVENT_PAUSEMENU, nullptr);
        nextStep(c, 1);
    }
    // The menu is asked for once. Only a wait of 1 holds the row until no menu is up; the rows of
    // the table pass 0 and end at once.
    return wait != 1 || BEMENU_currentMenu() == 0 ? 1 : 0;
}

int32_t CHOREO_taskRaiseSideSelectMenu(CHOREO_CONTEXT *c, int32_t first, int32_t second, int32_t skip) {
    trace("RaiseSideSelectMenu", first, second, skip);
    if (gBS_playmode == 1) return 1;  // the disc's demonstration play raises none
    if (c->step == 0) {
        EVENTMGR_sendEvent(EVENT_SIDESELECTMENU, nullptr);
        nextStep(c, 1);
    }
    return BEMENU_currentMenu() == 0 ? 1 : 0;
}

int32_t CHOREO_taskRaiseTieMenu(CHOREO_CONTEXT *, int32_t first, int32_t second, int32_t skip) {
    trace("RaiseTieMenu", first, second, skip);
    m_state.tieMenu = 1;
    EVENTMGR_sendEvent(EVENT_TIEMENU, nullptr);
    return 1;
}

int32_t CHOREO_taskRaiseCoachMenu(CHOREO_CONTEXT *, int32_t first, int32_t second, int32_t skip) {
    trace("RaiseCoachMenu", first, second, skip);
    m_state.coachMenu = 1;
    EVENTMGR_sendEvent(EVENT_COACHMENU, nullptr);
    return 1;
}

int32_t CHOREO_taskBringUpMatchStats(CHOREO_CONTEXT *, int32_t value, int32_t second, int32_t skip) {
    trace("BringUpMatchStats", value, second, skip);
    // In demo mode the exit state is set instead of showing the statistics.
    if (VAR_getInt("DEMO_MODE")) BE_setExitState(1);
    else send(EVENT_MATCHSTATS, value);
    return 1;
}

int32_t CHOREO_taskAllowAllButtonsToSkip(CHOREO_CONTEXT *, int32_t value, int32_t second, int32_t skip) {
    trace("AllowAllButtonsToSkip", value, second, skip);
    send(EVENT_ALLBUTTONSSKIP, value);
    return 1;
}

int32_t CHOREO_taskSendPlayersFarAway(CHOREO_CONTEXT *, int32_t first, int32_t second, int32_t skip) {
    trace("SendPlayersFarAway", first, second, skip);
    static const int32_t away[3] = {14000, 0, 14000};
    for (TEAM &team : Team)
        for (PLAYER *p : team.roster)
            if (p && p->actor) _ACTOR_hardBlip__X(p->actor, away);
    // The referee is not in a team roster and has to be moved separately.
    _ACTOR_hardBlip__X(&MEM_Actors[ACTOR_REFEREE], away);
    return 1;
}

int32_t CHOREO_taskMakeSubsLookNice(CHOREO_CONTEXT *, int32_t first, int32_t second, int32_t skip) {
    trace("MakeSubsLookNice", first, second, skip);
    if (LINEUP_getNumberOfUnresolvedSubs(0) || LINEUP_getNumberOfUnresolvedSubs(1)) LOADSCREEN_init(1);
    return 1;
}

int32_t CHOREO_taskDrawLoadingText(CHOREO_CONTEXT *, int32_t flag, int32_t second, int32_t skip) {
    trace("DrawLoadingText", flag, second, skip);
    if (flag) return 1;
    LOADSCREEN_shutdown(1);
    // The order matters: tactics first, then destinations, then the players are put there, then
    // they get their tasks. Each stage is done for both sides before the next begins.
    TACTEV_updateGameTacticalInfo(Game.state, 1);
    for (int32_t side : {0, 1}) TEAM_setdestination(side, Game.state, 1);
    for (int32_t side : {0, 1}) TEAM_blipPlayersToDest(side);
    for (int32_t side : {0, 1}) TEAM_settask(side);
    TEAM_updateLastMan();
    return 1;
}

int32_t CHOREO_taskSetCrowdIntensity(CHOREO_CONTEXT *, int32_t level, int32_t second, int32_t skip) {
    trace("SetCrowdIntensity", level, second, skip);
    send(EVENT_CROWDINTENSITY, level);
    return 1;
}

int32_t CHOREO_taskStartBorderTreatment(CHOREO_CONTEXT *, int32_t type, int32_t second, int32_t skip) {
    trace("StartBorderTreatment", type, second, skip);
    // The pop-up is only put up: there is no delay and no showing time, and hiding it is left to
    // another row such as EndPopups.
    if (CHOREO_configurePopup(type, CHOREO_getPopupDataPointer())) send(EVENT_POPUPSHOW, 0);
    return 1;
}
