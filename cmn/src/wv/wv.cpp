// Stands in for the world view until rendering is built: records its calls.
#include "cmn/src/wv/wv.h"

#include "cmn/src/arch/calllog.h"

int32_t WV_setState(int32_t which, int32_t value) {
    CALLLOG_add("WV_setState(%d,%d)", which, value);
    return 0;
}

int32_t WV_setStadiumOptions(int32_t *, int32_t *, int32_t *) {
    CALLLOG_add("WV_setStadiumOptions");
    return 0;
}
