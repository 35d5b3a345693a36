// The stock dialogs; see fedialogs.h.
#include "cmn/src/fescrn/fedialogs.h"

#include "cmn/src/db/vzdb.h"
#include "cmn/src/db/vzdbrecords.h"
#include "cmn/src/db/vzdbteam.h"
#include "cmn/src/feeng/engine/fedb.h"
#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/feeng/engine/fetm.h"
#include "cmn/src/feeng/objects/feobjects.h"
#include "cmn/src/feeng/objects/feosnd.h"
#include "cmn/src/fescrn/femodes.h"
#include "cmn/src/pauseMenus/pmpausg.h"
#include "cmn/src/fescrn/tmmenu.h"
#include "cmn/src/fescrn/feio.h"
#include "cmn/src/fescrn/foption.h"
#include "cmn/src/fescrn/ltplist.h"
#include "cmn/src/fescrn/scrutil.h"
#include "cmn/src/lang/language.h"
#include "cmn/src/options/options.h"
#include "cmn/src/tm/teaminfo.h"
#include "cmn/src/tm/tourn/simulate.h"
#include "cmn/src/tm/tourn/tminfo.h"
#include "cmn/src/tm/tourn/tourn.h"
#include "cmn/src/tm/vzscript.h"
#include "core/ustr.h"

#include <utility>

// Registers one message procedure per stock dialog type and gives each dialog its text, its button
// captions and the button highlighted first. On FESMSG_MODESPECIFICS a procedure fills the screen
// through _setText or one of its variants, which also note the first highlight. The first tick
// that reaches _dialogDefaultMessageProc applies and clears that note, and a press on one of the
// seven buttons becomes a mode message from 10016 to 10022. Every procedure but nothing ends in
// finish, which passes the message on to the engine's default. The text buffer, the pending
// highlight and the list count are shared by all dialogs, so they describe the dialog set up last.
int32_t gCrashButtonID = 0;
// Held at 1 by every tick of the quit and restart match dialogs and put back to 0 when they are
// removed.
int32_t g_bShowSelectButton = 0;
// The league list is given just the address of this array and no count, so the closing 0 must stay
// last.
const uint32_t gLeagueIDs[] = {80, 4, 7, 10, 13, 16, 19, 31, 83, 39, 41, 50, 53, 56, 189, 76, 78, 0};


