// Match pop-ups: display state and data binding (see bepopup.h).
#include "cmn/src/be/bepopup.h"

#include <cstdarg>
#include <cstring>

#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/lineup.h"
#include "cmn/src/ai/stats/stats.h"
#include "cmn/src/be/beevents.h"
#include "cmn/src/be/betime.h"
#include "cmn/src/db/vzdbteam.h"
#include "cmn/src/event/eventmgr.h"
#include "cmn/src/feeng/objects/feowidget.h"
#include "cmn/src/lang/language.h"
#include "cmn/src/options/options.h"
#include "cmn/src/rm/rm.h"
#include "cmn/src/tm/teaminfo.h"
#include "cmn/src/tm/tourn/tourn.h"
#include "cmn/src/tm/vztmai.h"
#include "cmn/src/util/var.h"
#include "cmn/src/wv/wvworld.h"
#include "core/calllog.h"
#include "core/ustr.h"

// Shows one match pop-up at a time and supplies the texts its layout asks for. A show event copies
// the content from CHOREO, looks up the layout and starts a fade; BEPOPUP_update moves the fade
// along by the local tick, and a hide event ends the pop-up. Meanwhile BEPOPUP_getLocations places
// the layout and BEPOPUP_IOCallback turns field ids into text from the content, team tables and
// line-up. BEPOPUP_init must run first, since it loads the layouts and registers the events. The
// functions share this state and, for most texts, one result buffer.
BEPOPUP_STATE bepopup;

