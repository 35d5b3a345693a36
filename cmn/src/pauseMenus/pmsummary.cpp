// The score and bookings summaries; see pmsummary.h.
#include "cmn/src/pauseMenus/pmsummary.h"

#include <cstring>
#include <initializer_list>

#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/stats/stats.h"
#include "cmn/src/be/bestate.h"
#include "cmn/src/db/vzdbmanage.h"
#include "cmn/src/db/vzdbplayer.h"
#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/feeng/engine/femode.h"
#include "cmn/src/feeng/engine/fescreen.h"
#include "cmn/src/feeng/fer.h"
#include "cmn/src/feeng/objects/feosnd.h"
#include "cmn/src/fescrn/scrtab.h"
#include "cmn/src/fescrn/scrutil.h"
#include "cmn/src/lang/language.h"
#include "cmn/src/options/options.h"
#include "cmn/src/pauseMenus/pmpausg.h"
#include "cmn/src/pauseMenus/pmutil.h"
#include "cmn/src/tm/teaminfo.h"
#include "cmn/src/wv/wvworld.h"
#include "core/ustr.h"

namespace {

enum {
    MSG_ROUTED = 17,
    MSG_SLIDERDRAG = 22,
    MSG_LISTADD = 1003,
    MSG_LISTRESET = 1005,
    MSG_LISTTOP = 1024,
    TEXT_NUMBER = 5576,
    TEXT_OWNGOAL = 6006,
    TEXT_PENALTY = 2040,
    TEXT_HOME = 31,
    TEXT_AWAY = 5577,
    NAMELEN = 48,
    NOTELANGUAGE = 11,  // a text language that shows no goal notes
};

// One copy serves both summaries, so building either screen replaces the rows of the other. The
// texts sit here and not on the stack because the list is handed their addresses, which stay valid
// until the next build.
struct {
    int32_t bookingIndex;
    int32_t teamID, teamIDcredited, rosterID;
    int32_t bookings;  // the screen being built lists bookings
    int32_t rowCount;
    int32_t sliderExtent;
    uint16_t rows[PMSUMMARY_MAXROWS][PMSUMMARY_ROWLEN];
} sm;

const uint16_t emptyText[1] = {0};

// Never null, so the result can go straight into a "%s" conversion.
const uint16_t *text(int32_t id) {
    const uint16_t *t = LANGUAGE_getString(id);
    return t ? t : emptyText;
}

bool matchOver() { return (GameTime.flags & GAMETIME_MATCHOVER) != 0; }

// The entries the record's list holds: its counter, never past the
// entries the list has room for, and at most 99 rows.
int32_t listed(int32_t counter, int32_t room) {
    // With room for 200 entries a counter of 130 gives 99, 40 gives 40 and -1 gives 0.
    int32_t n = counter < 0 ? 0 : counter;
    if (n > room) n = room;
    return n > PMSUMMARY_MAXROWS ? PMSUMMARY_MAXROWS : n;
}
int32_t bookingsListed() { return listed(AIstats.bookingCount, STATS_BOOKINGS); }
int32_t goalsListed() { return listed(AIstats.goalCount, STATS_GOALS); }

float measure(const uint16_t *t) {
    float width = 0.0f;
    FER_getTextRect(t, nullptr, nullptr, &width, nullptr);
    return width;
}

// "surname <5576>number" and, for goals, the note; the surname loses its
// last characters while the column is wider than its room, down to an
// empty surname.
void playerColumn(uint16_t *out, int32_t capacity, int32_t side, int32_t slot, const uint16_t *note) {
    out[0] = 0;
    uint16_t surname[NAMELEN] = {};
    int32_t number = 0;
    // Side and slot come from the event record. When either is out of range the row is still
    // built, with an empty surname and the number 0.
    if ((side == 0 || side == 1) && slot >= 0 && slot < FETEAMINFO_SLOTS) {
        const FETEAMINFO &t = FEteaminfo[side];
        if (const VZDBPLAYER *p = t.players[slot]) {
            int32_t n = 0;
            // NAMELEN - 1 leaves space for the terminator, and DBPLAYER_NAME stops the read at the
            // end of a name that fills its field.
            for (; n < NAMELEN - 1 && n < DBPLAYER_NAME && p->secondName[n]; ++n) surname[n] = p->secondName[n];
            surname[n] = 0;
        }
        // Without a line-up or a positive player id the number stays 0.
        if (t.lineUp && t.playerId[slot] > 0)
            number = VZDB_getPlayerJerseyNumber(t.lineUp, static_cast<uint32_t>(t.playerId[slot]));
    }
    static const uint16_t withNote[] = {'%', 's', ' ', '%', 's', '%', 'd', ' ', '%', 's', 0};
    static const uint16_t plain[] = {'%', 's', ' ', '%', 's', '%', 'd', 0};
    // Each round formats and measures the whole column, number and note included, and only then
    // cuts one character. A five-letter surname is therefore tried at most six times, the last
    // time empty.
    for (int32_t len = USTR_length(surname);; surname[--len] = 0) {
        if (note) USTR_snprintf(out, capacity, withNote, surname, text(TEXT_NUMBER), number, note);
        else USTR_snprintf(out, capacity, plain, surname, text(TEXT_NUMBER), number);
        // Testing len first ends the loop even when number and note alone are too wide, and keeps
        // the --len above from going below 0.
        if (len == 0 || measure(out) <= static_cast<float>(PMSUMMARY_PLAYERWIDTH)) break;
    }
}

const uint16_t *sideColumn(int32_t side) {
    // Practice shows the fixed home and away texts in place of team names.
    if (OPTIONS_getDerivedPlayMode(OPTIONS_getCurrActiveOptions()) == PLAYMODE_PRACTICE)
        return text(side == 0 ? TEXT_HOME : TEXT_AWAY);
    const uint16_t *name = gWVWorld.overlay.side[side & 1].pName;
    return name ? name : emptyText;
}

// The row of event i; 0 when it is left out.
int32_t buildRow(int32_t i, uint16_t *row) {
    uint32_t secs = 0;
    const uint16_t *note = nullptr;
    bool shootout = false, ownGoal = false;
    // sm.bookings decides which list i indexes, so build must set it before the first row and take
    // its count from the same list.
    if (sm.bookings) {
        const STATSBOOKING &b = AIstats.bookingList[i];
        secs = b.time;
        sm.teamID = sm.teamIDcredited = b.flags & STATSBOOKING_TEAM;
        sm.rosterID = b.statsIndex;
    } else {
        const STATSGOAL &g = AIstats.goalList[i];
        secs = g.time;
        shootout = (g.flags & STATSGOAL_SHOOTOUT) != 0;
        ownGoal = (g.flags & STATSGOAL_OWNGOAL) != 0;
        sm.teamID = sm.teamIDcredited = g.flags & STATSGOAL_TEAM;
        sm.rosterID = g.statsIndex;
        // In the note-free language an own goal is still credited to the other side; only the
        // words are dropped.
        const bool notes = OPTIONS_getTextLanguage(OPTIONS_getCurrActiveOptions()) != NOTELANGUAGE;
        // The player is looked up in his own team while the last column names the side that gained
        // the goal: with teamID 0 the credited side is 1. An own goal in a shoot-out is left alone
        // because its row is dropped below.
        if (ownGoal && !shootout) {
            sm.teamIDcredited = 1 - sm.teamID;
            if (notes) note = text(TEXT_OWNGOAL);
        } else if (notes && ((g.flags & STATSGOAL_PENALTY) || shootout)) {
            note = text(TEXT_PENALTY);
        }
    }
    uint16_t time[16];
    // This comes before anything is written to the row, so the caller can use the same slot for
    // the next event.
    if (!pmsummary_timeText(time, 16, secs, shootout, ownGoal)) return 0;
    uint16_t player[PMSUMMARY_ROWLEN];
    playerColumn(player, PMSUMMARY_ROWLEN, sm.teamID, sm.rosterID, note);
    // Each column ends in a semicolon, the last one too.
    static const uint16_t format[] = {'%', 's', ';', '%', 's', ';', '%', 's', ';', 0};
    USTR_snprintf(row, PMSUMMARY_ROWLEN, format, time, player, sideColumn(sm.teamIDcredited));
    return 1;
}

// Rebuilds the whole screen from the match record: list, card panes, rows, then the slider, whose
// extent needs the final row count.
void build(FESCREENREC *screen, int32_t bookings) {
    sm.bookingIndex = 0;
    sm.bookings = bookings;
    PMPAUSG_setCommonObjects(screen);
    PMUTIL_picture(screen, "BTPT", PMUTIL_swapsButtons() ? "BTPX" : "BTPT");
    // Emptied before the loop adds rows, or a second visit would append to the old ones.
    PMUTIL_send(screen, "LST1", MSG_LISTRESET);
    if (bookings) pmsummary_initCardPanes(screen, 0);
    const int32_t count = bookings ? bookingsListed() : goalsListed();
    sm.rowCount = 0;
    for (int32_t i = 0; i < count; ++i) {
        // The next free slot, which advances only once a row is accepted: five goals with one left
        // out fill rows 0 to 3 without a gap. The count is at most 99, so the index stays inside
        // the array.
        uint16_t *row = sm.rows[sm.rowCount];
        if (!buildRow(i, row)) continue;
        PMUTIL_send(screen, "LST1", MSG_LISTADD, FE_WORD(row));
        ++sm.rowCount;
    }
    // Eleven rows are visible at once, matching the card panes. Up to 11 need no slider; 12 rows
    // give an extent of 1 and 99 give 88.
    if (sm.rowCount < 12) {
        sm.sliderExtent = -1;
        for (const char *id : {"SBR1", "SBB1", "SUA1", "SDA1"}) PMUTIL_send(screen, id, FEMSG_HIDE);
    } else {
        sm.sliderExtent = sm.rowCount - 11;
        PMUTIL_send(screen, "SBR1", FEMSG_SHOW);
        listSliderSetExtents(screen, FE_ID("SBR1"), sm.sliderExtent);
        listSliderSetToTop(screen, FE_ID("SBR1"));
    }
    if (matchOver()) PMPAUSG_setMainShowHide(screen, FEMSG_HIDE);
}

void firstRow(FESCREENREC *screen) {
    // The answer is the list's top row. A negative one is taken as row 0, which is also what a
    // layout without "LST1" gives.
    const int32_t top = PMUTIL_send(screen, "LST1", MSG_LISTTOP);
    sm.bookingIndex = top < 0 ? 0 : top;
    pmsummary_initCardPanes(screen, sm.bookingIndex);
}

void backToPause() { BE_gotoMenu(1, 0); }

}  // namespace

