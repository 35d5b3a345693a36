// The match ambience stream.
#pragma once
#include <cstdint>

void AUDAMB_stop();
