// The standings screen; see fstandings.h.
#include "cmn/src/fescrn/fstandings.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

#include "cmn/src/db/vzdbteam.h"
#include "cmn/src/feeng/engine/femode.h"
#include "cmn/src/feeng/fer.h"
#include "cmn/src/feeng/feres.h"
#include "cmn/src/feeng/objects/feolist.h"
#include "cmn/src/feeng/objects/feosnd.h"
#include "cmn/src/feeng/objects/feotree.h"
#include "cmn/src/fescrn/aflag.h"
#include "cmn/src/fescrn/fedialogs.h"
#include "cmn/src/fescrn/scrtab.h"
#include "cmn/src/lang/language.h"
#include "cmn/src/tm/tourn/tourn.h"
#include "core/ustr.h"

// Shows a competition as tables or as a knockout tree. viewAndBuild asks the tournament engine
// which competition and stage to view, keeps them in shownCompetition and shownStage, and lets
// standingsFormat (1 for the tree, 0 for tables) pick _buildPlayoffTree or _initStandings. The
// builders refill the shared record through readRecord, which clamps its counts so that their
// loops stay inside its arrays. setContinuation follows each view change and decides whether
// forward or back is accepted. The message procedure drives all this and passes messages on to the
// tabs while useTabs is set.
int32_t standingsFormat = 0;
// Set by setContinuation. When 1, forward works and back is refused with a sound; when 0, the
// reverse, so one of the two is open at a time.
int32_t gCanGoForward = 0;
// Row of the user's team in the table shown, or -1 if it has none. With several user teams in one
// table the last row wins.
int16_t teamHiliteIndex = -1;
// The first two receive the tree's size from STAND_fillTree. _buildPlayoffTree zeroes all four
// first, so its view opens at stage 0, bracket 0.
int32_t maxStage = 0, maxBracket = 0, userStage = 0, userBracket = 0;
// The view number of the last tab chosen, which is the tab index plus one.
int32_t curCompetitionType = 1;
int32_t useTabs = 0;
// Copy of the record's drawPending, refreshed by each readRecord. Nonzero leaves the fourth tab
// out.
int8_t maskEFA = 0;
// The table holding the user, taken from the clamped record, so it is below tableCount whenever
// there are tables.
int32_t gID = 0;
int32_t stand_screen_type = 0, finalLBH = 0;

