// Stands in for the match camera until match presentation is built: records
// its calls with the step.
#include "cmn/src/camera/cam.h"

#include "cmn/src/arch/calllog.h"

void CAM_update(float step) { CALLLOG_add("CAM_update(%.4f)", static_cast<double>(step)); }