namespace {

// Overwritten by each call of print, printf8, empty, nameOf or roster. A returned text must be
// used before the next is asked for, and must not be passed to print as an argument, as it would
// be read while being overwritten.
uint16_t result[BEPOPUP_TEXTCHARS];
// Separate from result, so an ordinal can be built without disturbing a text held there.
uint16_t ordinal[64];
// Counts requests for the stadium line, not ticks; BEPOPUP_IOCallback picks the text from it.
int32_t stadiumCalls;

// String ids indexed by position number; some positions share a name.
const int16_t positionNames[36] = {5845, 5548, 6047, 5855, 5856, 5864, 5847, 5846, 6048, 7602, 7603, 7604,
                                   7605, 7606, 7607, 5863, 5858, 5869, 5849, 5854, 7608, 7609, 7610, 7611,
                                   7612, 7613, 5859, 5868, 5853, 7614, 6054, 7615, 6054, 7614, 7614, 7614};

// Fixed 8-bit texts of the stadium line, given in turn.
const char *const stadiumTexts[4] = {"National Stadium", "Group stage", "Attendance 48,500", "www.example.org"};

// An 8-bit format widened into a 16-bit one.
const uint16_t *wide(const char *format) {
    // The four buffers are used in turn, so four widened texts can be live at once and a fifth
    // call overwrites the first. Formats are cut at 63 characters.
    static uint16_t buffers[4][64];
    static int32_t next;
    uint16_t *out = buffers[next++ & 3];
    int32_t n = 0;
    for (; format[n] && n < 63; ++n) out[n] = static_cast<uint8_t>(format[n]);
    out[n] = 0;
    return out;
}

const uint16_t *print(const uint16_t *format, ...) {
    va_list args;
    va_start(args, format);
    // A null format prints as an empty text.
    USTR_vsnprintf(result, BEPOPUP_TEXTCHARS, format ? format : wide(""), args);
    va_end(args);
    return result;
}
const uint16_t *printf8(const char *format, ...) {
    va_list args;
    va_start(args, format);
    USTR_vsnprintf(result, BEPOPUP_TEXTCHARS, wide(format), args);
    va_end(args);
    return result;
}
const uint16_t *str(int32_t id) { return LANGUAGE_getString(id); }
const uint16_t *empty() {
    result[0] = 0;
    return result;
}
const uint16_t *space() { return printf8(" "); }

const CHOREO_POPUPBLOCK &first() { return bepopup.content.block[0]; }
const CHOREO_POPUPBLOCK &second() { return bepopup.content.block[1]; }
// Any side other than 1 becomes 0, so the result can index the team tables directly.
int32_t sideOf(const CHOREO_POPUPBLOCK &b) { return b.side == 1 ? 1 : 0; }
const VZDBTEAM *team(int32_t side) { return side >= 0 && side <= 1 ? FEteaminfo[side].team : nullptr; }
const uint16_t *fullName(int32_t side) {
    const VZDBTEAM *t = team(side);
    return t ? t->longName : wide("");
}
// The short and alternative names are stored without room for a
// terminator: copied out before use.
const uint16_t *shortName(int32_t side, bool alternative) {
    static uint16_t names[2][16];
    // There is one buffer per kind of name, not per side. Asking for both teams' names of one kind
    // overwrites the first, so callers that need both copy one out.
    uint16_t *out = names[alternative ? 1 : 0];
    std::memset(out, 0, sizeof names[0]);
    if (const VZDBTEAM *t = team(side)) {
        const uint16_t *src = alternative ? t->shortName : t->mediumName;
        const int32_t n = alternative ? 6 : 15;
        for (int32_t i = 0; i < n && src[i]; ++i) out[i] = src[i];
    }
    return out;
}

int32_t textLanguage() { return OPTIONS_getCurrActiveOptions()->TextLanguage; }

const uint16_t *getStringNumber(int32_t n) {
    // The chosen string is itself the format and takes n as its argument.
    USTR_snprintf(ordinal, 64, str(bepopup_ordinalStringId(n)), n);
    return ordinal;
}

const uint16_t *positionName(int32_t position) {
    // Positions outside the table have no name.
    if (position < 0 || position >= 36) return nullptr;
    return str(positionNames[position]);
}

int32_t possessionThird(int32_t third) {
    const STATSSIDE &h = AIstats.team[0], &a = AIstats.team[1];
    const uint64_t home[3] = {h.possessionOwnThird, h.possessionMiddleThird, h.possessionAttackingThird};
    const uint64_t away[3] = {a.possessionOwnThird, a.possessionMiddleThird, a.possessionAttackingThird};
    const uint64_t total = home[0] + home[1] + home[2] + away[0] + away[1] + away[2];
    if (!total) return 0;
    // One team's own third is the other's attacking third, so each end adds the two together. The
    // middle is what remains of 100, so the three shares add up despite the cut fractions: home 1,
    // 1, 0 and away 1, 0, 0 give 33 for each end and 34 for the middle.
    const int32_t A = static_cast<int32_t>((home[0] + away[2]) * 100 / total);
    const int32_t B = static_cast<int32_t>((away[0] + home[2]) * 100 / total);
    return third == 0 ? B : third == 2 ? A : 100 - A - B;
}

// The one place that starts a fade, as it takes the start tick along with the state. Going to
// BEPOPUP_NONE drops the layout. fadeLength is ignored for states that don't fade, and alpha is
// left to BEPOPUP_update.
void setState(int32_t state, int32_t fadeLength) {
    bepopup.state = state;
    if (state == BEPOPUP_NONE) bepopup.layout = nullptr;
    if (state == BEPOPUP_FADEIN || state == BEPOPUP_FADEOUT) {
        bepopup.fadeLength = fadeLength;
        bepopup.fadeStart = BETIME_getLocalTick();
    }
}

// Goalkeeper at the bottom middle; the outfield starters by formation line
// (defenders, midfielders, attackers from the goal up), spread evenly
// across the field.
void retrieveFieldPositions(int32_t width, int32_t height) {
    for (auto &f : bepopup.field) f = BEPOPUP_FIELDPOS{};
    // The keeper's slot is valid whatever the line-up holds. The outfield slots start at 0 and
    // become valid only in the last loop, when a starter is found for them.
    bepopup.field[0] = {width / 2, height * 97 / 100, 1};
    int32_t lines[3] = {bepopup.lineUp.lineCounts[1], bepopup.lineUp.lineCounts[2], bepopup.lineUp.lineCounts[3]};
    // The slots must come to ten outfield players, so a line-up whose lines add up to anything
    // else is laid out as 4-4-2.
    if (lines[0] + lines[1] + lines[2] != 10) lines[0] = 4, lines[1] = 4, lines[2] = 2;
    const int32_t rows[3] = {height * 72 / 100, height * 46 / 100, height * 20 / 100};
    int32_t slot = 1;
    // Dividing by the count plus one leaves the same gap at the sides as between players. On a
    // width of 200, four players stand at 40, 80, 120 and 160, and two at 66 and 133.
    for (int32_t line = 0; line < 3; ++line)
        for (int32_t i = 0; i < lines[line] && slot < 11; ++i, ++slot)
            bepopup.field[slot] = {width * (i + 1) / (lines[line] + 1), rows[line], 0};
    for (int32_t k = 0; k < 11; ++k)
        if (bepopup.lineUp.starters[k].playerId) bepopup.field[k].valid = 1;
}

// Works out the values of fields 2 to 8 with the current match counted in. Games and points build
// on the team table, while the rest covers this match alone. With 4 games and 7 points before it,
// a 2-1 win gives 5 games, 10 points, 1 win and goals 2 and 1.
void seasonLine() {
    const int32_t side = sideOf(first());
    const FETEAMINFO &t = FEteaminfo[side];
    bepopup.played = t.gamesPlayed + 1;
    bepopup.wins = bepopup.losses = bepopup.draws = 0;
    bepopup.goalsFor = bepopup.goalsAgainst = 0;
    bepopup.points = t.groupPoints;
    int32_t us = AIstats.goals[side], them = AIstats.goals[1 - side];
    // A shoot-out puts its own goals in place of the match goals and has no draw branch.
    if (GameTime.periodType == PERIOD_SHOOTOUT) {
        us = static_cast<int32_t>(AIstats.shootOut.goals[side]);
        them = static_cast<int32_t>(AIstats.shootOut.goals[1 - side]);
        if (us > them) bepopup.wins++, bepopup.points += 3;
        else bepopup.losses++;
    } else if (us == them) {
        bepopup.draws++, bepopup.points += 1;
    } else if (us > them) {
        bepopup.wins++, bepopup.points += 3;
    } else {
        bepopup.losses++;
    }
    bepopup.goalsFor += us;
    bepopup.goalsAgainst += them;
}

void setupNewPopup() {
    // Wraps from 255 back to 0.
    bepopup.serial = (bepopup.serial + 1) % 256;
    bepopup.content = *CHOREO_getPopup();
    // Null when the type has no layout. The state and fade run all the same, so users of layout
    // have to test it.
    bepopup.layout = BEPOPIO_getPopup(bepopup.content.type);
    setState(BEPOPUP_SHOWN, 0);
}

// Play mode 5 is decided by season mode and cup, the others by game mode and then play mode. A
// season mode outside 0 to 3 gives null, so null is a possible answer for field 24.
const uint16_t *competitionLabel() {
    const GAMEOPTIONS *o = OPTIONS_getCurrActiveOptions();
    const int32_t play = o->DerivedPlayMode, game = o->InternalGameMode, cup = o->InternalPreFabCup;
    if (play == 5) {
        if (game == 38) return str(8575);
        switch (o->DerivedSeasonMode) {
        case 1: return str(5216);
        case 3:
            // Holds when bit 0x800 is set and bit 0x1000 is clear: 0x0800 passes, 0x1000 and
            // 0x1800 don't.
            if (cup) return str((FEteaminfo[0].statusFlags & 0x1800) == 0x800 ? 4 : 5213);
            return str(8359);
        case 0: case 2: return str(cup == 2 ? 3230 : cup == 3 ? 6204 : 12);
        default: return nullptr;
        }
    }
    if (game == 37) return str(8575);
    return str(play == 6 ? 6 : play == 1 ? 21 : 4);
}

// A few pop-up types have titles of their own and are tested first; the rest are named after the
// match period. The match-over flag makes a difference only in periods 0 and 1.
const uint16_t *title() {
    const int32_t type = bepopup.content.type;
    if (type == 32) return str(76);
    if (type == 31) return str(7);
    if (type == 58) {
        const GAMEOPTIONS *o = OPTIONS_getCurrActiveOptions();
        const int32_t leg = o->InternalLeg != 0;
        switch (o->InternalRoundType) {
        case 6: return str(leg ? 8686 : 8685);
        case 7: return str(leg ? 8688 : 8687);
        case 8: return str(8689);
        default: return str(8575);
        }
    }
    if (type == 59) return print(wide("%s"), first().teamText);
    const int32_t period = GameTime.periodIndex;
    const bool over = (GameTime.flags & GAMETIME_MATCHOVER) != 0;
    if (period == 0) return str(over ? 46 : 2144);
    if (period == 1) return str(over ? 40 : 2145);
    if (period == 2) return str(2056);
    if (period == 3) return str(2057);
    if (period >= 4 && period <= 6) return str(68);
    return str(0);
}

// record must hold four numbers: three are joined by dashes and the fourth stands alone before the
// label, as in "Name 3-1-2 10".
const uint16_t *recordLine(const CHOREO_POPUPBLOCK &b, const uint16_t *record) {
    return print(wide("%s %d-%d-%d %d %s"), b.teamText, record[0], record[1], record[2], record[3], str(5563));
}

// Gives the first description line, and describe2 the second. Types 50 to 56 put the first block's
// team here and the second block's there in the same form, so both switches should change
// together.
const uint16_t *describe1() {
    const CHOREO_POPUPBLOCK &b = first();
    switch (bepopup.content.type) {
    case 2: {
        static uint16_t home[16];
        // Copied out because the second shortName call writes into the same buffer.
        std::memcpy(home, shortName(0, false), sizeof home);
        return print(str(2009), home, shortName(1, false));
    }
    case 35: return str(8645);
    case 36: case 37: return print(wide("%s %d"), str(8656), b.playerGoals);
    case 38: return print(wide("%s %d"), str(8243), b.shotCounter[0]);
    case 39: case 41: case 42: case 44: case 45: case 47: {
        // A position without a name leaves the line empty, shirt number included.
        const uint16_t *name = positionName(b.position);
        return name ? print(wide("%d %s"), b.shirt, name) : empty();
    }
    case 40: return print(str(8705), b.passesCompleted, b.passes);
    case 50: return recordLine(b, b.domestic);
    case 51: case 52: case 55: return print(wide("%s"), b.teamText);
    case 53: return print(wide("%s %d-%d-%d"), b.teamText, b.overall[0], b.overall[1], b.overall[2]);
    case 54: return print(wide("%s [%d]"), b.teamText, b.kit);
    case 56: return recordLine(b, b.recentForm);
    case 58: return OPTIONS_getCurrActiveOptions()->InternalLeg ? str(8690) : print(wide("%s"), b.teamText);
    case 59: return print(str(7316), b.teamText);
    default: return printf8("Descripiton1");
    }
}

const uint16_t *describe2() {
    const CHOREO_POPUPBLOCK &a = first(), &b = second();
    switch (bepopup.content.type) {
    case 23: case 24: case 37: return space();
    case 35: return str(8646);
    case 36: return print(wide("%s %d"), str(8657), a.attributeA);
    case 38: return print(wide("%s %d"), str(8659), a.shotCounter[1]);
    case 39: return print(wide("%s %d"), str(8660), a.touches);
    // The test keeps a player without passes from dividing by zero. 17 completed out of 23 gives
    // 1700 / 23, shown as 73%.
    case 40: return printf8("%d%%", a.passes ? a.passesCompleted * 100 / a.passes : 0);
    case 41: {
        static uint16_t label[64];
        USTR_snprintf(label, 64, wide("%s"), str(8661));
        return print(wide("%s %d %s"), label, a.possessionTotal, str(8706));
    }
    case 42: return print(wide("%s %d"), str(8662), a.tackles);
    case 44: return print(wide("%s %s"), str(8663), a.factText);
    case 45:
        // Season mode decides both the label and which of the two stored counts goes with it.
        return CHOREO_isSeasonMode() ? print(wide("%s %d"), str(8708), a.factByte[0])
                                     : print(wide("%s %d"), str(8709), a.factByte[1]);
    case 47:
        return CHOREO_isSeasonMode() ? print(wide("%s %d"), str(8708), a.factWord[0])
                                     : print(wide("%s %d"), str(8709), a.factWord[1]);
    case 50: return recordLine(b, b.domestic);
    case 51: case 52: case 55: return print(wide("%s"), b.teamText);
    case 53: return print(wide("%s %d-%d-%d"), b.teamText, b.overall[0], b.overall[1], b.overall[2]);
    case 54: return print(wide("%s [%d]"), b.teamText, b.kit);
    case 56: return recordLine(b, b.recentForm);
    case 58:
        if (OPTIONS_getCurrActiveOptions()->InternalLeg) {
            // The earlier score is read from the user's side: the second block if the away team is
            // the user's, the first otherwise.
            const CHOREO_POPUPBLOCK &user = TOURN_isUserTeam(VZTMAI_getAwayTeamID()) ? b : a;
            return print(str(1190), user.previousScore[0], user.previousScore[1]);
        }
        return print(wide("%s"), b.teamText);
    default: return printf8("Descripiton2");
    }
}

// The name and shirt text of world-view player k.
const WVPLAYER *wvPlayer(int32_t k) { return k >= 0 && k < WV_PLAYERS ? &gWVWorld.player[k] : nullptr; }

const uint16_t *roster() {
    // Players of both teams share one index, side 0 from 0 and side 1 from TEAM_PLAYERS.
    const int32_t base = sideOf(first()) ? TEAM_PLAYERS : 0;
    result[0] = 0;
    int32_t used = 0;
    for (int32_t k = 0; k < TEAM_PLAYERS; ++k) {
        const WVPLAYER *p = wvPlayer(base + k);
        if (!p) break;
        uint16_t number[5] = {}, name[41] = {};
        std::memcpy(number, p->numberText, sizeof p->numberText);
        std::memcpy(name, p->name, sizeof p->name);
        // Each entry has its share of the buffer; a longer name is cut.
        const int32_t room = BEPOPUP_TEXTCHARS - used;
        if (room <= 1) break;
        const int32_t n = USTR_snprintf(result + used, room, wide("%s\t%s\n\n\n"), number, name);
        // A return of room or more means the entry was cut. used then stops at the last character,
        // so the next pass finds a room of 1 and ends the list.
        used += n < room ? n : room - 1;
    }
    return result;
}

const uint16_t *shirtOf(int32_t k) {
    const WVPLAYER *p = wvPlayer(k);
    return p ? printf8("%d", p->nJerseyNumber) : empty();
}
const uint16_t *nameOf(int32_t k) {
    const WVPLAYER *p = wvPlayer(k);
    if (!p) return empty();
    std::memcpy(result, p->name, sizeof p->name);
    // Ends a name that fills all 40 characters.
    result[40] = 0;
    return result;
}

}  // namespace

