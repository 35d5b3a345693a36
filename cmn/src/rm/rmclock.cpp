// The clock and score box; see rmclock.h.
#include "cmn/src/rm/rmclock.h"

#include "cmn/src/db/vzdbteam.h"
#include "cmn/src/rm/rm.h"
#include "cmn/src/rm/rmfont.h"
#include "cmn/src/tm/teaminfo.h"
#include "cmn/src/wv/wvworld.h"
#include "core/calllog.h"
#include "core/font.h"
#include "core/mem.h"

RMCLOCKCOORD gTimeCoord, gHomeTeamNameCoord, gAwayTeamNameCoord, gHomeScoreCoord, gAwayScoreCoord;
uint16_t gHomeTeamName[RMCLOCK_NAMECHARS + 1], gAwayTeamName[RMCLOCK_NAMECHARS + 1];
char gClockText[8];
char gHomeTeamScore[4], gAwayTeamScore[4];
int32_t gExtraSpace;
int32_t gHomeScoreWidth, gAwayScoreWidth;
int32_t gInitializedTeamNameLists;
int32_t gLastTimeUpdate = -1, gLastHomeScoreUpdate = -1, gLastAwayScoreUpdate = -1;

namespace {

void *gHomeTeamNameList, *gAwayTeamNameList, *gHomeScoreList, *gAwayScoreList, *gTimeList;
// The font the lists were built with: a built text replays with its font,
// so a slot 0 that changes font (its old one freed) has them built again.
const FONT *gListFont;

constexpr uint32_t TIME_COLOUR = 0xFFFFFFFFu;
constexpr uint32_t BOX_COLOUR = 0xFF000000u;

// The side's team name, cut to the buffer and always ended.
void copyTeamName(int32_t side, uint16_t *out) {
    int32_t n = 0;
    if (const VZDBTEAM *t = FEteaminfo[side].team) {
        const int32_t limit = sizeof t->longName / sizeof t->longName[0];
        for (; n < RMCLOCK_NAMECHARS && n < limit && t->longName[n]; ++n) out[n] = t->longName[n];
    }
    out[n] = 0;
}

// A display list of the size the font module asks for the text; null when
// it asks for none.
void *allocList(const char *name, int32_t bytes) {
    return bytes > 0 ? MEM_alloc(name, bytes, MEMF_ALTALIGN) : nullptr;
}

void freeList(void *&list) {
    MEM_free(list);
    list = nullptr;
}

void freeLists() {
    freeList(gHomeTeamNameList);
    freeList(gAwayTeamNameList);
    freeList(gHomeScoreList);
    freeList(gAwayScoreList);
    freeList(gTimeList);
}

// A side's name as the box shows it: cut at a whole character (and its
// trailing spaces dropped) so that it ends before the widest score starts,
// with a small gap; the names and scores share one row each.
constexpr int32_t NAME_GAP = 3;

void fitName(const uint16_t *name, int32_t x, int32_t scoreRight, uint16_t *out) {
    int32_t n = 0;
    for (; n < RMCLOCK_NAMECHARS && name[n]; ++n) out[n] = name[n];
    out[n] = 0;
    const int32_t room = scoreRight - RMFONT_getWidthA(0, "88") - NAME_GAP - x;
    while (n > 0 && RMFONT_getWidthW(0, out) > room) {
        out[--n] = 0;
        while (n > 0 && out[n - 1] == u' ') out[--n] = 0;
    }
}

char digit(int32_t d) { return static_cast<char>('0' + d); }

void buildTimeText(int32_t s) {
    if (s < 0) s = 0;  // a clock before the kick-off shows 0:00
    const int32_t hundreds = s / 6000 % 10, tens = s / 600 % 10, minutes = s / 60 % 10, seconds = s % 60;
    char *p = gClockText;
    if (hundreds >= 1) {
        *p++ = digit(hundreds);
        *p++ = digit(tens);
        gExtraSpace = RMCLOCK_EXTRA_THREE;
    } else if (tens == 0) {
        gExtraSpace = RMCLOCK_EXTRA_ONE;
    } else {
        *p++ = digit(tens);
        gExtraSpace = RMCLOCK_EXTRA_TWO;
    }
    *p++ = digit(minutes);
    *p++ = ':';
    *p++ = digit(seconds / 10);
    *p++ = digit(seconds % 10);
    *p = '\0';
}

void buildScoreText(int32_t goals, char *out) {
    if (goals < 0) goals = 0;
    const int32_t tens = goals % 100 / 10;
    char *p = out;
    if (tens != 0) *p++ = digit(tens);
    *p++ = digit(goals % 10);
    *p = '\0';
}

void updateScore(int32_t side, int32_t *last, char *text, void *list, int32_t *width) {
    const int32_t goals = gWVWorld.overlay.side[side].nGoals;
    if (goals == *last) return;
    buildScoreText(goals, text);
    if (list) FONTDL_builda(RMFONT_getFontHandle(0), list, text);
    *width = RMFONT_getWidthA(0, text);
    *last = goals;
}

}  // namespace

