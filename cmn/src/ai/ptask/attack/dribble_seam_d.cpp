// Stands in until the touch-dribbling module provides the shield query (see
// dribble_seam_d.h).
#include "cmn/src/ai/ptask/attack/dribble_seam_d.h"

#include "cmn/src/ai/actors.h"
#include "cmn/src/arch/calllog.h"

// DRIBBLE_getShieldee stands in kickreq_seam_e.cpp.