namespace {

enum : int32_t {
    MSG_SETTEXTID = 600,
    MSG_SETTEXT = 601,
    MSG_ICON = 700,
    LIST_ADD = 1003,
    LIST_CLEAR = 1005,
    LIST_CURRENT = 1012,
    LIST_CURSORMOVED = 1047,
    TYPE_ANIMBUTTON = 8,
    TYPE_LIST = 4,
    LANGUAGE_JAPANESE = 11,
    LANGUAGE_KOREAN = 12,
};

// Shared by one, two and the dialogs that format their own text. Each use overwrites the last, so
// a pointer to it shows the newest text, not the text it was taken for.
uint16_t dialogText[FEDIALOGS_TEXTLEN];
// The object to highlight on the next tick that gets the common handling; 0 means none is waiting.
FEOBJID initialHilite;
// The lines of the list dialogs, kept while the dialog is up.
uint16_t listLines[8][8];
// Two buffers are enough because pickTeamDialog stops at two teams; the index matches pickTeamIds
// and the list line.
uint16_t teamLines[2][48];

const uint16_t *U(const char16_t *s) { return reinterpret_cast<const uint16_t *>(s); }

// Gives an empty string where the language has none, so callers can use the result as a format or
// a %s argument without a null test.
const uint16_t *str(int32_t id) {
    const uint16_t *s = LANGUAGE_getString(id);
    return s ? s : U(u"");
}

// The array reference of five chars accepts names of exactly four characters and their terminator;
// any other length does not compile.
FEOBJECT *find(FESCREENREC *screen, const char (&name)[5]) { return FEOBJ_findObj(screen, FE_ID(name)); }
void hide(FEOBJECT *o) {
    if (o) FEOBJ_sendMessage(o, FEMSG_HIDE, 0, 0);
}
void text(FEOBJECT *o, const uint16_t *t) {
    if (o) FEOBJ_sendMessage(o, MSG_SETTEXT, FE_WORD(t), 0);
}
// A button gets its string id, or is hidden for 0.
void button(FEOBJECT *o, int32_t id) {
    // A layout need not hold every button, so a missing one is passed over and the same set-up
    // calls serve several layouts.
    if (!o) return;
    if (id) FEOBJ_sendMessage(o, MSG_SETTEXTID, 0, static_cast<uint32_t>(id));
    else hide(o);
}

// The string goes through %s rather than being the format itself, so a percent sign in a
// translation is copied as it is. The result lasts until dialogText is next written.
const uint16_t *one(int32_t id) {
    USTR_snprintf(dialogText, FEDIALOGS_TEXTLEN, U(u"%s"), str(id));
    return dialogText;
}
const uint16_t *two(int32_t first, int32_t second) {
    USTR_snprintf(dialogText, FEDIALOGS_TEXTLEN, U(u"%s\n%s"), str(first), str(second));
    return dialogText;
}

// The optional value travels as the last argument of the mode message; pickTeamDialog uses it for
// the index of the chosen line.
void sendMode(int32_t message, uint32_t p2 = 0) { FEMESSAGE_sendMessage(0, message, nullptr, static_cast<int32_t>(p2)); }

// Back and forward as the catalogue gives them.
enum : uint8_t { BACK = 1, FORWARD = 2, NOHELP2 = 4, NOHELP1WITHOUTFIRST = 8 };

// Dialogs that must check or store a choice before going forward leave FORWARD out of the flags
// and send FEMODE_FORWARD themselves; with the flag set as well it would go out twice.
void navigation(int32_t message, uint8_t flags) {
    if (message == FESMSG_BACK && (flags & BACK)) sendMode(FEMODE_BACK);
    if (message == FESMSG_FORWARD && (flags & FORWARD)) sendMode(FEMODE_FORWARD);
}

// The names in the plain table are pointers known at run time, so they are converted here; null
// becomes 0, which asks for no first highlight.
FEOBJID idOf(const char *name) { return name ? FEOBJ_strToID(name) : 0; }

// ---- the plain dialogs: text from one or two strings, up to three buttons ----

struct PLAIN {
    int32_t type;
    int32_t text1, text2;  // text2 0: one string
    // String ids for BTN1, BTN2 and BTN3 in that order; 0 hides the button.
    int32_t b1, b2, b3;
    const char *first;  // null: none
    uint8_t flags;
    bool applyHilite;   // false: only 31 reaches the common handling
};

// Reading the row for type 44: strings 1016 and 1014 are joined by a line break, BTN1 shows 1120,
// BTN2 shows 1107, BTN3 is hidden, the highlight starts on BTN2 and back is answered. A new row is
// registered without further code, since the registration takes its length from the table.
const PLAIN plain[] = {
    {40, 1155, 0, 6444, 0, 0, "BTN1", 0, true},
    {44, 1016, 1014, 1120, 1107, 0, "BTN2", BACK, true},
    {57, 7660, 0, 6444, 0, 0, "BTN1", 0, true},
    {58, 1221, 0, 6444, 0, 0, "BTN1", 0, true},
    {59, 8952, 0, 6444, 0, 0, "BTN1", 0, false},
    {60, 3079, 1014, 1120, 1107, 0, "BTN2", NOHELP2, true},
    {61, 6628, 0, 6444, 0, 0, "BTN1", 0, false},
    {62, 1186, 0, 6444, 0, 0, "BTN1", 0, false},
    {63, 7164, 0, 6444, 0, 0, "BTN1", 0, false},
    {65, 8940, 0, 6444, 0, 0, "BTN1", 0, false},
    {68, 1014, 0, 6444, 1102, 0, "BTN1", BACK, true},
    {69, 6461, 0, 6444, 1102, 0, "BTN1", BACK, true},
    {70, 7319, 0, 0, 0, 6444, "BTN3", 0, true},
    {71, 1075, 0, 0, 0, 6444, "BTN3", 0, true},
    {72, 1146, 0, 0, 0, 1102, "BTN3", 0, true},
    {73, 6601, 0, 0, 0, 1102, "BTN3", 0, true},
    {74, 5736, 0, 0, 0, 1102, "BTN3", 0, true},
    {75, 5727, 0, 0, 0, 1102, "BTN3", 0, true},
    {76, 6601, 0, 0, 0, 1102, "BTN3", 0, true},
    {80, 1044, 0, 0, 0, 6444, "BTN3", 0, true},
    {81, 1045, 0, 6444, 0, 0, "BTN1", 0, true},
    {82, 1046, 0, 0, 0, 6444, "BTN3", 0, true},
    {83, 1000, 0, 6444, 1102, 0, "BTN1", 0, true},
    {88, 8585, 0, 6579, 8586, 8587, "BTN1", BACK | FORWARD, true},
    {90, 8357, 0, 6444, 0, 0, "BTN1", 0, true},
    {92, 7258, 0, 6444, 0, 0, "BTN1", 0, true},
    {93, 8334, 0, 1120, 1107, 0, "BTN1", BACK, true},
    {122, 1030, 1014, 1120, 1107, 0, "BTN1", BACK | NOHELP2, true},
    {126, 1155, 0, 6444, 0, 0, "BTN1", NOHELP2, false},
};

// Ends every dialog procedure: the common handling (or only 31 for the
// dialogs that set no first highlight) and the engine's default.
int32_t finish(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2, bool allCommon = true) {
    // With allCommon false the ticks are held back, so a highlight noted by _setText is neither
    // applied nor cleared by that dialog, while its button presses are still turned into mode
    // messages.
    if (allCommon || message == FESMSG_CONSOLE) _dialogDefaultMessageProc(screen, message, p1);
    FESCREEN_defMessageProc(screen, message, p1, p2);
    return 1;
}

int32_t plainProc(const PLAIN *p, FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2) {
    if (message == FESMSG_MODESPECIFICS) {
        // The set-up comes first because _setText decides about the buttons and the text; the help
        // button is hidden separately, as _setText does not touch it.
        _setText(screen, p->text2 ? two(p->text1, p->text2) : one(p->text1), p->b1, p->b2, p->b3, idOf(p->first));
        if (p->flags & NOHELP2) _hideHelpButton(screen, 2);
    }
    navigation(message, p->flags);
    // Type 44 shares this step with the quit and restart match dialogs; the other rows of the
    // table do not touch the pause menu.
    if (message == FESMSG_REMOVING && p->type == 44) PMPAUSG_SetMainMenuActive(1);
    return finish(screen, message, p1, p2, p->applyHilite);
}

// One procedure per row of the plain table.
template <size_t I> int32_t plainAt(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2) {
    // A screen procedure has no parameter for its own data, so the row number is built into the
    // function as a template argument and each row gets a separate function.
    return plainProc(&plain[I], screen, message, p1, p2);
}
// The fold expression registers rows 0, 1, 2 and so on in table order.
template <size_t... I> void registerPlain(std::index_sequence<I...>) {
    (FESCREEN_registerScreenMsgProc(plain[I].type, 1, plainAt<I>), ...);
}

// ---- the dialogs with their own set-up ----

int32_t loadSaveProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2, int32_t kind) {
    if (message == FESMSG_MODESPECIFICS) {
        // Cleared first, so a field that LOADSAVEFSM_getDialogText leaves alone reads as 0: a
        // hidden button or no first highlight.
        LOADSAVEDIALOG d = {};
        LOADSAVEFSM_getDialogText(&d);
        // Type 42 goes through the seven button set-up so that BTN7, BTN4, BTN5 and BTN6 are
        // hidden by their zeros; _setText would leave those four as they are.
        if (kind == 42) {
            _setTextMessage2(screen, d.text, d.buttons[0], d.buttons[1], d.buttons[2], 0, 0, 0, 0, d.first);
        } else {
            _setText(screen, d.text, d.buttons[0], d.buttons[1], d.buttons[2], d.first);
            _hideHelpButton(screen, 2);
            // Without a first highlight type 41 loses help button 1 as well as 2.
            if (kind == 41 && !d.first) _hideHelpButton(screen, 1);
        }
    }
    return finish(screen, message, p1, p2);
}
int32_t loadSave41(FESCREENREC *s, int32_t m, uint32_t p1, uint32_t p2) { return loadSaveProc(s, m, p1, p2, 41); }
int32_t loadSave42(FESCREENREC *s, int32_t m, uint32_t p1, uint32_t p2) { return loadSaveProc(s, m, p1, p2, 42); }
int32_t loadSave43(FESCREENREC *s, int32_t m, uint32_t p1, uint32_t p2) { return loadSaveProc(s, m, p1, p2, 43); }