int32_t pmsummary_timeText(uint16_t *out, int32_t capacity, uint32_t secs, int32_t shootout, int32_t ownGoal) {
    // Emptied first because both shoot-out exits below return without writing a text.
    if (capacity > 0) out[0] = 0;
    // Must precede the plain shoot-out test, which would otherwise keep the own goal in the list.
    if (shootout && ownGoal) return 0;
    if (shootout) return 1;
    const GAMEOPTIONS *options = OPTIONS_getCurrActiveOptions();
    // Times are stretched so that a half of any length reads as 45 minutes: with 5-minute halves,
    // 200 seconds become 200 * 45 / 5 = 1800, shown as "30:00". The product is taken in 64 bits so
    // a large time cannot overflow. One-period play shows the time unscaled.
    const int32_t half = OPTIONS_getDerivedHalfMinutesValue(options);
    // A half length of 0 minutes (or less) cannot scale the clock.
    if (OPTIONS_getDerivedPlayMode(options) != PLAYMODE_ONEPERIOD && half > 0)
        secs = static_cast<uint32_t>(static_cast<uint64_t>(secs) * 45 / static_cast<uint32_t>(half));
    static const uint16_t format[] = {'%', '0', '2', 'd', ':', '%', '0', '2', 'd', 0};
    // Minutes are not carried into hours, so 5400 seconds read "90:00".
    USTR_snprintf(out, capacity, format, static_cast<int>(secs / 60), static_cast<int>(secs % 60));
    return 1;
}

