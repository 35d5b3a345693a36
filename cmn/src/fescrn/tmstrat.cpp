// The strategy page; see tmstrat.h.
#include "cmn/src/fescrn/tmstrat.h"

#include <cstring>

#include "cmn/src/ai/tact/formation.h"
#include "cmn/src/db/vzdbmanage.h"
#include "cmn/src/db/vzdbteam.h"
#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/feeng/engine/femode.h"
#include "cmn/src/feeng/engine/fescreen.h"
#include "cmn/src/feeng/objects/feobjects.h"
#include "cmn/src/fescrn/aflag.h"
#include "cmn/src/fescrn/femodes.h"
#include "cmn/src/fescrn/scrtab.h"
#include "cmn/src/fescrn/scrutil.h"
#include "cmn/src/fescrn/tmform.h"
#include "cmn/src/fescrn/tmmenu.h"
#include "cmn/src/lang/language.h"

namespace {

// Turns two list selections, a formation and a playing style, into the single formation index kept
// in a team's line-up record, and back. At page start initScreen reads that record into m, fills
// the lists and selects the pair its index names. Later arrow and highlight messages lead to
// updateFormation, which reads the lists again, redraws the pitch preview and locks the style
// where the formation has no choice. The forward, back and shortcut messages call store, which
// writes the record only if the index differs. The working state is shared at file scope, so one
// visit at a time can use it.
enum : int32_t {
    PAGE_STRATEGY = 36,
    INGAME_STRATEGY = 112,
    TAB_STRATEGY = 1,
    MSG_DISABLE = 270,
    MSG_ENABLE = 271,
    MSG_SHOW = 272,
    MSG_HIDE = 273,
    MSG_SETTEXT = 601,
    LIST_ADD = 1003,
    LIST_CLEAR = 1005,
    LIST_SELECT = 1011,
    LIST_CURRENT = 1012,
    FIELD_MODE = 1508,
    FIELD_LINEUP = 1509,
    FIELD_POSITIONS = 1510,
    STR_STATUS = 105,
    STR_STYLE = 8875,
    STR_FORMATION = 8523,
    FULL_SIDE = 11,
    MAX_POSITIONS = 10,
    NAMECHARS = 16,
};

const char formationNames[TMSTRAT_FORMATIONS][15] = {"2-3-5", "3-5-2", "4-1-2-1-2", "4-3-3", "4-4-2",
                                                      "4-5-1", "5-3-2", "5-4-1",     "3-6-1"};
// 1 locks the style to normal. The two zeros, at 1 ("3-5-2") and 4 ("4-4-2"), are the formations
// for which indexTable has all three styles, so the two tables must be changed together.
const int32_t grayed[TMSTRAT_FORMATIONS] = {1, 0, 1, 1, 0, 1, 1, 1, 1};
const int32_t styleLabels[3] = {8866, 8867, 3241};
// Indexed by playing style, in the same order as styleLabels and the TMSTRAT_ style values: 0
// gives 'D', 1 'N', 2 'A'.
const char styleLetters[3] = {'D', 'N', 'A'};

// Formation indexes of the line-up record and the pairs they stand for.
const struct {
    // Formation 6 has two rows, 26 and 30, so both indexes read as the same pair. The way back
    // must choose one, and _getDBIndexFromFormationAndPlayingStyle settles on 30 before it scans
    // the table.
    int32_t index, formation, style;
} indexTable[] = {{3, 0, 1},  {4, 1, 2},  {5, 1, 0},  {9, 1, 1},  {13, 2, 1}, {18, 3, 1}, {19, 4, 2},
                  {20, 4, 0}, {24, 4, 1}, {25, 5, 1}, {26, 6, 1}, {30, 6, 1}, {34, 7, 1}, {38, 8, 1}};

VZDBMANAGE m;
int32_t numPlayers;
int32_t curFormation;
int32_t curPlayingStyle = TMSTRAT_NORMAL;
// The field object reads a whole block of FEOFIELD_WORDS words.
int32_t posArray[FEOFIELD_WORDS];
// Set while the tab strip is being shown at page start: a forward message arriving then does not
// leave the page.
int32_t bIgnoreForward;
// The index the page showed at start, and whether the record's own index
// named a pair: a record whose index names none is left alone unless the
// player picks another pair.
int32_t shownIndex = -1;
int32_t shownKnown;

// The id of the object a screen message names (p1 points at it).
FEOBJID idOf(uint32_t p1) { return p1 ? FE_PTR<const FEOBJECT>(p1)->id : 0; }
// An object the screen does not have is skipped, so callers need not test for it.
void send(FESCREENREC *screen, FEOBJID id, int32_t message, uint32_t p1 = 0, uint32_t p2 = 0) {
    if (FEOBJ_findObj(screen, id)) FESCREEN_sendMessage(screen, id, message, p1, p2);
}
// A missing list counts as being on row 0.
int32_t listRow(FESCREENREC *screen, FEOBJID id) {
    return FEOBJ_findObj(screen, id) ? FESCREEN_sendMessage(screen, id, LIST_CURRENT, 0, 0) : 0;
}
// Keeps a list's answer usable as an array index: with 9 rows, -1 becomes 0 and 12 becomes 8.
int32_t clampRow(int32_t row, int32_t count) { return row < 0 ? 0 : row >= count ? count - 1 : row; }

// Copies at most 15 characters and always closes the text. The cast through uint8_t keeps a
// character above 127 from being sign-extended.
void toWide(const char *text, uint16_t *out) {
    int32_t i = 0;
    for (; text[i] && i < NAMECHARS - 1; ++i) out[i] = static_cast<uint8_t>(text[i]);
    out[i] = 0;
}

// Needs m and numPlayers filled in beforehand. The lists are the source of the choice: both
// current values are taken from them anew on each call.
void updateFormation(FESCREENREC *screen) {
    curFormation = clampRow(listRow(screen, FE_ID("FRM2")), TMSTRAT_FORMATIONS);
    curPlayingStyle = clampRow(listRow(screen, FE_ID("ATK2")), 3);
    if (FEOBJ_findObj(screen, FE_ID("TMFL"))) {
        std::memset(posArray, 0, sizeof posArray);
        // One player, the keeper, is not placed by the formation: 11 players give 10 positions.
        // With no players this is -1, so the loop does not run and 0 is sent as the count.
        const int32_t outfield = numPlayers - 1 < MAX_POSITIONS ? numPlayers - 1 : MAX_POSITIONS;
        const char *name = formationNames[curFormation];
        const char letter = styleLetters[curPlayingStyle];
        for (int32_t i = 0; i < outfield; ++i) {
            // Positions are stored in pairs, X in the even word and Z in the odd one; player 3
            // uses words 6 and 7.
            posArray[2 * i] = AIFORM_getPosX(i, name, letter, numPlayers);
            posArray[2 * i + 1] = AIFORM_getPosZ(i, name, letter, numPlayers);
        }
        send(screen, FE_ID("TMFL"), FIELD_POSITIONS, FE_WORD(posArray), static_cast<uint32_t>(outfield > 0 ? outfield : 0));
    }
    // A style can be chosen only with a formation that offers it and at least 11 players in the
    // line-up. With 10 players even "4-4-2" is held at normal.
    if (!grayed[curFormation] && numPlayers >= FULL_SIDE) {
        send(screen, FE_ID("ATK2"), MSG_ENABLE);
        send(screen, FE_ID("ARL3"), MSG_SHOW);
        send(screen, FE_ID("ARR3"), MSG_SHOW);
    } else {
        // The variable and the list are both set back, so the next reading of the list gives the
        // same style that store would use.
        curPlayingStyle = TMSTRAT_NORMAL;
        send(screen, FE_ID("ATK2"), LIST_SELECT, 0, TMSTRAT_NORMAL);
        send(screen, FE_ID("ATK2"), MSG_DISABLE);
        send(screen, FE_ID("ARL3"), MSG_HIDE);
        send(screen, FE_ID("ARR3"), MSG_HIDE);
    }
    send(screen, FE_ID("TMFL"), FIELD_LINEUP, FE_WORD(&m));
}

void initializeFormations(FESCREENREC *screen) {
    uint16_t name[NAMECHARS];
    for (int32_t f = 0; f < TMSTRAT_FORMATIONS; ++f) {
        toWide(TMSTRAT_listName(f), name);
        // The list copies the text it is given.
        send(screen, FE_ID("FRM2"), LIST_ADD, FE_WORD(name));
    }
    send(screen, FE_ID("ATK2"), LIST_CLEAR);
    for (int32_t label : styleLabels) send(screen, FE_ID("ATK2"), LIST_ADD, FE_WORD(LANGUAGE_getString(label)));
    // An index the table lacks leaves the pair as it was, which on the first visit is formation 0
    // with the normal style.
    _setFormationAndPlayingStyleGivenDBIndex(m.formation, &curFormation, &curPlayingStyle);
    shownKnown = 0;
    for (const auto &row : indexTable) shownKnown |= row.index == m.formation;
    send(screen, FE_ID("FRM2"), LIST_SELECT, 0, static_cast<uint32_t>(curFormation));
    send(screen, FE_ID("ATK2"), LIST_SELECT, 0, static_cast<uint32_t>(curPlayingStyle));
    updateFormation(screen);
    // Taken after updateFormation, which may have forced the style to normal. It then equals what
    // store computes when the player has changed nothing.
    shownIndex = _getDBIndexFromFormationAndPlayingStyle(curFormation, curPlayingStyle);
}

void showTeam(FESCREENREC *screen, FEOBJID id, const VZDBTEAM &team) {
    send(screen, id, MSG_SETTEXT, FE_WORD(getTeamNameFit(FEOBJ_findObj(screen, id), &team)));
}

void initScreen(FESCREENREC *screen) {
    send(screen, FE_ID("STAT"), LIST_ADD, FE_WORD(LANGUAGE_getString(STR_STATUS)));
    static VZDBTEAM team;
    // The record is static and keeps its contents between visits, so it is cleared before each
    // read.
    team = VZDBTEAM{};
    const uint32_t teamId = static_cast<uint32_t>(TMMENU_getSelectedTeam());
    VZDB_readTeam(&team, teamId, 0);
    VZDB_readManage(&m, teamId, 0);
    // Must come before initializeFormations, whose call of updateFormation depends on the player
    // count.
    numPlayers = MANAGE_countPos(m.lineCounts);
    send(screen, FE_ID("ATK1"), MSG_SETTEXT, FE_WORD(LANGUAGE_getString(STR_STYLE)));
    send(screen, FE_ID("FRM1"), MSG_SETTEXT, FE_WORD(LANGUAGE_getString(STR_FORMATION)));
    initializeFormations(screen);
    send(screen, FE_ID("TMFL"), FIELD_MODE);
    send(screen, FE_ID("TMFL"), FIELD_LINEUP, FE_WORD(&m));
    if (FEENGINE_isIngame()) showTeam(screen, FE_ID("TEEM"), team);
    showTeam(screen, FE_ID("TMNM"), team);
}

// A pair without an index is not stored. Example for an index outside the table: a record holding
// 7 is shown on the first visit as formation 0, normal, so shownIndex is 3. Leaving without a
// change computes 3 again and the record keeps its 7; choosing "4-4-2" normal gives 24, which is
// written.
void store() {
    const int32_t index = _getDBIndexFromFormationAndPlayingStyle(curFormation, curPlayingStyle);
    if (index < 0 || (!shownKnown && index == shownIndex)) return;
    const uint32_t teamId = static_cast<uint32_t>(TMMENU_getSelectedTeam());
    static VZDBMANAGE fresh;
    VZDB_readManage(&fresh, teamId, 0);
    // The fresh copy serves only this comparison; what gets written is m with its formation
    // replaced.
    if (fresh.formation == index) return;
    m.formation = static_cast<uint8_t>(index);
    TMMENU_writeManage(&m, teamId, 0);
}

// The two messages watch different objects: the formation list counts when it is acted on, the
// style list when the highlight moves.
bool isUpdateObject(int32_t message, FEOBJID id) {
    if (message == FESMSG_CONSOLEACT)
        return id == FE_ID("ARR3") || id == FE_ID("ARL3") || id == FE_ID("ARR7") || id == FE_ID("ARL7") ||
               id == FE_ID("FRM2");
    return id == FE_ID("ARR3") || id == FE_ID("ARL3") || id == FE_ID("ATK2");
}

}  // namespace

