// The transfer buy and sell pages; see tmtrbuy.h.
#include "cmn/src/fescrn/tmtrbuy.h"

#include <strings.h>

#include <cmath>
#include <cstring>
#include <initializer_list>

#include "cmn/src/db/vzdb.h"
#include "cmn/src/db/vzdbrecords.h"
#include "cmn/src/db/vzdbstats.h"
#include "cmn/src/db/vzdbteam.h"
#include "cmn/src/db/vzdbtransfer.h"
#include "cmn/src/feeng/engine/fenav.h"
#include "cmn/src/feeng/engine/fescreen.h"
#include "cmn/src/feeng/feres.h"
#include "cmn/src/fescrn/aflag.h"
#include "cmn/src/fescrn/femodes.h"
#include "cmn/src/fescrn/scrtab.h"
#include "cmn/src/fescrn/scrutil.h"
#include "cmn/src/fescrn/tmlist.h"
#include "cmn/src/fescrn/tmmenu.h"
#include "cmn/src/lang/language.h"
#include "cmn/src/options/options.h"
#include "cmn/src/util/var.h"
#include "core/print.h"
#include "core/ustr.h"

namespace {

// Runs two pages that move players between the edited team and the team highlighted in a league,
// team and player list widget. A purchase takes the player from the highlighted team, a sale gives
// one to it; both ask the database for permission, make the transfer, reprint the two budgets and
// rebuild the widget. The buy page also notes the players bought, and their statistics are deleted
// only when the purchases are committed. The league and team last looked at are remembered outside
// the widget, so the next page start can restore them. The money helpers turn an amount into
// localized, grouped text.
const uint16_t *U(const char16_t *s) { return reinterpret_cast<const uint16_t *>(s); }

// The BUTTON_ and PLYR_ values are single bits but are compared with the whole of p2, so a message
// carrying two of them at once matches none.
enum : int32_t {
    PAGE_BUY = 38,
    PAGE_SELL = 39,
    TAB_TRANSFERS = 3,
    MSG_DISABLE = 270,
    MSG_ENABLE = 271,
    MSG_SHOW = 272,
    MSG_HIDE = 273,
    MSG_SETTEXT = 601,
    MSG_PICTURE = 700,
    LIST_CURRENT = 1012,
    LIST_DOWN = 1017,
    LIST_UP = 1018,
    STR_MONEY = 8809,
    STR_MONEYNA = 7632,
    RESERVE_FLAGS = 256,
    DEFAULT_LEAGUE = 80,
    FILTER_NOARROWS = 2,
    FILTER_AFTERTRANSFER = 1,
    TEXTCHARS = 256,
    BUTTON_TRANSFER = 0x40000,
    BUTTON_OTHERPAGE = 0x80000,
    PLYR_ACTIVATE = 0x40000000,
    PLYR_MOVEUP = 0x10000000,
    PLYR_MOVEDOWN = 0x20000000,
    MSG_OBJHILITE = 19,
};

// Messages for the mode. The check functions return codes from this same range, which doBuy and
// doSell send on unchanged.
enum : int32_t { MODE_NEXT = 10014, MODE_BACK = 10015, MODE_OTHERPAGE = 10016, MODE_LIMIT = 10020 };

// One line of the player details: label receives the string, value the number taken from the
// player's attributes at index attribute. A row whose value is 0 ends the table.
struct DETAILROW {
    FEOBJID label;
    int32_t stringId;
    FEOBJID value;
    int32_t attribute;
};

const DETAILROW outfieldRows[] = {
    {FE_ID("ATR2"), 7151, FE_ID("RAT2"), 1}, {FE_ID("ATR3"), 7153, FE_ID("RAT3"), 0},
    {FE_ID("ATR4"), 7158, FE_ID("RAT4"), 5}, {FE_ID("ATR5"), 7154, FE_ID("RAT5"), 2},
    {FE_ID("ATR6"), 7156, FE_ID("RAT6"), 8}, {FE_ID("ATR7"), 7155, FE_ID("RAT7"), 3},
    {FE_ID("ATR8"), 7152, FE_ID("RAT8"), 7}, {FE_ID("ATR9"), 7157, FE_ID("RAT9"), 4},
    {0, 0, 0, 0}};
// Same as the outfield table except in the last three rows, which show attributes 9, 10 and 11 in
// place of 3, 7 and 4.
const DETAILROW keeperRows[] = {
    {FE_ID("ATR2"), 7151, FE_ID("RAT2"), 1}, {FE_ID("ATR3"), 7153, FE_ID("RAT3"), 0},
    {FE_ID("ATR4"), 7158, FE_ID("RAT4"), 5}, {FE_ID("ATR5"), 7154, FE_ID("RAT5"), 2},
    {FE_ID("ATR6"), 7156, FE_ID("RAT6"), 8}, {FE_ID("ATR7"), 7159, FE_ID("RAT7"), 9},
    {FE_ID("ATR8"), 7160, FE_ID("RAT8"), 10}, {FE_ID("ATR9"), 7161, FE_ID("RAT9"), 11},
    {0, 0, 0, 0}};

// Highlight bars of the buy page: the objects and the bar they light.
const struct {
    FEOBJID object, bar;
} highlightBars[] = {
    {FE_ID("PLYR"), FE_ID("BAR6")}, {FE_ID("TLEG"), FE_ID("BAR1")}, {FE_ID("AR01"), FE_ID("BAR1")},
    {FE_ID("AR02"), FE_ID("BAR1")}, {FE_ID("TTEM"), FE_ID("BAR2")}, {FE_ID("AR03"), FE_ID("BAR2")},
    {FE_ID("AR04"), FE_ID("BAR2")}, {FE_ID("ATTR"), FE_ID("BAR3")}, {FE_ID("AR07"), FE_ID("BAR3")},
    {FE_ID("AR08"), FE_ID("BAR3")}, {FE_ID("BLEG"), FE_ID("BAR4")}, {FE_ID("AR11"), FE_ID("BAR4")},
    {FE_ID("AR12"), FE_ID("BAR4")}, {FE_ID("BTEM"), FE_ID("BAR5")}, {FE_ID("AR13"), FE_ID("BAR5")},
    {FE_ID("AR14"), FE_ID("BAR5")}};

// Read again at each page start; money printed before the first one uses 0, that is, the text
// language.
int32_t regionisNA;
TEAMLIST *gTeamHandle2;  // the buy page's widget
TEAMLIST *gTeamHandle1;  // the sell page's widget
// The number of transfers when the buy page started. A different count later means this visit has
// something to commit.
int32_t buyStartTransfers;
int32_t gStartTransfers;
// 0 from the start of the buy page and 1 after a purchase; commitTransfers does nothing while it
// is 0.
int32_t gsContext;
int32_t bIgnoreForwardBuy;
int32_t bIgnoreForwardSell;
// Ids of the players bought in this visit, held from TMTRBUY_STATSUNDO_init to
// TMTRBUY_STATSUNDO_purge. The first numStatsTransferUndo entries are in use, out of
// statsTransferUndoRoom.
uint32_t *statsTransferUndoBuffer;
int32_t statsTransferUndoRoom;
int32_t numStatsTransferUndo;

// The id of the object a screen message names (p1 points at it).
FEOBJID idOf(uint32_t p1) { return p1 ? FE_PTR<const FEOBJECT>(p1)->id : 0; }
// In mode 0 transfers are made as free ones, the money objects are hidden and no player is noted
// for the deletion of statistics.
int32_t internalGameMode() { return OPTIONS_getInternalGameMode(OPTIONS_getCurrActiveOptions()); }
int32_t transferCount() { return DBLists[DB_TRANSFER].count; }
void sendMode(int32_t message) { FEMESSAGE_sendMessage(0, message, nullptr, 0); }
void send(FESCREENREC *screen, FEOBJID id, int32_t message, uint32_t p1 = 0, uint32_t p2 = 0) {
    if (FEOBJ_findObj(screen, id)) FESCREEN_sendMessage(screen, id, message, p1, p2);
}
int32_t listRow(FESCREENREC *screen, FEOBJID id) {
    if (!FEOBJ_findObj(screen, id)) return 0;
    return FESCREEN_sendMessage(screen, id, LIST_CURRENT, 0, 0);
}
void setText(FESCREENREC *screen, FEOBJID id, const uint16_t *text) { send(screen, id, MSG_SETTEXT, FE_WORD(text)); }

int32_t editedTeam() { return TMMENU_getSelectedTeam(); }
// 0 stands for no team, as when there is no widget. TMTRSELL_checkSell refuses a buyer of 0 for
// that reason.
int32_t highlightedTeam(const TEAMLIST *widget) {
    int32_t team = 0;
    if (widget) TEAMLIST_getSelectedID(widget, nullptr, &team);
    return team;
}

// When the team cannot be read, the object keeps the text it had.
void showTeamName(FESCREENREC *screen, FEOBJID id, int32_t teamId) {
    static VZDBTEAM team;
    team = VZDBTEAM{};
    if (!VZDB_readTeam(&team, static_cast<uint32_t>(teamId), 0)) return;
    setText(screen, id, getTeamNameFit(FEOBJ_findObj(screen, id), &team));
}

// Moves the team list off the edited team, in the arrow's direction.
void skipEditedTeam(FESCREENREC *screen, TEAMLIST *widget, int32_t direction) {
    // A transfer from a team to itself is refused by both checks, so the highlight is moved on
    // when it lands there.
    if (widget && highlightedTeam(widget) == editedTeam()) send(screen, FE_ID("BTEM"), direction);
}

void hideMoney(FESCREENREC *screen) {
    if (internalGameMode() != 0) return;
    for (FEOBJID id : {FE_ID("BNK1"), FE_ID("SAL1"), FE_ID("BNK2"), FE_ID("SAL2")}) send(screen, id, MSG_HIDE);
}

void leagueArrows(FESCREENREC *screen) {
    const int32_t msg = TMMENU_buySellChoice()->filter == FILTER_NOARROWS ? MSG_HIDE : MSG_SHOW;
    send(screen, FE_ID("AR11"), msg);
    send(screen, FE_ID("AR12"), msg);
}

// The caller owns the widget and must give it to TEAMLIST_purge before replacing the handle.
TEAMLIST *makeWidget(FESCREENREC *screen, int32_t league, int32_t team, int32_t filter) {
    TEAMLIST *w = TEAMLIST_init(screen, FE_ID("BLEG"), FE_ID("BTEM"), FE_ID("PLYR"), league, team, filter, 0, 0.0f,
                                nullptr);
    LTPLIST_update(1);
    // The refresh rebuilds the team list on its first row: the club the
    // page remembered is chosen again (else every page start, and every
    // transfer, went back to the league's first club).
    if (team) LTPLIST_setSelection(1, static_cast<uint32_t>(team));
    return w;
}

// Reads the selection out of the widget, so it has to run before the widget is purged.
void remember(TEAMLIST *widget) {
    if (!widget) return;
    int32_t league = 0, team = 0;
    TEAMLIST_getSelectedID(widget, &league, &team);
    TMMENU_buySellChoice()->league = league;
    TMMENU_buySellChoice()->team = team;
}

// The flag is up only while the tab strip is set; the page's own FESMSG_FORWARD case then ignores
// a forward message instead of leaving at once.
void startTabs(FESCREENREC *screen, int32_t *ignoreForward) {
    tabInitIcons(screen);
    *ignoreForward = 1;
    tabSetVisible(screen, TAB_TRANSFERS);
    *ignoreForward = 0;
    AFLAG_init();
    FESCREEN_initScreenLogo(screen, FE_ID("LG00"));
}

// Makes the purchases final: first the statistics of the noted players are deleted, then the undo
// of the transfer list is cleared. The noted ids stay in their buffer until the purge.
void commitTransfers() {
    if (gsContext != 1 && gsContext != 2) return;
    TMTRBUY_STATSUNDO_confirm();
    VZDB_clearUndo(&DBLists[DB_TRANSFER]);
}

void buySellChange() {
    // With 3 transfers at the start and 3 now there is nothing to commit; with 4 the purchase is
    // committed before the page changes.
    if (transferCount() != buyStartTransfers) commitTransfers();
    sendMode(MODE_OTHERPAGE);
}

// 1 when the shortcut committed this page's transfers (and went forward).
int32_t backOverlay(int32_t message) {
    if (transferCount() == buyStartTransfers) {
        sendMode(message);
        return 1;
    }
    commitTransfers();
    // Once purchases are committed the message passed in no longer counts: even a request for
    // MODE_BACK goes forward.
    sendMode(MODE_NEXT);
    return 1;
}

// The object and its entry in the navigation table get the same state, so that the two agree on
// whether the button can be used.
void resetAllButton(FESCREENREC *screen) {
    const uint8_t on = transferCount() > 0;
    send(screen, FE_ID("RALL"), on ? MSG_ENABLE : MSG_DISABLE);
    FESCREEN_setNavTableObjStatus(FE_ID("RALL"), on);
}

// For use after the highlighted team may have changed: first the new team's player names, then the
// details of the row the list is on.
void refill(FESCREENREC *screen, TEAMLIST *widget) {
    TEAMLIST_setPlayerListNames(widget);
    TMTRBUY_setAttrib(screen, widget);
}

// The steps depend on their order: the entry and the selection come from the widget, so everything
// that needs them happens before the purge. The rebuilt widget then shows the seller without the
// player.
void doBuy(FESCREENREC *screen) {
    TEAMLIST *w = gTeamHandle2;
    if (!w) return;
    TEAMLISTPLAYER *entry = TEAMLIST_getPlayer(w, listRow(screen, FE_ID("PLYR")));
    if (!entry) return;
    const uint32_t seller = static_cast<uint32_t>(highlightedTeam(w)), buyer = static_cast<uint32_t>(editedTeam());
    const int32_t answer = TMTRBUY_checkBuy(entry->player.playerId, seller, buyer);
    // A negative answer is a silent refusal, a positive one is the message that explains it, and 0
    // lets the purchase go on.
    if (answer < 0) return;
    if (answer > 0) {
        sendMode(answer);
        return;
    }
    const int32_t free = internalGameMode() == 0;
    TMTRBUY_STATSUNDO_addTransfer(seller, buyer, entry->player.playerId);
    VZDB_transferPlayer(entry->player.playerId, seller, buyer, free);
    // Reprinted after the transfer so that they show the new budgets. On both pages SAL1 belongs
    // to the edited team and SAL2 to the highlighted one.
    TMTRBUY_printBankRoll(FE_ID("SAL1"), screen, buyer);
    TMTRBUY_printBankRoll(FE_ID("SAL2"), screen, seller);
    resetAllButton(screen);
    if (TMTRBUY_shouldShowTransferMaxOverlay()) sendMode(MODE_LIMIT);
    TMMENU_setTransferChanged();
    // Saved for the new widget, which would otherwise not know which league and team were being
    // viewed.
    int32_t league = 0, team = 0;
    TEAMLIST_getSelectedID(w, &league, &team);
    TEAMLIST_purge(w);
    gTeamHandle2 = w = makeWidget(screen, league, team, FILTER_AFTERTRANSFER);
    skipEditedTeam(screen, w, LIST_DOWN);
    refill(screen, w);
    // From here on commitTransfers will act when the player leaves through one of the shortcuts.
    gsContext = 1;
}

// The mirror image of doBuy: the edited team is the seller and the highlighted team the buyer. A
// sale is not noted for the deletion of statistics and leaves gsContext alone.
void doSell(FESCREENREC *screen) {
    TEAMLIST *w = gTeamHandle1;
    if (!w) return;
    TEAMLISTPLAYER *entry = TEAMLIST_getPlayer(w, listRow(screen, FE_ID("PLYR")));
    if (!entry) return;
    const uint32_t seller = static_cast<uint32_t>(editedTeam()), buyer = static_cast<uint32_t>(highlightedTeam(w));
    const int32_t answer = TMTRSELL_checkSell(entry->player.playerId, seller, buyer);
    if (answer != 0) {
        // Codes below zero end the sale without a message.
        if (answer > 0) sendMode(answer);
        return;
    }
    const int32_t free = internalGameMode() == 0;
    TMMENU_setTransferChanged();
    VZDB_transferPlayer(entry->player.playerId, seller, buyer, free);
    TMTRBUY_printBankRoll(FE_ID("SAL1"), screen, seller);
    TMTRBUY_printBankRoll(FE_ID("SAL2"), screen, buyer);
    int32_t league = 0;
    // Only the league is needed, as the highlighted team is already held in buyer.
    TEAMLIST_getSelectedID(w, &league, nullptr);
    TEAMLIST_purge(w);
    gTeamHandle1 = w = makeWidget(screen, league, static_cast<int32_t>(buyer), FILTER_AFTERTRANSFER);
    // The team list stands on the buyer while the player list must show the seller's squad, so the
    // names are loaded by an explicit team.
    TEAMLIST_setPlayerListNamesID(w, static_cast<int32_t>(seller));
    skipEditedTeam(screen, w, LIST_DOWN);
    TMTRBUY_setAttrib(screen, w);
    // Has to follow TMTRBUY_setAttrib, which puts the highlighted team's name into TEA2; the
    // players listed here belong to the seller.
    showTeamName(screen, FE_ID("TEA2"), static_cast<int32_t>(seller));
    if (TMTRBUY_shouldShowTransferMaxOverlay()) sendMode(MODE_LIMIT);
}

// The league and team arrows of both pages.
bool teamArrows(FESCREENREC *screen, TEAMLIST *w, FEOBJID id) {
    // A new league needs its team list refreshed first; only then can the highlighted team be
    // compared with the edited one.
    if (id == FE_ID("AR11") || id == FE_ID("AR12")) {
        LTPLIST_update(1);
        skipEditedTeam(screen, w, LIST_DOWN);
        return true;
    }
    if (id == FE_ID("AR13") || id == FE_ID("AR14")) {
        // AR14 keeps going up and AR13 down, so a press passes over the edited team instead of
        // bouncing back. The true result tells the caller to refresh what depends on the team.
        skipEditedTeam(screen, w, id == FE_ID("AR14") ? LIST_UP : LIST_DOWN);
        return true;
    }
    return false;
}

void startPage(FESCREENREC *screen, TEAMLIST **handle, int32_t buy) {
    regionisNA = TMTRBUY_readRegion();
    const int32_t team = editedTeam();
    showTeamName(screen, FE_ID("TTEM"), team);
    TMBUYSELLCHOICE *choice = TMMENU_buySellChoice();
    // League 0 means that none is remembered yet. The edited team's selected league is tried
    // first, then DEFAULT_LEAGUE; the sell page passes on whatever is stored.
    if (buy && choice->league == 0) {
        choice->league = TMMENU_getSelectedLeague();
        if (choice->league == 0) choice->league = DEFAULT_LEAGUE;
    }
    leagueArrows(screen);
    *handle = makeWidget(screen, choice->league, choice->team, choice->filter);
    // The sell page lists the edited team's players whichever team is highlighted, so this need
    // not wait for the skip below.
    if (!buy) TEAMLIST_setPlayerListNamesID(*handle, team);
    hideMoney(screen);
    skipEditedTeam(screen, *handle, LIST_DOWN);
    // Done after the skip, because the names must be those of the team finally highlighted.
    if (buy) TEAMLIST_setPlayerListNames(*handle);
    TMTRBUY_setAttrib(screen, *handle);
    if (buy) {
        // The starting point for this visit's purchases, with the context and the noted players
        // reset along with it.
        buyStartTransfers = transferCount();
        gsContext = 0;
        TMTRBUY_STATSUNDO_init();
    } else {
        showTeamName(screen, FE_ID("TEA2"), team);
        gStartTransfers = transferCount();
    }
    TMTRBUY_printBankRoll(FE_ID("SAL1"), screen, static_cast<uint32_t>(team));
    TMTRBUY_printBankRoll(FE_ID("SAL2"), screen, static_cast<uint32_t>(highlightedTeam(*handle)));
    showTeamName(screen, FE_ID("TMNM"), team);
    startTabs(screen, buy ? &bIgnoreForwardBuy : &bIgnoreForwardSell);
}

// The selection is saved, then the widget freed, then the handle cleared, so that the code testing
// the handle for null finds no stale widget.
void leavePage(FESCREENREC *screen, TEAMLIST **handle) {
    remember(*handle);
    if (*handle) TEAMLIST_purge(*handle);
    *handle = nullptr;
    AFLAG_purge(screen);
}

void moneyText(uint16_t *out, int32_t capacity, uint32_t amount, int32_t textLanguage, int32_t na) {
    int32_t language = 0, stringId = 0;
    TMTRBUY_moneyLanguage(textLanguage, na, &language, &stringId);
    // The test below is written as "not above 0" so that a NaN gives 0 just as a negative amount
    // does; converting either to unsigned would be undefined. At the other end 5000000000 is held
    // at 4294967295.
    const double converted = LANGUAGE_localizeCurrency(language, static_cast<float>(amount));
    // A whole unsigned number, kept within its range.
    const uint32_t n = !(converted > 0.0)            ? 0u
                       : converted >= 4294967295.0 ? 0xFFFFFFFFu
                                                   : static_cast<uint32_t>(converted);
    TMTRBUY_formatMoney(out, capacity, LANGUAGE_getString(stringId), n, TMTRBUY_separator(language));
}

}  // namespace