int32_t quitMatch(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2) {
    if (message == FESMSG_MODESPECIFICS) {
        const int32_t mode = OPTIONS_getInternalGameMode(OPTIONS_getCurrActiveOptions());
        // These three modes ask with string 6011, all other modes with 8231; string 1014 follows
        // on the next line in both cases.
        const bool single = mode == FEGAMEMODE_FRIENDLY || mode == FEGAMEMODE_MULTIPLAYER ||
                            mode == FEGAMEMODE_FRIENDLYFIRST;
        _setText(screen, two(single ? 6011 : 8231, 1014), 1120, 1107, 0, FE_ID("BTN2"));
    }
    // Written on each tick and not once at set-up, so the flag returns to 1 if something else
    // clears it while the dialog is up.
    if (message == FESMSG_TICK) g_bShowSelectButton = 1;
    if (message == FESMSG_REMOVING) {
        PMPAUSG_SetMainMenuActive(1);
        g_bShowSelectButton = 0;
    }
    navigation(message, BACK);
    return finish(screen, message, p1, p2);
}

int32_t restartMatch(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2) {
    if (message == FESMSG_MODESPECIFICS) _setText(screen, two(1028, 1014), 1120, 1107, 0, FE_ID("BTN2"));
    if (message == FESMSG_TICK) g_bShowSelectButton = 1;
    if (message == FESMSG_REMOVING) {
        PMPAUSG_SetMainMenuActive(1);
        g_bShowSelectButton = 0;
    }
    navigation(message, BACK);
    return finish(screen, message, p1, p2);
}

int32_t quitModeDialog(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2) {
    if (message == FESMSG_MODESPECIFICS) {
        TMGLOBALSTATUS status = {};
        TOURN_getGlobalStatus(&status);
        // TOURN_saveSettings is called only when the season is complete, because the && stops
        // before it otherwise. A complete season and a zero result give 1014 as the second line;
        // everything else gives 8362.
        const bool nothingToSave = status.seasonComplete && !TOURN_saveSettings(0);
        _setText(screen, two(3111, nothingToSave ? 1014 : 8362), 1120, 1107, 0, FE_ID("BTN2"));
        _hideHelpButton(screen, 2);
    }
    navigation(message, BACK);
    return finish(screen, message, p1, p2);
}

