// Stands in until the attributes module provides it (see attrib_seam_h.h).
#include "cmn/src/ai/attrib/attrib_seam_h.h"

namespace {

struct Middling {
    Middling() {
        for (auto &side : g_AIAttributes)
            for (auto &row : side)
                for (uint8_t &b : row) b = 3;
    }
};

}  // namespace

uint8_t g_AIAttributes[2][AIATTRIB_ROWS][AIATTRIB_BYTES];

namespace {
const Middling middling;
}  // namespace