namespace {

enum : int32_t {
    MSG_SCROLLBAR = 22,
    MSG_SETTEXT = 601,
    LIST_UP = 1000,
    LIST_DOWN = 1001,
    LIST_FORMAT = 1002,
    LIST_ADD = 1003,
    LIST_RESET = 1005,
    LIST_ROWS = 1006,
    LIST_SETINDEX = 1011,
    LIST_INDEX = 1012,
    SLIDER_POS = 1300,
    SLIDER_VALUE = 1301,
    SLIDER_MAX = 1303,
    TREE_SCROLLX = 1800,
    TREE_SCROLLY = 1801,
    REFUSED_SOUND = 10,
    MODE_OWNNAMES = 18,
    MODE_SWAPPEDLEGS = 19,
    TEAM_BLANK = 1998,
    ROWCHARS = 256,
    NAMECHARS = 96,
    STAGE_KNOCKOUT = 4,
    STAGE_PAIRS = 5,
};

// tabIDs, tabTitles and tabIcons run in parallel, one entry per tab; the 0 in tabIcons stands for
// a tab without an icon. When only three tabs are set up, the last entry is the one dropped, so
// the order matters.
const FEOBJID tabIDs[] = {FE_ID("TA01"), FE_ID("TA02"), FE_ID("TA03"), FE_ID("TA04")};
const int32_t tabTitles[] = {5222, 5214, 6063, 8793};
const FEOBJID tabIcons[] = {FE_ID("TI00"), FE_ID("TI01"), FE_ID("TI02"), 0};
const int32_t groupTextIDs[STAND_GROUPNAMES + 1] = {5273, 5277, 5281, 5285, 5289, 5293, 5297, 5301, 5305,
                                                    5307, 5309, 5311, 5313, 5315, 5317, 5319, 0};
const int32_t ownGroupNames[] = {6602, 6604, 6603};

// This set and treeObjects are shown in turn: displayFormat shows one and hides the other. An
// object that belongs to one format only has to be listed here or there, or it stays visible in
// both.
const FEOBJID tableObjects[] = {FE_ID("ARL2"), FE_ID("ARR2"), FE_ID("GRUP"), FE_ID("LST1"), FE_ID("PTXT"),
                                FE_ID("WTXT"), FE_ID("LTXT"), FE_ID("DTXT"), FE_ID("FTXT"), FE_ID("ATXT"),
                                FE_ID("PTST"), FE_ID("SBR1"), FE_ID("SUA1"), FE_ID("SDA1"), FE_ID("SBB1")};
const FEOBJID treeObjects[] = {FE_ID("PLOF"), FE_ID("AR01"), FE_ID("AR02"), FE_ID("AR03"), FE_ID("AR04")};
const FEOBJID rowDecorations[] = {FE_ID("LBR1"), FE_ID("LBR2"), FE_ID("LBR3"), FE_ID("LBR4"), FE_ID("LBR5"),
                                  FE_ID("LBR6"), FE_ID("LBR7"), FE_ID("LBR8"), FE_ID("LBR9")};

// Only retypes the pointer. A literal lives as long as the program, so the result may be handed on
// as a message word.
const uint16_t *U(const char16_t *s) { return reinterpret_cast<const uint16_t *>(s); }

// The stage shown: as the engine reported it at the last view.
int32_t shownCompetition = 0, shownStage = 0;
// The scroll bar's position as last seen by the bar message.
int32_t lastBarPosition = 0;
// The standings record, read afresh by each builder.
TMSTANDINGSINFO record;
// The team read for a name; a failed read leaves the previous name.
VZDBTEAM nameTeam;

// Gives null for a null screen as well as for an absent object, and send then does nothing, so a
// layout without some of the objects can still be driven.
FEOBJECT *find(FESCREENREC *screen, FEOBJID id) { return screen ? FEOBJ_findObj(screen, id) : nullptr; }
void send(FESCREENREC *screen, FEOBJID id, int32_t message, uint32_t p2 = 0) {
    if (FEOBJECT *o = find(screen, id)) FEOBJ_sendMessage(o, message, 0, p2);
}
void sendMode(int32_t message) { FEMESSAGE_sendMessage(0, message, nullptr, 0); }
bool isObject(uint32_t p1, FEOBJID id) {
    const FEOBJECT *o = FE_PTR<const FEOBJECT>(p1);
    return o && o->id == id;
}
// The type is checked before the cast, so callers get null, not a wrongly typed list, for any
// other object.
FEOBJ_LIST *listOf(FEOBJECT *o) {
    return o && o->type == FEOBJTYPE_LISTWIDGET ? reinterpret_cast<FEOBJ_LIST *>(o) : nullptr;
}

// Reads the standings of the stage shown; counts past the record's room
// are cut, and "no tables" gives an empty view.
void readRecord() {
    // Zeroing first means that a field the engine leaves alone reads as 0 and not as the value of
    // the stage shown before.
    std::memset(&record, 0, sizeof record);
    TOURN_getStandingsInfo(&record, shownCompetition, shownStage);
    STAND_clampRecord(record);
    maskEFA = static_cast<int8_t>(record.drawPending);
}

// Confirm help shown and back help hidden right after a stage change, else
// the reverse.
void setContinuation(FESCREENREC *screen) {
    gCanGoForward = TOURN_stageChangeNoReset() ? 1 : 0;
    FEOBJECT *confirm = _getHelpButton(screen, 1);
    FEOBJECT *back = _getHelpButton(screen, 2);
    if (confirm) FEOBJ_sendMessage(confirm, gCanGoForward ? FEMSG_SHOW : FEMSG_HIDE, 0, 0);
    if (back) FEOBJ_sendMessage(back, gCanGoForward ? FEMSG_HIDE : FEMSG_SHOW, 0, 0);
}

void displayFormat(FESCREENREC *screen) {
    const bool tree = standingsFormat == 1;
    for (FEOBJID id : treeObjects) send(screen, id, tree ? FEMSG_SHOW : FEMSG_HIDE);
    for (FEOBJID id : tableObjects) send(screen, id, tree ? FEMSG_HIDE : FEMSG_SHOW);
    // The object highlighted until now may just have been hidden, so the highlight moves to one
    // that belongs to the new format.
    if (FEOBJECT *o = find(screen, tree ? FE_ID("VIRT") : FE_ID("LST1"))) FESCREEN_changeHilitedObject(screen, o);
}

// Chooses the competition and stage of view and builds the screen for it.
void viewAndBuild(FESCREENREC *screen, int32_t view) {
    // The engine works on copies, and they are kept only for results 2 (tables) and 3 (tree). With
    // any other result the former competition and stage are built again.
    int32_t comp = shownCompetition, stage = shownStage;
    const int32_t result = TOURN_viewCompetition(view, &comp, &stage);
    if (result == 3 || result == 2) {
        standingsFormat = result == 3 ? 1 : 0;
        shownCompetition = comp;
        shownStage = stage;
    }
    // Has to come before the builders: it shows every object of the format, and _initStandings
    // then hides those this table does not need, such as the group arrows. The other way round
    // they would reappear.
    displayFormat(screen);
    if (standingsFormat == 1)
        _buildPlayoffTree(screen);
    else
        _initStandings(screen);
}

void tabChanged(FESCREENREC *screen, int32_t tab) {
    // View 0 is what the screen asks for on opening, so the tabs count from 1: tab 0 asks for view
    // 1.
    const int32_t view = tab + 1;
    viewAndBuild(screen, view);
    if (FEOBJECT *title = find(screen, FE_ID("COMP")))
        FEOBJ_sendMessage(title, MSG_SETTEXT, FE_WORD(U(u"Cup Deluxe!")), 0);
    curCompetitionType = view;
    setContinuation(screen);
}

// Copies at most n characters of s.
void copyCut(uint16_t *out, const uint16_t *s, int32_t n) {
    // The terminator comes on top of n, so out needs room for n + 1 characters; callers pass their
    // buffer size less one. A null s gives an empty string.
    int32_t i = 0;
    for (; s && s[i] && i < n; ++i) out[i] = s[i];
    out[i] = 0;
}

// The cell text of a tree side; a team the database lacks keeps the last
// name read.  With the competition's user list the flag is the
// competition's answer for the team (0 for a side without a team).
void setupTeamName(FEOBJECT *tree, FEOTREEBRACKET *bracket, bool home, uint16_t teamId, const uint32_t *legs,
                   int32_t user, int32_t mark, int32_t goals, bool competitionUsers) {
    static uint16_t cell[NAMECHARS];
    // Read as signed, so that 65535 becomes -1 and means a side without a team, which gets an
    // empty cell and no database read.
    const int16_t id = static_cast<int16_t>(teamId);
    if (competitionUsers) user = id >= 0 ? TOURN_isUserTeam(teamId) : 0;
    // This id stands for a side shown as a single space; it is tested before the general case so
    // that no team is read for it.
    if (id == TEAM_BLANK) {
        USTR_snprintf(cell, NAMECHARS, U(u" "));
    } else if (id >= 0) {
        VZDB_readTeam(&nameTeam, teamId, 0);
        const FEOBJ_TREE *t = reinterpret_cast<const FEOBJ_TREE *>(tree);
        // The width depends on the font in force, so the tree's own font is set for measuring and
        // the previous one put back for whoever draws next.
        const int32_t previous = FER_getFont();
        FER_setFont(t->font);
        float width = 0;
        FER_getTextRect(nameTeam.mediumName, nullptr, nullptr, &width, nullptr);
        FER_setFont(previous);
        // The short name is used only when the medium one is wider than the tree's name column; an
        // exact fit keeps the medium name.
        const uint16_t *name = width > t->nameWidth ? nameTeam.shortName : nameTeam.mediumName;
        USTR_snprintf(cell, NAMECHARS, U(u"{c%i}%s"), 0, name);
    } else {
        cell[0] = 0;
    }
    if (home)
        FEOTREE_setHomeTeam(bracket, cell, legs, user, teamId, mark, goals);
    else
        FEOTREE_setAwayTeam(bracket, cell, legs, user, teamId, mark, goals);
}

// Fills one bracket from tie with the given sides.
void fillBracket(FEOBJECT *tree, FEOTREEBRACKET *bracket, int32_t stageType, const TMSTANDINGSTIE &tie,
                 uint16_t home, uint16_t away, int32_t homeUser, int32_t awayUser, int32_t legCount,
                 const STANDTREESTYLE &style) {
    if (!bracket) return;
    // Three is the room in the goal arrays below and the number of legs copied into them.
    const int32_t legs = legCount > 3 ? 3 : legCount;
    FEOTREE_setNumLegs(&bracket->home, legs);
    FEOTREE_setNumLegs(&bracket->away, legs);
    // Turns the goals of the second leg round, for two-legged knockout ties only. With legGoals[1]
    // holding 2 and 1, the home side is given 1 and the away side 2; the first leg is left as it
    // is.
    const bool swapSecondLeg = style.swapSecondLegs && stageType == STAGE_KNOCKOUT && tie.legs == 2;
    uint32_t homeLegs[3], awayLegs[3];
    for (int32_t l = 0; l < 3; ++l) {
        const bool swap = swapSecondLeg && l == 1;
        homeLegs[l] = tie.legGoals[l][swap ? 1 : 0];
        awayLegs[l] = tie.legGoals[l][swap ? 0 : 1];
    }
    const STANDTREEMARKS m = style.marks ? STAND_treeMarks(stageType, tie) : STANDTREEMARKS{0, 0, 0, 0};
    setupTeamName(tree, bracket, true, home, homeLegs, homeUser, m.homeMark, m.homeGoals, style.competitionUsers);
    setupTeamName(tree, bracket, false, away, awayLegs, awayUser, m.awayMark, m.awayGoals, style.competitionUsers);
}

}  // namespace

// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3. A plain cast would cut both towards
// zero.
int32_t STAND_round(float v) { return static_cast<int32_t>(v < 0 ? std::ceil(v - 0.5f) : std::floor(v + 0.5f)); }

// The result lies in one static buffer that the next call overwrites, so a caller that needs
// several names must copy each. A negative table gives an empty name.
const uint16_t *STAND_groupName(int32_t mode, int32_t table) {
    static uint16_t name[NAMECHARS];
    name[0] = 0;
    if (table < 0) return name;
    if (mode == MODE_OWNNAMES && table < 3) {
        copyCut(name, LANGUAGE_getString(ownGroupNames[table]), NAMECHARS - 1);
    } else if (mode != MODE_OWNNAMES && table < STAND_GROUPNAMES) {
        // Each mode has its own list of names, and tables past its end get the group word and a
        // number counted from 1: in MODE_OWNNAMES table 3 becomes number 4.
        copyCut(name, LANGUAGE_getString(groupTextIDs[table]), NAMECHARS - 1);
    } else {
        USTR_snprintf(name, NAMECHARS, U(u"%s %d"), LANGUAGE_getString(STAND_GROUPWORD), table + 1);
    }
    return name;
}

STANDTREEMARKS STAND_treeMarks(int32_t stageType, const TMSTANDINGSTIE &tie) {
    STANDTREEMARKS m{0, 0, tie.homePens, tie.awayPens};
    if (stageType == STAGE_KNOCKOUT || stageType == STAGE_PAIRS) {
        // An undecided tie clears the goals too, not just the marks. Stage types other than the
        // two tested above keep their goals and get no mark.
        if (tie.winner < 0) return STANDTREEMARKS{0, 0, 0, 0};
        // In a knockout, any result kind but 1 marks both sides; otherwise only the winner is
        // marked. With winner 0 and kind 2, a knockout tie gives marks 2 and 2, a pairs tie 2 and
        // 0.
        if (stageType == STAGE_KNOCKOUT && tie.resultKind != 1) {
            m.homeMark = m.awayMark = tie.resultKind;
        } else if (tie.winner == 0) {
            m.homeMark = tie.resultKind;
        } else {
            m.awayMark = tie.resultKind;
        }
    }
    return m;
}