int32_t gameStyleDialog(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2) {
    if (message == FESMSG_MODESPECIFICS) _setText(screen, one(8577), 8578, 8576, 0, FE_ID("BTN1"));
    // p1 carries the highlighted object as a word and may be 0, so it is tested before it is
    // turned into a pointer.
    if (message == FESMSG_HILITEMOVED && p1) {
        const FEOBJID id = FE_PTR<FEOBJECT>(p1)->id;
        // The explanation is sent straight from the language strings; going through one would
        // overwrite dialogText, which still holds the question.
        if (id == FE_ID("BTN1")) text(find(screen, "DEFN"), str(8893));
        else if (id == FE_ID("BTN2")) text(find(screen, "DEFN"), str(8894));
    }
    navigation(message, BACK);
    return finish(screen, message, p1, p2);
}

int32_t difficultyDialog(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2) {
    if (message == FESMSG_MODESPECIFICS) {
        const bool style2 = OPTIONS_getGameStyle(OPTIONS_getCurrActiveOptions()) == 2;
        // Mind the argument order: button 7 comes before buttons 4 to 6. Here BTN7 shows 5770,
        // BTN4 8971, BTN5 5772 and BTN6 5774, so game style 2 starts on the button with 8971 and
        // other styles on the one with 5770.
        _setText2(screen, one(8583), 0, 0, 0, 5770, 8971, 5772, 5774, FE_ID(style2 ? "BTN4" : "BTN7"));
    }
    navigation(message, BACK);
    return finish(screen, message, p1, p2);
}

// The list dialogs: lines into "TXT1"; the forward answer is the
// highlighted line, used only when it is one of the lines shown.
int32_t listCount;
// Line i of the list stands for the team in entry i; only the first listCount entries are current.
int32_t pickTeamIds[2];

void addLine(FEOBJECT *list, const uint16_t *line) {
    if (list) FEOBJ_sendMessage(list, LIST_ADD, FE_WORD(line), 0);
}

// Gives -1 when the list is missing or the index is outside the lines added last. With listCount
// 5, indexes 0 to 4 pass and 5 gives -1, so callers need only test for 0 or more.
int32_t highlighted(FESCREENREC *screen) {
    FEOBJECT *list = find(screen, "TXT1");
    if (!list) return -1;
    const int32_t index = FEOBJ_sendMessage(list, LIST_CURRENT, 0, 0);
    return index >= 0 && index < listCount ? index : -1;
}

int32_t pickTeamDialog(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2) {
    FEOBJECT *list = find(screen, "TXT1");
    if (message == FESMSG_MODESPECIFICS && list) {
        // The count is shared with the other list dialogs and must start again from 0 before lines
        // are added, or pickTeamIds would be filled from the wrong entry.
        listCount = 0;
        if (FEENGINE_isIngame()) {
            _setText(screen, one(8588), 6444, 1102, 0, FE_ID("BTN1"));
            for (int32_t side = 0; side < 2; ++side)
                pickTeamIds[listCount++] = FEteaminfo[side].team ? FEteaminfo[side].team->teamId : 0;
        } else {
            _setText(screen, one(8588), 0, 0, 0, 0);
            uint16_t users[16] = {};
            const int32_t n = TOURN_getUserTeams(users);
            for (int32_t i = 0; i < n && i < 16 && listCount < 2; ++i) pickTeamIds[listCount++] = users[i];
        }
        for (int32_t i = 0; i < listCount; ++i) {
            USTR_snprintf(teamLines[i], 48, U(u"%s"), getTeamName(static_cast<uint32_t>(pickTeamIds[i])));
            addLine(list, teamLines[i]);
        }
    }
    if (message == FESMSG_FORWARD) {
        const int32_t index = highlighted(screen);
        // The answer is the line index, not the team id. With no valid line nothing is sent and
        // the dialog stays as it is.
        if (index >= 0) sendMode(FEMODE_FORWARD, static_cast<uint32_t>(index));
    }
    navigation(message, BACK);
    if (message == FESMSG_REMOVING && list) FEOBJ_sendMessage(list, LIST_CLEAR, 0, 0);
    return finish(screen, message, p1, p2);
}

// Takes at most eight numbers, the rows of listLines, and counts the lines as it adds them so that
// highlighted accepts just these.
void numberLines(FEOBJECT *list, const int32_t *numbers, int32_t count) {
    listCount = 0;
    for (int32_t i = 0; i < count && i < 8; ++i) {
        USTR_snprintf(listLines[i], 8, U(u"%d"), numbers[i]);
        addLine(list, listLines[i]);
        ++listCount;
    }
}

int32_t playersDialog(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2) {
    if (message == FESMSG_MODESPECIFICS) {
        _setText(screen, one(8584), 0, 0, 0, 0);
        static const int32_t counts[] = {1, 2, 3, 4, 5, 6, 7, 8};
        numberLines(find(screen, "TXT1"), counts, 8);
    }
    if (message == FESMSG_FORWARD) {
        const int32_t index = highlighted(screen);
        if (index >= 0) {
            FEDB_setNumberOfUserTeams(index + 1);
            sendMode(FEMODE_FORWARD);
        }
    }
    navigation(message, BACK);
    return finish(screen, message, p1, p2);
}

