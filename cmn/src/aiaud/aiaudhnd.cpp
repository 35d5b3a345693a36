// The commentary director's event subscriptions and handlers: what each
// match event changes in AiAudio, which generator or effect it reaches and
// the few phrases the handlers speak themselves.  Handlers run at once, on
// the sender's thread, inside the simulation's tick: they read the match
// records and never write them.
#include <cstdlib>
#include <cstring>

#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/ai/lineup.h"
#include "cmn/src/ai/rules/field.h"
#include "cmn/src/ai/stats/stats.h"
#include "cmn/src/aiaud/aiaudgen.h"
#include "cmn/src/aiaud/aiaudio.h"
#include "cmn/src/aiaud/aiaudpay.h"
#include "cmn/src/aiaud/aiaudsfx.h"
#include "cmn/src/audio/auddbg.h"
#include "cmn/src/audio/audoop.h"
#include "cmn/src/chore/choreo.h"
#include "cmn/src/event/conman.h"
#include "cmn/src/event/eventmgr.h"
#include "cmn/src/mathematics/planar.h"
#include "cmn/src/options/options.h"
#include "core/calllog.h"
#include "core/random.h"

namespace {

// The first two are bits tested with &, STATE_INPLAY is compared with the whole of Game.state, and
// SPECIALMOVE_BYTE is an index into the ratings bytes.
enum { SHOOTOUT_DECIDED = 0x20, BALLFLAG_OFFSIDESPEECH = 0x2, STATE_INPLAY = 9, SPECIALMOVE_BYTE = 5 };

// Unsigned, so that an age taken as now() minus an earlier reading stays right even when the timer
// wraps.
uint32_t now() { return static_cast<uint32_t>(GAMETIME_getTimer()); }

void phrase(int32_t id) { AiAUDIOEVT_spcEvent(id, 0); }

// Called by the cases that end a passing move: kick-offs, balls out of play, saves, deflections,
// fouls and offsides. A new one that forgets it lets the count run on into the next move.
void resetPasses() { AiAudio.passChain = AiAudio.passCount = 0; }

const ACTOR *actorOf(const PLAYER *p) { return p ? p->actor : nullptr; }

int32_t crowdMaster() { return AiAUDIOTN_tuningSfxTbl.crowdEventMasterVolume; }

// Finds the level by its name in gCrowdLevelsTable. An unknown name gives 0, the same as a level
// set to 0, so the spelling must match the table exactly.
int32_t crowdLevel(const char *name) {
    for (int32_t i = 0; i < AUDTN_CROWDLEVELS; ++i)
        if (std::strcmp(gCrowdLevelsTable[i], name) == 0) return AiAUDIOTN_tuningSfxTbl.crowdLevels[i];
    return 0;
}

// Without an options record the mode counts as 0 and the answer is false.
bool introMode() {
    const GAMEOPTIONS *o = OPTIONS_getCurrActiveOptions();
    const int32_t mode = o ? o->InternalGameMode : 0;
    return mode == 37 || mode == 38;
}

// The crowd's reaction to a foul on the tackled player.
int32_t foulCrowdEvent(const PLAYER *tackled) {
    // Role 0 is tested before the team, so such a player gives 15 on either side. The player must
    // not be null; both callers test a.tackled first.
    if (tackled->role == 0) return 15;
    return tackled->team == 0 ? 24 : 25;
}

// The words of a payload as far as the id's declared size reaches (a
// sender's record need not be longer), zeros beyond and for none.
template <typename VIEW>
VIEW view(int32_t id, const void *payload) {
    // The copy is bounded by both sizes: a declared size larger than VIEW is cut to VIEW, and a
    // smaller one leaves the remaining words zero. With a declared size of 0 the result is all
    // zeros even if a payload pointer arrives.
    VIEW v{};
    int32_t bytes = EVENTMGR_payloadSize(id);
    if (bytes > static_cast<int32_t>(sizeof v)) bytes = sizeof v;
    if (payload && bytes > 0) std::memcpy(&v, payload, static_cast<size_t>(bytes));
    return v;
}

// Leaves lastPossessor and the pass counters alone, so the next tick does not take an unchanged
// carrier for a new one and announce him again.
void clearPossessionNotes() {
    AIAUDIO &a = AiAudio;
    for (uint32_t &t : a.passChainTimes) t = 0;
    a.commentedPossessor = nullptr;
    a.possessionStartZ = 0;
    a.possessionMark = 0;
}

// A ball out past the posts: near the goal mouth, low enough.
bool outNearGoal(int32_t above) {
    // The height allowance is the caller's (0 for event 211, 48 for speech kind 30), while the
    // allowance of 64 outside each post is fixed.
    const int32_t y = Ball.outPos[1];
    const int32_t x = std::abs(Ball.outPos[0]);
    return y <= Field.goalHeight + above && x <= Field.goalHalfWidth + 64;
}

bool setPieceOrShootout() { return ConMan.ballAction == 4 || GameTime.periodType == PERIOD_SHOOTOUT; }

void generic(int32_t id, const AIAUDPAYWORDS &w) {
    AIAUDIO &a = AiAudio;
    // Word 0 is read as a player for the cases that use p0. Case 187 takes the same word as a
    // plain number, so p0 has no meaning there.
    PLAYER *p0 = AIAUDPAY_player(w.word[0]);
    switch (id) {
        case 9:
            AiAUDIOGEN_endOfHalf();
            AUDOOP_queueStadiumAnnouncer(Game.endingState == 14 ? 1 : 2, 0, 1);
            break;
        case 14:
            // The player comes from Game.subPlayer, not from the payload. A null player or a slot
            // outside the squad yields no record, and nothing is marked.
            if (AIAUDSHOTSTAT *s = AiAUDIO_shotStat(Game.subPlayer)) s->offPitch = 1;
            break;
        case 16: AiAUDIO_addTimer(AiAUDIOGEN_subsDone, 60); break;
        case 19:
            // Opens the latch set by event 130; until it is cleared, a further event 130 is
            // ignored apart from the pass reset.
            a.foulInProgress = 0;
            if (Game.restartState == 3) AiAUDIOSFX_playCrowdEvent(18, crowdMaster());
            break;
        case 39:
            if (AIstats.shootOut.flags & SHOOTOUT_DECIDED) {
                // Fills in 3 only where no result has been noted yet, so an earlier result stands.
                // It must precede the call, which then finds a result in place.
                if (a.shootoutResult == 0) a.shootoutResult = 3;
                AiAUDIOGEN_shootoutOver();
            } else if (now() - a.lastSaveTime >= 180 && ConMan.contactKind != 1 && ConMan.contactKind != 2) {
                AiAUDIO_goalkickCalled();
            }
            break;
        case 47:
            if (p0) AiAUDIOSFX_collisionSfx(actorOf(p0));
            break;
        case 49:
            resetPasses();
            // Must come before the timer is added: AiAUDIO_initHalf empties the timer list, and in
            // the other order the start-of-period line would be lost.
            AiAUDIO_initHalf();
            AiAUDIO_addTimer(AiAUDIOGEN_startOfHalf, 60);
            if (Game.state == 6) AUDOOP_clearAnnouncerQueue();
            break;
        case 81:
            resetPasses();
            AiAUDIOSFX_whistleImmediate(34);
            AiAUDIO_throwinCalled();
            break;
        case 82:
            resetPasses();
            AiAUDIOSFX_whistleImmediate(34);
            // The whistle and the crowd react at once, the words a second and a half later (90
            // ticks at 60 a second).
            AiAUDIO_addTimer(AiAUDIO_cornerCalled, 90);
            // The level is passed shifted left by 16 bits: a table value of 80 goes out as
            // 5242880, to be reached over the 120 given as second argument.
            AiAUDIOSFX_setCrowdNewLevel(crowdLevel("SCORECHANCE_LEVEL") << 16, 120);
            break;
        case 83:
            resetPasses();
            AiAUDIOSFX_whistleImmediate(34);
            // In a shoot-out the whistle still sounds, but no goal kick follows, so the line is
            // left out.
            if (GameTime.periodType != PERIOD_SHOOTOUT) AiAUDIO_goalkickCalled();
            break;
        case 86: AiAUDIOSFX_playSfxPanVol(26, Ball.pos); break;
        case 87:
        case 92:
        case 94:
        case 96: AiAUDIOSFX_bounceSfx(); break;
        case 90: {
            // The special-move kind is byte 5 of the player's attribute
            // record (his converted rating bytes), as the attribute remarks
            // read their grades.
            const GAMEOPTIONS *o = OPTIONS_getCurrActiveOptions();
            if (o && o->StarAbilities && p0 && p0->ratings && p0->ratings[SPECIALMOVE_BYTE] == 6 && p0->pad &&
                Game.state == STATE_INPLAY)
                AiAUDIOSFX_playSfxPanVol(52, Ball.pos);
            // Stored whatever the test above decided: that test governs the sound alone.
            a.dribbleMove = w.word[7];
            break;
        }
        case 93:
            a.lastLooseBallTime = now();
            AiAUDIOSFX_bounceSfx();
            break;
        case 95:
            // The order matters: the lists are started afresh, both candidates are added, and the
            // pick comes last.
            AiAUDIOEVT_initEventLists();
            AiAUDIOEVT_addEvent(1207, 1);
            AiAUDIOEVT_addEvent(2664, 1);
            AiAUDIOEVT_pickEvents(0);
            break;
        case 97:
        case 153:
        case 154:
            resetPasses();
            // The hit kind is 0 for event 97, 1 for 154 and 2 for 153; note that the last two do
            // not follow the order of their ids.
            AiAUDIOGEN_ballHitPlayer(p0, id == 97 ? 0 : id == 153 ? 2 : 1);
            break;
        case 99:
        case 100:
        // Events 99, 100 and 101 become styles 1, 2 and 3.
        case 101: a.kickStyle = static_cast<uint16_t>(id - 98); break;
        case 102:
            AiAUDIOSFX_playSfxPanVol(4, Ball.pos);
            a.chestControl = 1;
            break;
        case 103: AiAUDIOSFX_playSfxPanVol(33, Ball.pos); break;
        case 106:
            AiAUDIOGEN_startKick(p0, static_cast<int32_t>(w.word[2]));
            AiAUDIOSFX_kickSfx(p0, static_cast<int32_t>(w.word[3]), static_cast<int32_t>(w.word[2]));
            break;
        case 107:
            resetPasses();
            AiAUDIOGEN_goalieSave(p0, static_cast<int32_t>(w.word[4]), static_cast<int32_t>(w.word[5]));
            break;
        case 108: AiAUDIOGEN_saveAnimSFX(p0, static_cast<int32_t>(w.word[4])); break;
        case 110:
            resetPasses();
            AiAUDIOGEN_kickoff();
            break;
        case 111:
            a.foulInProgress = 0;
            AiAUDIOGEN_callPenalty(p0);
            break;
        case 113: phrase(1640); break;
        case 117:
            a.foulInProgress = 0;
            AiAUDIOGEN_freeKickTaken(p0);
            break;
        case 118: CONMAN_updateBallAction(2); break;
        case 120:
            a.foulInProgress = 0;
            AiAUDIOSFX_playCrowdEvent(19, crowdMaster());
            break;
        case 121:
            if (Game.state == 3)
                phrase(2521);
            else if (Game.state == 2)
                phrase(2513);
            break;
        case 122:
            // The period index counts from 0, so this answers in the second period and stays
            // silent in the first and in any later one.
            if (GameTime.periodIndex == 1) {
                a.injuryTimeCalled = 1;
                AiAUDIOGEN_callInjuryTime();
            }
            break;
        case 123:
        case 124:
            // The pending kick call is dropped before either whistle, so that no callback stays
            // recorded past the end of play.
            a.kickTime = a.kickDelay = 0;
            a.kickCallback = nullptr;
            if (id == 123) {
                AiAUDIOSFX_crowdEvent(9);
                AiAUDIOSFX_whistleFulltime();
            } else {
                AiAUDIOSFX_whistleHalftime();
                AiAUDIOSFX_crowdEvent(9);
            }
            break;
        case 125:
        case 146: AiAUDIOSFX_whistleImmediate(34); break;
        case 126:
            if (Ball.possessor && Ball.possessor->team == 0) AiAUDIOSFX_crowdEvent(27);
            break;
        case 128: {
            const PLAYER *c = Ball.possessor;
            // The remainder runs from 0 to 99 and 0 to 79 pass, so the line is spoken about four
            // times in five, and then just for a carrier beyond his own third and outside the
            // penalty area.
            if (c && AiAUDIO_playerThird(c) != AIAUDIO_OWNTHIRD && !FIELD_inpenaltyarea(PLAYER_position(c)) &&
                random() % 100u < 80u)
                phrase(2564);
            break;
        }
        case 147:
            // Raised before the generator runs, and lowered again by event 203 when the replay is
            // called.
            a.goalReplayFlag = 1;
            AiAUDIOGEN_goalScored(p0, AIAUDPAY_player(w.word[1]));
            break;
        case 148: a.ballOut = 1; break;
        case 150:
            AiAUDIOGEN_playerSubbed(p0);
            AUDOOP_queueStadiumAnnouncer(1, 1, 1);
            break;
        case 155: {
            int32_t side = 0, slot = 0;
            // Side and slot are needed as outputs of the call but not used; what counts is that it
            // finds no substitution, and that the wall has three players or more.
            if (!LINEUP_getnextsub(&side, &slot) && ConMan.wallCount >= 3) phrase(54);
            break;
        }
        case 156: a.lastBallHitPlayer = p0; break;
        case 161: a.scriptFlag = 1; break;
        case 173: a.replayPhrase = 0; break;
        case 187: AiAUDIOSFX_playTransition(static_cast<int32_t>(w.word[0])); break;
        case 203:
            a.goalReplayFlag = 0;
            AiAUDIOGEN_callAutoReplay();
            break;
        case 205:
            // The lead-in must be sent before the phrase it introduces; offside() and speech()
            // keep the same order.
            phrase(AIAUDEVT_LEADIN);
            phrase(2700);
            break;
        case 208:
            // A near miss noted by event 211 is spoken of once: whichever of 208 and 213 comes
            // first uses the flag up.
            if (a.nearMissOut) phrase(1091);
            a.nearMissOut = 0;
            break;
        case 210:
            if (a.foulReplayPending) phrase(1088);
            a.foulReplayPending = 0;
            break;
        case 211:
            if (!setPieceOrShootout()) {
                // The flag is set in about 60 of 100 near misses. It stays set even when the
                // contact kind silences the phrase below, so events 208 and 213 can still take it
                // up.
                if (outNearGoal(0) && random() % 100u < 60u) a.nearMissOut = 1;
                if (a.nearMissOut && ConMan.contactKind != 1 && ConMan.contactKind != 2) phrase(2444);
            }
            break;
        case 213:
            if (a.nearMissOut) phrase(994);
            a.nearMissOut = 0;
            break;
        case 142:
            if (p0) AiAUDIOSFX_playerFallSfx(actorOf(p0), 30);
            break;
        case 143:
            if (p0) AiAUDIOSFX_playerStumbleSfx(actorOf(p0));
            break;
        default: break;  // 60, 61, 104, 114, 201, 206, 207, 209, 212, 214: no commentary
    }
}

// One tackle is spread over several events. Event 137 opens the record in AiAudio, 138 to 141 fill
// in kind, severity, foul and outcome, and 130, 133, 135, 145 and 198 act on it. The readers of
// the players test them for null, as no tackle may have been opened in this period.
void tackle(int32_t id, const AIAUDPAYTACKLE &t) {
    AIAUDIO &a = AiAudio;
    PLAYER *w0 = AIAUDPAY_player(t.tackler);
    PLAYER *w1 = AIAUDPAY_player(t.tackled);
    switch (id) {
        case 137:
            a.tackleTime = now();
            a.tackler = w0;
            a.tackled = w1;
            a.tackleKind = 4;
            a.tackleSeverity = a.tackleOutcome = a.foulSanction = 0;
            a.foulCalled = 0;
            a.tackleSpeechA = a.tackleSpeechB = nullptr;
            a.scriptFlag = a.tackleCrowdDone = 0;
            // The possessor is tested for null first; otherwise a loose ball and an unknown
            // tackled player would compare equal.
            a.tackledHadBall = Ball.possessor && Ball.possessor == w1 ? 1 : 0;
            if (w1 && (w1->flags & PLAYERFLAG_SLOWED)) a.tackledSlowed = 1;
            break;
        case 138: a.tackleKind = AIAUDPAY_low(t.kind); break;
        case 139: {
            // Accepts details for the player named by event 137 and no other. The null test keeps
            // an unknown player from matching an empty record.
            if (!w1 || w1 != a.tackled) break;
            uint16_t severity = AIAUDPAY_low(t.severity);
            const GAMEOPTIONS *o = OPTIONS_getCurrActiveOptions();
            // Severity 3 is lowered to 2 when injuries are switched off or the victim word is 1.
            // Without an options record injuries count as on.
            if (severity == 3 && ((o && !o->Injuries) || t.victimWord == 1)) severity = 2;
            a.tackleSeverity = severity;
            // Counts by the severity as sent, while the injury count below uses the lowered one. A
            // 3 with injuries off stores 2, adds one foul and adds no injury.
            if (static_cast<int32_t>(t.severity) >= 2) ++a.foulCount;
            if (severity == 3 && !a.tackledSlowed) ++a.injuryCount;
            break;
        }
        case 140: a.foulCalled = 1; break;
        case 141: {
            a.tackleOutcome = AIAUDPAY_low(t.outcome);
            if (a.tackleOutcome == 5 || a.tackleOutcome == 6) {
                AiAUDIOSFX_playSfxPanVol(33, Ball.pos);
                // Without a kicker, trackLooseBall stops judging the earlier shot against the
                // keeper.
                a.kicker = nullptr;
            }
            const PLAYER *r = AIAUDPAY_player(t.receiver);
            // A ball that falls to the tackled player or a team-mate has not changed sides, so
            // outcome 5 goes back to 0. This comes after the sound, which is played either way.
            if (a.tackleOutcome == 5 && r && a.tackled && (r == a.tackled || r->team == a.tackled->team))
                a.tackleOutcome = 0;
            break;
        }
        case 135: {
            a.foulSanction = 0;
            AiAUDIOGEN_tackleNoFoul();
            if (a.tackleOutcome >= 5) clearPossessionNotes();
            const PLAYER *tr = a.tackler, *td = a.tackled;
            if (!tr || !td) break;
            // A hard tackle on team 0 takes precedence and ends the case, so at most one crowd
            // event comes from it.
            if (td->team == 0 && a.tackleSeverity >= 2) {
                AiAUDIOSFX_crowdEvent(13);
                break;
            }
            if (a.tackleOutcome >= 5 && tr->role != 0) {
                // The tackler's distance from the net he attacks is tested first, then the tackled
                // player's. With the tackler at 2500 and the tackled player at 1900, a tackler of
                // team 1 gives event 26, and one of team 0 gives 9 inside the penalty area or 27
                // outside it.
                if (AiAUDIOGEN_getDistFromOppNet(tr) < 2016)
                    AiAUDIOSFX_crowdEvent(tr->team == 0 ? 23 : 22);
                else if (AiAUDIOGEN_getDistFromOppNet(td) < 2016)
                    AiAUDIOSFX_crowdEvent(tr->team == 0 ? (FIELD_inpenaltyarea(PLAYER_position(td)) ? 9 : 27) : 26);
            }
            break;
        }
        case 130:
            resetPasses();
            // Events 19, 111, 117 and 120 and the start of a period clear this latch. A repeated
            // call before then brings no second whistle or announcement.
            if (a.foulInProgress) break;
            a.foulInProgress = 1;
            a.foulSanction = AIAUDPAY_low(t.sanction);
            AiAUDIOSFX_whistleDelayed(35, 15);
            AiAUDIOSFX_fadeOutChant(300);
            // Shared with event 133: whichever comes first gives the crowd's reaction, and the
            // next event 137 allows a new one.
            if (a.tackled && !a.tackleCrowdDone) {
                a.tackleCrowdDone = 1;
                AiAUDIOSFX_crowdEvent(foulCrowdEvent(a.tackled));
            }
            // Sanctions 2 and 3 queue announcement 4, and sanction 4 queues announcement 5; any
            // other value is not announced.
            if (Game.restartState != 4) {
                if (t.sanction == 2 || t.sanction == 3)
                    AUDOOP_queueStadiumAnnouncer(4, 1, 1);
                else if (t.sanction == 4)
                    AUDOOP_queueStadiumAnnouncer(5, 1, 1);
            }
            break;
        case 133:
            if (a.tackler && a.tackled && !a.tackleCrowdDone) {
                a.tackleCrowdDone = 1;
                AiAUDIOSFX_crowdEvent(foulCrowdEvent(a.tackled));
            }
            break;
        case 198:
            // Runs before the possession notes are wiped, while they still describe the move that
            // the foul stopped.
            AiAUDIOGEN_callFoul();
            clearPossessionNotes();
            break;
        case 145:
            // Event 137 sets the kind to 4, so the slide is heard only once event 138 has named
            // kind 0.
            if (w0 && a.tackleKind == 0) AiAUDIOSFX_slideSfx(actorOf(w0), w0);
            break;
        case 144:
            if (!FIELD_inpenaltyarea(Ball.pos) && !ConMan.wallActive) phrase(2452);
            break;
        case 180:
            if (Game.state == 10 && Fault.card) AiAUDIO_bookingScriptSkipped();
            if (Game.state == 12 && GameTime.periodIndex == 0 && !a.introDone) {
                if (introMode()) {
                    // This id is the popup's and hides the event id inside the block. It starts as
                    // RODERA_NOID, so a flow that writes nothing gives type -1 and no popup; types
                    // 0 to 60 are run.
                    uint32_t id = RODERA_NOID;
                    RODERA_introFlow(&id, a.roderaPhrases);
                    const int32_t type =
                        id == RODERA_NOID ? -1 : CHOREO_roderaIDtoPopupType(static_cast<int32_t>(id));
                    if (type >= 0 && type < 61) CHOREO_runPopup(type, 0);
                }
                AiAUDIO_introCommentary();
            }
            break;
        default: break;  // 132, 136
    }
}

// The offside calls: how far the nearest defender stood from the offside player.
void offside(int32_t kind, PLAYER *p) {
    AiAUDIOSFX_whistleImmediate(34);
    resetPasses();
    // Null when the player, his side or its opponent is missing; the call then stays at the
    // neutral 1632.
    PLAYER *c = p && p->side && p->side->opponent ? player_closest_to_ball(p->side->opponent, 255) : nullptr;
    // The ball's flag outranks the kind: phrase 1635 is spoken even for kind 35.
    if (Ball.flags & BALLFLAG_OFFSIDESPEECH) {
        phrase(AIAUDEVT_LEADIN);
        phrase(1635);
        return;
    }
    if (kind == 35) {
        phrase(1636);
        return;
    }
    // Used between the two limits and outside the attacking third. In that third a distance of 200
    // gives 1634, 300 keeps 1632 and 400 gives 1633.
    int32_t call = 1632;
    if (p && AiAUDIO_playerThird(p) == AIAUDIO_ATTACKTHIRD && c) {
        const int32_t *cp = PLAYER_position(c), *pp = PLAYER_position(p);
        const int32_t d = roughhypot(pp[0] - cp[0], pp[2] - cp[2]);
        if (d >= 353)
            call = 1633;
        else if (d < 240)
            call = 1634;
    }
    phrase(AIAUDEVT_LEADIN);
    phrase(call);
}

void speech(const AIAUDPAYSPEECH &s) {
    PLAYER *arg = AIAUDPAY_player(s.arg1);
    const PLAYER *carrier = Ball.possessor;
    switch (s.kind) {
        case 14:
            if (arg && AiAUDIO_playerThird(arg) != AIAUDIO_OWNTHIRD) phrase(1210);
            break;
        case 16:
            if (carrier && AiAUDIO_playerThird(carrier) != AIAUDIO_ATTACKTHIRD) phrase(23);
            break;
        case 17:
        case 18:
        case 22:
            // Requires the carrier and the named player to be on one team, and is dropped once the
            // carrier has reached the attacking third.
            if (carrier && arg && carrier->team == arg->team && AiAUDIO_playerThird(carrier) != AIAUDIO_ATTACKTHIRD)
                phrase(s.kind == 17 ? 1414 : s.kind == 18 ? 1415 : 1419);
            break;
        case 27: phrase(2685); break;
        case 28: phrase(2684); break;
        case 29: phrase(2698); break;
        case 30:
            // Out by height or by width, but not by both. A ball 30 above the bar and inside the
            // posts passes; one 30 above and 20 outside a post is near enough for outNearGoal yet
            // fails the second test.
            if (!setPieceOrShootout() && outNearGoal(48) &&
                (Ball.outPos[1] <= Field.goalHeight || std::abs(Ball.outPos[0]) <= Field.goalHalfWidth))
                phrase(2699);
            break;
        case 34:
            // The first period has its own line. Later periods speak only if the result has been
            // called, as two phrases, each with its own lead-in.
            if (GameTime.periodIndex == 0) {
                phrase(AIAUDEVT_LEADIN);
                phrase(393);
            } else if (AiAudio.resultCalled) {
                phrase(AIAUDEVT_LEADIN);
                phrase(103);
                phrase(AIAUDEVT_LEADIN);
                phrase(introMode() ? 1778 : 1898);
            }
            break;
        case 35:
        case 36: offside(static_cast<int32_t>(s.kind), arg); break;
        case 37: phrase(1631); break;
        default: break;  // the other kinds say nothing
    }
}

}  // namespace

