// Stands in for the rules until the match simulation is built: the real
// subscriptions, with handlers that do nothing yet.
#include "cmn/src/ai/rules/rules.h"

#include "cmn/src/event/eventmgr.h"

int32_t RULES_evaluateRule(int32_t, void *) { return 0; }
int32_t RULES_processEvent(int32_t, void *) { return 0; }

void RULES_registerEvents() {
    for (int32_t id = 66; id <= 72; ++id) EVENTMGR_registerEvent(id, 28, RULES_evaluateRule);
    EVENTMGR_registerEvent(74, 68, RULES_evaluateRule);
    EVENTMGR_registerEvent(75, 68, RULES_evaluateRule);
    for (int32_t id = 78; id <= 80; ++id) EVENTMGR_registerEvent(id, 0, RULES_evaluateRule);
    EVENTMGR_registerEvent(15, 28, RULES_processEvent);
    for (int32_t id = 60; id <= 65; ++id) EVENTMGR_registerEvent(id, 0, RULES_processEvent);
}
