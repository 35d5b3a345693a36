// The loading screens (see feload.h).
#include "cmn/src/fescrn/feload.h"

#include <cstring>

#include "cmn/src/db/vzdbgroup.h"
#include "cmn/src/db/vzdbmanage.h"
#include "cmn/src/db/vzdbplayer.h"
#include "cmn/src/db/vzdbteam.h"
#include "cmn/src/feeng/engine/fedb.h"
#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/feeng/engine/femode.h"
#include "cmn/src/feeng/engine/fescreen.h"
#include "cmn/src/feeng/engine/fesub.h"
#include "cmn/src/feeng/engine/fetexmgr.h"
#include "cmn/src/feeng/engine/fetm.h"
#include "cmn/src/feeng/feres.h"
#include "cmn/src/fescrn/aflag.h"
#include "cmn/src/fescrn/femodes.h"
#include "cmn/src/fescrn/jukebox.h"
#include "cmn/src/fescrn/scrinit.h"
#include "cmn/src/fescrn/scrutil.h"
#include "cmn/src/lang/language.h"
#include "cmn/src/options/options.h"
#include "cmn/src/tm/tourn/tminfo.h"
#include "cmn/src/util/var.h"
#include "core/random.h"
#include "core/thread.h"
#include "core/ustr.h"

