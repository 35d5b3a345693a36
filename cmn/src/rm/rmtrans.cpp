// Stands in for the screen transitions until rendering is built: records
// its calls.
#include "cmn/src/rm/rmtrans.h"

#include "cmn/src/arch/calllog.h"

void RMTRANS_update(int32_t ticks) { CALLLOG_add("RMTRANS_update(%d)", ticks); }
void RMTRANS_start(int32_t kind, float seconds) {
    CALLLOG_add("RMTRANS_start(%d,%.4f)", static_cast<int>(kind), static_cast<double>(seconds));
}
int32_t RMTRANS_queryDirection() { return CALLLOG_result("RMTRANS_queryDirection", -1); }
void RMTRANS_init(void *) { CALLLOG_add("RMTRANS_init"); }
void RMTRANS_render(void *) { CALLLOG_tally("RMTRANS_render"); }
void RMTRANS_purge(void *) { CALLLOG_add("RMTRANS_purge"); }
