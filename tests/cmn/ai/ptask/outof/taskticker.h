// Test support for the restart tasks: one simulated tick advances the match
// clock and the given players' task timers, then runs their task handlers,
// in that order, as team control does.  The events the tasks send are
// counted by id.
#pragma once
#include <initializer_list>
#include <map>

#include "cmn/src/ai/ptask/ptask.h"
#include "cmn/src/event/eventmgr.h"
#include "tests/cmn/ai/matchfixture.h"

namespace taskticker {

inline std::map<int32_t, int32_t> &sent() {
    static std::map<int32_t, int32_t> counts;
    return counts;
}

inline int32_t onEvent(int32_t id, void *) {
    ++sent()[id];
    return 0;
}

// Counts the listed events from now on.
inline void listen(std::initializer_list<int32_t> ids) {
    EVENTMGR_init();
    sent().clear();
    for (int32_t id : ids) EVENTMGR_registerEvent(id, 0, onEvent);
}

inline void tick(std::initializer_list<PLAYER *> players) {
    ++GameTime.ticks;
    for (PLAYER *p : players) ++p->taskTimer;
    for (PLAYER *p : players)
        if (p->handler) p->handler(p);
}

}  // namespace taskticker