// Works out scroll offsets from plain numbers, without touching the tree, and limits both to the
// tree's extent at the end. All intermediate values may be negative or too large.
void STAND_scrollTarget(const STANDTREEVIEW &v, int32_t stages, int32_t stage, int32_t bracket, int32_t *outX,
                        int32_t *outY) {
    float x = 0, y = 0;
    // A pitch of zero or less is replaced by 1, since both are divided by below.
    const float h = v.pitchH > 0 ? v.pitchH : 1, pv = v.pitchV > 0 ? v.pitchV : 1;
    if (v.finalKnockOut) {
        // Goes to the last column and centres the final's cell vertically. With 4 stages and a
        // pitch of 150, x is 450 before the limit.
        x = static_cast<float>(stages - 1) * h;
        y = v.finalCellY - v.viewHeight / 2;
    } else {
        const int32_t columns = STAND_round(v.viewWidth / h);
        // Scrolls just far enough to make the wanted stage the last visible column. A view 450
        // wide with a pitch of 150 holds 3 columns: stage 2 needs no scrolling, stage 3 gives 150.
        x = stage >= columns ? h * static_cast<float>(stage + 1 - columns) : 0;
        const int32_t rows = STAND_round(v.viewHeight / pv);
        if (bracket < 5) {
            // Puts the bracket near the middle row. With 5 visible rows and a pitch of 60, bracket
            // 4 gives 120, while bracket 1 gives -60 and is raised to 0.
            y = pv * static_cast<float>(bracket - rows / 2);
            if (y < 0) y = 0;
        } else {
            y = 189.0f;
        }
    }
    // Through a signed integer, then into the tree's extent: a negative
    // float must never reach the unsigned message word.
    auto clamp = [](float value, float most) {
        int32_t n = static_cast<int32_t>(value);
        // An extent of zero or less allows no scrolling at all. With an extent of 500.5, a value
        // of 700 becomes 500 and one of -30 becomes 0.
        const int32_t limit = most > 0 ? static_cast<int32_t>(most) : 0;
        if (n > limit) n = limit;
        return n < 0 ? 0 : n;
    };
    *outX = clamp(x, v.extentX);
    *outY = clamp(y, v.extentY);
}

