// Stands in for the match simulation until it is built: records its calls;
// the game record and match clock are plain records a test fills in.  The
// update frequency follows the real rule so the driver's rates can be tested.
#include "cmn/src/ai/game.h"

#include "cmn/src/arch/calllog.h"
#include "cmn/src/options/options.h"
#include "cmn/src/util/var.h"

GAME Game;
GAMETIME GameTime;

int32_t GAME_getUpdateFrequency() {
    static const int32_t adjust[4] = {-5, 0, 5, 10};
    int32_t speed = OPTIONS_getGameSpeed(OPTIONS_getCurrActiveOptions());
    return VAR_getInt("GAME_SPEED") + (speed >= 0 && speed < 4 ? adjust[speed] : 0);
}

void GAME_updateSim(int32_t ticks, int32_t sixtieths) { CALLLOG_add("GAME_updateSim(%d,%d)", ticks, sixtieths); }
void GAME_buildAllVoronoiDiagrams() { CALLLOG_add("GAME_buildAllVoronoiDiagrams"); }
void GAME_distributedVoronoiBuilding(int32_t on) { CALLLOG_add("GAME_distributedVoronoiBuilding(%d)", on); }
void GAME_initMatch() { CALLLOG_add("GAME_initMatch"); }
void GAME_initHalf() { CALLLOG_add("GAME_initHalf"); }
void GAME_resetAIMode(int32_t mode) { CALLLOG_add("GAME_resetAIMode(%d)", mode); }
