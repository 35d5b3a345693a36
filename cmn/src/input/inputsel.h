// Controller selection: hands the pads' frames to the simulation.
#pragma once
#include <cstdint>

void INPUTSEL_sendAllPadInfoToAI();
void INPUTSEL_removeAllPad();
int32_t INPUTSEL_selectController(int32_t side, int32_t pad);