// Joins the cells with semicolons, in the order of the list's columns. A colour of 0 or more puts
// a colour code in front of every cell; a negative one writes none. A ladder row has 8 cells,
// without the points, and a table row 9, so the list must be set to the same number of columns.
void STAND_formatRow(uint16_t *line, int32_t capacity, int32_t rank, const uint16_t *teamName,
                     const TMSTANDINGSROW &row, bool ladder, int32_t colour) {
    uint16_t name[STAND_NAMECHARS + 1];
    // Cuts long names so that a row's length stays bounded; the local buffer has one place more
    // for the terminator.
    copyCut(name, teamName, STAND_NAMECHARS);
    const int c = colour;
    if (colour >= 0) {
        if (ladder)
            USTR_snprintf(line, capacity, U(u"{c%d}%i;{c%d}%s;{c%d}%d;{c%d}%d;{c%d}%d;{c%d}%d;{c%d}%d;{c%d}%d"), c,
                          rank, c, name, c, row.played, c, row.won, c, row.drawn, c, row.lost, c, row.goalsFor, c,
                          row.goalsAgainst);
        else
            USTR_snprintf(line, capacity,
                          U(u"{c%d}%i;{c%d}%s;{c%d}%d;{c%d}%d;{c%d}%d;{c%d}%d;{c%d}%d;{c%d}%d;{c%d}%d"), c, rank, c,
                          name, c, row.played, c, row.won, c, row.drawn, c, row.lost, c, row.goalsFor, c,
                          row.goalsAgainst, c, row.points);
    } else if (ladder) {
        USTR_snprintf(line, capacity, U(u"%i;%s;%d;%d;%d;%d;%d;%d"), rank, name, row.played, row.won, row.drawn,
                      row.lost, row.goalsFor, row.goalsAgainst);
    } else {
        USTR_snprintf(line, capacity, U(u"%i;%s;%d;%d;%d;%d;%d;%d;%d"), rank, name, row.played, row.won, row.drawn,
                      row.lost, row.goalsFor, row.goalsAgainst, row.points);
    }
}

// Fills the group selector and sets gID. It has to run before _setTeamList, which asks the
// selector which table to show.
void _setGroupList(FESCREENREC *screen) {
    readRecord();
    FEOBJECT *groups = find(screen, FE_ID("GRUP"));
    if (groups) {
        FEOBJ_sendMessage(groups, LIST_RESET, 0, 0);
        // The list is given the address of each name, so every group has its own slot that
        // outlives this call. Passing the result of STAND_groupName directly would hand over the
        // same buffer each time.
        static uint16_t names[TMINFO_TABLES][NAMECHARS];
        const int32_t mode = TOURN_getGameMode();
        for (int32_t k = 0; k < record.tableCount; ++k) {
            copyCut(names[k], STAND_groupName(mode, k), NAMECHARS - 1);
            FEOBJ_sendMessage(groups, LIST_ADD, FE_WORD(names[k]), 0);
        }
    }
    gID = record.userTable;
    if (groups) FEOBJ_sendMessage(groups, LIST_SETINDEX, 0, static_cast<uint32_t>(gID));
    // The decorations follow the size of the first table: with 4 rows, LBR5 to LBR9 are hidden.
    // Without tables all nine go.
    const int32_t rows = record.tableCount > 0 ? record.rowCounts[0] : 0;
    for (int32_t i = 0; i < 9; ++i)
        if (i >= rows) send(screen, rowDecorations[i], FEMSG_HIDE);
}

// Rebuilds the rows for the group now selected. It reads the record again and sets up the list and
// its scroll bar from scratch, so it can be called alone when the group arrows are used.
void _setTeamList(FESCREENREC *screen) {
    readRecord();
    int32_t table = 0;
    FEOBJECT *groups = find(screen, FE_ID("GRUP"));
    // The selector is asked only when there is a choice of tables; otherwise, and for an index out
    // of range, table 0 is taken.
    if (record.tableCount >= 2 && groups) table = FEOBJ_sendMessage(groups, LIST_INDEX, 0, 0);
    if (table < 0 || table >= record.tableCount) table = 0;
    teamHiliteIndex = -1;
    FEOBJECT *listObject = find(screen, FE_ID("LST1"));
    FEOBJ_LIST *list = listOf(listObject);
    if (listObject) FEOBJ_sendMessage(listObject, LIST_RESET, 0, 0);
    const bool ladder = record.ladder != 0;
    if (ladder) {
        // Must match the 8 cells that STAND_formatRow writes for a ladder. The points heading PTST
        // is hidden for the same reason.
        if (list) list->columnCount = 8;
        if (listObject)
            FEOBJ_sendMessage(listObject, LIST_FORMAT,
                              FE_WORD(U(u" w21 al {%s} w160 al {%s} w44 ac {%s} w44 {%s} w44 {%s} w44 {%s} "
                                        u"w44 {%s} w44 {%s}")),
                              0);
        send(screen, FE_ID("PTST"), FEMSG_HIDE);
    }
    const int32_t rowCount = record.tableCount > 0 ? record.rowCounts[table] : 0;
    const int32_t colour = list ? list->currentColour : 0;
    // As with the group names, the list receives addresses, so each row needs a lasting line of
    // its own. The clamped row count keeps r below TMINFO_ROWS.
    static uint16_t lines[TMINFO_ROWS][ROWCHARS];
    for (int32_t r = 0; r < rowCount; ++r) {
        const TMSTANDINGSROW &row = record.tables[table][r];
        VZDB_readTeam(&nameTeam, row.teamId, 0);
        uint16_t *line = lines[r];
        // The rank is just the row's position plus one, so the record has to arrive sorted. Only
        // user rows get the list's colour; -1 leaves the others uncoloured.
        STAND_formatRow(line, ROWCHARS, r + 1, nameTeam.longName, row, ladder, row.user ? colour : -1);
        if (row.user) teamHiliteIndex = static_cast<int16_t>(r);
        if (listObject) FEOBJ_sendMessage(listObject, LIST_ADD, FE_WORD(line), 0);
    }
    const int32_t shown = listObject ? FEOBJ_sendMessage(listObject, LIST_ROWS, 0, 0) : 0;
    // The bar's range is the number of rows out of sight: 20 rows with 12 visible give 8, and 4
    // rows give 0 instead of -8.
    const int32_t range = rowCount - shown > 0 ? rowCount - shown : 0;
    send(screen, FE_ID("SBR1"), SLIDER_MAX, static_cast<uint32_t>(range));
    if (rowCount < shown) {
        for (FEOBJID id : {FE_ID("SUA1"), FE_ID("SDA1"), FE_ID("SBR1"), FE_ID("SBB1")}) send(screen, id, FEMSG_HIDE);
        send(screen, FE_ID("SBR1"), SLIDER_MAX, 0);
    }
}

