/*
 * Ends the process with abort, flushing stdio first because abort need not.
 */
#include "platform/cpu/cputrap.h"

#include <cstdio>
#include <cstdlib>

void CPUTRAP_break() {
    std::fflush(nullptr);
    std::abort();
}
