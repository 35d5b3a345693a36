// The role and rating helpers of the option generators and the weights
// they share (see option.h).
#include <cstdint>

#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/ptact/breakaway.h"
#include "cmn/src/ai/ptact/option.h"
#include "cmn/src/ai/ptact/optionzone.h"
#include "cmn/src/ai/ptask/player/playergeom.h"
#include "cmn/src/ai/rules/field.h"
#include "cmn/src/ai/tact/formzone.h"
#include "cmn/src/db/vzdbmanage.h"

// Turns a player's role into a line and a column, and supplies the factors by which pass options
// are scaled. The pass factors run from 0, which rules a pass out, to 1, which leaves it alone,
// and the danger factor depends on the current gNumDefender, gGoalie and gMyDist2Net.
int32_t OPTION_line(const PLAYER *player) { return VZDB_pos2line(player->role); }

// A role outside the table's 36 entries gives -1, which matches no column test.
int32_t OPTION_column(const PLAYER *player) {
    return player->role >= 0 && player->role < 36 ? pos2column[player->role] : -1;
}

// Where pointers are 64 bits wide only the low half survives, so the word cannot be turned back
// into a pointer.
int32_t OPTION_playerWord(const PLAYER *player) {
    return static_cast<int32_t>(reinterpret_cast<uintptr_t>(player));
}

float TACTIC_weightPassBasedOnAngle(int32_t difference) {
    const int32_t a = PLAYER_foldAngle(difference);
    return a < 191 ? 1.0f : a < 319 ? 0.8f : a < 447 ? 0.4f : 0.0f;
}

float TACTIC_weightPassBasedOnDanger(int32_t x, int32_t z, const PLAYER *receiver) {
    // Passing is marked down only when no defender is counted against the carrier himself.
    if (gNumDefender > 0) return 1.0f;
    if (!gGoalie && gMyDist2Net.dist < Field.length / 3) return 0.0f;
    const int32_t point[3] = {x, 0, z};
    DISTANGLE record{};
    int32_t count = 0;
    if (!TACTIC_getNumDefenderToNetRough(receiver, point, &record, &count)) return 1.0f;
    if (count > 0) return 0.0f;
    // A receiving point nearer the net than the carrier keeps more of the value.
    return record.dist < gMyDist2Net.dist ? 0.8f : 0.5f;
}

int32_t TACTIC_shouldPlayOnThisWing(const PLAYER *receiver, int32_t direction) {
    const int32_t column = OPTION_column(receiver);
    if (column == 0) return direction == 2 || direction == 3 || direction == 4;
    if (column == 4) return direction == 0 || direction == 3 || direction == 4;
    return 0;
}
