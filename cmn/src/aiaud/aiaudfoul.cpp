// Foul and booking commentary (see the header).  T is the offender (the
// last tackler), V the player fouled.
#include "cmn/src/aiaud/aiaudfoul.h"

#include <cstdlib>

#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/lineup.h"
#include "cmn/src/ai/rules/field.h"
#include "cmn/src/ai/stats/stats.h"
#include "cmn/src/aiaud/aiaudend.h"
#include "cmn/src/aiaud/aiaudevt.h"
#include "cmn/src/aiaud/aiaudio.h"
#include "cmn/src/aiaud/aiaudsfx.h"
#include "cmn/src/aiaud/aiaudsit.h"
#include "cmn/src/db/vzdbmanage.h"
#include "cmn/src/event/conman.h"
#include "cmn/src/options/options.h"
#include "core/random.h"

namespace {

enum : int32_t {
    LIST = 1,
    // Sanctions of a foul.
    NOCARD = 1,
    YELLOW = 2,
    SECONDYELLOW = 3,
    RED = 4,
    // Crowd reactions.
    BIG_APPLAUSE = 9,
    SMALL_APPLAUSE = 10,
    BAD_FOUL = 13,
    BOOKING = 14,
    PENALTY_GIVEN = 15,
};

uint32_t now() { return static_cast<uint32_t>(GAMETIME_getTimer()); }
void add(int32_t phrase) { AiAUDIOEVT_addEvent(phrase, LIST); }
void pick() { AiAUDIOEVT_pickEvents(0); }
// The remainder runs from 0 to 99, so a call with 33 succeeds for the remainders 0 to 32.
bool chance(uint32_t percent) { return random() % 100u < percent; }
int32_t speechLanguage() {
    const GAMEOPTIONS *o = OPTIONS_getCurrActiveOptions();
    return o ? o->InternalSpeechLanguage : 0;
}

bool keeper(const PLAYER *p) { return p->role == 0; }
bool inBox(const PLAYER *p) { return FIELD_inpenaltyarea(PLAYER_position(p)) != 0; }
bool keeperInBox(const PLAYER *p) { return keeper(p) && inBox(p); }
bool away(const PLAYER *p) { return p->team == 1; }
// Any team value but 1 maps to entry 0, so the index stays within the two sides. The result is a
// reference because AiAUDIOGEN_callFoul raises the counts through it.
AIAUDIOSIDE &sideOf(const PLAYER *p) { return AiAudio.team[p->team == 1 ? 1 : 0]; }
// The dismissal leaves the side with six players.
bool downToSix(const PLAYER *p) {
    // AiAUDIOGEN_callFoul has already counted the current dismissal in sentOff when the triggers
    // ask. A side that started with 11 meets the test at its fifth dismissal, 11 - 6 = 5. The
    // comparison is signed, so a start count below six gives a negative number and no match.
    const AIAUDIOSIDE &s = sideOf(p);
    return static_cast<int32_t>(s.sentOff) == static_cast<int32_t>(s.startPlayers) - 6;
}
int32_t goalsOf(const PLAYER *p) { return AIstats.goals[p->team == 1 ? 1 : 0]; }
bool lateOrExtraTime() { return AiAUDIO_isNearEndOfMatch() || CONMAN_isGameInOT(); }

// The severity-2 pair and the plain line that close the card and foul
// lines: "second" only for a standing tackle (kind 0), then "first", the
// line of a called foul and the plain line, in the order given.
void closingLines(int32_t second, int32_t first, int32_t called, int32_t plain, bool calledFirst) {
    // Unlike foulLines, several candidates may be added here. A called standing tackle of severity
    // 2 with calledFirst false adds second, first, called and plain; a severity 1 tackle that was
    // not called adds the plain line alone. The plain line has no condition, so each route through
    // here offers something.
    const AIAUDIO &a = AiAudio;
    if (calledFirst && a.foulCalled) add(called);
    if (a.tackleSeverity == 2) {
        if (a.tackleKind == 0) add(second);
        add(first);
    }
    if (!calledFirst && a.foulCalled) add(called);
    add(plain);
}

// The line of a foul or card by the first rule that holds: the keeper
// fouled in his box, an injuring contact, a sliding tackle, a player
// fouled without the ball, else the closing lines.
struct LINES {
    // The callers fill this by position, so a change of field order must be made in each brace
    // list as well.
    int32_t keeper, injury, slide, offTheBall, second, first, called, plain;
};
// The order of the rules decides: a sliding tackle of severity 3 takes the injury line, but with
// tackledSlowed set the same tackle falls through to the slide line. The caller works out
// keeperCase; when it passes false, the keeper entry is not read and may be 0.
void foulLines(const LINES &l, bool keeperCase) {
    const AIAUDIO &a = AiAudio;
    if (keeperCase) add(l.keeper);
    else if (a.tackleSeverity == 3 && !a.tackledSlowed) add(l.injury);
    else if (a.tackleKind == 1) add(l.slide);
    else if (!a.tackledHadBall) add(l.offTheBall);
    else closingLines(l.second, l.first, l.called, l.plain, false);
}

int32_t foulPoints(int32_t sanction) {
    // Tested before the card, so a penalty costs 25 points whatever the sanction; a red card costs
    // 50 only without a penalty.
    if (Fault.penalty) return -25;
    switch (sanction) {
        case NOCARD: return -4;
        case YELLOW: return -8;
        case SECONDYELLOW: return -25;
        case RED: return -50;
        default: return 0;
    }
}

// The line on a player sent off: the captain, else by his position.
void sentOffPlayerLine(const PLAYER *t) {
    static VZDBMANAGE manage;
    // The record is static and keeps its contents between calls, so it is cleared before each read
    // to leave nothing of the side read before.
    manage = VZDBMANAGE{};
    if (!VZDB_readManage(&manage, LINEUP_AItoDBteamID(t->team), 0)) return;
    if (manage.captain == t->dbId) {
        add(1132);
        return;
    }
    const VZDBSLOT *slot = VZDB_getPlayerPositionDef(&manage, t->dbId);
    // A player without a slot gets code 0, which no range below accepts, so no line is added for
    // him.
    const int32_t code = slot ? slot->position : 0;
    // Picks between the two phrases of each position range. Code 9 gives 1138 when the first
    // rating is non-zero, and 1128 when it is zero or the player has no ratings.
    const bool first = t->ratings && t->ratings[0] != 0;
    if (code >= 1 && code <= 8) add(first ? 1134 : 1126);
    else if (code >= 9 && code <= 25) add(first ? 1138 : 1128);
    else if (code >= 26) add(first ? 1136 : 1127);
}

}  // namespace