// The region outranks the text language, for the format string and for the separator chosen from
// the result: text language 6 in region 1 gives language 1, hence a comma and not a point.
void TMTRBUY_moneyLanguage(int32_t textLanguage, int32_t regionNA, int32_t *language, int32_t *stringId) {
    *language = regionNA == 1 ? 1 : textLanguage;
    *stringId = regionNA == 1 ? STR_MONEYNA : STR_MONEY;
}

uint16_t TMTRBUY_separator(int32_t language) { return language == 6 || language == 7 ? u'.' : u','; }

// Works in two passes: the amount is printed through the format, then the result is copied with
// separators put into its runs of digits. A null format gives an empty text.
void TMTRBUY_formatMoney(uint16_t *out, int32_t capacity, const uint16_t *format, uint32_t n, uint16_t separator) {
    if (!out || capacity < 1) return;
    out[0] = 0;
    if (!format) return;
    // The amount is unsigned: signed conversions of the format print it as
    // such (a large amount would otherwise show with a minus sign).
    uint16_t unsignedFormat[TEXTCHARS];
    int32_t len = 0;
    // Follows whether the scan is inside a conversion, so that a d or i in ordinary words is left
    // alone. Flags, digits, a point and the l and h modifiers keep the conversion open, any other
    // character ends it, and a doubled percent sign opens and closes it.
    for (bool inConversion = false; format[len] && len < TEXTCHARS - 1; ++len) {
        uint16_t c = format[len];
        if (inConversion && (c == u'd' || c == u'i')) c = u'u';
        if (c == u'%') inConversion = !inConversion;
        else if (inConversion && !((c >= u'0' && c <= u'9') || c == u'-' || c == u'+' || c == u' ' || c == u'#' ||
                                   c == u'.' || c == u'l' || c == u'h'))
            inConversion = false;
        unsignedFormat[len] = c;
    }
    unsignedFormat[len] = 0;
    uint16_t printed[TEXTCHARS];
    USTR_snprintf(printed, TEXTCHARS, unsignedFormat, n);
    int32_t digits = 0;
    for (uint32_t v = n; v; v /= 10) ++digits;
    // The size of the short leading group: 1234567 has 7 digits, so 1; 123456 has 6, so 0, meaning
    // that the groups are all full. Below 1000 no group is needed.
    int32_t lead = n >= 1000 ? digits % 3 : 0;
    int32_t at = 0;
    auto put = [&](uint16_t c) {
        // Text that does not fit is dropped, and one place is always kept for the closing zero.
        if (at < capacity - 1) out[at++] = c;
    };
    bool firstRun = true;
    for (int32_t i = 0; printed[i];) {
        if (printed[i] < u'0' || printed[i] > u'9') {
            put(printed[i++]);
            continue;
        }
        int32_t len = 0;
        while (printed[i + len] >= u'0' && printed[i + len] <= u'9') ++len;
        // Only the first run of digits has the short group; in later runs the count of three
        // starts at their own first digit.
        const int32_t first = firstRun && lead > 0 && lead < len ? lead : 0;
        for (int32_t k = 0; k < len; ++k) {
            // For 1234567 first is 1, so separators go before k = 1 and k = 4: 1,234,567. For
            // 123456 first is 0 and only k = 3 qualifies: 123,456.
            if (k > 0 && (k == first || (k > first && (k - first) % 3 == 0))) put(separator);
            put(printed[i + k]);
        }
        i += len;
        firstRun = false;
    }
    out[at] = 0;
}

