// The overlay and indicator switches of a frame (wvoverlay.h).
#include "cmn/src/wv/wvoverlay.h"

#include <cstring>

#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/api/indicator.h"
#include "cmn/src/ai/pad/aictl.h"
#include "cmn/src/ai/script/script.h"
#include "cmn/src/ai/stats/stats.h"
#include "cmn/src/be/besim.h"
#include "cmn/src/be/bestate.h"
#include "cmn/src/chore/choreo.h"
#include "cmn/src/ctl/accumeter.h"
#include "cmn/src/options/options.h"
#include "cmn/src/rep/replay.h"
#include "cmn/src/util/var.h"
#include "cmn/src/wv/wv.h"
#include "cmn/src/wv/wvworld.h"

// Decides for each frame which overlays and indicators may show. WV_updateIndicatorsAndOverlays
// first copies the match, replay, script and clock state into a WVOVERLAYINPUT, then applies it
// together with the active options. The apply step writes its results into gWVWorld and masks
// entries of the simulation's indicator list as it walks them. Most decisions share one test for
// moments when play is covered or stopped, and this switch is applied near the end so that it can
// overrule the clock and radar chosen before it.
int32_t gOnOffPopupsIndicators = 1;

void WV_readOverlayInput(WVOVERLAYINPUT *in) {
    std::memset(in, 0, sizeof *in);
    in->gameState = Game.state;
    in->normalPlay = be.state == BESTATE_NORMAL;
    in->meterVisible = ACCUMETER_getVisibleStatus(0) || ACCUMETER_getVisibleStatus(1);
    in->paused = BESIM_isPaused();
    in->replayState = BE_inReplayState();
    in->playback = REPLAY_playbackActive();
    in->autoReplay = be.state == BESTATE_AUTOREPLAY;
    // Counts only while the script is live; a detail value alone is not enough.
    in->scriptFullDetail = ScriptControl.detail[0] != 0 && ScriptControl.live != 0;
    in->scriptState8 = ScriptControl.state == 8;
    // The in-match pop-up record is not in the tree yet: no pop-up showing.
    in->popupStatus = 0;
    in->popupPicture = 0;
    in->popupId = 0;
    for (int32_t s = 0; s < 2; ++s) {
        in->humans[s] = Team[s].humanCount;
        in->shotPower[s] = AICTL_renderGetShotPower(s);
        in->shotType[s] = AICTL_getShotType(s);
        in->goals[s] = AIstats.goals[s];
        in->ends[s] = Team[s].end;
    }
    in->choreoHumanIndicators = CHOREO_showHumanIndicators();
    in->highlightMode = CHOREO_isHighlightMode();
    in->periodType = GameTime.periodType;
    in->clockFlags = GameTime.flags;
    in->derivedPlayMode = OPTIONS_getCurrActiveOptions()->DerivedPlayMode;
    in->popupsIndicators = gOnOffPopupsIndicators;
    GAMETIME_getDisplaySecs(&in->clockSeconds, &in->clockExtraSeconds);
}

