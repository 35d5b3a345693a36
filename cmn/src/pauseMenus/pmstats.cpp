// The match facts screen; see pmstats.h.
#include "cmn/src/pauseMenus/pmstats.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "cmn/src/ai/api/game.h"
#include "cmn/src/arch/platformhooks.h"
#include "cmn/src/be/beevents.h"
#include "cmn/src/be/bestate.h"
#include "cmn/src/camera/camera.h"
#include "cmn/src/db/vzdbplayer.h"
#include "cmn/src/db/vzdbteam.h"
#include "cmn/src/event/eventmgr.h"
#include "cmn/src/feeng/engine/fedb.h"
#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/feeng/engine/fescreen.h"
#include "cmn/src/feeng/engine/fesub.h"
#include "cmn/src/feeng/engine/fetexmgr.h"
#include "cmn/src/feeng/feres.h"
#include "cmn/src/input/inputdev.h"
#include "cmn/src/input/inputsys.h"
#include "cmn/src/lang/language.h"
#include "cmn/src/lang/vzstr.h"
#include "cmn/src/options/options.h"
#include "cmn/src/pauseMenus/pmpausg.h"
#include "cmn/src/rm/rmmodules.h"
#include "cmn/src/rm/rmtrans.h"
#include "cmn/src/tm/teaminfo.h"
#include "cmn/src/util/var.h"
#include "cmn/src/wv/wvworld.h"
#include "core/shape.h"
#include "core/ustr.h"

