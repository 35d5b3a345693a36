// Stands in for the match context manager until that module is built: it
// makes the context manager's subscriptions (ids, sizes and order are what
// the event table shows) with handlers that do nothing yet.
#include "cmn/src/event/conman.h"

#include "cmn/src/event/eventmgr.h"

int32_t CONMAN_eventHandler(int32_t, void *) { return 0; }
int32_t CONMAN_ballContactHandler(int32_t, void *) { return 0; }

void CONMAN_registerEvents() {
    static const int16_t first[] = {50, 51, 90, 120, 114, 109, 110, 98, 124, 106};
    static const int16_t second[] = {97, 154, 153, 155, 130, 107, 104, 100, 101,
                                     99, 91,  118, 117, 112, 92,  93,  94,  129};
    for (int16_t id : first) EVENTMGR_registerEvent(id, 32, CONMAN_eventHandler);
    EVENTMGR_registerEvent(84, 4, CONMAN_ballContactHandler);
    EVENTMGR_registerEvent(85, 4, CONMAN_ballContactHandler);
    for (int16_t id : second) EVENTMGR_registerEvent(id, 32, CONMAN_eventHandler);
    EVENTMGR_registerEvent(80, 0, CONMAN_eventHandler);
    EVENTMGR_registerEvent(70, 0, CONMAN_eventHandler);
    EVENTMGR_registerEvent(72, 28, CONMAN_eventHandler);
}
