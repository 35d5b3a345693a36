// Rain state; see rmrain.h (placeholder).
#include "cmn/src/rm/rmrain.h"

RMRAIN gRain;
RMRAINCONFIG gRainConfig;