// The case of the value is ignored, and a missing variable counts as outside the region.
int32_t TMTRBUY_readRegion() {
    const char *region = VAR_getString("REGION");
    return region && strcasecmp(region, "na") == 0 ? 1 : 0;
}

void TMTRBUY_moneyText(uint16_t *out, int32_t capacity, uint32_t amount) {
    moneyText(out, capacity, amount, OPTIONS_getCurrActiveOptions()->TextLanguage, regionisNA);
}

void TMTRBUY_printAmount(FEOBJID objectId, FESCREENREC *screen, uint32_t amount) {
    // Static, so the pointer sent with the message stays valid after the return, but the next call
    // overwrites the text.
    static uint16_t text[TMTRBUY_MONEYCHARS];
    TMTRBUY_moneyText(text, TMTRBUY_MONEYCHARS, amount);
    setText(screen, objectId, text);
}

void TMTRBUY_printBankRoll(FEOBJID objectId, FESCREENREC *screen, uint32_t teamId) {
    static VZDBTEAM team;
    team = VZDBTEAM{};
    // A team that cannot be read is shown with a budget of 0.
    const uint32_t budget = VZDB_readTeam(&team, teamId, 0) ? team.budget : 0;
    // The record counts in thousands: 250 prints as 250000. Budgets up to 4294967 fit the 32-bit
    // product.
    TMTRBUY_printAmount(objectId, screen, budget * 1000u);
}