namespace {

// Shows the match facts: set-up copies counts and event records from AIstats into data, writes the
// figures as texts, hides the overlay indicators and pushes its own camera, which removal undoes.
// Highlighting a fact sets st.curStat, ticks advance st.currentCycle, and each draw uses both to
// mark that fact's events on the field and caption the selected one. PMSTATS_fillData has to run
// before PMSTATS_initObjects and before any draw, as both read its results. Leaving is held back
// until the buttons have been released and a short countdown has run out.
enum {
    MSG_SETTEXT = 601,
    MSG_SETTEXTURE = 705,
    MSG_HIGHLIGHTED = 19,
    TEXT_CONFIRM = 1103,
    TEXT_BACK = 3104,
    TEXT_MINUTE = 2002,
    CAPTIONLEN = 256,
    NAMELEN = 48,
};

PMSTATSDATA data;

// Lives as long as the program, so onEntry resets what must not carry over from an earlier visit.
// The caption and logo names are handed out by address and so cannot be locals.
struct {
    int32_t curStat;
    int32_t currentCycle;
    int32_t tickCount;
    int32_t bWaitButUp;
    int32_t skipTicks;
    int32_t prevIndicatorRender;
    FETEXDESC *homeSelectedTex, *homeUnselectedTex, *awaySelectedTex, *awayUnselectedTex;
    uint16_t caption[CAPTIONLEN];
    char logo[2][24];
} st;

// Indexed by the half-length option, 0 to 6; the last entry leaves minutes unscaled.
const float minuteFactors[7] = {22.5f, 11.25f, 7.5f, 5.625f, 4.5f, 2.25f, 1.0f};

// Objects the layout does not have are skipped, so callers need not check for them.
void send(FESCREENREC *screen, FEOBJID id, int32_t message, uint32_t p1 = 0, uint32_t p2 = 0) {
    if (screen && FEOBJ_findObj(screen, id)) FESCREEN_sendMessage(screen, id, message, p1, p2);
}
void send(FESCREENREC *screen, const char *id, int32_t message, uint32_t p1 = 0, uint32_t p2 = 0) {
    send(screen, FEOBJ_strToID(id), message, p1, p2);
}

// Both flags are masked but only the period flag may be set, so the end of the whole match does
// not count as a period end.
bool atPeriodEnd() { return (GameTime.flags & (GAMETIME_PERIODOVER | GAMETIME_MATCHOVER)) == GAMETIME_PERIODOVER; }

bool languageSwapsButtons() {
    const int32_t language = OPTIONS_getLocalInstalledLanguage();
    return language == 11 || language == 12;
}

// Bounds a count to 0 to room before it sizes a copy or a loop over a fixed array.
int32_t clampCount(int32_t count, int32_t room) { return count < 0 ? 0 : count > room ? room : count; }

const VZDBTEAM *teamOf(int32_t side) { return side == 0 || side == 1 ? FEteaminfo[side].team : nullptr; }

// "I. Surname" of the side's roster slot; empty for a slot out of range or
// without a player.
void playerName(int32_t side, int32_t slot, uint16_t *out) {
    out[0] = 0;
    if (side < 0 || side > 1 || slot < 0 || slot >= FETEAMINFO_SLOTS) return;
    const VZDBPLAYER *p = FEteaminfo[side].players[slot];
    if (!p) return;
    int32_t n = 0;
    if (p->initial) {
        out[n++] = p->initial;
        out[n++] = '.';
        out[n++] = ' ';
    }
    // Stops at NAMELEN - 1 so the terminator always fits; out therefore needs NAMELEN elements.
    // Initial J and surname Smith give "J. Smith", and without an initial just "Smith".
    for (int32_t i = 0; i < DBPLAYER_NAME && p->secondName[i] && n < NAMELEN - 1; ++i) out[n++] = p->secondName[i];
    out[n] = 0;
}

// The team's 6-character abbreviation.
void teamAbbreviation(int32_t side, uint16_t *out) {
    // Writes up to seven elements with the terminator; a side without a team leaves an empty
    // string.
    out[0] = 0;
    const VZDBTEAM *team = teamOf(side);
    if (!team) return;
    int32_t n = 0;
    for (; n < 6 && team->shortName[n]; ++n) out[n] = team->shortName[n];
    out[n] = 0;
}

void minuteText(uint32_t secs, uint16_t *out, int32_t room) {
    const uint16_t *format = LANGUAGE_getString(TEXT_MINUTE);
    const int32_t minute = PMSTATS_minute(secs, OPTIONS_getHalfLength(OPTIONS_getCurrActiveOptions()));
    // The language's own pattern is used when it has one, with a bare number as the fallback.
    USTR_snprintf(out, room, format && format[0] ? format : FESUB_A2U("%d"), static_cast<int>(minute));
}

void showCaption(FESCREENREC *screen) {
    send(screen, "INFO", MSG_SETTEXT, FE_WORD(st.caption));
    send(screen, "INFO", FEMSG_SHOW);
}

void setInfoForGoal(FESCREENREC *screen, const STATSGOAL &g) {
    // The masked flag serves directly as a side index, so the code relies on it being 0 or 1. The
    // kind flag of shots and tackles is turned into 0 or 1 by a test instead.
    const int32_t side = g.flags & STATSGOAL_TEAM;
    uint16_t name[NAMELEN], team[8], home[8], away[8], minute[32];
    playerName(side, g.statsIndex, name);
    teamAbbreviation(side, team);
    teamAbbreviation(0, home);
    teamAbbreviation(1, away);
    minuteText(g.time, minute, 32);
    USTR_snprintf(st.caption, CAPTIONLEN, FESUB_A2U("%s - %s\n%s %s %d - %d %s "), name, team, minute, home,
                  static_cast<int>(g.scoreHome), static_cast<int>(g.scoreAway), away);
    showCaption(screen);
}

void setInfoForOther(FESCREENREC *screen, int32_t side, int32_t slot, uint32_t time) {
    uint16_t name[NAMELEN], team[8], minute[32];
    playerName(side, slot, name);
    teamAbbreviation(side, team);
    minuteText(time, minute, 32);
    USTR_snprintf(st.caption, CAPTIONLEN, FESUB_A2U("%s - %s\n %s"), name, team, minute);
    showCaption(screen);
}

// Runs at the start of each draw, so the caption box stays hidden unless the chosen fact writes a
// new caption.
void clearInfo(FESCREENREC *screen) {
    st.caption[0] = 0;
    send(screen, "INFO", FEMSG_HIDE);
}

// Turns the texture's rectangle within its page into page fractions: pageX 32 and width 16 on a
// page 128 wide give u from 0.25 to 0.375. Empty pages are refused first, since their size is the
// divisor. The marker is centred on elements 0 and 2 of position.
void drawMarker(const FETEXDESC *texture, const int32_t *position) {
    if (!texture || !texture->page || !texture->page->w || !texture->page->h) return;
    const float pw = static_cast<float>(texture->page->w), ph = static_cast<float>(texture->page->h);
    const float u0 = static_cast<float>(texture->pageX) / pw, v0 = static_cast<float>(texture->pageY) / ph;
    const float u1 = u0 + static_cast<float>(texture->width) / pw, v1 = v0 + static_cast<float>(texture->height) / ph;
    RMDRAWONFIELD_drawShapeRotatedUVs(texture->page, 0xFFFFFFFFu, 0, static_cast<float>(position[0] - PMSTATS_MARKER / 2),
                                      static_cast<float>(position[2] - PMSTATS_MARKER / 2),
                                      static_cast<float>(PMSTATS_MARKER), static_cast<float>(PMSTATS_MARKER), u0, u1,
                                      v0, v1);
}
void drawSelected(int32_t team, const int32_t *position) {
    drawMarker(team == 0 ? st.homeSelectedTex : st.awaySelectedTex, position);
}
void drawUnselected(int32_t team, const int32_t *position) {
    drawMarker(team == 0 ? st.homeUnselectedTex : st.awayUnselectedTex, position);
}

// Events to draw: the teams' counters, never past the records copied.
int32_t drawCount(uint32_t counters, int32_t copied) {
    // Compared as unsigned, so a huge counter cannot turn negative before the smaller value is
    // chosen. A counter of 12 with 10 records copied gives 10.
    return static_cast<int32_t>(counters < static_cast<uint32_t>(copied) ? counters : static_cast<uint32_t>(copied));
}

template <typename EVENT, typename SIDE, typename CAPTION>
void drawCycled(const EVENT *events, int32_t count, SIDE side, CAPTION caption) {
    if (count <= 0) return;
    // Ticks only ever count the cycle up, so it is wrapped here, where the number of events is
    // known. With three events, 3 becomes 0; changing to a fact with fewer events also restarts it
    // when it is past the end.
    if (st.currentCycle >= count) st.currentCycle = 0;
    for (int32_t i = 0; i < count; ++i) {
        if (i == st.currentCycle) drawSelected(side(events[i]), events[i].position);
        else drawUnselected(side(events[i]), events[i].position);
    }
    caption(events[st.currentCycle]);
}

// Facts 3, 4, 5 and 9 (corners, passing, possession, offsides) have no marks and fall to the
// default. Every path breaks out of the switch, so the begin and end calls stay paired.
void drawStats(FESCREENREC *screen) {
    clearInfo(screen);
    const STATSSIDE &h = AIstats.team[0], &a = AIstats.team[1];
    auto kindSide = [](const auto &e) { return (e.kind & STATS_KINDTEAM) ? 1 : 0; };
    auto other = [&](const STATSTACKLE &e) { setInfoForOther(screen, kindSide(e), e.statsIndex, e.time); };
    RMDRAWONFIELD_begin();
    switch (st.curStat) {
    case 0:
        drawCycled(data.goals, data.goalCount, [](const STATSGOAL &g) { return g.flags & STATSGOAL_TEAM; },
                   [&](const STATSGOAL &g) { setInfoForGoal(screen, g); });
        break;
    case 1:
    case 2: {
        const bool onTarget = st.curStat == 1;
        const STATSSHOT *list = onTarget ? data.shots : data.totalshots;
        const int32_t n = onTarget ? drawCount(h.shotsOnTarget + a.shotsOnTarget, data.shotCount)
                                   : drawCount(h.shots + a.shots, data.totalshotCount);
        // Shots are all drawn unselected and without a caption, so the cycle has no effect on
        // them.
        for (int32_t i = 0; i < n; ++i) drawUnselected(kindSide(list[i]), list[i].position);
        break;
    }
    case 6: drawCycled(data.tackles, drawCount(h.tackles + a.tackles, data.tackleCount), kindSide, other); break;
    case 7: drawCycled(data.fouls, drawCount(h.fouls + a.fouls, data.foulCount), kindSide, other); break;
    case 8:
        drawCycled(data.bookings, data.bookingCount,
                   [](const STATSBOOKING &b) { return b.flags & STATSBOOKING_TEAM; },
                   [&](const STATSBOOKING &b) { setInfoForOther(screen, b.flags & STATSBOOKING_TEAM, b.statsIndex, b.time); });
        break;
    default: break;
    }
    RMDRAWONFIELD_end();
}

FETEXDESC *shapeTexture(const char *file, const char *id) {
    return FETEXMGR_getDescriptor(file, FESUB_strToID(id));
}

// Each logo is the first shape in its team's file, whose name is read into four characters plus a
// terminator. A side with no file or no texture gets no message and keeps what its object already
// had.
void setLogos(FESCREENREC *screen) {
    static const char *const ids[2] = {"TTTH", "TTTA"};
    for (int32_t side = 0; side < 2; ++side) {
        const char *file = PMSTATS_logoFile(side);
        if (!file) continue;
        char shape[5] = {};
        FERES_getShapeName(FERES_getFileDescriptor(file), 0, shape);
        FETEXDESC *texture = FETEXMGR_getDescriptor(file, FESUB_strToID(shape));
        if (texture) send(screen, ids[side], MSG_SETTEXTURE, FE_WORD(texture));
    }
}

void onEntry(FESCREENREC *screen) {
    waitingForPauseMenu = 0;
    // Remembers whether a button is down as the screen opens, so the press that opened it cannot
    // also close it.
    st.bWaitButUp = INPUTDEV_getAnybutton();
    st.skipTicks = PMSTATS_SKIPTICKS;
    send(screen, "INFO", FEMSG_HIDE);
    const bool pal = VAR_getInt("VIDEO_MODE") == 1;
    for (char d = '0'; d <= '6'; ++d) {
        const char id[5] = {'B', 'A', 'C', d, 0};
        // The BAC0 to BAC6 objects and the four PAL and PS objects below are alternatives: the
        // video mode shows one set and hides the other.
        send(screen, id, pal ? FEMSG_HIDE : FEMSG_SHOW);
    }
    for (const char *id : {"PAL3", "PAL5", "PS21", "PS22"}) send(screen, id, pal ? FEMSG_SHOW : FEMSG_HIDE);
    send(screen, "PAL1", FEMSG_HIDE);
    send(screen, "PAL2", FEMSG_HIDE);
    PMSTATS_fillData();
    PMSTATS_initObjects(screen);
    EVENTMGR_sendEvent(EV_POPUP_HIDE, nullptr);
    // Of the three flags only this one is saved; onRemove sets the other two to 1 whatever they
    // were.
    st.prevIndicatorRender = gWVWorld.overlay.bIndicators;
    gWVWorld.overlay.bIndicators = 0;
    gWVWorld.overlay.bOnFieldIndicators = 0;
    gWVWorld.overlay.bPlayerIndicators = 0;
    st.tickCount = 0;
    st.currentCycle = 0;
    // Pushed before the camera is changed, so the pop in onRemove brings back the one in use
    // before.
    CAM_stackPush();
    CAM_setCamera(PMSTATS_CAMERA, 0);
    PMPAUSG_cameraUpdate(screen);
    st.curStat = 0;
    st.caption[0] = 0;
    st.homeSelectedTex = shapeTexture("mfacts.ssh", "HOMS");
    st.homeUnselectedTex = shapeTexture("mfacts.ssh", "HOMU");
    st.awaySelectedTex = shapeTexture("mfacts.ssh", "AWAS");
    st.awayUnselectedTex = shapeTexture("mfacts.ssh", "AWAU");
    setLogos(screen);
    // At a period end the prompt confirms instead of going back, so both its text and its button
    // picture change. Swapped languages use BTPC to confirm and BTPX to go back, the others BTPX
    // and BTPT.
    const bool periodEnd = atPeriodEnd();
    send(screen, "BCKB", FEMSG_SETTEXTID, 0, periodEnd ? TEXT_CONFIRM : TEXT_BACK);
    if (!languageSwapsButtons()) {
        send(screen, "BTPC", FEMSG_HIDE);
        send(screen, "BTPX", periodEnd ? FEMSG_SHOW : FEMSG_HIDE);
        send(screen, "BTPT", periodEnd ? FEMSG_HIDE : FEMSG_SHOW);
    } else {
        send(screen, "BTPC", periodEnd ? FEMSG_SHOW : FEMSG_HIDE);
        send(screen, "BTPX", periodEnd ? FEMSG_HIDE : FEMSG_SHOW);
        send(screen, "BTPT", FEMSG_HIDE);
    }
}

void onTick() {
    if (st.bWaitButUp) {
        st.bWaitButUp = INPUTDEV_getAnybutton();
        // The countdown restarts on release, so leaving stays blocked for a few ticks after the
        // buttons come up, however long they were held.
        if (!st.bWaitButUp) st.skipTicks = PMSTATS_SKIPTICKS;
    }
    if (st.skipTicks > 0) --st.skipTicks;
    // Moves the selected marker on once every PMSTATS_CYCLETICKS ticks; drawCycled does the
    // wrapping.
    if (++st.tickCount >= PMSTATS_CYCLETICKS) {
        st.tickCount = 0;
        ++st.currentCycle;
    }
    PMPAUSG_checkControllers();
}

void onHighlight(uint32_t p1) {
    if (!p1) return;
    // The order gives the numbers that drawStats switches on, so a fact moved here has to move
    // there too.
    static const char *const ids[PMSTATS_FACTS] = {"GOAL", "ONTR", "SHOT", "CORN", "PASS",
                                                   "POSE", "TACK", "FOUL", "BOOK", "OFFS"};
    const FEOBJID id = FE_PTR<FEOBJECT>(p1)->id;
    for (int32_t i = 0; i < PMSTATS_FACTS; ++i)
        if (id == FEOBJ_strToID(ids[i])) st.curStat = i;
    // Highlighting BAK1 is enough to leave, and it skips the button and countdown checks of
    // onLeave.
    if (id == FE_ID("BAK1")) PMPAUSG_gotoPrevScreen();
}

void onLeave(int32_t message) {
    if (INPUTSYS_message(10, 0, 0) != INPUTSYS_message(14, 0, 0)) return;
    // Both guards must have cleared: the buttons seen at set-up released and the countdown at 0.
    if (st.skipTicks != 0 || st.bWaitButUp) return;
    // At a period end only the console message leaves, and it moves on to the next half. At other
    // times only back leaves, and it goes to menu 1.
    if (atPeriodEnd()) {
        if (message != FESMSG_CONSOLE) return;
        BE_postEvent(BEEVENT_LEAVE);
        BE_setExitState(BEEXIT_NEXTHALF);
    } else if (message == FESMSG_BACK) {
        BE_gotoMenu(1, 0);
    }
}

void onRemove(FESCREENREC *screen, uint32_t p1, uint32_t p2) {
    gWVWorld.overlay.bIndicators = st.prevIndicatorRender;
    gWVWorld.overlay.bOnFieldIndicators = 1;
    gWVWorld.overlay.bPlayerIndicators = 1;
    CAM_stackPop();
    // Follows the pop, so the pause camera is updated from the restored camera and not from this
    // screen's.
    PMPAUSG_cameraUpdate(screen);
    FESCREEN_defMessageProc(screen, FESMSG_REMOVING, p1, p2);
    FEOBJECT *pointer = FESCREEN_getMouseObj();
    if (pointer) FEOBJ_sendMessage(pointer, FEMSG_SHOW, 0, 0);
    if (atPeriodEnd()) RMTRANS_start(2, 0.0f);
}

void sideTexts(FESCREENREC *screen, const char *home, const char *away, int32_t h, int32_t a) {
    // Addresses of these buffers are sent to the objects, so each text needs its own. One
    // PMSTATS_initObjects uses 20 of the 24, so no text of a pass is overwritten within it. Twelve
    // elements hold even -2147483648 with its terminator.
    static uint16_t texts[24][12];
    static int32_t next;
    for (int32_t side = 0; side < 2; ++side) {
        uint16_t *t = texts[next++ % 24];
        USTR_snprintf(t, 12, FESUB_A2U("%d"), static_cast<int>(side ? a : h));
        send(screen, side ? away : home, MSG_SETTEXT, FE_WORD(t));
    }
}

}  // namespace

