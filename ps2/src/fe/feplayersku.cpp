// The 3D player's platform hooks, which have nothing to do here (see
// feplayersku.h).
#include "ps2/src/fe/feplayersku.h"

#include "core/calllog.h"

void FEPLAYERSKU_init(FEOBJECT *) { CALLLOG_add("FEPLAYERSKU_init"); }
void FEPLAYERSKU_draw(FEOBJECT *) { CALLLOG_add("FEPLAYERSKU_draw"); }
void FEPLAYERSKU_purge(FEOBJECT *) { CALLLOG_add("FEPLAYERSKU_purge"); }
int32_t FEPLAYERSKU_isStarHeadAvailable(uint32_t head) {
    CALLLOG_add("FEPLAYERSKU_isStarHeadAvailable(%u)", static_cast<unsigned>(head));
    return 0;
}