// Walks the script table up to its end row; the table has no count, so that row is what stops the
// loop.
bool customScriptFor(int32_t teams) {
    for (const VZSCRIPTFILE *r = customScriptFiles; r->id != VZSCRIPT_ENDROW; ++r)
        if (r->id == teams) return true;
    return false;
}

int32_t tournamentSizeDialog(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2) {
    if (message == FESMSG_MODESPECIFICS) {
        _setText(screen, one(5237), 0, 0, 0, 0);
        int32_t sizes[8], n = 0;
        // Four places cannot hold five or more user teams, so the list then starts at 8.
        if (FEDB_getNumberOfUserTeams() < 5) sizes[n++] = 4;
        // With 4 in front and both bonus sizes behind, the most that can be gathered is seven
        // numbers, which fits the eight entries of sizes and of listLines.
        for (int32_t s : {8, 12, 16, 20}) sizes[n++] = s;
        uint8_t bonus[10] = {};
        TOURN_getBonusUnlockables(bonus);
        if (bonus[8]) sizes[n++] = 32;
        // A size is offered only when a competition script exists for it.
        if (bonus[9] && customScriptFor(64)) sizes[n++] = 64;
        numberLines(find(screen, "TXT1"), sizes, n);
    }
    if (message == FESMSG_FORWARD) {
        const int32_t index = highlighted(screen);
        if (index >= 0) {
            // This stores the line index and not the number of teams: with 4, 8, 12, 16 and 20
            // shown, picking 12 stores 2.
            gNumMultiTournTeams = index;
            sendMode(FEMODE_FORWARD);
        }
    }
    navigation(message, BACK);
    return finish(screen, message, p1, p2);
}

// The league-and-team pick: slot 0 the leagues of gLeagueIDs sorted by
// name in "TXT1", slot 1 the teams of the league highlighted there in
// "TXT2"; the slots live while the dialog is up.
const LTPLISTCMD gLeagueCommands[] = {{0, 0},
                                      {LTPCMD_LEAGUES, reinterpret_cast<uintptr_t>(gLeagueIDs)},
                                      {LTPCMD_BIND, 1},
                                      {LTPCMD_OBJECT, FE_ID("TXT1")},
                                      {LTPCMD_FORMAT, 1},
                                      {LTPCMD_FORMAT, LTPFMT_RESTART},
                                      {LTPCMD_END, 0}};
// Where the league list names a fixed array, this one names slot 0 as the list it follows.
// LTPCMD_END closes the commands, which are passed without a count.
const LTPLISTCMD gTeamCommands[] = {{0, 0},
                                    {LTPCMD_FOLLOW, 0},
                                    {LTPCMD_BIND, 1},
                                    {LTPCMD_OBJECT, FE_ID("TXT2")},
                                    {LTPCMD_FORMAT, 5},
                                    {LTPCMD_FORMAT, LTPFMT_RESTART},
                                    {LTPCMD_END, 0}};

int32_t pickLeagueDialog(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2) {
    switch (message) {
    case FESMSG_MODESPECIFICS:
        _setText(screen, one(8807), 0, 0, 0, 0);
        // The league slot is set up completely before the team slot, whose commands refer to it.
        LTPLIST_create(0, LTPKIND_LEAGUE, 1);
        LTPLIST_setListSortFunction(0, 0, LTPLIST_sortLeaguesByName);
        LTPLIST_setCommandList(0, 0, gLeagueCommands);
        LTPLIST_create(1, LTPKIND_TEAM, 1);
        LTPLIST_setListSortFunction(1, 0, LTPLIST_sortTeamsByName);
        LTPLIST_setCommandList(1, 0, gTeamCommands);
        break;
    case FESMSG_CONSOLEACT:
        if (p1) {
            const FEOBJID id = FE_PTR<FEOBJECT>(p1)->id;
            // A press on either arrow can change the league, so the team slot is updated.
            if (id == FE_ID("ARL1") || id == FE_ID("ARR1")) LTPLIST_update(1);
        }
        break;
    // Moving between the two lists changes the heading, 8807 for leagues and 8808 for teams. Both
    // go through one, so FEDIALOGS_text follows the change.
    case LIST_CURSORMOVED:
        if (p1) {
            const FEOBJID id = FE_PTR<FEOBJECT>(p1)->id;
            if (id == FE_ID("TXT1")) text(find(screen, "TEXT"), one(8807));
            else if (id == FE_ID("TXT2")) text(find(screen, "TEXT"), one(8808));
        }
        break;
    case FESMSG_FORWARD:
        // Both choices are stored before the message goes out, so that whatever handles
        // FEMODE_FORWARD finds them in place.
        TMMENU_setSelectedLeague(static_cast<int32_t>(LTPLIST_getSelection(0)));
        TMMENU_setSelectedTeam(static_cast<int32_t>(LTPLIST_getSelection(1)));
        sendMode(FEMODE_FORWARD);
        break;
    default: break;
    }
    navigation(message, BACK);
    return finish(screen, message, p1, p2);
}