// Options outside 0 to 6 use the nearest end of the table. The result is cut to a whole minute:
// 130 seconds at option 0 give 2.1667 * 22.5 = 48.75, so 48.
int32_t PMSTATS_minute(uint32_t secs, int32_t halfLength) {
    if (halfLength < 0) halfLength = 0;
    if (halfLength > 6) halfLength = 6;
    return static_cast<int32_t>((static_cast<float>(secs) / 60.0f) * minuteFactors[halfLength]);
}

void PMSTATS_possessionShares(uint32_t home, uint32_t away, int32_t out[2]) {
    // Widened to 64 bits so neither the sum nor the products by 100 can wrap.
    const uint64_t total = static_cast<uint64_t>(home) + away;
    // Both shares are rounded down, and the loops below put the difference on the home side so the
    // two add up to 100. Times of 1 and 2 give 33 and 66, and home becomes 34.
    out[0] = total ? static_cast<int32_t>(static_cast<uint64_t>(home) * 100 / total) : 0;
    out[1] = total ? static_cast<int32_t>(static_cast<uint64_t>(away) * 100 / total) : 0;
    while (out[0] + out[1] >= 101) --out[0];
    while (out[0] + out[1] < 100) ++out[0];
}

int32_t PMSTATS_passPercent(uint32_t completed, uint32_t attempted) {
    // No attempts count as 0 percent, which also avoids dividing by zero. The result is cut, so 2
    // of 3 gives 66.
    if (!attempted) return 0;
    return static_cast<int32_t>(static_cast<float>(completed) / static_cast<float>(attempted) * 100.0f);
}