// Shows the player on the list's current row. Without a player there, or with id 0, the previous
// details stay on the screen.
void TMTRBUY_setAttrib(FESCREENREC *screen, TEAMLIST *widget) {
    if (!widget) return;
    TEAMLISTPLAYER *entry = TEAMLIST_getPlayer(widget, listRow(screen, FE_ID("PLYR")));
    if (!entry || entry->player.playerId == 0) return;
    const VZDBPLAYER &p = entry->player;
    setText(screen, FE_ID("NAM1"), p.secondName);
    setText(screen, FE_ID("TEA2"), getTeamName(static_cast<uint32_t>(highlightedTeam(widget))));
    TMTRBUY_printAmount(FE_ID("VAL2"), screen, p.value * 1000u);
    setText(screen, FE_ID("POS2"), getPositionName(entry->position));
    static uint16_t text[16];
    USTR_snprintf(text, 16, U(u"%i"), static_cast<int>(p.rating));
    setText(screen, FE_ID("RAT1"), text);
    // Position 0 selects the keeper's rows; the loop stops at the row without a value object.
    for (const DETAILROW *row = entry->position == 0 ? keeperRows : outfieldRows; row->value; ++row) {
        setText(screen, row->label, LANGUAGE_getString(row->stringId));
        // Attributes are stored from 0 but shown from 1, so a stored 6 appears as 7.
        USTR_snprintf(text, 16, U(u"%d"), p.attributes[row->attribute] + 1);
        setText(screen, row->value, text);
    }
}