// Takes the match state from the input record, but still walks the live indicator list and reads
// the people's flags in gWVWorld.
void WV_applyOverlaySwitches(const WVOVERLAYINPUT &in, const GAMEOPTIONS &o) {
    WVWORLD &w = gWVWorld;
    const bool setPiece = in.gameState >= 1 && in.gameState <= 6;
    const bool popupUp = in.popupStatus == 0 && in.popupPicture != 0;
    // A pop-up with id 60 does not suppress the rest, though popupUp still hides the radar for it.
    // A visible power meter suppresses only at set pieces.
    const bool suppressed = in.scriptFullDetail || (popupUp && in.popupId != 60) || in.paused || in.replayState ||
                            !(in.gameState == GAMESTATE_INPLAY || setPiece) || (setPiece && in.meterVisible);
    const bool crowded = in.humans[0] >= 2 || in.humans[1] >= 2;
    const bool all = o.AllIndicators != 0, numbers = o.PlayerNumbers != 0;

    // Starts the list walk, so it must come before the loop that fetches the next indicator.
    INDICATOR_SetFirstIndicators();
    // The loop below only ever sets this flag, so last frame's numbers have to be cleared first.
    for (int32_t i = 0; i < 22; ++i) w.player[i].bShowNumber = 0;
    // Owner markers: shown while choreography allows them; the owner's number
    // lights when his side is steered by a controller.
    auto ownerMarker = [&](INDICATOR *e, int32_t owner) {
        if (!in.choreoHumanIndicators) {
            INDICATOR_MaskIndicator(e);
            return;
        }
        // Players are numbered 0 to 21 across both sides, so owner / 11 is the side: owner 13
        // looks at humans[1].
        if (all && numbers && owner >= 0 && owner < 22 && in.humans[owner / 11] > 0) w.player[owner].bShowNumber = 1;
    };
    while (INDICATOR *e = INDICATOR_GetNextIndicator()) {
        const int32_t owner = e->player;
        switch (e->kind) {
        case 0:
            // When a side has two or more controllers, this kind stays only for a player who also
            // has kind 3 on.
            if ((crowded && !INDICATOR_IsOn(owner, 3)) || suppressed || !(all && o.VisualIndicators && o.FatigueIndicator))
                INDICATOR_MaskIndicator(e);
            break;
        case 2:
        case 3:
        case 7: ownerMarker(e, owner); break;
        case 6:
            // Gives way when the same player already has kind 2 or 3 on.
            if (INDICATOR_IsOn(owner, 2) || INDICATOR_IsOn(owner, 3)) INDICATOR_MaskIndicator(e);
            else ownerMarker(e, owner);
            break;
        case 4:
            if (suppressed || !o.RunIndicators) INDICATOR_MaskIndicator(e);
            break;
        case 5:
            // Unlike the owner markers, this lights the number without a controller on the side,
            // and even when the indicator itself is then masked.
            if (all && numbers && owner >= 0 && owner < 22) w.player[owner].bShowNumber = 1;
            if (suppressed) INDICATOR_MaskIndicator(e);
            break;
        case 11:
            if (in.replayState) INDICATOR_MaskIndicator(e);
            break;
        case 15:
        case 16:
        case 17:
        case 18:
        case 19:
        case 20:
            if (suppressed || !o.StarAbilities) INDICATOR_MaskIndicator(e);
            break;
        default: break;
        }
    }

    w.trophy.bRender = 0;
    for (const WVPLAYER &p : w.player)
        if (p.bVisible == 1 && p.bHoldingTrophy == 1) w.trophy.bRender = 1;

    int32_t clock = all && o.TimeDisplay && !suppressed && in.derivedPlayMode != 2;
    // Playback, period type 3 and states 16 and 17 hide the clock whatever the options say.
    if (in.paused || in.playback || in.periodType == 3 || in.gameState == 16 || in.gameState == 17) clock = 0;
    if (w.bShowPeople == 0) clock = 0;
    w.overlay.bShowClock = clock;
    w.overlay.nClockSeconds = in.clockSeconds;
    w.overlay.nClockExtraSeconds = in.clockExtraSeconds;

    for (int32_t s = 0; s < 2; ++s) {
        w.overlay.shot[1 + s].nPower = in.shotPower[s];
        w.overlay.shot[1 + s].nType = in.shotType[s];
    }
    // Entry 0 mirrors the side that is shooting, side 0 first: powers {0, 40} copy entry 2, and so
    // do two zeros.
    w.overlay.shot[0] = w.overlay.shot[in.shotPower[0] == 0 ? 2 : 1];

    w.overlay.bReplayLogo = in.autoReplay ? !in.highlightMode : in.derivedPlayMode == 2 && !in.highlightMode;
    w.overlay.bPlayerIndicators = !suppressed && !in.meterVisible;
    w.overlay.bShowRadar = 0;
    if (o.Radar && all)
        w.overlay.bShowRadar = !in.scriptState8 && !(in.clockFlags & 0x8) && in.normalPlay && !popupUp &&
                               in.gameState == GAMESTATE_INPLAY && !in.meterVisible && !suppressed;

    for (int32_t s = 0; s < 2; ++s) {
        w.overlay.side[s].nGoals = in.goals[s];
        w.bTeamEndPositive[s] = in.ends[s] == 1;
    }

    // Has to follow the clock and radar decisions, since the off branch overwrites them with 0.
    if (in.popupsIndicators) {
        VAR_setInt("DISABLE_POPUPS", 0);
        w.overlay.bIndicators = all;
    } else {
        VAR_setInt("DISABLE_POPUPS", 1);
        w.overlay.bShowRadar = w.overlay.bIndicators = w.overlay.bOnFieldIndicators = w.overlay.bShowClock = 0;
    }
    w.overlay.bReplay = in.replayState;
}

void WV_updateIndicatorsAndOverlays() {
    WVOVERLAYINPUT in;
    WV_readOverlayInput(&in);
    WV_applyOverlaySwitches(in, *OPTIONS_getCurrActiveOptions());
}
