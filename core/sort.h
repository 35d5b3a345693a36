// Shell sort of key/value arrays into descending key order.  Not stable: the
// computer players' decisions depend on its exact order of equal keys.
#pragma once
#include <cstdint>

void SORT_shell(int32_t n, int32_t *keys, int32_t *values);