namespace {

// Drives three screens, each through a message procedure that an init function registers. On the
// mode-specifics message a screen fills its own state struct (load, tips or final) and its
// objects; ticks then move it on, the competition screen at its first tick, the other two once
// FELOAD_TICKDELAY has passed. The competition and tip screens leave through FETM_gotoBackEnd and
// a forward message, the final screen by naming its next screen. Flags and textures taken at
// set-up are given back on the removing message.
const uint16_t *u16(const char16_t *s) { return reinterpret_cast<const uint16_t *>(s); }
uint32_t now() { return static_cast<uint32_t>(TIMER_gettick()); }
void send(FESCREENREC *screen, FEOBJID id, int32_t message, uint32_t p1 = 0, uint32_t p2 = 0) {
    FESCREEN_sendMessage(screen, id, message, p1, p2);
}
int32_t gameMode() { return OPTIONS_getInternalGameMode(OPTIONS_getCurrActiveOptions()); }

// Search order for FELOAD_leagueOf: the first group that holds the team wins, so moving an entry
// can change the flag of a team that is in two of these groups.
const int32_t flagGroups[] = {76, 78, 80, 4, 7, 10, 13, 16, 19, 28, 31, 83, 39, 41, 308, 50, 53, 56, 189};
const int32_t groupTexts[4] = {6330, 8574, 8573, 7275};

// Sorts a position code into a header group: 0 gives 0, 1 to 8 give 1, 9 to 25 give 2, and
// anything higher gives 3. A negative code would land in group 1, so the caller drops those first.
int32_t positionGroup(int32_t code) {
    if (code == 0) return 0;
    if (code <= 8) return 1;
    if (code <= 25) return 2;
    return 3;
}

// ---- competition loading screen ----

struct {
    // Filled by onSMinit before anything is displayed; the line-up, flags and title all read the
    // teams from here. An id of 0 leaves that side without a line-up.
    uint32_t home, away;
    int32_t frames;
} load;

void displayStartingLineup(FESCREENREC *screen) {
    static uint16_t lines[FELOAD_MAXLINES][FELOAD_LINECHARS];
    static VZDBTEAM team;
    static VZDBLISTENTRY players[DBMANAGE_LISTMAX];
    const struct {
        uint32_t team;
        FEOBJID list;
    } sides[2] = {{load.home, FE_ID("LIS1")}, {load.away, FE_ID("LIS2")}};
    for (const auto &s : sides) {
        if (!s.team || !VZDB_readTeam(&team, s.team, 0)) continue;
        int32_t count = VZDB_getListOfTeamPlayers(&team.manage, players, 1);
        // A negative count becomes an empty list; since a starter has to be in the list to be
        // shown, that gives no lines for the side.
        if (count < 0) count = 0;
        if (count > DBMANAGE_LISTMAX) count = DBMANAGE_LISTMAX;
        const int32_t n = FELOAD_lineupLines(&team.manage, players, count, lines, FELOAD_MAXLINES);
        for (int32_t i = 0; i < n; ++i) send(screen, s.list, 1003, FE_WORD(lines[i]));
    }
}

void displayTeamFlags(FESCREENREC *screen) {
    AFLAG_init();
    const struct {
        uint32_t team;
        FEOBJID logo;
    } sides[2] = {{load.home, FE_ID("LOG1")}, {load.away, FE_ID("LOG2")}};
    for (const auto &s : sides) {
        send(screen, s.logo, FEMSG_ENABLE);
        send(screen, s.logo, FEMSG_SHOW);
        AFLAG_loadFlag(s.logo, screen, FELOAD_leagueOf(s.team), 0, 1);
        AFLAG_changeFlag(static_cast<int32_t>(s.team), screen, s.logo);
    }
    AFLAG_tick(screen);
}

// The texts are set and then hidden at once, so all three objects start filled but invisible.
void displayScreenTitle(FESCREENREC *screen) {
    send(screen, FE_ID("TITL"), FEMSG_SETTEXTID, 0, 6255);
    send(screen, FE_ID("TITL"), FEMSG_HIDE);
    send(screen, FE_ID("TM01"), 601, FE_WORD(getTeamName(load.home)));
    send(screen, FE_ID("TM01"), FEMSG_HIDE);
    send(screen, FE_ID("TM02"), 601, FE_WORD(getTeamName(load.away)));
    send(screen, FE_ID("TM02"), FEMSG_HIDE);
}

void onSMinit(FESCREENREC *screen) {
    // The friendly, multiplayer and attract modes use the teams picked in the front end; every
    // other mode takes them from the next tournament match.
    switch (gameMode()) {
    case FEGAMEMODE_FRIENDLYFIRST:
    case FEGAMEMODE_FRIENDLY:
    case FEGAMEMODE_MULTIPLAYER:
    case FEGAMEMODE_ATTRACT:
        load.home = static_cast<uint32_t>(FEDB_getSelectedTeam(0));
        load.away = static_cast<uint32_t>(FEDB_getSelectedTeam(1));
        break;
    default: {
        TMMATCHINFO info{};
        TOURN_getNextMatchInfo(&info);
        load.home = info.homeTeam;
        load.away = info.awayTeam;
        break;
    }
    }
    FERES_audioFunc(1);
    displayStartingLineup(screen);
    displayTeamFlags(screen);
    displayScreenTitle(screen);
}

// Moves on from the competition loading screen. The quit state is set before the forward message
// goes out, and only when the debugger is skipped or in attract mode; otherwise it is left as it
// is.
void onSMfrwd() {
    if (VAR_getInt("SKIP_FEDEBUGGER") == 1 || gameMode() == FEGAMEMODE_ATTRACT) FEENGINE_setQuitState(2);
    FETM_gotoBackEnd();
    FEMESSAGE_sendMessage(0, FEMODE_FORWARD, nullptr, 0);
}

// ---- tip screen ----

const int32_t tipTexts[12] = {7467, 7468, 7702, 7703, 7704, 8156, 8157, 8158, 8159, 8160, 8161, 8162};
// Tip kinds allowed per difficulty level.
const int32_t typesPerLevel[4][2] = {{0, 2}, {0, 2}, {0, 2}, {0, 2}};

struct {
    int32_t gotoOnce;
    int32_t tickDelay;
    uint32_t start;
    int32_t kind, tip;
} tips;

const FEOBJID tipBox[] = {FE_ID("LIN1"), FE_ID("LIN2"), FE_ID("LIN3"), FE_ID("LIN4"),
                          FE_ID("DIAG"), FE_ID("ETIP"), FE_ID("TTIP")};

void showZvTipBox(FESCREENREC *screen) {
    for (FEOBJID id : tipBox) send(screen, id, FEMSG_SHOW);
    send(screen, FE_ID("TTIP"), FEMSG_SETTEXTID, 0, 7443);
    send(screen, FE_ID("ETIP"), FEMSG_SETTEXTID, 0, static_cast<uint32_t>(tipTexts[tips.tip]));
}
void hideZvTipBox(FESCREENREC *screen) {
    for (FEOBJID id : tipBox) send(screen, id, FEMSG_HIDE);
}

// ---- final screen ----

enum { FINAL_PICTURES = 6, FINAL_SHAPES = 64 };
struct {
    uint32_t start;
    void *art;
    FETEXDESC *textures[FINAL_SHAPES];
    // Number of valid entries in textures; 0 when nothing was uploaded, which makes the purge loop
    // do nothing.
    int32_t textureCount;
    int32_t left;
} final;

void showBackground(FESCREENREC *screen) {
    final.art = FERES_loadFileadraPath(0, "tournart\\wincup.ssh", 0, 0, 0);
    // Reset before the early returns below, so that purgeBackground never walks entries of an
    // earlier visit.
    final.textureCount = 0;
    if (!final.art) return;
    const int32_t shapes = FERES_getShapeCount(final.art);
    if (shapes <= 0 || shapes > FINAL_SHAPES) return;  // more than the table holds: no pictures
    final.textureCount = FETEXMGR_uploadShapeFile("tournart\\wincup.ssh", final.art, final.textures);
    for (int32_t k = 0; k < FINAL_PICTURES; ++k) {
        const FEOBJID id = utilGetIdFromStrAndNum("TBK", k);
        send(screen, id, 706, 0, static_cast<uint32_t>(final.textureCount));
        for (int32_t i = 0; i < final.textureCount; ++i) send(screen, id, 705, FE_WORD(final.textures[i]), i);
        send(screen, id, 700, 0, id);
    }
}

void purgeBackground() {
    // Textures go before the file memory they were uploaded from; clearing the count and the
    // pointer makes a second call do nothing.
    for (int32_t i = 0; i < final.textureCount; ++i) FETEXMGR_purgeTexture(final.textures[i]);
    final.textureCount = 0;
    if (final.art) FERES_purgememadr(final.art);
    final.art = nullptr;
}

void finalNext() {
    if (final.left) return;
    final.left = 1;
    FEENGINE_gotoScreen("touhubw", 0);
}

}  // namespace