int32_t TMTRBUY_shouldShowTransferMaxOverlay() {
    const int32_t free = VZDB_getNumNodesFree(&DBLists[DB_TRANSFER]);
    // Asks for the notice at exactly 100 and 50 free places and then at each count from 40 down to
    // 1. So 41 gives 0, 40 gives 1, and a full list gives 0.
    return free == 100 || free == 50 || (free >= 1 && free <= 40) ? 1 : 0;
}

int32_t TMTRBUY_calcValue() { return 10; }

// 0 allows the purchase, -1 refuses it silently, and any other value is the mode message to send.
// Both teams must be readable and have a club before the database is asked.
int32_t TMTRBUY_checkBuy(uint32_t playerId, uint32_t seller, uint32_t buyer) {
    if (seller == buyer) return -1;
    static VZDBTEAM from, to;
    from = VZDBTEAM{};
    to = VZDBTEAM{};
    if (!VZDB_readTeam(&from, seller, 0) || !VZDB_readTeam(&to, buyer, 0)) return -1;
    if (!from.club || !to.club) return -1;
    switch (VZDB_transferErrorQuery(playerId, seller, buyer, internalGameMode() == 0)) {
    case DBT_ALLOWED: return 0;
    case DBT_SELLERSHORT: return 10018;
    case DBT_BUYERFULL: return 10017;
    case DBT_NOMONEY: return 10019;
    // Refusals without a message of their own share the code of MODE_LIMIT; the sell check keeps
    // silent about them instead.
    default: return 10020;
    }
}