int32_t modeDescriptionDialog(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2) {
    if (message == FESMSG_MODESPECIFICS) {
        static const int32_t ids[] = {8594, 8597, 8603, 8604, 8615, 8618};
        const int32_t mode = TOURN_getGameMode();
        // The six ids belong to modes 22 to 27 in order, so mode 24 takes ids[2], which is 8603.
        // The range test guards the array; any other mode asks for string 0.
        _setText(screen, one(mode >= 22 && mode <= 27 ? ids[mode - 22] : 0), 0, 0, 6444, FE_ID("BTN3"));
        _hideHelpButton(screen, 2);
    }
    return finish(screen, message, p1, p2);
}

int32_t transfersLeftDialog(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2) {
    if (message == FESMSG_MODESPECIFICS) {
        const int32_t table = VZDB_findTableByName("transfer");
        // The table number is checked against both ends before it indexes DBLists; a table that is
        // not found shows 0 free entries.
        const int32_t free = table >= 0 && table < DB_TABLES ? VZDB_getNumNodesFree(&DBLists[table]) : 0;
        // String 1037 is itself the format and gets one integer, so every translation has to keep
        // exactly one matching placeholder.
        USTR_snprintf(dialogText, FEDIALOGS_TEXTLEN, str(1037), free);
        _setText(screen, dialogText, 6444, 0, 0, FE_ID("BTN1"));
    }
    return finish(screen, message, p1, p2, false);
}

int32_t seasonDialog(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2, int32_t shown) {
    if (message == FESMSG_MODESPECIFICS) {
        static uint16_t lines[FETM_DIALOGLINES][FETM_LINECHARS];
        // The buffer is static and still holds the lines of the last opening; emptying each line
        // keeps old text out of rows that are not written this time.
        for (auto &l : lines) l[0] = 0;
        FETM_getSeasonDialogStrings(lines);
        // Forces an end on every line, so a full one cannot run on into the next.
        for (auto &l : lines) l[FETM_LINECHARS - 1] = 0;
        const uint16_t *rows[16] = {};
        for (int32_t i = 0; i < shown; ++i) rows[i] = lines[1 + i];
        _setTextSeason(screen, lines[0], 6444, rows, FE_ID("BTN1"));
        _hideHelpButton(screen, 2);
        if (shown == 16)
            if (FEOBJECT *help = _getHelpButton(screen, 1)) help->state = 3;
    }
    return finish(screen, message, p1, p2);
}
int32_t seasonLarge(FESCREENREC *s, int32_t m, uint32_t p1, uint32_t p2) { return seasonDialog(s, m, p1, p2, 16); }
int32_t seasonSmall(FESCREENREC *s, int32_t m, uint32_t p1, uint32_t p2) { return seasonDialog(s, m, p1, p2, 6); }

int32_t ejectConfirm(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2) {
    if (message == FESMSG_MODESPECIFICS) {
        // String 1004 is the format and takes one string argument, which is left empty here.
        USTR_snprintf(dialogText, FEDIALOGS_TEXTLEN, str(1004), U(u""));
        _setText(screen, dialogText, 6444, 1102, 0, FE_ID("BTN1"));
    }
    navigation(message, BACK);
    return finish(screen, message, p1, p2);
}

int32_t ejected(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2) {
    if (message == FESMSG_MODESPECIFICS) {
        USTR_snprintf(dialogText, FEDIALOGS_TEXTLEN, U(u"\n%s"), str(1047));
        _setText(screen, dialogText, 0, 0, 6444, FE_ID("BTN3"));
    }
    return finish(screen, message, p1, p2);
}

int32_t browserNotFound(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2) {
    if (message == FESMSG_MODESPECIFICS) {
        // String 9212 is the format and receives the version as text, so its placeholder must be
        // one for a string and not for a number.
        USTR_snprintf(dialogText, FEDIALOGS_TEXTLEN, str(9212), U(u"6.0"));
        _setText(screen, dialogText, 0, 0, 6444, FE_ID("BTN3"));
    }
    return finish(screen, message, p1, p2);
}

int32_t loadHigh(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2) {
    // The null text leaves "LIN6" as the layout has it. BTN7 shows 7240, BTN4 7248 and BTN5 1102;
    // the other four buttons are hidden.
    if (message == FESMSG_MODESPECIFICS) _setText2(screen, nullptr, 0, 0, 0, 7240, 7248, 1102, 0, FE_ID("BTN7"));
    navigation(message, BACK);
    return finish(screen, message, p1, p2);
}

int32_t simulateResult(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2) {
    if (message == FESMSG_MODESPECIFICS) {
        uint16_t home = 0, away = 0;
        uint8_t homeGoals = 0, awayGoals = 0;
        SIMULATE_getLastSimResults(&home, &away, &homeGoals, &awayGoals);
        static VZDBTEAM homeTeam, awayTeam;
        // The records are static and the results of the reads are not tested, so without clearing
        // them a failed read would show a team of an earlier result.
        homeTeam = {};
        awayTeam = {};
        VZDB_readTeam(&homeTeam, home, 1);
        VZDB_readTeam(&awayTeam, away, 1);
        // Closes both names at their fortieth character before %s reads them.
        homeTeam.longName[39] = awayTeam.longName[39] = 0;
        USTR_snprintf(dialogText, FEDIALOGS_TEXTLEN, U(u"%s %s %s\n%d - %d"), homeTeam.longName, str(5012),
                      awayTeam.longName, static_cast<int>(homeGoals), static_cast<int>(awayGoals));
        _setText(screen, dialogText, 6444, 0, 0, FE_ID("BTN1"));
        _hideHelpButton(screen, 2);
    }
    return finish(screen, message, p1, p2);
}