void pmsummary_initCardPanes(FESCREENREC *screen, int32_t first) {
    // The shared procedure calls this for both screens; the layout name keeps the score screen
    // out.
    if (!screen || std::strcmp(screen->name, "pmboksum") != 0) return;
    const int32_t count = bookingsListed();
    for (int32_t n = 1; n <= PMSUMMARY_PANES; ++n) {
        const FEOBJID pane = utilGetIdFromStrAndNum("CR", n);
        // Panes count from 1 and bookings from 0: with first 5, pane 1 shows booking 5 and pane 11
        // booking 15. Rows and bookings share one numbering because no booking is ever left out of
        // the list.
        const int32_t index = first + n - 1;
        // A negative first hides all the panes.
        if (first < 0 || index >= count) {
            PMUTIL_send(screen, pane, FEMSG_HIDE);
            continue;
        }
        PMUTIL_send(screen, pane, FEMSG_SHOW);
        // A booking without the yellow flag gets the red card.
        const bool yellow = (AIstats.bookingList[index].flags & STATSBOOKING_YELLOW) != 0;
        PMUTIL_send(screen, pane, 700, 0, FEOBJ_strToID(yellow ? "YEL1" : "RED1"));
    }
}

void PMSUMMARY_init() {
    FESCREEN_registerScreenMsgProc(96, 0, PMSCORESUMMARY_messageProc);
    FESCREEN_registerScreenMsgProc(97, 0, PMBOOKINGSUMMARY_messageProc);
}

