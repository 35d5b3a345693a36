// Packing shapes to DXT blocks: not available in this build.
#include "core/shape.h"

SHAPE *SHAPE_pack(const SHAPE *) { return nullptr; }
