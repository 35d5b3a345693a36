// Stands in until the formation module provides it (see formation_seam_h.h).
#include "cmn/src/ai/tact/formation_seam_h.h"

#include "cmn/src/arch/calllog.h"

void FORMATION_resolveFormationIndices(int32_t team, int32_t formationIndex) {
    CALLLOG_add("FORMATION_resolveFormationIndices(%d,%d)", static_cast<int>(team), static_cast<int>(formationIndex));
}

void FORMATION_loadZones(int32_t team, int32_t formationIndex) {
    CALLLOG_add("FORMATION_loadZones(%d,%d)", static_cast<int>(team), static_cast<int>(formationIndex));
}
