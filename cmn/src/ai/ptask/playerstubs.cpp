// Stands in for the player-control queries the rules use until they are
// built (see ptask.h).
#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/ptask/ptask.h"
#include "core/calllog.h"
