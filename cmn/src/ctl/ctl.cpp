// The controller's button records and their per-tick update.
#include "cmn/src/ctl/ctl.h"

#include <cstring>

// Runs button presses as gestures: CTL_update asks the map for a handler when a button goes from
// zero to non-zero, then calls that handler on each update until it reports that it is done.
// Buttons are registered first, in the order of the states array. lastState outlives the handler,
// so a button still held after its gesture finished does not start another.
CTL_CONTROLLER gController[CTL_CONTROLLERS];

namespace {
int32_t gUpdateTicks;
}

void CTL_initController(CTL_CONTROLLER *controller) {
    std::memset(controller, 0, sizeof *controller);
    controller->enabled = 1;
}

int32_t CTL_registerButton(CTL_CONTROLLER *controller, int32_t id) {
    if (controller->count >= CTL_MAXBUTTONS) return -1;
    const int32_t index = controller->count++;
    controller->buttons[index] = CTL_BUTTON{};
    controller->buttons[index].id = id;
    return index;
}

void CTL_update(CTL_CONTROLLER *controller, CTLMAPFN map, int32_t mode, const int16_t *states, PLAYER *player,
                int32_t dt) {
    gUpdateTicks = dt;
    for (int32_t i = 0; i < controller->count; ++i) {
        CTL_BUTTON &b = controller->buttons[i];
        const uint32_t state = static_cast<uint32_t>(static_cast<int32_t>(states[i]));
        if (b.skipOnce) {
            b.skipOnce = 0;
            // lastState stays as it was, so a button that was down when cleared must be seen
            // released before it can install a handler again.
            continue;
        }
        if (!b.handler && state != 0 && b.lastState == 0) map(mode, &b, player);
        if (b.handler) {
            if (b.handler(&b, state)) b.handler = nullptr;
            // Added after the call, so a handler sees held 0 the first time; with dt 2 it then
            // sees 2, 4 and so on.
            b.held += dt;
        }
        b.lastState = state;
    }
}

int32_t CTL_getUpdateTicks() { return gUpdateTicks; }

void CTL_clearButton(CTL_CONTROLLER *controller, int32_t index) {
    if (index < 0 || index >= controller->count) return;
    controller->buttons[index].handler = nullptr;
    controller->buttons[index].skipOnce = 1;
}

void CTL_clear(CTL_CONTROLLER *controller) {
    for (int32_t i = 0; i < controller->count; ++i) CTL_clearButton(controller, i);
}

void CTL_setupHandler(CTL_BUTTON *button, PLAYER *player, CTLHANDLERFN handler, CTLACTIONFN action1,
                      CTLACTIONFN action2, int32_t param1, int32_t param2) {
    button->context = player;
    button->handler = handler;
    button->action1 = action1;
    button->action2 = action2;
    button->param1 = param1;
    button->param2 = param2;
    button->held = 0;
}