// 11, 12 and 13 are tested before the last digit, which would otherwise give them the strings of
// 1, 2 and 3. So 2 and 22 give 2003, but 12 gives 2006.
int32_t bepopup_ordinalStringId(int32_t n) {
    if (n >= 11 && n <= 13) return 2006;
    const int32_t last = (n < 0 ? -n : n) % 10;
    return last == 1 ? 2005 : last == 2 ? 2003 : last == 3 ? 2004 : 2006;
}

// The order matters: BEPOPIO_init makes the slots that BEPOPIO_loadPopups fills, and the events
// are registered last, when the state is clear and the layouts can be found. One callback serves
// both events.
void BEPOPUP_init() {
    CALLLOG_add("BEPOPUP_init");
    bepopup = BEPOPUP_STATE{};
    stadiumCalls = 0;
    BEPOPIO_init();
    BEPOPIO_loadPopups();
    EVENTMGR_registerEvent(EV_POPUP_SHOW, BEEVENTS_payloadBytes[EV_POPUP_SHOW], bepopup_popupCallback);
    EVENTMGR_registerEvent(EV_POPUP_HIDE, BEEVENTS_payloadBytes[EV_POPUP_HIDE], bepopup_popupCallback);
}

void BEPOPUP_update() {
    CALLLOG_add("BEPOPUP_update");
    if (bepopup.state != BEPOPUP_FADEIN && bepopup.state != BEPOPUP_FADEOUT) return;
    // The share of the fade that has passed. A length of 0 gives 2.0, which counts as finished.
    // With a length of 10, tick 5 gives 0.5, and the fade ends at tick 11, as t must exceed 1.
    const float t = bepopup.fadeLength > 0 ? static_cast<float>(BETIME_getLocalTick() - bepopup.fadeStart) /
                                                 static_cast<float>(bepopup.fadeLength)
                                           : 2.0f;
    if (bepopup.state == BEPOPUP_FADEIN) {
        if (t > 1.0f) {
            bepopup.state = BEPOPUP_SHOWN;
            bepopup.alpha = 1.0f;
        } else {
            bepopup.alpha = t;
        }
    } else if (t > 1.0f) {
        // Drops the layout along with the state.
        setState(BEPOPUP_NONE, 0);
        bepopup.alpha = 0.0f;
    } else {
        bepopup.alpha = 1.0f - t;
    }
}

