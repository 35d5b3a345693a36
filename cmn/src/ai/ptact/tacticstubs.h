// What the carrier's tactics ask of other modules: the receiver's
// preparation (cmn/src/ai/ptask/miscta/recvball.h), the open factor
// (cmn/src/ctl/assist.h), the lob timing (cmn/src/ai/pad/action.h) and the
// off-ball runs (cmn/src/ai/tact/airun.h).
#pragma once

#include "cmn/src/ai/pad/action.h"
#include "cmn/src/ai/ptask/miscta/recvball.h"
#include "cmn/src/ai/tact/airun.h"
#include "cmn/src/ctl/assist.h"