// Writes up to three lines per starter slot: separator, header, player. The room left is tested
// before each write, so a full buffer can cut the output between a header and its player. A keeper
// followed once by each other group takes at most 3 separators, 4 headers and 11 players, 18
// lines.
int32_t FELOAD_lineupLines(const VZDBMANAGE *manage, const VZDBLISTENTRY *players, int32_t playerCount,
                           uint16_t (*out)[FELOAD_LINECHARS], int32_t max) {
    if (!manage || !out) return 0;
    if (playerCount < 0 || !players) playerCount = 0;
    if (playerCount > DBMANAGE_LISTMAX) playerCount = DBMANAGE_LISTMAX;
    static VZDBPLAYER player;
    // Group -1 matches no real group, so the first player shown always gets a header.
    int32_t n = 0, group = -1;
    for (int32_t s = 0; s < DBMANAGE_STARTERS && n < max; ++s) {
        const VZDBSLOT &slot = manage->starters[s];
        if (slot.position < 0 || slot.playerId == 0) continue;
        bool listed = false;
        for (int32_t i = 0; i < playerCount && !listed; ++i) listed = players[i].playerId == slot.playerId;
        if (!listed) continue;
        const int32_t g = positionGroup(slot.position);
        if (g != group) {
            if (g != 0 && n < max) USTR_snprintf(out[n++], FELOAD_LINECHARS, u16(u";;;"));
            if (n < max)
                USTR_snprintf(out[n++], FELOAD_LINECHARS, u16(u"{c3}%s;;"), LANGUAGE_getString(groupTexts[g]));
            group = g;
        }
        if (n >= max) break;
        // Stays empty if the player can't be read; the line then holds just the shirt number.
        uint16_t name[48] = {};
        std::memset(&player, 0, sizeof player);
        if (VZDB_readPlayer(&player, slot.playerId)) getPlayerNameFit(&player, 20, name);
        // Shirt 10 writes "10;;", so at is 4 and the name goes in from there with 59 characters of
        // room, one being kept for the terminator set below.
        const int32_t at = USTR_snprintf(out[n], FELOAD_LINECHARS, u16(u"%i;;"), static_cast<int>(slot.shirt));
        if (at > 0 && at < FELOAD_LINECHARS - 1) USTR_ncopy(out[n] + at, name, FELOAD_LINECHARS - 1 - at);
        out[n][FELOAD_LINECHARS - 1] = 0;
        ++n;
    }
    return n;
}

int32_t FELOAD_leagueOf(uint32_t teamId) {
    if (teamId >= 5001) return 193;
    for (int32_t g : flagGroups)
        if (isTeamInLeague(teamId, static_cast<uint32_t>(g))) return g;
    return 0;
}

