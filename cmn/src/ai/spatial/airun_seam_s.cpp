// SEAM: stands in until the airun module provides it (see airun_seam_s.h).
#include "cmn/src/ai/spatial/airun_seam_s.h"

RUN gRuns[RUN_MAX];
int32_t gNumRuns;
RUNSPACE gRunSpace[RUNSPACE_MAX];
int32_t gNumRunSpace;