// Counts the offence first, then offers the foul line, and leaves the card itself to the booking
// triggers by setting bookingPending. The colour speech and downToSix read the counts raised here,
// so this has to run before them.
int32_t AiAUDIOGEN_callFoul() {
    AIAUDIO &a = AiAudio;
    a.foulReplayPending = 0;
    PLAYER *t = a.tackler;
    const PLAYER *v = a.tackled;
    // Without both players nothing is counted and no points are taken, yet the result is still 1.
    if (!v || !t) return 1;
    const int32_t sanction = a.foulSanction;
    CONMAN_setPlayerPerformance(foulPoints(sanction), 1, t);
    a.goalCallTime = 0;
    AIAUDIOSIDE &side = sideOf(t);
    // A straight red raises redCards and sentOff, a second yellow raises sentOff and bookings but
    // not redCards. So redCards holds straight reds only, while sentOff holds both kinds of
    // dismissal.
    if (sanction == RED) ++side.redCards, ++side.sentOff;
    else if (sanction == SECONDYELLOW) ++side.sentOff, ++side.bookings;
    else if (sanction == YELLOW) ++side.bookings;
    AiAUDIOEVT_initEventLists();
    if (Fault.penalty) {
        ++side.penaltiesConceded;
        AiAUDIOSFX_fadeOutChant(300);
        AiAUDIOSFX_crowdEvent(PENALTY_GIVEN);
        AiAUDIOSFX_crowdEvent(away(t) ? SMALL_APPLAUSE : BAD_FOUL);
        if (sanction != NOCARD) {
            a.bookingPending = 1;
            add(1638);
        } else if (keeperInBox(t)) {
            add(1650);
        } else if (a.tackleSeverity == 3 && !a.tackledSlowed) {
            add(1643);
        } else if (a.tackleKind == 1) {
            add(1641);
        } else if (!a.tackledHadBall) {
            add(1648);
        } else {
            closingLines(1649, 1647, 1642, 1646, true);
        }
    } else {
        if (sanction != NOCARD) {
            a.bookingPending = 1;
            add(keeper(v) && inBox(t) ? 1597 : 1596);
        } else if (keeperInBox(v)) {
            add(1629);
            AiAUDIOSFX_crowdEvent(away(t) ? BAD_FOUL : SMALL_APPLAUSE);
        } else {
            foulLines({0, 1621, 1619, 1626, 1628, 1625, 1620, 1624}, false);
        }
        // Added beside the line chosen above, not in its place, and only outside penalties.
        if (a.tackleSeverity >= 2 && !keeper(v) && !keeper(t) && speechLanguage() == 0) add(1593);
    }
    pick();
    // The colour speech empties the event lists when it starts, so the foul line must be picked
    // before it. With a card it is left to the triggers, since calling it here too would run it
    // twice for one foul.
    if (sanction == NOCARD) AiAUDIOGEN_colourFoulSpeech();
    a.lastFoulSpeechTime = now();
    return 1;
}

