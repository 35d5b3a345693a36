// The configuration table of the benchmarks that read variables without
// the match runner: made on the console heap by BENCHVARS_open when no
// table stands, and withdrawn by the BENCHVARS_close that ends the last
// open, so that no table outlives the heap it lies in (the match runner
// and the machine's start reset that heap) and any choice and order of
// benchmarks runs.  A table that stood before the first open (the match
// runner's own) is left to its owner.
#pragma once
#include "cmn/src/util/var.h"

struct BENCHVARS {
    int32_t opens = 0;
    bool made = false;
};
inline BENCHVARS &BENCHVARS_state() {
    static BENCHVARS state;
    return state;
}

inline void BENCHVARS_open() {
    BENCHVARS &s = BENCHVARS_state();
    if (s.opens++ == 0 && !VAR_isInitialized()) s.made = VAR_init(750, 51200, 0) != 0;
}

inline void BENCHVARS_close() {
    BENCHVARS &s = BENCHVARS_state();
    if (s.opens == 0 || --s.opens > 0) return;
    if (s.made) VAR_purge();
    s.made = false;
}
