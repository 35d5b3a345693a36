// Team tactics in one include: the formations' zones, the tactical
// information and the team positioning.
#pragma once

#include "cmn/src/ai/tact/formzone.h"
#include "cmn/src/ai/tact/position/aiposition.h"
#include "cmn/src/ai/tact/tactinfo.h"