// Does nothing unless AiAUDIOGEN_callFoul left a booking pending, so a repeated trigger for the
// same yellow or straight red is ignored.
void AiAUDIO_scriptTriggerBooking() {
    AIAUDIO &a = AiAudio;
    if (!a.bookingPending) return;
    const int32_t sanction = a.foulSanction;
    // Cleared before the player check, so a booking without players does not stay pending. For a
    // second yellow the flag stays set until AiAUDIO_scriptTriggerRedForSecondYellow clears it.
    if (sanction != SECONDYELLOW) a.bookingPending = 0;
    const PLAYER *t = a.tackler, *v = a.tackled;
    if (!t || !v) return;
    AiAUDIOSFX_crowdEvent(BOOKING);
    if (away(t)) AiAUDIOSFX_crowdEvent(BIG_APPLAUSE);
    AiAUDIOEVT_initEventLists();
    if (sanction == SECONDYELLOW) {
        add(1609);
    } else if (sanction == YELLOW) {
        foulLines({1616, 1611, 1608, 1614, 1615, 1613, 1610, 1612}, keeperInBox(v));
    } else if (sanction == RED) {
        // The forfeit commentary takes over entirely: neither the red card line nor the colour
        // speech follows.
        if (downToSix(t)) {
            AiAUDIOGEN_forfeit();
            return;
        }
        foulLines({1607, 1601, 1599, 1604, 1606, 1603, 1600, 1602}, keeperInBox(v));
    }
    pick();
    // After a second yellow the colour speech waits for the red card trigger, which calls it after
    // its own line.
    if (sanction != SECONDYELLOW) AiAUDIOGEN_colourFoulSpeech();
}

// Finishes what AiAUDIO_scriptTriggerBooking began for a second yellow. It does not test
// bookingPending, and its own line needs only the offender; the colour speech needs the fouled
// player too.
void AiAUDIO_scriptTriggerRedForSecondYellow() {
    AIAUDIO &a = AiAudio;
    a.bookingPending = 0;
    AiAUDIOSFX_crowdEvent(BOOKING);
    const PLAYER *t = a.tackler;
    if (!t) return;
    if (away(t)) AiAUDIOSFX_crowdEvent(BIG_APPLAUSE);
    if (downToSix(t)) {
        AiAUDIOGEN_forfeit();
        return;
    }
    AiAUDIOEVT_initEventLists();
    add(1598);
    pick();
    AiAUDIOGEN_colourFoulSpeech();
}

