// Stands in for the match clock, the end of periods and the result until
// they are built (see rules.h): a temporary clock and recorded calls.
#include <cstdio>

#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/rules/rules.h"
#include "cmn/src/arch/calllog.h"
#include "cmn/src/be/bemenu.h"
#include "cmn/src/be/bestate.h"

int32_t RULES_periodEnds;

void RULES_updateclock(int32_t sixtieths) {
    if (GameTime.flags & GAMETIME_PERIODOVER) return;
    GameTime.clockSixtieths += static_cast<uint32_t>(sixtieths);
    GameTime.clockSecs += GameTime.clockSixtieths / 60;
    GameTime.matchSecs += GameTime.clockSixtieths / 60;
    GameTime.clockSixtieths %= 60;
    const int64_t total = int64_t{GameTime.clockSecs} * 60 + GameTime.clockSixtieths;
    const int32_t scriptedLength = CALLLOG_result("GAME_periodTicks", -1);
    // A period without a length (a shoot-out) is not ended by the clock.
    if (scriptedLength >= 0 ? total < scriptedLength
                            : GameTime.periodSecs == 0 || GameTime.clockSecs < GameTime.periodSecs)
        return;
    GameTime.flags |= GAMETIME_PERIODOVER | GAMETIME_FROZEN;
    CALLLOG_add("RULES_periodOver(%d,%lld)", static_cast<int>(GameTime.periodIndex), static_cast<long long>(total));
    char name[32];
    snprintf(name, sizeof name, "GAME_endExit%d", static_cast<int>(RULES_periodEnds++));
    const int32_t scripted = CALLLOG_result(name, -1);
    if (scripted >= 0) {
        GameTime.flags |= GAMETIME_MATCHOVER;
        BEMENU_fullTime(scripted);
    } else if (GameTime.periodIndex + 1 >= CALLLOG_result("GAME_periods", 2)) {
        GameTime.flags |= GAMETIME_MATCHOVER;
        BEMENU_fullTime(BEEXIT_MATCHOVER);
    }
}

int32_t RULES_giveLastChance() {
    CALLLOG_add("RULES_giveLastChance");
    return 0;
}
void RULES_processEndHalf() { CALLLOG_add("RULES_processEndHalf"); }
void RULES_endGameWinner(int32_t winner) { CALLLOG_add("RULES_endGameWinner(%d)", static_cast<int>(winner)); }
void RULES_endHalf() { CALLLOG_add("RULES_endHalf"); }
void RULES_cancelMatch() { CALLLOG_add("RULES_cancelMatch"); }