void BEPOPUP_purge() {
    CALLLOG_add("BEPOPUP_purge");
    BEPOPIO_purge();
    // It pointed into the layouts just freed.
    bepopup.layout = nullptr;
    bepopup.state = BEPOPUP_NONE;
}

// Content, layout and alpha stay as they were; BEPOPUP_init is what clears the whole state.
void BEPOPUP_reset() {
    bepopup.serial = 0;
    bepopup.state = BEPOPUP_NONE;
    bepopup.unused = 0;
}

// Returns the state itself, so a caller can tell a fade from a steady pop-up.
int32_t BEPOPUP_active() { return bepopup.state; }

int32_t bepopup_popupCallback(int32_t id, void *) {
    if (VAR_getInt("DISABLE_POPUPS")) return 0;
    if (id == EV_POPUP_SHOW) {
        // Copied before the type is tested, so the types listed below replace the content while
        // state and layout stay as they were.
        bepopup.content = *CHOREO_getPopup();
        switch (bepopup.content.type) {
        case 1: case 43: case 46: case 48: case 49: case 57: return 0;  // content only
        default: break;
        }
        setupNewPopup();
        // Must follow setupNewPopup, which sets the state to shown and would undo the fade.
        setState(BEPOPUP_FADEIN, BEPOPUP_FADETICKS);
        const int32_t type = bepopup.content.type;
        CALLLOG_add("BEPOPUP_show(%d,%d)", static_cast<int>(type), bepopup.layout ? 1 : 0);
        if (type == 59) seasonLine();
        // The line-up and field places are read only for these types. After any other pop-up they
        // still hold what an earlier one left.
        if (type == 0 || type == 28 || type == 29) {
            bepopup.lineUp = VZDBMANAGE{};
            LINEUP_readManage(&bepopup.lineUp, sideOf(first()));
            retrieveFieldPositions(BEPOPUP_FIELDWIDTH, BEPOPUP_FIELDHEIGHT);
        }
        if (type == 60) {
            // The clock is hidden while type 60 is up. Its setting is saved, so the hide event
            // puts back what was there and doesn't simply switch it on.
            bepopup.savedClock = gWVWorld.overlay.bShowClock;
            gWVWorld.overlay.bShowClock = 0;
        }
    } else if (id == EV_POPUP_HIDE) {
        // Type 31 vanishes at once; the others fade out and keep their layout until BEPOPUP_update
        // finishes.
        if (bepopup.content.type == 31) setState(BEPOPUP_NONE, 0);
        else setState(BEPOPUP_FADEOUT, BEPOPUP_FADETICKS);
        if (bepopup.content.type == 60) gWVWorld.overlay.bShowClock = bepopup.savedClock;
    }
    return 0;
}

