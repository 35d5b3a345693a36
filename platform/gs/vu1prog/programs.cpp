// The registered functions: MSCAL is the programs' set-up (they keep no
// state between batches, so there is nothing to do), MSCNT draws the batch.
#include "platform/gs/vu1prog/vu1progint.h"

namespace {
void dispatch(VU1 &vu, uint32_t id) {
    switch (id) {
    case 1: case 2: case 3: case 4: case 7: case 9: case 10: case 11: case 12: case 19: case 26: case 27:
        VP_unlit(vu, id);
        break;
    case 16: case 18: case 22: case 23: case 24: VP_special(vu, id); break;
    case 6: case 21: case 25: VP_lit(vu, id); break;
    default: VP_skinned(vu, id); break;
    }
}

template <uint32_t ID>
void program(VU1 &vu, int32_t how) {
    if (how == VU1_CONTINUE) dispatch(vu, ID);
}

template <uint32_t... IDS>
struct Table {
    static constexpr VU1PROGRAMFN fns[] = {program<IDS>...};
};
using Programs = Table<1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25,
                       26, 27>;
}  // namespace

VU1PROGRAMFN VU1PROGINT_function(uint32_t id) { return id >= 1 && id <= 27 ? Programs::fns[id - 1] : nullptr; }

VPBATCH &VP_batch() {
    static VPBATCH batch;
    return batch;
}