int32_t PMSCORESUMMARY_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2) {
    // Only the entry differs between the two screens; every other message goes to the shared
    // procedure.
    if (message != FESMSG_MODESPECIFICS) return PMSUMMARY_messageProc(screen, message, p1, p2);
    build(screen, 0);
    PMPAUSG_disableMainMenuButtons(screen);
    return 1;
}

int32_t PMBOOKINGSUMMARY_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2) {
    if (message != FESMSG_MODESPECIFICS) return PMSUMMARY_messageProc(screen, message, p1, p2);
    build(screen, 1);
    PMPAUSG_disableMainMenuButtons(screen);
    return 1;
}

int32_t PMSUMMARY_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2) {
    switch (message) {
    case FESMSG_TICK:
        // The list may have scrolled since the last tick, so the cards are matched to its top row
        // again.
        firstRow(screen);
        if (FEENGINE_isIngame()) PMPAUSG_renderPauseClockInfo(screen);
        if (matchOver()) PMPAUSG_setMainShowHide(screen, FEMSG_HIDE);
        PMPAUSG_checkControllers();
        break;
    case FESMSG_BACK: backToPause(); return 1;
    case MSG_ROUTED:
        // Only the menu owner's pad goes back. Other routed input ends here without reaching the
        // default procedure.
        if (p2 == 1 && PMUTIL_fromMenuOwner()) {
            FEOSND_play(nullptr, 5, 2);
            backToPause();
        }
        return 1;
    case FESMSG_CONSOLE: {
        const FEOBJECT *object = FE_PTR<FEOBJECT>(p1);
        if (!object) return 1;
        // Sends the back message and does not call backToPause directly.
        if (object->id == FE_ID("CABI")) FEMESSAGE_sendMessage(0, FEMODE_BACK, nullptr, 0);
        else if (object->id == FE_ID("UARO") || object->id == FE_ID("DARO")) firstRow(screen);
        return 1;
    }
    case MSG_SLIDERDRAG: listSliderProcessDrag(screen, FE_PTR<FEOBJECT>(p1), FE_ID("LST1")); return 1;
    case 1304:
    case 1305:
        // The answer goes into the first word of the caller's block; a null block is ignored.
        if (int32_t *block = FE_PTR<int32_t>(p1)) block[0] = 1;
        return 1;
    default: break;
    }
    FESCREEN_defMessageProc(screen, message, p1, p2);
    return 1;
}

int32_t PMSUMMARY_rowCount() { return sm.rowCount; }
int32_t PMSUMMARY_sliderExtent() { return sm.sliderExtent; }
// Rows of an earlier, longer build may still be in the array, so the index is checked against the
// current count.
const uint16_t *PMSUMMARY_row(int32_t n) { return n >= 0 && n < sm.rowCount ? sm.rows[n] : emptyText; }