int32_t buttonCrash(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2) {
    if (message == FESMSG_MODESPECIFICS) {
        _setText(screen, one(7036), 6444, 0, 0, FE_ID("BTN1"));
        if (FEOBJECT *icon = find(screen, "ICON")) {
            FEOBJ_sendMessage(icon, FEMSG_SHOW, 0, 0);
            // The id is read during set-up, so gCrashButtonID must be set before the dialog opens;
            // a later change does not reach the icon.
            FEOBJ_sendMessage(icon, MSG_ICON, static_cast<uint32_t>(gCrashButtonID), 0);
        }
        _hideHelpButton(screen, 2);
    }
    return finish(screen, message, p1, p2);
}

int32_t resetDialog(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2) {
    if (message == FESMSG_MODESPECIFICS)
        _setText(screen, one(FOPTION_isController() ? 7039 : 1026), 6444, 1102, 0, FE_ID("BTN1"));
    // Message 12 goes to the main screen beneath the dialog before finish sends the mode message
    // for BTN1, so the main screen hears of the answer first. The other button sends no message
    // 12.
    if (message == FESMSG_CONSOLE && p1 && FE_PTR<FEOBJECT>(p1)->id == FE_ID("BTN1"))
        if (FESCREENREC *main = FESCREEN_getMainScreen()) FESCREEN_messageProc(main, 12, 0, 1);
    return finish(screen, message, p1, p2);
}

// For a dialog that keeps the text and buttons of its layout: it sets up nothing itself but still
// gets the common button handling.
int32_t commonOnly(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2) {
    return finish(screen, message, p1, p2);
}
// Skips finish, so neither the common handling nor the engine's default sees these messages.
int32_t nothing(FESCREENREC *, int32_t, uint32_t, uint32_t) { return 1; }

}  // namespace

// Null text leaves "TEXT" as it is, while each button is always either captioned or hidden.
void _setText(FESCREENREC *screen, const uint16_t *t, int32_t button1, int32_t button2, int32_t button3,
              FEOBJID first) {
    if (t) text(find(screen, "TEXT"), t);
    button(find(screen, "BTN1"), button1);
    button(find(screen, "BTN2"), button2);
    button(find(screen, "BTN3"), button3);
    // Tests the second button alone: a dialog with just BTN1 and one with just BTN3 both lose
    // these two objects in a match.
    if (!button2 && FEENGINE_isIngame()) {
        hide(find(screen, "OV1G"));
        hide(find(screen, "OV1I"));
    }
    // The highlight is only noted here. It is applied on a later tick, which checks the button's
    // state as it is by then.
    initialHilite = first;
}

namespace {
void sevenButtons(FESCREENREC *screen, FEOBJECT *textObject, const uint16_t *t, const int32_t (&ids)[7],
                  FEOBJID first) {
    if (t) text(textObject, t);
    // Keeps the order of the ids array, with BTN7 between BTN3 and BTN4; changing one without the
    // other puts captions on the wrong buttons.
    static const char names[7][5] = {"BTN1", "BTN2", "BTN3", "BTN7", "BTN4", "BTN5", "BTN6"};
    for (int32_t i = 0; i < 7; ++i) button(find(screen, names[i]), ids[i]);
    initialHilite = first;
}
}  // namespace

// Differs from _setTextMessage2 only in the text object, "LIN6" here and "TEXT" there.
void _setText2(FESCREENREC *screen, const uint16_t *t, int32_t button1, int32_t button2, int32_t button3,
               int32_t button7, int32_t button4, int32_t button5, int32_t button6, FEOBJID first) {
    sevenButtons(screen, find(screen, "LIN6"), t, {button1, button2, button3, button7, button4, button5, button6},
                 first);
}

void _setTextMessage2(FESCREENREC *screen, const uint16_t *t, int32_t button1, int32_t button2, int32_t button3,
                      int32_t button7, int32_t button4, int32_t button5, int32_t button6, FEOBJID first) {
    sevenButtons(screen, find(screen, "TEXT"), t, {button1, button2, button3, button7, button4, button5, button6},
                 first);
}

void _setTextSeason(FESCREENREC *screen, const uint16_t *title, int32_t button1, const uint16_t *const *lines,
                    FEOBJID first) {
    // Without a title both "TXT0" and "TXT1" are left alone; with one, the title takes "TXT0" and
    // "TXT1" is hidden.
    if (title) {
        text(find(screen, "TXT0"), title);
        hide(find(screen, "TXT1"));
    }
    button(find(screen, "BTN1"), button1);
    for (int32_t i = 0; i < 16; ++i) {
        // Builds the names TM00 to TM15 from the two digits of the row; row 12 gives TM12.
        const char name[5] = {'T', 'M', static_cast<char>('0' + i / 10), static_cast<char>('0' + i % 10), 0};
        FEOBJECT *o = FEOBJ_findObj(screen, FEOBJ_strToID(name));
        const uint16_t *line = lines ? lines[i] : nullptr;
        if (line) text(o, line);
        else hide(o);
    }
    initialHilite = first;
}

