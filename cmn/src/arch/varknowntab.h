// The table of known configuration keys (see varknown.h).
#pragma once
#include <cstdint>

extern const char *const VARKNOWN_table[];
extern const int32_t VARKNOWN_TABLESIZE;