void BEPOPUP_getLocations(const BEPOPIO_POPUP *layout, const BEPOPIO_OBJECT *, int32_t *x, int32_t *y, float *alpha) {
    *x = 0;
    *y = 0;
    // Types 60 to 65 are drawn at full alpha even during a fade.
    const int32_t type = bepopup.content.type;
    *alpha = type >= 60 && type <= 65 ? 1.0f : bepopup.alpha;
    // Moves the layout up by the bottom margin less 24. With a screen height of 448 and safe[1] +
    // safe[3] at 420 the margin is 28, so y is -4.
    const float *safe = RM_getTitleSafe();
    *y = static_cast<int32_t>(-(static_cast<float>(SCREENheight) - (safe[1] + safe[3]) - 24.0f));
    // These types, and a pop-up without a layout, keep x at 0 but still get the vertical shift.
    if (!layout || layout->type == 32 || layout->type == 33 || layout->type == 60) return;
    int32_t left = 0, top = 0;
    // Centres the measured extent. left is subtracted because the objects' own x already includes
    // it: on a screen 640 wide, w 300 and left 100 give 170 - 100 = 70, which puts the leftmost
    // object at 170.
    const int32_t w = BEPOPUPIO_getPopupWidth(layout->type, &left, &top);
    *x = (SCREENwidth - w) / 2 - left;
}

