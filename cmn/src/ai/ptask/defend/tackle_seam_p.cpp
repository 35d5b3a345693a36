// Stands in until the tackle module provides it (see tackle_seam_p.h).
#include "cmn/src/ai/ptask/defend/tackle_seam_p.h"

#include "cmn/src/ai/actors.h"
#include "cmn/src/arch/calllog.h"

// Players are logged as their index in MEM_Players, or -1 for null, so a non-null pointer must
// point into that array. The unnamed parameters are the outputs, and a caller has to set its own
// defaults.
int32_t TACKLE_findBest(PLAYER *tackler, PLAYER *tacklee, int32_t type, int32_t flags, int32_t *, int32_t *,
                        int32_t *, int32_t *, int32_t *) {
    CALLLOG_add("TACKLE_findBest(%d,%d,%d,%d)", tackler ? static_cast<int>(tackler - MEM_Players) : -1,
                tacklee ? static_cast<int>(tacklee - MEM_Players) : -1, static_cast<int>(type),
                static_cast<int>(flags));
    return 0;
}