int32_t _getDBIndexFromFormationAndPlayingStyle(int32_t formation, int32_t style) {
    // Style 2 is left to the table, which has no such row for formation 6, so that pair yields -1.
    if (formation == 6 && (style == 0 || style == 1)) return 30;
    for (const auto &row : indexTable)
        if (row.formation == formation && row.style == style) return row.index;
    return -1;
}

void _setFormationAndPlayingStyleGivenDBIndex(int32_t index, int32_t *formation, int32_t *style) {
    for (const auto &row : indexTable)
        if (row.index == index) {
            *formation = row.formation;
            *style = row.style;
            return;
        }
}

const char *TMSTRAT_formationName(int32_t formation) {
    return formation >= 0 && formation < TMSTRAT_FORMATIONS ? formationNames[formation] : "";
}
// Only the displayed name of formation 0 differs. The position lookups are given the table name,
// so this text must not be passed to them.
const char *TMSTRAT_listName(int32_t formation) { return formation == 0 ? "2-5-3" : TMSTRAT_formationName(formation); }
// Looks at the formation alone; the player count that updateFormation also checks plays no part.
// An index out of range gives 0.
int32_t TMSTRAT_hasStyles(int32_t formation) {
    return formation >= 0 && formation < TMSTRAT_FORMATIONS && !grayed[formation];
}