void _initStandings(FESCREENREC *screen) {
    send(screen, FE_ID("LST1"), LIST_SETINDEX, 0);
    send(screen, FE_ID("SBR1"), SLIDER_POS, 0);
    // Goes back to 0 together with the bar; otherwise the next bar message would be compared with
    // a position from the former table and could scroll the list the wrong way.
    lastBarPosition = 0;
    _setGroupList(screen);
    // Relies on the record just read by _setGroupList.
    const bool groups = record.tableCount >= 2;
    if (!groups) {
        for (FEOBJID id : {FE_ID("GRUP"), FE_ID("ARL2"), FE_ID("ARR2"), FE_ID("TBR2")}) send(screen, id, FEMSG_HIDE);
        send(screen, FE_ID("GRUP"), FEMSG_DISABLE);
    } else {
        send(screen, FE_ID("GRUP"), FEMSG_ENABLE);
    }
    _setTeamList(screen);
    FEOBJECT *listObject = find(screen, FE_ID("LST1"));
    const int32_t shown = listObject ? FEOBJ_sendMessage(listObject, LIST_ROWS, 0, 0) : 0;
    const int32_t rowCount = record.tableCount > 0 ? record.rowCounts[groups ? gID : 0] : 0;
    const bool scrollable = rowCount > shown;
    // A single table that scrolls highlights its bar, and several groups whose table fits
    // highlight the group selector. The other two cases look for ZZZZ; if the screen has no such
    // object, the highlight stays where displayFormat put it.
    FEOBJID hilite = groups ? (scrollable ? FE_ID("ZZZZ") : FE_ID("GRUP")) : (scrollable ? FE_ID("SBR1") : FE_ID("ZZZZ"));
    if (FEOBJECT *o = find(screen, hilite)) {
        FEOBJ_sendMessage(o, FEMSG_HILITE, 0, 0);
        FESCREEN_changeHilitedObject(screen, o);
    }
    // The table opens at its first line.
    finalLBH = stand_screen_type == 0 ? 0 : finalLBH;
    send(screen, FE_ID("LST1"), 1051, static_cast<uint32_t>(finalLBH));
}

// Order matters: noTables empties the table count first, and userTable is checked last, against
// the count already cut. A userTable equal to tableCount is out of range and falls back to 0.
void STAND_clampRecord(TMSTANDINGSINFO &r) {
    if (r.noTables) r.tableCount = 0;
    if (r.tableCount > TMINFO_TABLES) r.tableCount = TMINFO_TABLES;
    for (uint8_t &n : r.rowCounts)
        if (n > TMINFO_ROWS) n = TMINFO_ROWS;
    if (r.roundCount > TMINFO_ROUNDS) r.roundCount = TMINFO_ROUNDS;
    if (r.tieCount > TMINFO_TIES) r.tieCount = TMINFO_TIES;
    if (r.userTable >= r.tableCount) r.userTable = 0;
}

