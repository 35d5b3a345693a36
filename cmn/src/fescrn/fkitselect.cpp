// The kit selection screen; see fkitselect.h.
#include "cmn/src/fescrn/fkitselect.h"

#include <cstdio>
#include <initializer_list>

#include "cmn/src/db/vzdbteam.h"
#include "cmn/src/db/vzkit.h"
#include "cmn/src/feeng/engine/fedb.h"
#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/feeng/engine/femode.h"
#include "cmn/src/feeng/engine/fescreen.h"
#include "cmn/src/fescrn/aflag.h"
#include "cmn/src/fescrn/femodes.h"
#include "cmn/src/fescrn/fteamselect.h"
#include "cmn/src/lang/language.h"
#include "cmn/src/options/options.h"
#include "cmn/src/tm/tourn/tminfo.h"
#include "cmn/src/util/var.h"
#include "core/ustr.h"

namespace {

// Runs a two-level kit choice driven by screen messages. Set-up finds both team ids, reads their
// records, bounds the kept kits and fills pictures and lists. An arrow changes the current kit and
// raises updateKits, and the next tick gives the pictures of the current level their new shapes.
// Forward goes from the home to the away level and from there stores both kits and leaves; back
// goes the other way. The level and both kits are module variables, so they outlive the screen
// record.
enum : int32_t {
    MSG_ALPHA = 300,
    MSG_SETTEXT = 601,
    LIST_ADD = 1003,
    LIST_SELECT = 1011,
    OUTER_ALPHA = 333,
    STR_LEVEL0 = 8714,
    STR_LEVEL1 = 8715,
    SPECIAL_TEAM = 1325,
    SPECIAL_FILE = 9999,
    ROWCHARS = 128,
};

const FEOBJID NONE = 0xFFFFFFFFu;  // a shape no file holds: the picture stays empty
// Language string ids by kit index; fillList prints the word after the team name, so the order
// must match the kit numbers.
const int32_t kitWords[3] = {5611, 5604, 8478};

// Per current kit: the kits reached by the left arrow, the kit itself and
// the kit reached by the right arrow; and the shapes of the left, middle
// and right pictures.
const int32_t kitIndex1[1][3] = {{0, 0, 0}};
// With two kits both arrows lead to the other kit, so neither arrow has a dead end.
const int32_t kitIndex2[2][3] = {{1, 0, 1}, {0, 1, 0}};
// The columns wrap: from kit 2 the row {1, 2, 0} gives kit 1 on the left and kit 0 on the right.
const int32_t kitIndex3[3][3] = {{2, 0, 1}, {0, 1, 2}, {1, 2, 0}};
const FEOBJID kitIndex1display[1][3] = {{NONE, FE_ID("HOME"), NONE}};
// The left picture stays empty in both rows, so the second kit is not shown on both sides of the
// current one.
const FEOBJID kitIndex2display[2][3] = {{NONE, FE_ID("HOME"), FE_ID("AWAY")}, {NONE, FE_ID("AWAY"), FE_ID("HOME")}};
// Rows and columns must agree with kitIndex3, so that a side picture shows the kit its arrow
// reaches: kit 0 has EXTR on the left, and the left arrow gives kit 2.
const FEOBJID kitIndex3display[3][3] = {{FE_ID("EXTR"), FE_ID("HOME"), FE_ID("AWAY")},
                                        {FE_ID("HOME"), FE_ID("AWAY"), FE_ID("EXTR")},
                                        {FE_ID("AWAY"), FE_ID("EXTR"), FE_ID("HOME")}};

int8_t menuLevel = 0;
int32_t curHomeKit = 0;
int32_t curAwayKit = 1;
int32_t homeID = 0;
int32_t awayID = 0;
int8_t numHomeKits = 3;
int8_t numAwayKits = 3;
// Raised by set-up, arrows and level changes, cleared in frame; several changes before a tick cost
// one update of the pictures.
int32_t updateKits = 0;
// Set before the home level is drawn and cleared on entering the away level; while it is set,
// showLevel hides the middle away picture and the away list.
uint8_t firstTime = 1;

// Ordered left, middle, right like the columns of the display tables, since pointPictures pairs
// them by index.
const FEOBJID homePictures[3] = {FE_ID("JSY1"), FE_ID("JSY2"), FE_ID("JSY3")};
const FEOBJID awayPictures[3] = {FE_ID("JSY4"), FE_ID("JSY5"), FE_ID("JSY6")};

int32_t internalMode() { return OPTIONS_getInternalGameMode(OPTIONS_getCurrActiveOptions()); }
bool selectedTeamsMode(int32_t mode) {
    return mode == FEGAMEMODE_FRIENDLY || mode == FEGAMEMODE_MULTIPLAYER || mode == FEGAMEMODE_FRIENDLYFIRST;
}

// Forces a count into 1 to 3, the sizes that have a table: 0 gives 1 and 7 gives 3.
int32_t clampCount(int32_t count) { return count < 1 ? 1 : count > 3 ? 3 : count; }
// A kit index within the count (a kept kit a team does not have is its first).
int32_t clampKit(int32_t kit, int32_t count) { return kit >= 0 && kit < clampCount(count) ? kit : 0; }

// Returns three entries: [0] is the left arrow's target, [1] the kit itself, [2] the right arrow's
// target. The kit is bounded first, so kit 2 with a count of 2 reads row 0 and not past the table.
const int32_t *indexRow(int32_t count, int32_t kit) {
    kit = clampKit(kit, count);
    switch (clampCount(count)) {
    case 1: return kitIndex1[kit];
    case 2: return kitIndex2[kit];
    default: return kitIndex3[kit];
    }
}
// Bounds kit and count exactly as indexRow does, which keeps the pictures and the arrow targets on
// the same row.
const FEOBJID *displayRow(int32_t count, int32_t kit) {
    kit = clampKit(kit, count);
    switch (clampCount(count)) {
    case 1: return kitIndex1display[kit];
    case 2: return kitIndex2display[kit];
    default: return kitIndex3display[kit];
    }
}

void show(FESCREENREC *screen, FEOBJID id, bool on) {
    FESCREEN_sendMessage(screen, id, on ? FEMSG_SHOW : FEMSG_HIDE, 0, 0);
}
void showAll(FESCREENREC *screen, std::initializer_list<const char *> ids, bool on) {
    for (const char *id : ids) show(screen, FEOBJ_strToID(id), on);
}
void send(FESCREENREC *screen, FEOBJID id, int32_t message, uint32_t p2 = 0) {
    FESCREEN_sendMessage(screen, id, message, 0, p2);
}

// Enables and highlights a list without the highlight sound.
void focus(FESCREENREC *screen, FEOBJID id) {
    FEOBJECT *list = FEOBJ_findObj(screen, id);
    if (!list) return;
    FEOBJ_enable(list);
    // The old status is put back afterwards instead of switching sound on, so a front end that was
    // already silent stays silent.
    const uint32_t sound = FEENGINE_getSoundStatus();
    FEENGINE_setSoundStatus(0);
    FESCREEN_changeHilitedObject(screen, list);
    FEENGINE_setSoundStatus(sound);
}

void pointPictures(FESCREENREC *screen, const FEOBJID (&pictures)[3], const FEOBJID *shapes) {
    for (int32_t k = 0; k < 3; ++k) AFLAG_changeShape(screen, pictures[k], shapes[k]);
}

void showLevel(FESCREENREC *screen) {
    const bool home = menuLevel == 0;
    // A missing string sends no message, which leaves the title object's text as it was.
    if (const uint16_t *title = LANGUAGE_getString(home ? STR_LEVEL0 : STR_LEVEL1))
        FESCREEN_sendMessage(screen, FE_ID("ABCD"), MSG_SETTEXT, FE_WORD(title), 0);
    if (home) {
        showAll(screen, {"ARL4", "ARR4", "JSY4", "JSY6", "tab4", "tab5", "tab6"}, false);
        show(screen, FE_ID("JSY5"), !firstTime);
        showAll(screen, {"ARL2", "ARR2", "JSY1", "JSY2", "JSY3", "tab1", "tab2", "tab3"}, true);
        send(screen, FE_ID("JSY1"), MSG_ALPHA, OUTER_ALPHA);
        send(screen, FE_ID("JSY3"), MSG_ALPHA, OUTER_ALPHA);
        showAll(screen, {"B1B1", "B1B2"}, true);
        showAll(screen, {"B1R1", "B1R2", "B2B1", "B2B2", "B2R1", "B2R2"}, false);
        show(screen, FE_ID("TXT2"), true);
        focus(screen, FE_ID("TXT2"));
        if (firstTime) show(screen, FE_ID("TXT4"), false);
        else send(screen, FE_ID("TXT4"), FEMSG_DISABLE);
        show(screen, FE_ID("TIT2"), false);
    } else {
        // JSY2 is left out of the hidden pictures, so the chosen home kit stays in view while the
        // away kit is picked.
        showAll(screen, {"ARL2", "ARR2", "JSY1", "JSY3", "tab1", "tab3"}, false);
        showAll(screen, {"ARL4", "ARR4", "JSY4", "JSY5", "JSY6", "tab4", "tab5", "tab6"}, true);
        send(screen, FE_ID("JSY4"), MSG_ALPHA, OUTER_ALPHA);
        send(screen, FE_ID("JSY6"), MSG_ALPHA, OUTER_ALPHA);
        showAll(screen, {"B2B1", "B2B2", "B1R1", "B1R2"}, true);
        showAll(screen, {"B2R1", "B2R2", "B1B1", "B1B2"}, false);
        send(screen, FE_ID("TXT2"), FEMSG_DISABLE);
        show(screen, FE_ID("TXT4"), true);
        focus(screen, FE_ID("TXT4"));
        show(screen, FE_ID("TIT2"), true);
    }
}

// The file name of a team's kits: "%04d" of its id (9999 for team 1325 when
// the special kits are switched on).
void kitFileName(int32_t team, char (&name)[16]) {
    const int32_t number = team == SPECIAL_TEAM && VAR_getInt("SPECIAL_BELGIUM_KITS") != 0 ? SPECIAL_FILE : team;
    // Team 57 gives "0057". Sixteen bytes hold any 32-bit number with its sign and the end mark.
    std::snprintf(name, sizeof name, "%04d", static_cast<int>(number));
}

void loadKits(FESCREENREC *screen, int32_t team, const FEOBJID (&pictures)[3]) {
    char name[16];
    kitFileName(team, name);
    // All three pictures load the same team file; which kit each one shows is decided later by its
    // shape id.
    for (FEOBJID id : pictures) AFLAG_loadKit(id, screen, name);
}

void fillList(FESCREENREC *screen, FEOBJID list, const VZDBTEAM &team, int32_t count, int32_t current) {
    static const uint16_t format[] = {'%', 's', ' ', '%', 's', 0};
    static const uint16_t empty[1] = {0};
    for (int32_t k = 0; k < clampCount(count); ++k) {
        uint16_t row[ROWCHARS];
        // A missing word becomes an empty string, so the row is still added and list lines keep
        // matching kit indices.
        const uint16_t *word = LANGUAGE_getString(kitWords[k]);
        USTR_snprintf(row, ROWCHARS, format, team.longName, word ? word : empty);
        FESCREEN_sendMessage(screen, list, LIST_ADD, FE_WORD(row), 0);
    }
    // Selected after the rows are added, so that the line exists; setUp has already bounded the
    // index.
    FESCREEN_sendMessage(screen, list, LIST_SELECT, 0, static_cast<uint32_t>(current));
}

void crest(FESCREENREC *screen, FEOBJID id, int32_t team) {
    AFLAG_loadFlag(id, screen, _getLeagueGivenTeam(static_cast<uint32_t>(team)), 0, 0);
    AFLAG_changeFlag(team, screen, id);
}

void setUp(FESCREENREC *screen) {
    const int32_t mode = internalMode();
    if (selectedTeamsMode(mode)) {
        homeID = FEDB_getSelectedTeam(0);
        awayID = FEDB_getSelectedTeam(1);
    } else {
        // Zeroed first, so both ids stay 0 when the call fills in nothing, and no team record is
        // then read.
        TMMATCHINFO next{};
        TOURN_getNextMatchInfo(&next);
        homeID = next.homeTeam;
        awayID = next.awayTeam;
    }
    static VZDBTEAM home, away;
    // The records are static and would otherwise still hold the previous visit's teams, whose
    // names could reach the lists when a read is skipped.
    home = VZDBTEAM{};
    away = VZDBTEAM{};
    const bool haveHome = homeID > 0 && VZDB_readTeam(&home, static_cast<uint32_t>(homeID), 0);
    const bool haveAway = awayID > 0 && VZDB_readTeam(&away, static_cast<uint32_t>(awayID), 0);
    // The set-up drawing uses the counts of the records; a package team
    // then offers all three kits to the arrows and the frames.
    const int32_t homeCount = haveHome ? KITSELECT_kitCount(&home) : 1;
    const int32_t awayCount = haveAway ? KITSELECT_kitCount(&away) : 1;
    // The kept choice may come from another team: away kit 1 becomes 0 when the new team has one
    // kit.
    curHomeKit = clampKit(curHomeKit, homeCount);
    curAwayKit = clampKit(curAwayKit, awayCount);
    numHomeKits = static_cast<int8_t>(haveHome && VZDB_isVornakTeam(&home) ? 3 : homeCount);
    numAwayKits = static_cast<int8_t>(haveAway && VZDB_isVornakTeam(&away) ? 3 : awayCount);

    AFLAG_init();
    FESCREEN_initScreenModeLogo(screen, FE_ID("LG00"));
    // Must precede showLevel, which reads it to decide what of the away side is visible.
    firstTime = 1;
    updateKits = 1;
    showLevel(screen);

    loadKits(screen, homeID, homePictures);
    loadKits(screen, awayID, awayPictures);
    // At level 1 frame updates the away pictures alone, so the home picture that stays visible
    // needs its shape here.
    if (menuLevel == 1) AFLAG_changeShape(screen, FE_ID("JSY2"), displayRow(homeCount, curHomeKit)[1]);
    if (selectedTeamsMode(mode)) {
        crest(screen, FE_ID("TEM0"), homeID);
        crest(screen, FE_ID("TEM1"), awayID);
    }
    fillList(screen, FE_ID("TXT2"), home, numHomeKits, curHomeKit);
    fillList(screen, FE_ID("TXT4"), away, numAwayKits, curAwayKit);
    // At level 0 frame updates the home pictures alone, so the away pictures get their first
    // shapes here.
    pointPictures(screen, awayPictures, displayRow(awayCount, curAwayKit));
}

void frame(FESCREENREC *screen) {
    AFLAG_tick(screen);
    if (!updateKits) return;
    updateKits = 0;
    if (menuLevel == 0) pointPictures(screen, homePictures, displayRow(numHomeKits, curHomeKit));
    else pointPictures(screen, awayPictures, displayRow(numAwayKits, curAwayKit));
    // Ticks the loader again after the shape change, in the same frame, without waiting for the
    // next tick message.
    AFLAG_tick(screen);
}

void arrow(const FEOBJECT *object) {
    if (!object) return;
    const FEOBJID id = object->id;
    if (id == FE_ID("ARL2") || id == FE_ID("ARR2")) {
        // Column 0 is the left target and column 2 the right one. With three kits and kit 0
        // current, ARL2 gives kit 2 and ARR2 gives kit 1.
        curHomeKit = indexRow(numHomeKits, curHomeKit)[id == FE_ID("ARL2") ? 0 : 2];
        updateKits = 1;
    } else if (id == FE_ID("ARL4") || id == FE_ID("ARR4")) {
        curAwayKit = indexRow(numAwayKits, curAwayKit)[id == FE_ID("ARL4") ? 0 : 2];
        updateKits = 1;
    }
}

void forward(FESCREENREC *screen) {
    updateKits = 1;
    if (menuLevel == 0) {
        menuLevel = 1;
        firstTime = 0;
    } else {
        // Both kits are stored together, and before the mode message, so the choice is in place
        // when the screen is asked to leave.
        VZKIT_setKitUsed(0, curHomeKit);
        VZKIT_setKitUsed(1, curAwayKit);
        FEMESSAGE_sendMessage(0, FEMODE_FORWARD, nullptr, 0);
    }
    showLevel(screen);
}

void back(FESCREENREC *screen) {
    if (menuLevel == 0) {
        // Leaving backwards from the home level drops both choices, while going back from the away
        // level keeps them.
        KITSELECT_resetMenuLevel();
        FEMESSAGE_sendMessage(0, FEMODE_BACK, nullptr, 0);
        return;
    }
    menuLevel = 0;
    firstTime = 1;
    updateKits = 1;
    showLevel(screen);
}

}  // namespace

