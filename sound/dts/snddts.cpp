// Recording stand-in for the DTS encoder (see snddts.h).
#include "sound/dts/snddts.h"

#include "sound/cmn/sndlog.h"

void DTS_encode(const int16_t *const *, uint8_t *, void *) {
    if (CALLLOG_tally) CALLLOG_tally("DTS_encode");
}
