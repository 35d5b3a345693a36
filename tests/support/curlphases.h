// Test support: the curl phases of the shared free-kick record, which the
// ball's curled kick reads, with the rest of the record cleared.
#pragma once
#include <cstdint>

#include "cmn/src/ai/ptask/outof/freekickdata.h"

inline void setCurlPhases(float start1, float start2, int32_t duration1, int32_t duration2, float m1, float m2) {
    FREEKICKDATA &fk = g_FreeKickData;
    fk = FREEKICKDATA{};
    fk.start1 = start1, fk.start2 = start2;
    fk.duration1 = duration1, fk.duration2 = duration2;
    fk.multiplier1 = m1, fk.multiplier2 = m2;
}