// Answers in the same form as TMTRBUY_checkBuy, but does not read the two team records first.
int32_t TMTRSELL_checkSell(uint32_t playerId, uint32_t seller, uint32_t buyer) {
    // Without a highlighted buyer (team 0) the player would be released.
    if (seller == buyer || buyer == 0) return -1;
    switch (VZDB_transferErrorQuery(playerId, seller, buyer, internalGameMode() == 0)) {
    case DBT_ALLOWED: return 0;
    case DBT_SELLERSHORT: return 10018;
    case DBT_BUYERFULL: return 10017;
    case DBT_NOMONEY: return 10019;
    default: return -1;  // refusal 1 and unknown codes stay silent here
    }
}

void TMTRBUY_STATSUNDO_init() {
    // Frees a buffer left from an earlier start, so calling this twice does not lose memory, and
    // sets the room to 0 in case the reservation below is not made.
    TMTRBUY_STATSUNDO_purge();
    // One entry for each place in the transfer list.
    const int32_t room = DBLists[DB_TRANSFER].capacity;
    if (room <= 0) return;
    statsTransferUndoBuffer = static_cast<uint32_t *>(
        FERES_reservememadr("TRANFUNDO", room * static_cast<int32_t>(sizeof(uint32_t)), RESERVE_FLAGS));
    if (statsTransferUndoBuffer) statsTransferUndoRoom = room;
}

