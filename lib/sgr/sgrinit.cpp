#include "lib/sgr/sgrinit.h"

#include "core/font.h"
#include "vexo/include/ps2/vexo/fontvexo.h"

namespace {

// PLACEHOLDER: the screen resolution record is not built; its field that
// sizes the standard font's driver setting is taken as 0 until it is.
constexpr int32_t RESOLUTION_FIELD = 0;

}  // namespace

void SGR_init() {
    FONT_installdriver(&FONTVEXOdriver);
    FONT_installdriverextensions(&FONTVEXOdriverext);
    FONT_init();
    if (FONTstand) FONTstand->setting = (1u << RESOLUTION_FIELD) - 1u;
}

void SGR_purge() { FONT_restore(); }
