// PLACEHOLDER (see sndpending.h): the recording stand-in of the DTS link.
#include "sound/cmn/sndpending.h"

#include "sound/cmn/sndlog.h"

int32_t SNDSYS_linkdts() {
    if (CALLLOG_add) CALLLOG_add("SNDSYS_linkdts");
    return 0;
}