// Gathers candidates by sanction. Several rules may add to the list before one pick, while the
// early returns keep later, weaker rules from joining in.
void AiAUDIOGEN_colourFoulSpeech() {
    AIAUDIO &a = AiAudio;
    a.foulReplayPending = 0;
    const PLAYER *t = a.tackler, *v = a.tackled;
    if (!t || !v) return;
    AiAUDIOEVT_initEventLists();
    const int32_t sanction = a.foulSanction;
    const int32_t gt = goalsOf(t), gv = goalsOf(v), margin = std::abs(gt - gv);
    const AIAUDIOSIDE &side = sideOf(t);
    const AIAUDIOSIDE &other = AiAudio.team[t->team == 1 ? 0 : 1];
    const int32_t x = Fault.pos[0], z = Fault.pos[2], ax = std::abs(x), az = std::abs(z);
    const int32_t half = Field.halfLength;
    // The sign of z tells the halves apart: with end 0 the offender's own half is negative z, so z
    // = -3000 lies in it and z = 3000 does not.
    const bool ownHalf = Team[t->team == 1 ? 1 : 0].end == 0 ? z < 0 : z >= 0;
    const bool close = lateOrExtraTime() && margin < 2;
    if (sanction == NOCARD && Fault.penalty) {
        // Holds when the spot is more than 784 short of the half length, or more than 976 to
        // either side of the middle.
        if (az < half - 784 || ax > 976) add(66);
        if (side.penaltiesConceded == other.penaltiesConceded) add(69);
        else if (side.penaltiesConceded >= 2) add(67);
        else if (AiAUDIO_isNearStartOfMatch()) add(68);
        if (close) {
            if (gt >= gv) add(70);
            pick();
            return;
        }
        if (GameTime.periodIndex != 0) add(gv < gt ? 73 : gt < gv ? 71 : 72);
        pick();
        return;
    }
    if (sanction == NOCARD) {
        if (a.tackleSeverity == 3) {
            add(a.tackledSlowed ? 58 : 57);
            pick();
            return;
        }
        if (ownHalf && az > half - 1664) {
            AiAUDIOSFX_crowdEvent(away(t) ? SMALL_APPLAUSE : BAD_FOUL);
            add(close && gt >= gv ? 56 : 55);
        }
        // Lies within the 1664 strip tested above but is narrower, so 53 may join 55 or 56 in the
        // list.
        if (ownHalf && az > half - 1056 && ax < 1248) {
            add(53);
        } else if (a.tackleKind == 0 && a.tackleSeverity >= 2) {
            if (a.foulCalled || chance(33)) add(62);
        }
        // Armed only when no rule above found a line, and then half the time.
        if (AiAUDIOEVT_samplesInPhraseList(LIST) == 0 && !a.foulCalled && a.tackledHadBall && chance(50))
            a.foulReplayPending = 1;
        pick();
        return;
    }
    if (sanction == RED) {
        if (a.tackleSeverity == 3 && !a.tackledSlowed) {
            add(45);
            pick();
            return;
        }
        // The present red is already counted, so 2 means the side's second straight red.
        const bool manyReds = side.redCards >= 2 && !keeper(v);
        if (AiAUDIO_isNearStartOfMatch()) add(manyReds ? 35 : 37);
        else if (manyReds) add(34);
        if (side.redCards == other.redCards && !keeper(v)) add(38);
    }
    if (sanction == SECONDYELLOW || sanction == RED) {
        if (close) add(36);
        else if (GameTime.periodIndex != 0) add(gv < gt ? 44 : gt < gv ? 42 : 43);
        // sentOff includes this dismissal, so case 1 is the side's first.
        if (!lateOrExtraTime() && margin < 3) {
            switch (side.sentOff) {
                case 2: add(1140); break;
                case 3: add(1139); break;
                case 1:
                    add(1130);
                    sentOffPlayerLine(t);
                    break;
                default: break;
            }
        }
    }
    if (sanction == YELLOW) {
        if (a.tackleSeverity == 3) {
            if (!a.tackledSlowed) add(48);
        } else if (AiAUDIO_isNearStartOfMatch()) {
            // This booking is already counted: the side's first gives 47, a later one 46. After
            // the early spell, the second gives 52 only if the side has no straight red, else 51.
            add(side.bookings >= 2 ? 46 : 47);
        } else if (side.bookings == 2 && side.redCards == 0) {
            add(52);
        } else if (side.bookings >= 2) {
            add(51);
        }
    }
    // The lines below are fallbacks, reached only by a card for which no rule above added
    // anything, such as a yellow with severity 3 and tackledSlowed set.
    if (AiAUDIOEVT_samplesInPhraseList(LIST) != 0) {
        pick();
        return;
    }
    if (a.tackleSeverity == 3 && a.tackledSlowed) {
        add(31);
        pick();
        return;
    }
    if (keeper(v)) {
        pick();
        return;
    }
    if (sanction == YELLOW && a.tackleSeverity == 2) {
        if (chance(60)) add(30);
        pick();
        return;
    }
    if (a.tackledHadBall && !a.foulCalled && a.tackleSeverity < 2) add(33);
    pick();
}
