// Controller selection: hands the pads' frames to the simulation.
#pragma once

void INPUTSEL_sendAllPadInfoToAI();