void RMCLOCK_init(void *) {
    const float *safe = RM_getTitleSafe();
    const int32_t sx = static_cast<int32_t>(safe[0]), sy = static_cast<int32_t>(safe[1]);
    gTimeCoord = {sx + 93, sy + 13};
    gHomeTeamNameCoord = {sx + 10, sy + 4};
    gAwayTeamNameCoord = {sx + 10, sy + 23};
    gHomeScoreCoord = {sx + 87, sy + 4};
    gAwayScoreCoord = {sx + 87, sy + 23};
    copyTeamName(0, gHomeTeamName);
    copyTeamName(1, gAwayTeamName);
    freeLists();
    gHomeTeamNameList = allocList("Home Name List", FONTDL_getsizew(gHomeTeamName));
    gAwayTeamNameList = allocList("Away Name List ", FONTDL_getsizew(gAwayTeamName));
    gHomeScoreList = allocList("Home Score List", FONTDL_getsizea("888"));
    gAwayScoreList = allocList("Away Score List", FONTDL_getsizea("888"));
    gTimeList = allocList("Time List", FONTDL_getsizea("88:88www"));
    gLastTimeUpdate = gLastHomeScoreUpdate = gLastAwayScoreUpdate = -1;
    gInitializedTeamNameLists = 0;
    gListFont = nullptr;
}

void RMCLOCK_render(void *) {
    CALLLOG_tally("RMCLOCK_render");
    if (!gWVWorld.overlay.bShowClock) return;
    RMFONT_setFont(0);
    FONT *font = RMFONT_getFontHandle(0);
    // The lists are drawn with slot 0's font: without one there is nothing
    // to build them with.
    if (!font) return;
    if (font != gListFont && gInitializedTeamNameLists) {
        gInitializedTeamNameLists = 0;
        gLastTimeUpdate = gLastHomeScoreUpdate = gLastAwayScoreUpdate = -1;
    }
    gListFont = font;
    if (!gInitializedTeamNameLists) {
        uint16_t shown[RMCLOCK_NAMECHARS + 1];
        fitName(gHomeTeamName, gHomeTeamNameCoord.x, gHomeScoreCoord.x, shown);
        if (gHomeTeamNameList) FONTDL_buildw(font, gHomeTeamNameList, shown);
        fitName(gAwayTeamName, gAwayTeamNameCoord.x, gAwayScoreCoord.x, shown);
        if (gAwayTeamNameList) FONTDL_buildw(font, gAwayTeamNameList, shown);
        gInitializedTeamNameLists = 1;
    }
    const int32_t s = gWVWorld.overlay.nClockSeconds;
    if (s != gLastTimeUpdate) {
        buildTimeText(s);
        if (gTimeList) FONTDL_builda(font, gTimeList, gClockText);
        gLastTimeUpdate = s;
    }
    updateScore(0, &gLastHomeScoreUpdate, gHomeTeamScore, gHomeScoreList, &gHomeScoreWidth);
    updateScore(1, &gLastAwayScoreUpdate, gAwayTeamScore, gAwayScoreList, &gAwayScoreWidth);
    RMFONTBUFFER_StoreDrawList(gTimeList, TIME_COLOUR, gTimeCoord.x + gExtraSpace, gTimeCoord.y);
    RMFONTBUFFER_StoreDrawList(gHomeTeamNameList, BOX_COLOUR, gHomeTeamNameCoord.x, gHomeTeamNameCoord.y);
    RMFONTBUFFER_StoreDrawList(gAwayTeamNameList, BOX_COLOUR, gAwayTeamNameCoord.x, gAwayTeamNameCoord.y);
    RMFONTBUFFER_StoreDrawList(gHomeScoreList, BOX_COLOUR, gHomeScoreCoord.x - gHomeScoreWidth, gHomeScoreCoord.y);
    RMFONTBUFFER_StoreDrawList(gAwayScoreList, BOX_COLOUR, gAwayScoreCoord.x - gAwayScoreWidth, gAwayScoreCoord.y);
}

void RMCLOCK_purge(void *) { freeLists(); }