void FESCREEN_FKITSELECT_init() { FESCREEN_registerScreenMsgProc(9, 0, FESCREEN_FKITSELECT_messageProc); }

int32_t FESCREEN_FKITSELECT_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2) {
    switch (message) {
    case FESMSG_MODESPECIFICS: setUp(screen); break;
    case FESMSG_TICK: frame(screen); break;
    case FESMSG_CONSOLEACT: arrow(FE_PTR<const FEOBJECT>(p1)); break;
    case FESMSG_FORWARD: forward(screen); break;
    case FESMSG_BACK: back(screen); break;
    case FESMSG_REMOVING: AFLAG_purge(screen); break;
    default: break;
    }
    // The default procedure also gets every message, after the screen's own handling; for a
    // removal that means after the purge.
    FESCREEN_defMessageProc(screen, message, p1, p2);
    return 1;
}

void KITSELECT_resetMenuLevel() {
    // Resets the variables without raising updateKits, so pictures already on screen do not change
    // by this call.
    curHomeKit = 0;
    curAwayKit = 1;
    menuLevel = 0;
}

// Any side other than 0 reads as the away side.
int32_t KITSELECT_currentKit(int32_t side) { return side == 0 ? curHomeKit : curAwayKit; }
int32_t KITSELECT_menuLevel() { return menuLevel; }

int32_t KITSELECT_kitCount(const VZDBTEAM *team) {
    if (!team) return 1;
    // Checked before the third kit, because the count describes an unbroken run from kit 0: a team
    // with kit 1 marked gets 1 even if kit 2 is unmarked.
    if (team->kits[1].flag11) return 1;
    if (team->kits[2].flag11) return 2;
    return 3;
}