int32_t AiAUDIO_genericEventHandler(int32_t id, void *payload) {
    // Refreshed before the event is handled, so that the generators decide on the current state of
    // the speech stream rather than last tick's.
    AiAUDIOEVT_updateSpeechStreamInfo();
    generic(id, view<AIAUDPAYWORDS>(id, payload));
    return 0;
}

int32_t AiAUDIO_ballCollisionEventHandler(int32_t id, void *payload) {
    AiAUDIOEVT_updateSpeechStreamInfo();
    PLAYER *p = AIAUDPAY_player(view<AIAUDPAYWORD>(id, payload).word0);
    if (id == 84) {
        // A post counts only while the ball is loose; the crossbar below has no such condition.
        if (!Ball.possessor) {
            AiAUDIOSFX_ballCollision(p, 26);
            AiAUDIOGEN_hitPost(Ball.speedXZ);
        }
    } else if (id == 85) {
        AiAUDIOSFX_ballCollision(p, 26);
        AiAUDIOGEN_hitCrossbar(Ball.speedXZ);
    } else if (id == 89) {
        AiAUDIOSFX_ballCollision(p, 22);
    }
    return 0;
}

int32_t AiAUDIO_tackleEventHandler(int32_t id, void *payload) {
    AiAUDIOEVT_updateSpeechStreamInfo();
    tackle(id, view<AIAUDPAYTACKLE>(id, payload));
    return 0;
}

