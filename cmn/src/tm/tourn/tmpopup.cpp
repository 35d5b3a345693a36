// PLACEHOLDER: the pop-up choice is built later; until then the call is
// only recorded and no pop-up is launched.
#include "cmn/src/tm/tourn/tmpopup.h"

#include "cmn/src/arch/calllog.h"

int32_t TMPOPUP_getLaunch(TMCOMPETITION *, int32_t a, int32_t b) {
    CALLLOG_add("TMPOPUP_getLaunch(%d,%d)", static_cast<int>(a), static_cast<int>(b));
    return 0;
}
