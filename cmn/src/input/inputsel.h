// Controller selection: hands the pads' frames to the simulation.
#pragma once
#include <cstdint>

void INPUTSEL_sendAllPadInfoToAI();
void INPUTSEL_removeAllPad();
int32_t INPUTSEL_selectController(int32_t side, int32_t pad);
// The side (0 home, 1 away, 2 none) of the controller with that hardware
// index: scripted ("INPUTSEL_side<index>"), 2 by default.
int32_t INPUTSEL_padHardwareIndexToPadSide(int32_t index);
// The hardware index of pad id padId: scripted
// ("INPUTSEL_padIDToPadHardwareIndex"), the pad id itself by default.
int32_t INPUTSEL_padIDToPadHardwareIndex(int32_t padId);
// Frees the slots of controllers no longer connected.
void INPUTSEL_initControllers();
// Hands the controllers not held by a person to the AI through setup (the
// simulation's pad set-up: pad index, side).
typedef void (*INPUTSELPADSETUPFN)(int32_t padIndex, int32_t side);
void INPUTSEL_setupAIPad(INPUTSELPADSETUPFN setup);
// The controller-slot command's action: points slot at the slot record given.
void INPUTSEL_setSlotPtr(int32_t slot, int32_t value);