int32_t AiAUDIO_substituteTypeEventHandler(int32_t id, void *payload) {
    // Just stores the word for later use. Nothing is spoken, so the speech stream is not
    // refreshed.
    AiAudio.substituteType = view<AIAUDPAYWORD>(id, payload).word0;
    return 0;
}

int32_t AiAUDIO_AISpeechEventHandler(int32_t id, void *payload) {
    AiAUDIOEVT_updateSpeechStreamInfo();
    speech(view<AIAUDPAYSPEECH>(id, payload));
    return 0;
}

namespace {

// Taken from the record types, so a changed record changes its subscriptions too. The 16-bit type
// matches SUBSCRIPTION::bytes.
enum : int16_t {
    WORD = sizeof(AIAUDPAYWORD),
    PAIR = sizeof(AIAUDPAYPAIR),
    WORDS = sizeof(AIAUDPAYWORDS),
    TACKLE = sizeof(AIAUDPAYTACKLE),
    SPEECH = sizeof(AIAUDPAYSPEECH),
};
// The values index kHandlers, so a new handler needs its entry at the same position in both.
enum HANDLER : uint8_t { GEN, BALL, TKL, SUB, AIS };

struct SUBSCRIPTION {
    int16_t id;
    int16_t bytes;
    HANDLER handler;
};

// In subscription order.  Events 99 to 101 and 124 carry the eight-word
// record their senders have always been checked against.
constexpr SUBSCRIPTION kSubscriptions[] = {
    {147, WORDS, GEN},  {148, WORDS, GEN},  {49, WORDS, GEN},   {82, WORDS, GEN},   {81, WORDS, GEN},
    {83, WORDS, GEN},   {84, WORD, BALL},   {85, WORD, BALL},   {86, WORDS, GEN},   {87, WORDS, GEN},
    {97, WORDS, GEN},   {99, WORDS, GEN},   {100, WORDS, GEN},  {101, WORDS, GEN},  {102, WORDS, GEN},
    {103, WORDS, GEN},  {104, WORDS, GEN},  {106, WORDS, GEN},  {107, WORDS, GEN},  {108, WORDS, GEN},
    {110, WORDS, GEN},  {111, WORDS, GEN},  {113, WORDS, GEN},  {117, WORDS, GEN},  {118, WORDS, GEN},
    {114, WORDS, GEN},  {122, WORDS, GEN},  {123, WORD, GEN},   {124, WORDS, GEN},  {125, WORDS, GEN},
    {146, WORDS, GEN},  {150, WORDS, GEN},  {12, WORD, SUB},    {16, WORD, GEN},    {14, WORD, GEN},
    {155, WORDS, GEN},  {156, WORDS, GEN},  {121, WORD, GEN},   {120, WORDS, GEN},  {90, WORDS, GEN},
    {89, WORD, BALL},   {153, WORDS, GEN},  {154, WORDS, GEN},  {9, WORD, GEN},     {161, WORD, GEN},
    {203, WORD, GEN},   {205, WORD, GEN},   {206, WORD, GEN},   {207, WORD, GEN},   {173, WORD, GEN},
    {39, WORD, GEN},    {61, WORD, GEN},    {96, WORD, GEN},    {94, WORDS, GEN},   {93, WORDS, GEN},
    {92, WORDS, GEN},   {95, WORDS, GEN},   {137, TACKLE, TKL}, {138, TACKLE, TKL}, {136, TACKLE, TKL},
    {139, TACKLE, TKL}, {140, WORD, TKL},   {141, TACKLE, TKL}, {130, TACKLE, TKL}, {135, WORD, TKL},
    {132, TACKLE, TKL}, {133, WORD, TKL},   {198, WORD, TKL},   {142, WORD, GEN},   {143, WORD, GEN},
    {47, WORDS, GEN},   {145, TACKLE, TKL}, {144, WORD, TKL},   {180, WORD, TKL},   {128, WORD, GEN},
    {187, PAIR, GEN},   {201, 0, GEN},      {208, 0, GEN},      {209, 0, GEN},      {210, 0, GEN},
    {211, 0, GEN},      {212, 0, GEN},      {213, 0, GEN},      {214, 0, GEN},      {60, 0, GEN},
    {19, 0, GEN},       {126, 0, GEN},      {EVENTMGR_AUDIOEVENT, SPEECH, AIS},
};
// Adding or removing a row stops the build until this count is changed as well, which catches a
// row lost by accident.
static_assert(sizeof kSubscriptions / sizeof kSubscriptions[0] == 88);

// In the order of HANDLER: GEN first, AIS last. Swapping two entries would compile, since the
// signatures agree, but send events to the wrong handler.
constexpr EVENTHANDLER kHandlers[] = {AiAUDIO_genericEventHandler, AiAUDIO_ballCollisionEventHandler,
                                      AiAUDIO_tackleEventHandler, AiAUDIO_substituteTypeEventHandler,
                                      AiAUDIO_AISpeechEventHandler};

}  // namespace

void AiAUDIO_registerEvents() {
    // A refused subscription (the id's five slots taken) is recorded by the
    // event manager; the director goes on without that event.
    for (const SUBSCRIPTION &s : kSubscriptions) EVENTMGR_registerEvent(s.id, s.bytes, kHandlers[s.handler]);
}