// 1 when the player was noted. In game mode 0, or without room, nothing is noted and a later
// confirm leaves that player's statistics alone; doBuy makes the transfer in either case.
int32_t TMTRBUY_STATSUNDO_addTransfer(uint32_t, uint32_t, uint32_t playerId) {
    if (internalGameMode() == 0) return 0;
    if (!statsTransferUndoBuffer || numStatsTransferUndo >= statsTransferUndoRoom) {
        PRINT_alert("TMTRBUY_STATSUNDO_addTransfer: no room for player %u\n", static_cast<unsigned>(playerId));
        return 0;
    }
    statsTransferUndoBuffer[numStatsTransferUndo++] = playerId;
    return 1;
}

int32_t TMTRBUY_STATSUNDO_count() { return numStatsTransferUndo; }

void TMTRBUY_STATSUNDO_confirm() {
    for (int32_t i = 0; i < numStatsTransferUndo; ++i) VZDB_delPlayerStats(statsTransferUndoBuffer[i]);
}

// May be called repeatedly: the pointer and both counts are cleared, so a second call finds
// nothing to free.
void TMTRBUY_STATSUNDO_purge() {
    if (statsTransferUndoBuffer) FERES_purgememadr(statsTransferUndoBuffer);
    statsTransferUndoBuffer = nullptr;
    statsTransferUndoRoom = numStatsTransferUndo = 0;
}

void TMTRBUY_prepareToLeave(FESCREENREC *, int32_t message) { backOverlay(message); }

int32_t FESCREEN_TMTRBUY_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2) {
    switch (message) {
    case FESMSG_MODESPECIFICS:
        startPage(screen, &gTeamHandle2, 1);
        FESCREEN_defMessageProc(screen, message, p1, p2);
        break;
    case FESMSG_REMOVING:
        // Purging does not confirm: ids that were not committed by now are dropped and those
        // statistics stay.
        TMTRBUY_STATSUNDO_purge();
        leavePage(screen, &gTeamHandle2);
        break;
    case FESMSG_TICK:
        AFLAG_tick(screen);
        FESCREEN_defMessageProc(screen, message, p1, p2);
        break;
    case FESMSG_BUTTONUP:
        if (p2 == BUTTON_TRANSFER) doBuy(screen);
        else if (p2 == BUTTON_OTHERPAGE) buySellChange();
        FESCREEN_defMessageProc(screen, message, p1, p2);
        break;
    case FESMSG_FORWARD:
        if (!bIgnoreForwardBuy) sendMode(MODE_NEXT);
        break;
    case FESMSG_BACK: sendMode(MODE_BACK); break;
    case FESMSG_CONSOLEACT: {
        const FEOBJID id = idOf(p1);
        if (id == FE_ID("TBT1")) doBuy(screen);
        else if (id == FE_ID("TBT2")) sendMode(MODE_OTHERPAGE);
        else if (id == FE_ID("PLYR")) {
            // Moving through the list only refreshes the details; activating a row buys the player
            // on it.
            if (p2 == PLYR_ACTIVATE) doBuy(screen);
            else if (p2 == PLYR_MOVEUP || p2 == PLYR_MOVEDOWN) TMTRBUY_setAttrib(screen, gTeamHandle2);
        } else if (id == FE_ID("AR09") || id == FE_ID("AR10")) {
            TMTRBUY_setAttrib(screen, gTeamHandle2);
        } else if (id == FE_ID("AR07") || id == FE_ID("AR08")) {
            const int32_t row = listRow(screen, FE_ID("ATRI"));
            const bool down = id == FE_ID("AR07");
            // The three lists are stepped together so that they stay on matching rows. AR07 steps
            // them down from rows 0, 8 and 16, AR08 steps them up from 7 and 15; on the rows
            // between, neither does anything here.
            if (down ? row % 8 == 0 : row % 8 == 7)
                for (FEOBJID list : {FE_ID("ATRI"), FE_ID("TATR"), FE_ID("BATR")})
                    send(screen, list, down ? LIST_DOWN : LIST_UP);
        } else if (teamArrows(screen, gTeamHandle2, id)) {
            // The other team has changed, so its players, the details and its budget are all
            // loaded again; the edited team's budget is unaffected.
            refill(screen, gTeamHandle2);
            TMTRBUY_printBankRoll(FE_ID("SAL2"), screen, static_cast<uint32_t>(highlightedTeam(gTeamHandle2)));
        }
        FESCREEN_defMessageProc(screen, message, p1, p2);
        break;
    }
    case MSG_OBJHILITE: {
        const FEOBJID id = idOf(p1);
        for (const auto &b : highlightBars)
            if (b.object == id) {
                FEOBJECT *object = FEOBJ_findObj(screen, id);
                // The message does not say whether the object gained or lost the highlight, so the
                // screen is asked which object has it now and the bar's picture follows from that.
                const bool lit = object && FESCREEN_getHilitedObject() == object;
                send(screen, b.bar, MSG_PICTURE, 0, lit ? FE_ID("PLBH") : FE_ID("PLBR"));
            }
        FESCREEN_defMessageProc(screen, message, p1, p2);
        break;
    }
    case FESMSG_CONSOLE:
        // The shortcuts go through TMTRBUY_prepareToLeave so that purchases are committed before
        // the page is left.
        if (idOf(p1) == FE_ID("IBAC")) TMTRBUY_prepareToLeave(screen, MODE_BACK);
        else if (idOf(p1) == FE_ID("FRWD")) TMTRBUY_prepareToLeave(screen, MODE_NEXT);
        else if (idOf(p1) == FE_ID("TRAN")) buySellChange();
        else FESCREEN_defMessageProc(screen, message, p1, p2);
        break;
    default: FESCREEN_defMessageProc(screen, message, p1, p2); break;
    }
    // Runs after the page's own handling, for every message.
    tabMessageProc(screen, message, p1, p2);
    return 1;
}