void PMSTATS_fillData() {
    // Clears the list counts as well, which the loops below rely on because they append.
    data = PMSTATSDATA{};
    data.goalCount = clampCount(AIstats.goalCount, PMSTATS_GOALS);
    std::memcpy(data.goals, AIstats.goalList, sizeof(STATSGOAL) * static_cast<size_t>(data.goalCount));
    data.bookingCount = clampCount(AIstats.bookingCount, STATS_BOOKINGS);
    std::memcpy(data.bookings, AIstats.bookingList, sizeof(STATSBOOKING) * static_cast<size_t>(data.bookingCount));
    const int32_t tackles = clampCount(AIstats.tackleCount, STATS_TACKLES);
    for (int32_t i = 0; i < tackles; ++i) {
        const STATSTACKLE &e = AIstats.tackleList[i];
        // The team bit is masked off first, so fouls by either side match. Each record goes to
        // exactly one of the two lists and keeps its order.
        if ((e.kind & ~STATS_KINDTEAM) == STATSTACKLE_FOUL) data.fouls[data.foulCount++] = e;
        else data.tackles[data.tackleCount++] = e;
    }
    const int32_t shots = clampCount(AIstats.shotCount, STATS_SHOTS);
    for (int32_t i = 0; i < shots; ++i) {
        const STATSSHOT &e = AIstats.shotList[i];
        const int32_t kind = e.kind & ~STATS_KINDTEAM;
        // Clearances go in neither list. On-target shots go in both, so data.shots is a subset of
        // data.totalshots.
        if (kind == STATSSHOT_CLEARANCE) continue;
        data.totalshots[data.totalshotCount++] = e;
        if (kind == STATSSHOT_ONTARGET) data.shots[data.shotCount++] = e;
    }
    uint32_t possession[2];
    for (int32_t side = 0; side < 2; ++side) {
        const STATSSIDE &t = AIstats.team[side];
        data.corners[side] = static_cast<int32_t>(t.corners);
        data.offsides[side] = static_cast<int32_t>(t.offsides);
        data.passing[side] = PMSTATS_passPercent(t.passesCompleted, t.passes);
        // Possession is recorded by third of the field; the shares need each side's total.
        possession[side] = t.possessionOwnThird + t.possessionMiddleThird + t.possessionAttackingThird;
    }
    PMSTATS_possessionShares(possession[0], possession[1], data.possession);
}