// Empties the tree and fills it from r, giving back the number of columns and of brackets that
// STAND_setTreeView needs. Both are 0 for a wrong object or another stage type.
void STAND_fillTree(FEOBJECT *tree, const TMSTANDINGSINFO &r, const STANDTREESTYLE &style, int32_t *stages,
                    int32_t *brackets) {
    *stages = *brackets = 0;
    // The type is checked before the cast to FEOBJ_TREE below.
    if (!tree || tree->type != 17) return;
    FEOBJ_sendMessage(tree, FEMSG_PURGE, 0, 0);
    auto *t = reinterpret_cast<FEOBJ_TREE *>(tree);
    if (r.stageType == STAGE_KNOCKOUT) {
        // The ties of all rounds lie one after another, so this index runs on across rounds: with
        // 4, 2 and 1 ties per round, the rounds start at ties 0, 4 and 6.
        int32_t tie = 0;
        for (int32_t round = 0; round < r.roundCount; ++round) {
            FEOTREEGROUP *group = FEOTREE_addGroup(&t->groups);
            // A round not yet reached still gets its empty group, so the tree keeps a column for
            // it.
            if (round > r.currentRound) continue;
            int32_t added = 0;
            for (int32_t i = 0; i < r.tiesPerRound[round] && tie < r.tieCount; ++i, ++tie, ++added) {
                const TMSTANDINGSTIE &x = r.ties[tie];
                fillBracket(tree, FEOTREE_addBracket(group), r.stageType, x, x.homeTeam, x.awayTeam, x.homeIsUser,
                            x.awayIsUser, x.legs, style);
            }
            // The size follows the last round that got ties.
            if (added > 0) *brackets = added;
        }
        *stages = r.roundCount;
    } else if (r.stageType == STAGE_PAIRS) {
        // One column with a bracket for each table, whose first two rows are the sides. Row k of
        // the ties belongs to table k, hence the limit to TMINFO_TIES. A missing row gives team 0
        // and no user flag.
        FEOTREEGROUP *group = FEOTREE_addGroup(&t->groups);
        const int32_t tables = r.tableCount < TMINFO_TIES ? int32_t{r.tableCount} : int32_t{TMINFO_TIES};
        for (int32_t k = 0; k < tables; ++k) {
            const TMSTANDINGSROW *rows = r.tables[k];
            const uint16_t home = r.rowCounts[k] > 0 ? rows[0].teamId : 0;
            const uint16_t away = r.rowCounts[k] > 1 ? rows[1].teamId : 0;
            fillBracket(tree, FEOTREE_addBracket(group), r.stageType, r.ties[k], home, away,
                        r.rowCounts[k] > 0 ? rows[0].user : 0, r.rowCounts[k] > 1 ? rows[1].user : 0,
                        style.pairLegs > 0 ? style.pairLegs : r.ties[k].legs, style);
        }
        *stages = 1;
        *brackets = tables;
    }
}

void STAND_setTreeView(FEOBJECT *tree, int32_t stages, int32_t brackets, int32_t stage, int32_t bracket) {
    if (!tree || tree->type != 17) return;
    const auto *t = reinterpret_cast<const FEOBJ_TREE *>(tree);
    // Comes first, as the final test, the pitches and the extent read from the tree below are
    // meant for the new size.
    FEOTREE_setTreeDimension(tree, stages, brackets);
    STANDTREEVIEW view{};
    view.finalKnockOut = FEOTREE_isFinalKnockOut(tree);
    view.viewWidth = tree->width;
    view.viewHeight = tree->height;
    view.pitchH = FEOTREE_getTreeMatrixH(tree);
    view.pitchV = FEOTREE_getTreeMatrixV(tree);
    view.finalCellY = t->finals[1];
    view.extentX = t->treeWidth;
    view.extentY = t->treeHeight;
    int32_t x = 0, y = 0;
    STAND_scrollTarget(view, stages, stage, bracket, &x, &y);
    FEOBJ_sendMessage(tree, TREE_SCROLLX, 0, static_cast<uint32_t>(x));
    FEOBJ_sendMessage(tree, TREE_SCROLLY, 0, static_cast<uint32_t>(y));
}

void _buildPlayoffTree(FESCREENREC *screen) {
    maxStage = maxBracket = userStage = userBracket = 0;
    readRecord();
    FEOBJECT *tree = find(screen, FE_ID("PLOF"));
    // Leaves the size at the zeros set above when the screen has no tree object.
    if (!tree || tree->type != 17) return;
    // The swap of second-leg goals is asked for in game mode MODE_SWAPPEDLEGS only.
    const STANDTREESTYLE style{true, false, TOURN_getGameMode() == MODE_SWAPPEDLEGS, 0};
    STAND_fillTree(tree, record, style, &maxStage, &maxBracket);
    STAND_setTreeView(tree, maxStage, maxBracket, userStage, userBracket);
}