int32_t FESCREEN_TLOADSCRN_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2) {
    switch (message) {
    case FESMSG_MODESPECIFICS:
        load.frames = 0;
        JUKEBOX_tempDisableChyron();
        if (VAR_getInt("SKIP_FEDEBUGGER") == 1) send(screen, FE_ID("PNTR"), FEMSG_HIDE);
        onSMinit(screen);
        break;
    case FESMSG_TICK:
        JUKEBOX_tempDisableChyron();
        // The match set-up starts on the first tick, after the mode-specifics message has filled
        // the screen. The counter is raised after this test, so it happens once per visit.
        if (load.frames == 0) onSMfrwd();
        ++load.frames;
        AFLAG_tick(screen);
        break;
    case FESMSG_REMOVING: AFLAG_purge(screen); break;
    default: break;
    }
    return FESCREEN_defMessageProc(screen, message, p1, p2);
}

void FELOAD_setup(FESCREENREC *screen) {
    send(screen, FE_ID("DIAG"), FEMSG_HIDE);
    hideZvTipBox(screen);
    int32_t level = OPTIONS_getCurrActiveOptions() ? OPTIONS_getCurrActiveOptions()->DifficultyLevel : 0;
    if (level < 0 || level > 3) level = 0;
    // Presentation only: the draws are not stored.
    tips.kind = typesPerLevel[level][static_cast<uint32_t>(random()) % 2];
    // The cast before the modulo keeps the index in 0 to 11 even for a negative draw.
    tips.tip = static_cast<int32_t>(static_cast<uint32_t>(random()) % 12);
    if (tips.kind == 0 || tips.kind == 2) showZvTipBox(screen);
}

// Ticks keep coming after the delay has run out, so gotoOnce lets just the first call through; the
// set-up message clears it for the next visit.
void FELOAD_gotoNextScreen() {
    if (tips.gotoOnce) return;
    tips.gotoOnce = 1;
    if (VAR_getInt("SKIP_FEDEBUGGER") == 1) FEENGINE_setQuitState(2);
    FETM_gotoBackEnd();
    FEMESSAGE_sendMessage(0, FEMODE_FORWARD, nullptr, 0);
}

int32_t FESCREEN_LOAD_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2) {
    switch (message) {
    case FESMSG_MODESPECIFICS:
        tips.gotoOnce = 0;
        tips.tickDelay = FELOAD_TICKDELAY;
        FERES_audioFunc(1);
        FELOAD_setup(screen);
        tips.start = now();
        break;
    case FESMSG_TICK:
        // Waits for the screen transition as well as the delay. The unsigned difference stays
        // right when the tick counter wraps: from 0xFFFFFFF0 to 0x20 is 48 ticks, more than the 35
        // needed.
        if (FETRANS_getScreenTransitionStatus() == 0 && static_cast<int32_t>(now() - tips.start) > tips.tickDelay)
            FELOAD_gotoNextScreen();
        break;
    // Answered here, so the default procedure sees neither a removal nor a button release on this
    // screen.
    case FESMSG_REMOVING:
    case FESMSG_BUTTONUP: return 1;
    default: break;
    }
    return FESCREEN_defMessageProc(screen, message, p1, p2);
}

int32_t FESCREEN_TFINAL_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2) {
    switch (message) {
    case FESMSG_MODESPECIFICS:
        final.start = now();
        final.left = 0;
        showBackground(screen);
        break;
    case FESMSG_REMOVING: purgeBackground(); break;
    case FESMSG_TICK:
        if (static_cast<int32_t>(now() - final.start) > FELOAD_TICKDELAY) finalNext();
        break;
    case FESMSG_FORWARD:
    case FESMSG_BACK: finalNext(); return 1;
    default: break;
    }
    return FESCREEN_defMessageProc(screen, message, p1, p2);
}

void FESCREEN_TLOADSCRN_init() { FESCREEN_registerScreenMsgProc(FELOAD_SCREEN, 0, FESCREEN_TLOADSCRN_messageProc); }
void FESCREEN_LOAD_init() { FESCREEN_registerScreenMsgProc(FELOAD_TIPSCREEN, 0, FESCREEN_LOAD_messageProc); }
void FESCREEN_TFINAL_init() { FESCREEN_registerScreen("tfinal", FESCREEN_TFINAL_messageProc, 0); }