int32_t FESCREEN_TMSTRATG_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2) {
    switch (message) {
    case FESMSG_MODESPECIFICS:
        TMFORMA_disableBackButtonForJapan(screen);
        initScreen(screen);
        tabInitIcons(screen);
        // The record and lists are set up before this point, because a forward message sent by the
        // tab code would still run store.
        bIgnoreForward = 1;
        tabSetVisible(screen, TAB_STRATEGY);
        bIgnoreForward = 0;
        AFLAG_init();
        FESCREEN_initScreenLogo(screen, FE_ID("LG00"));
        FESCREEN_defMessageProc(screen, message, p1, p2);
        break;
    case FESMSG_REMOVING: AFLAG_purge(screen); break;
    case FESMSG_TICK:
        AFLAG_tick(screen);
        FESCREEN_defMessageProc(screen, message, p1, p2);
        break;
    case FESMSG_FORWARD:
        store();
        if (!bIgnoreForward) FEMESSAGE_sendMessage(0, FEMODE_FORWARD, nullptr, 0);
        break;
    case FESMSG_BACK:
        store();
        FEMESSAGE_sendMessage(0, FEMODE_BACK, nullptr, 0);
        break;
    case FESMSG_CONSOLE:
        if (idOf(p1) == FE_ID("FRWD") || idOf(p1) == FE_ID("IBAC")) {
            // The shortcut leaves the page as forward does: the choice is kept.
            store();
            FEMESSAGE_sendMessage(0, FEMODE_FORWARD, nullptr, 0);
        } else {
            FESCREEN_defMessageProc(screen, message, p1, p2);
        }
        break;
    case FESMSG_CONSOLEACT:
        // An update object's action ends here and is not passed to the default procedure, unlike
        // the highlight message below, which is passed on in either case.
        if (isUpdateObject(message, idOf(p1))) updateFormation(screen);
        else FESCREEN_defMessageProc(screen, message, p1, p2);
        break;
    case FESMSG_HILITEMOVED:
        if (isUpdateObject(message, idOf(p1))) updateFormation(screen);
        FESCREEN_defMessageProc(screen, message, p1, p2);
        break;
    default: FESCREEN_defMessageProc(screen, message, p1, p2); break;
    }
    // The tab strip sees every message, including those handled above, and sees it last.
    tabMessageProc(screen, message, p1, p2);
    return 1;
}

void FESCREEN_TMSTRATG_init() {
    FESCREEN_registerScreenMsgProc(PAGE_STRATEGY, 0, FESCREEN_TMSTRATG_messageProc);
}