// The number names a role and not a fixed object. With Japanese or Korean installed, button 1 is
// "BUTB", and otherwise it is "BUTC"; button 4 is "BUTX" in both cases. An unknown number gives
// null, which hide accepts.
FEOBJECT *_getHelpButton(FESCREENREC *screen, int32_t n) {
    const int32_t installed = OPTIONS_getLocalInstalledLanguage();
    const bool eastern = installed == LANGUAGE_JAPANESE || installed == LANGUAGE_KOREAN;
    switch (n) {
    case 1: return find(screen, eastern ? "BUTB" : "BUTC");
    case 2: return find(screen, eastern ? "BUTC" : "BUTA");
    case 3: return find(screen, eastern ? "BUTA" : "BUTB");
    case 4: return find(screen, "BUTX");
    default: return nullptr;
    }
}

void _hideHelpButton(FESCREENREC *screen, int32_t n) { hide(_getHelpButton(screen, n)); }

int32_t _dialogDefaultMessageProc(FESCREENREC *screen, int32_t message, uint32_t p1) {
    if (message == FESMSG_TICK) {
        if (initialHilite) {
            FEOBJECT *o = FEOBJ_findObj(screen, initialHilite);
            // A button that is hidden, disabled or cannot take the highlight is passed over, and
            // the highlight stays where it was.
            if (o && FEOBJ_isHilitable(o) && !FEOBJ_isDisabled(o) && !FEOBJ_isHidden(o)) {
                // Sound is off just for this message, so opening a dialog does not sound like a
                // move by the player. The two calls must stay paired.
                FEOSND_disable(nullptr);
                FEOBJ_sendMessage(o, FEMSG_HILITE, 0, 0);
                FEOSND_enable(nullptr);
            }
        }
        // Cleared even when nothing could be highlighted, so there is one attempt per set-up and
        // later ticks do not pull the highlight away from the player's choice.
        initialHilite = 0;
        return 1;
    }
    if (message != FESMSG_CONSOLE || !p1) return 1;
    const FEOBJID id = FE_PTR<FEOBJECT>(p1)->id;
    static const struct {
        FEOBJID id;
        int32_t message;
    } buttons[] = {{FE_ID("BTN1"), 10016}, {FE_ID("BTN2"), 10017}, {FE_ID("BTN3"), 10018}, {FE_ID("BTN7"), 10019},
                   {FE_ID("BTN4"), 10020}, {FE_ID("BTN5"), 10021}, {FE_ID("BTN6"), 10022}};
    // The codes follow the order of this table, not the digits in the names: BTN7 sends 10019 and
    // BTN4 sends 10020. An object outside the table sends nothing.
    for (const auto &b : buttons) {
        if (b.id != id) continue;
        FEOBJECT *o = FEOBJ_findObj(screen, id);
        // The type is checked before the cast, because textId is read from the animated button's
        // own structure.
        if (o && o->type == TYPE_ANIMBUTTON) {
            const uint16_t t = reinterpret_cast<const FEOBJ_ANIMB *>(o)->textId;
            // The sound depends on the caption and not on the button's place. In quitMatch BTN2
            // shows 1107 and plays it, while BTN1 with 1120 does not.
            if (t == 1107 || t == 1102 || t == 6445 || t == 6447) FEOSND_play(nullptr, 0, 2);
        }
        // Sent after the caption has been read and the sound started, so neither depends on the
        // dialog surviving the message.
        sendMode(b.message);
        break;
    }
    return 1;
}

// Returns the shared buffer itself and not a copy. Dialogs that pass text from elsewhere, such as
// the season dialogs with their title, leave the previous text in it.
const uint16_t *FEDIALOGS_text() { return dialogText; }
FEOBJID FEDIALOGS_pendingHilite() { return initialHilite; }

void FESCREEN_DIALOGS_init() {
    // The plain table is registered first, then the dialogs with procedures of their own. A new
    // dialog needs a row in one of the two tables to be reached.
    registerPlain(std::make_index_sequence<sizeof plain / sizeof plain[0]>());
    static const struct {
        int32_t type;
        FESCREENPROC procedure;
    } own[] = {{41, loadSave41},          {42, loadSave42},          {43, loadSave43},
               {45, quitMatch},           {46, restartMatch},        {50, quitModeDialog},
               {51, gameStyleDialog},     {52, difficultyDialog},    {53, pickTeamDialog},      {54, pickLeagueDialog},
               {55, playersDialog},       {56, modeDescriptionDialog}, {64, transfersLeftDialog},
               {66, seasonLarge},         {67, seasonSmall},         {77, nothing},
               {78, nothing},             {79, nothing},             {84, commonOnly},
               {85, ejectConfirm},        {86, ejected},             {87, browserNotFound},
               {89, tournamentSizeDialog}, {91, loadHigh},           {123, simulateResult},
               {124, buttonCrash},        {125, resetDialog}};
    for (const auto &o : own) FESCREEN_registerScreenMsgProc(o.type, 1, o.procedure);
}
