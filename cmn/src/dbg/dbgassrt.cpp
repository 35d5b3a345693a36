/*
 * Prints the ticks between successive calls, keeping the tick of the last report in one static
 * counter that the reset sets back to 0.
 */
#include "cmn/src/dbg/dbgassrt.h"

#include <cstring>

#include "cmn/src/util/var.h"
#include "core/print.h"
#include "core/thread.h"

namespace {
int32_t since_last_time_counter = 0;  // the tick of the last report, 0 before the first
}  // namespace

void SinceLastTime(const char *label) {
    if (!VAR_getInt("CD_TIMING_ON")) return;
    if (!label) label = "";
    const int32_t now = TIMER_gettick();
    if (since_last_time_counter == 0) since_last_time_counter = now;
    const int32_t ticks = now - since_last_time_counter;
    // Leaving here loses nothing, as the counter already equals now. The length test comes first
    // so that index 10 exists.
    if (ticks == 0 && std::strlen(label) > 10 && label[10] == '0') return;
    PRINT_string(PRINT_ALERT, "TIME {%3d} (%2.2f)[%2.2f] (%s)\n", static_cast<int>(ticks),
                 static_cast<double>(static_cast<float>(ticks) / 100.0f),
                 static_cast<double>(static_cast<float>(now) / 100.0f), label);
    since_last_time_counter = now;
}

void SINCELASTTIME_reset() { since_last_time_counter = 0; }