int32_t BEPOPUP_retrievePlayerFieldPosition(int32_t x0, int32_t y0, int32_t slot, int32_t *x, int32_t *y) {
    // x and y are not written for such a slot. For an empty slot within range they are, and only
    // the result tells it apart.
    if (slot < 0 || slot >= 16) return 0;
    *x = x0 + bepopup.field[slot].x;
    *y = y0 + bepopup.field[slot].y;
    return bepopup.field[slot].valid;
}

// Answers a layout's field id with its text, single ids in the switch and runs of player ids after
// it. Ids outside 1 to 189 and ids without a case give a single space. The text usually lies in
// result and lasts until the next call. object may be null and is written only for ids 80 to 90.
const uint16_t *BEPOPUP_IOCallback(BEPOPIO_OBJECT *object, int32_t id) {
    const CHOREO_POPUP &c = bepopup.content;
    const CHOREO_POPUPBLOCK &a = first(), &b = second();
    const int32_t type = c.type;
    const int32_t awayBase = TEAM_PLAYERS;
    if (id < 1 || id > 189) return space();
    switch (id) {
    case 1: return print(wide("%s"), fullName(sideOf(a)));
    case 9: return print(wide("%s"), fullName(sideOf(b)));
    case 2: return printf8("%d", bepopup.played);
    case 3: return printf8("%d", bepopup.wins);
    case 4: return printf8("%d", bepopup.draws);
    case 5: return printf8("%d", bepopup.losses);
    case 6: return printf8("%d", bepopup.goalsFor);
    case 7: return printf8("%d", bepopup.goalsAgainst);
    case 8: return printf8("%d", bepopup.points);
    case 10: return printf8("%d", FEteaminfo[sideOf(b)].gamesPlayed);
    case 11: case 12: case 13: case 14: case 15: return printf8("%d", 0);
    case 16: return printf8("%d", FEteaminfo[sideOf(b)].groupPoints);
    case 17: return print(wide("%d %s"), a.goalTotal, str(44));
    case 18: return print(wide("%s"), shortName(1, false));
    case 19: return print(wide("%s"), shortName(0, false));
    case 22: case 23: {
        const int32_t side = id == 22 ? 1 : 0;
        // These types get the name of up to 15 characters, the others the one of up to 6.
        const bool useShort = type == 0 || type == 18 || type == 27 || type == 28 || type == 29;
        return print(wide("%s"), shortName(side, !useShort));
    }
    case 24: return competitionLabel();
    case 27: return print(wide("%s"), shortName(sideOf(a), false));
    case 28:
        if (type == 12) {
            static const int16_t injuries[4] = {7310, 7309, 7307, 7308};
            static uint16_t injuryText[128];
            // The remainder picks the injury text and the size of the number picks the sentence: 6
            // gives string 7307 in sentence 7284, 9 gives 7309 in sentence 7285. Language 10 takes
            // the injury before the player's name, so the arguments are swapped for it.
            USTR_snprintf(injuryText, 128, wide("%s"), str(injuries[a.injury % 4]));
            const uint16_t *format = str(a.injury < 9 ? 7284 : 7285);
            return textLanguage() == 10 ? print(format, injuryText, a.playerName) : print(format, a.playerName, injuryText);
        }
        if (type == 13 || type == 14) return print(str(7311), a.playerName, b.playerName);
        return print(wide("%s"), a.playerName);
    case 29:
        if (type == 13 || type == 14) return printf8("%d", a.shirt);
        // Tests the raw side and not sideOf, so an unknown side gives an empty text instead of a
        // player of side 0.
        if ((a.side == 0 || a.side == 1) && a.slot >= 0 && a.slot < FETEAMINFO_SLOTS && FEteaminfo[a.side].lineUp)
            return printf8("%d", VZDB_getPlayerJerseyNumber(FEteaminfo[a.side].lineUp,
                                                            static_cast<uint32_t>(FEteaminfo[a.side].playerId[a.slot])));
        return empty();
    case 30:
        switch (type) {
        case 4: return str(5);
        case 5: return str(2092);
        case 6: return str(2080);
        case 7: return str(2054);
        default: {
            static uint16_t nth[64];
            // Outside types 4 to 7 the text depends on the player's goals: 1 uses string 6405,
            // while 3 uses string 2007 with the ordinal from string 2004.
            USTR_snprintf(nth, 64, wide("%s"), getStringNumber(a.playerGoals));
            return print(str(a.playerGoals == 1 ? 6405 : 2007), nth);
        }
        }
    case 31: case 53: return empty();
    case 32: return printf8("%d:%d", c.matchTime / 60, c.matchTime % 60);
    case 34: case 35:
        if (type == 16 && GameTime.periodType == PERIOD_SHOOTOUT) return empty();
        // 125 seconds show as 2'05'' for type 31 unless the text language is 3. Otherwise only the
        // whole minutes, here 2, go into the string.
        if (type == 31 && textLanguage() != 3) return printf8("%01d'%02d''", c.matchTime / 60, c.matchTime % 60);
        return print(str(2002), c.matchTime / 60);
    case 36: return str(type == 11 ? 6423 : 7302);
    case 37: return str(type == 14 ? 5742 : 5740);
    case 38: case 68: return printf8("%d", a.offsides);
    case 39: return print(str(7312), a.saves);
    case 40: case 58: return printf8("%d", a.shots);
    case 41: case 59: return printf8("%d", b.shots);
    case 42: case 60: return printf8("%d", a.shotsOnTarget);
    case 43: case 61: return printf8("%d", b.shotsOnTarget);
    // Keeps the score to two digits, so 103 would show as 3.
    case 44: return printf8("%d", a.goals % 100);
    case 45: return printf8("%d", b.goals % 100);
    case 48: case 62: return printf8("%d", a.corners);
    case 49: case 63: return printf8("%d", b.corners);
    case 50: case 70: return printf8("%d%%", a.possession);
    case 51: case 71: return printf8("%d%%", b.possession);
    case 52: case 54: {
        static uint16_t name[16];
        std::memcpy(name, shortName(sideOf(a), false), sizeof name);
        return print(str(id == 52 ? 2000 : 1232), name);
    }
    case 55: case 56: case 57: return printf8("%d%%", possessionThird(id - 55));
    case 64: return printf8("%d", a.bookings);
    case 65: return printf8("%d", b.bookings);
    case 66: return printf8("%d", a.fouls);
    case 67: return printf8("%d", b.fouls);
    case 69: return printf8("%d", b.offsides);
    case 74: return title();
    case 75: return roster();
    case 178: {
        // Each text stays for 136 requests: 0 to 135 give the first, 136 to 271 the second, and
        // after 544 the cycle starts again.
        const char *text = stadiumTexts[(stadiumCalls++ / 136) % 4];
        return printf8("%S", text);
    }
    case 179: case 183: return describe1();
    case 180: case 184: return describe2();
    case 181: return print(wide("%s"), a.teamText);
    case 182: return print(wide("%s"), b.teamText);
    case 186: return printf8("%d.", a.leagueRank);
    case 187: return printf8("%d.", b.leagueRank);
    case 188: return printf8("%d-%d-%d", a.overall[0], a.overall[1], a.overall[2]);
    case 189: return printf8("%d-%d-%d", b.overall[0], b.overall[1], b.overall[2]);
    default: break;
    }
    if (id >= 80 && id <= 90) {
        const int32_t k = id - 80;
        const BEPOPIO_POPUP *layout = bepopup.layout;
        int32_t x = 0, y = 0;
        // Field places are relative, so the layout's corner and a fixed inset are added. Without a
        // layout the inset alone is used.
        const int32_t valid = BEPOPUP_retrievePlayerFieldPosition((layout ? layout->left : 0) + 8,
                                                                  (layout ? layout->top : 0) + 37, k, &x, &y);
        // Moves the text object itself, so the number is drawn at the player's place and not where
        // the layout file put it.
        if (object) {
            object->text.x = x;
            object->text.y = y;
        }
        return valid ? shirtOf(k + (sideOf(a) ? awayBase : 0)) : empty();
    }
    // Ids 91 to 112 read side 0's players and 156 to 177 side 1's, in runs of eleven shirts and
    // eleven names. The same field slots decide for both sides whether an entry is shown.
    if (id >= 91 && id <= 101) return bepopup.field[id - 91].valid ? shirtOf(id - 91) : empty();
    if (id >= 102 && id <= 112) return bepopup.field[id - 102].valid ? nameOf(id - 102) : empty();
    if (id >= 156 && id <= 166) return bepopup.field[id - 156].valid ? shirtOf(id - 156 + awayBase) : empty();
    if (id >= 167 && id <= 177) return bepopup.field[id - 167].valid ? nameOf(id - 167 + awayBase) : empty();
    return space();
}
