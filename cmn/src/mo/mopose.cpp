// Fixed-point pose maths.
#include "cmn/src/mo/mopose.h"

const int32_t MO_skelParent[MO_BONES] = {-1, 0, 1, 2, 3, 2, 5, 6, 7, 2, 9, 10, 11,
                                         0, 13, 14, 15, 16, 13, 18, 19, 20, 5, 9, 7, 11};
const int32_t MO_skelMirror[MO_BONES] = {0, 1, 2, 3, 4, 9, 10, 11, 12, 5, 6, 7, 8,
                                         13, 18, 19, 20, 21, 14, 15, 16, 17, 23, 22, 25, 24};