void PMSTATS_initObjects(FESCREENREC *screen) {
    const STATSSIDE &h = AIstats.team[0], &a = AIstats.team[1];
    sideTexts(screen, "HSCR", "ASCR", AIstats.goals[0], AIstats.goals[1]);
    sideTexts(screen, "ST03", "ST04", static_cast<int32_t>(h.shotsOnTarget), static_cast<int32_t>(a.shotsOnTarget));
    sideTexts(screen, "ST01", "ST02", static_cast<int32_t>(h.shots), static_cast<int32_t>(a.shots));
    sideTexts(screen, "ST11", "ST12", data.corners[0], data.corners[1]);
    sideTexts(screen, "ST15", "ST16", data.passing[0], data.passing[1]);
    sideTexts(screen, "ST17", "ST18", data.possession[0], data.possession[1]);
    sideTexts(screen, "ST05", "ST06", h.tackles, a.tackles);
    sideTexts(screen, "ST07", "ST08", static_cast<int32_t>(h.fouls), static_cast<int32_t>(a.fouls));
    sideTexts(screen, "ST09", "ST10", static_cast<int32_t>(h.bookings), static_cast<int32_t>(a.bookings));
    sideTexts(screen, "ST13", "ST14", data.offsides[0], data.offsides[1]);
    // Static because their addresses go to the name objects. Names are cut to 15 characters to
    // leave room for the terminator, and a side without a team shows an empty name.
    static uint16_t names[2][16];
    for (int32_t side = 0; side < 2; ++side) {
        names[side][0] = 0;
        const VZDBTEAM *team = teamOf(side);
        if (team) {
            int32_t n = 0;
            for (; n < 15 && team->mediumName[n]; ++n) names[side][n] = team->mediumName[n];
            names[side][n] = 0;
        }
        send(screen, side ? "TMAW" : "TMHM", MSG_SETTEXT, FE_WORD(names[side]));
    }
}