// Cases that break go on to the tabs and the default procedure at the end; cases that return have
// dealt with the message and keep it from the default procedure. The result is 1 either way.
int32_t FESCREEN_STAND_GenericMessageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2) {
    bool tabsOnly = false;
    switch (message) {
    case FESMSG_MODESPECIFICS: {
        FERES_audioFunc(0);
        viewAndBuild(screen, 0);
        setContinuation(screen);
        useTabs = TOURN_isTrueSeasonMode(TOURN_getGameMode()) ? 1 : 0;
        if (useTabs) {
            // Needs maskEFA from the record, so viewAndBuild has to run before this.
            tabInit(screen, maskEFA ? 3 : 4, 1, tabIDs, tabTitles, tabIcons, tabChanged);
            tabSetVisible(screen, 0);
        } else {
            for (FEOBJID id : {FE_ID("TI00"), FE_ID("TI01"), FE_ID("TI02"), FE_ID("TA04"), FE_ID("TA03"),
                               FE_ID("TA02"), FE_ID("TA01"), FE_ID("BT00"), FE_ID("BT01")})
                send(screen, id, FEMSG_HIDE);
            _hideHelpButton(screen, 3);
        }
        AFLAG_init();
        FESCREEN_initScreenLogo(screen, FE_ID("LG00"));
        break;
    }
    case FESMSG_REMOVING:
        // The tabs are taken down and useTabs cleared at once, so that the code at the end does
        // not pass this same message to tabs that are gone.
        tabUninit();
        useTabs = 0;
        AFLAG_purge(screen);
        break;
    case FESMSG_TICK: AFLAG_tick(screen); break;
    case FESMSG_FORWARD:
        if (gCanGoForward)
            sendMode(FEMODE_FORWARD);
        else
            FEOSND_play(nullptr, REFUSED_SOUND, 2);
        // The tabs see the message even when the move was refused.
        if (useTabs) tabMessageProc(screen, message, p1, p2);
        return 1;
    case FESMSG_BACK:
        if (gCanGoForward)
            FEOSND_play(nullptr, REFUSED_SOUND, 2);
        else
            sendMode(FEMODE_BACK);
        if (useTabs) tabMessageProc(screen, message, p1, p2);
        return 1;
    case FESMSG_CONSOLE:
        // The on-screen buttons come back in as forward and back messages, so they obey
        // gCanGoForward exactly as the pad does.
        if (isObject(p1, FE_ID("FRWD"))) return FESCREEN_STAND_GenericMessageProc(screen, FESMSG_FORWARD, 0, 0);
        if (isObject(p1, FE_ID("IBAC"))) return FESCREEN_STAND_GenericMessageProc(screen, FESMSG_BACK, 0, 0);
        if (useTabs) tabMessageProc(screen, message, p1, p2);
        return 1;
    case FESMSG_CONSOLEACT: {
        static const struct {
            FEOBJID id;
            uint32_t buttons;
        } arrows[] = {{FE_ID("AR01"), FEBTN_UP}, {FE_ID("AR02"), FEBTN_DOWN}, {FE_ID("AR03"), FEBTN_LEFT},
                      {FE_ID("AR04"), FEBTN_RIGHT}};
        // Each tree arrow is turned into the matching direction button for FEOTREE_scroll, which
        // gets null if the tree is absent.
        for (const auto &a : arrows)
            if (isObject(p1, a.id)) FEOTREE_scroll(find(screen, FE_ID("PLOF")), a.buttons);
        // Only the rows are rebuilt; _setTeamList asks the group selector for its index, while the
        // selector itself and gID stay as they are.
        if (isObject(p1, FE_ID("ARL2")) || isObject(p1, FE_ID("ARR2"))) _setTeamList(screen);
        break;
    }
    case MSG_SCROLLBAR:
        if (isObject(p1, FE_ID("SBR1"))) {
            const int32_t position = FEOBJ_sendMessage(FE_PTR<FEOBJECT>(p1), SLIDER_VALUE, 0, 0);
            // Only the direction counts: a move from 3 to 4 sends one step down, from 4 to 3 one
            // step up, and an unchanged position nothing.
            if (position > lastBarPosition) send(screen, FE_ID("LST1"), LIST_DOWN);
            if (position < lastBarPosition) send(screen, FE_ID("LST1"), LIST_UP);
            lastBarPosition = position;
        }
        if (useTabs) tabMessageProc(screen, message, p1, p2);
        return 1;
    case 1304:
    case 1305:
        // The answer goes back through the pointer in p1, which may be null.
        if (int32_t *answer = FE_PTR<int32_t>(p1)) *answer = 1;
        if (useTabs) tabMessageProc(screen, message, p1, p2);
        return 1;
    // Goes to the tabs, if there are any, but not to the default procedure.
    case 1047: tabsOnly = true; break;
    default: break;
    }
    if (useTabs) tabMessageProc(screen, message, p1, p2);
    if (!tabsOnly) FESCREEN_defMessageProc(screen, message, p1, p2);
    return 1;
}

int32_t FESCREEN_STAND_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2) {
    // Set before the generic procedure runs, because _initStandings reads it while the screen is
    // being built and then starts finalLBH at 0.
    if (message == FESMSG_MODESPECIFICS) stand_screen_type = 0;
    return FESCREEN_STAND_GenericMessageProc(screen, message, p1, p2);
}

// Registers the wrapper and not the generic procedure, so stand_screen_type is set each time
// screen type 24 opens.
void FESCREEN_STAND_init() { FESCREEN_registerScreenMsgProc(24, 0, FESCREEN_STAND_messageProc); }