int32_t FESCREEN_TMTRSELL_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2) {
    switch (message) {
    case FESMSG_MODESPECIFICS:
        startPage(screen, &gTeamHandle1, 0);
        FESCREEN_defMessageProc(screen, message, p1, p2);
        break;
    case FESMSG_REMOVING: leavePage(screen, &gTeamHandle1); break;
    case FESMSG_TICK:
        AFLAG_tick(screen);
        FESCREEN_defMessageProc(screen, message, p1, p2);
        break;
    case FESMSG_BUTTONUP:
        if (p2 == BUTTON_TRANSFER) doSell(screen);
        else if (p2 == BUTTON_OTHERPAGE) sendMode(MODE_OTHERPAGE);
        FESCREEN_defMessageProc(screen, message, p1, p2);
        break;
    case FESMSG_FORWARD:
        // Ignored while startTabs is setting up the strip.
        if (!bIgnoreForwardSell) sendMode(MODE_NEXT);
        break;
    case FESMSG_BACK: sendMode(MODE_BACK); break;
    case FESMSG_CONSOLEACT: {
        const FEOBJID id = idOf(p1);
        if (id == FE_ID("TBT1")) doSell(screen);
        else if (id == FE_ID("TBT2")) sendMode(MODE_OTHERPAGE);
        else if (id == FE_ID("AR09") || id == FE_ID("AR10")) TMTRBUY_setAttrib(screen, gTeamHandle1);
        else if (teamArrows(screen, gTeamHandle1, id)) {
            TMTRBUY_printBankRoll(FE_ID("SAL1"), screen, static_cast<uint32_t>(editedTeam()));
            TMTRBUY_printBankRoll(FE_ID("SAL2"), screen, static_cast<uint32_t>(highlightedTeam(gTeamHandle1)));
            TMTRBUY_setAttrib(screen, gTeamHandle1);
        }
        FESCREEN_defMessageProc(screen, message, p1, p2);
        // Repeated after every action on this page, since TMTRBUY_setAttrib writes the highlighted
        // team's name here and the listed players are the edited team's.
        showTeamName(screen, FE_ID("TEA2"), editedTeam());
        break;
    }
    case FESMSG_CONSOLE:
        // The sell page has no commit step of its own: its shortcuts only send the mode message.
        if (idOf(p1) == FE_ID("IBAC")) sendMode(MODE_BACK);
        else if (idOf(p1) == FE_ID("FRWD")) sendMode(MODE_NEXT);
        else if (idOf(p1) == FE_ID("TRAN")) sendMode(MODE_OTHERPAGE);
        else FESCREEN_defMessageProc(screen, message, p1, p2);
        break;
    default: FESCREEN_defMessageProc(screen, message, p1, p2); break;
    }
    tabMessageProc(screen, message, p1, p2);
    return 1;
}

// Each page has its own number and procedure, though both procedures share the helpers above.
void FESCREEN_TMTRBUY_init() { FESCREEN_registerScreenMsgProc(PAGE_BUY, 0, FESCREEN_TMTRBUY_messageProc); }
void FESCREEN_TMTRSELL_init() { FESCREEN_registerScreenMsgProc(PAGE_SELL, 0, FESCREEN_TMTRSELL_messageProc); }
