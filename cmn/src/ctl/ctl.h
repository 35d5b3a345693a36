// Buttons and gesture handlers of a controller.  A fresh press asks a button
// map which handler and action belong to the button; the handler then runs
// every tick while it is installed (measuring how long the button is held,
// or firing at once) and finally calls the action for its player.
#pragma once
#include <cstdint>

struct PLAYER;
struct CTL_BUTTON;

// Returns non-zero when finished; state is the button's frame word.
typedef int32_t (*CTLHANDLERFN)(CTL_BUTTON *button, uint32_t state);
// data: null, the button record from its held ticks on, or a 2-word aim.
typedef int32_t (*CTLACTIONFN)(PLAYER *player, void *data);

enum { CTL_MAXBUTTONS = 20, CTL_CONTROLLERS = 8, CTL_GAMEBUTTONS = 8 };

struct CTL_BUTTON {
    int32_t id;
    int32_t skipOnce;
    CTLHANDLERFN handler;  // null: none installed
    PLAYER *context;       // the player the actions act for
    int32_t held;          // ticks since the handler was installed, advanced after each call
    uint32_t lastState;
    CTLACTIONFN action1, action2;
    int32_t param1, param2;
    int32_t powerSum, secondSum;
};

struct CTL_CONTROLLER {
    int32_t enabled;
    int32_t count;
    CTL_BUTTON buttons[CTL_MAXBUTTONS];
};
#if UINTPTR_MAX == 0xFFFFFFFFu
static_assert(sizeof(CTL_BUTTON) == 48);
static_assert(sizeof(CTL_CONTROLLER) == 8 + 20 * 48);
#endif

// Installs (handler, action 1) for the button given the mode and player.
typedef void (*CTLMAPFN)(int32_t mode, CTL_BUTTON *button, PLAYER *player);

extern CTL_CONTROLLER gController[CTL_CONTROLLERS];  // one per pad id

void CTL_initController(CTL_CONTROLLER *controller);
// The new button's registration index (-1 when full); its record is cleared.
int32_t CTL_registerButton(CTL_CONTROLLER *controller, int32_t id);
// One tick of every registered button in registration order; states[i] is
// the frame word of registration index i, dt the ticks of this update.
void CTL_update(CTL_CONTROLLER *controller, CTLMAPFN map, int32_t mode, const int16_t *states, PLAYER *player,
                int32_t dt);
// The ticks of the update that runs (for the handlers).
int32_t CTL_getUpdateTicks();
// Every button loses its handler and skips its next update.
void CTL_clear(CTL_CONTROLLER *controller);
void CTL_clearButton(CTL_CONTROLLER *controller, int32_t index);
void CTL_setupHandler(CTL_BUTTON *button, PLAYER *player, CTLHANDLERFN handler, CTLACTIONFN action1,
                      CTLACTIONFN action2, int32_t param1, int32_t param2);

// The gesture handlers.
int32_t CTLHNDLR_down(CTL_BUTTON *button, uint32_t state);
int32_t CTLHNDLR_customPowerUp(CTL_BUTTON *button, uint32_t state);
int32_t CTLHNDLR_customAnalogPowerUpForAirball(CTL_BUTTON *button, uint32_t state);
int32_t CTLHNDLR_customDirectionPowerUp(CTL_BUTTON *button, uint32_t state);
// The handlers by table index (the state digest's numbering: index + 1,
// 0 none); -1 for an unknown handler.
int32_t CTLHNDLR_index(CTLHANDLERFN handler);

// 16.16 power of a press held `ticks` at the options' power-up speed.
int32_t getPower(int32_t sum, int32_t ticks);
extern const int32_t gPowerUps[11];

// The button map of a match.
void MAP_NORMAL(int32_t mode, CTL_BUTTON *button, PLAYER *player);