const PMSTATSDATA *PMSTATS_data() { return &data; }
int32_t PMSTATS_currentStat() { return st.curStat; }
int32_t PMSTATS_currentCycle() { return st.currentCycle; }
const uint16_t *PMSTATS_caption() { return st.caption; }

// Each side has its own buffer, so asking for one side's name leaves the other's intact; a second
// call for the same side overwrites it. Team 12 gives "t0012.ssh". If that file is not found the
// default is tried, and null means neither was.
const char *PMSTATS_logoFile(int32_t side) {
    char *out = st.logo[side ? 1 : 0];
    std::snprintf(out, sizeof st.logo[0], "t%04d.ssh", static_cast<int>(FEDB_getSelectedTeam(side ? 1 : 0)));
    if (FERES_getFileDescriptor(out)) return out;
    std::snprintf(out, sizeof st.logo[0], "tdefault.ssh");
    return FERES_getFileDescriptor(out) ? out : nullptr;
}

void pmstats_exit() {
    // The range test below includes both ends and depends on the order of the state values, so a
    // state added between them also leads to menu 1.
    const int32_t state = Game.state;
    if ((GameTime.flags & GAMETIME_MATCHOVER) || state == GAMESTATE_PERIODSTART ||
        (state >= GAMESTATE_PERIODOVER && state <= GAMESTATE_FORFEIT))
        BE_gotoMenu(1, 0);
    else
        PMPAUSG_gotoPrevScreen();
}

int32_t PMSTATS_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2) {
    switch (message) {
    case FESMSG_MODESPECIFICS: onEntry(screen); break;
    case FESMSG_TICK:
        // The default procedure gets the tick first, before the counters move and the controllers
        // are checked.
        FESCREEN_defMessageProc(screen, message, p1, p2);
        onTick();
        return 1;
    case MSG_HIGHLIGHTED: onHighlight(p1); break;
    case FESMSG_DRAW:
        // Caption and markers are dealt with before the default procedure receives the same draw
        // message.
        drawStats(screen);
        break;
    case FESMSG_BACK:
    case FESMSG_CONSOLE: onLeave(message); break;
    // Returns here because onRemove passes the message to the default procedure itself, between
    // restoring the camera and showing the pointer.
    case FESMSG_REMOVING: onRemove(screen, p1, p2); return 1;
    default: break;
    }
    FESCREEN_defMessageProc(screen, message, p1, p2);
    return 1;
}
