// PLACEHOLDERS of the front-end engine; see feplaceholders.h.
#include "cmn/src/feeng/feplaceholders.h"

namespace {

int32_t ingame;

int32_t digitValue(uint16_t c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'z') return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    return 99;
}

}  // namespace

int32_t FEENGINE_isIngame() { return ingame; }
void FEENGINE_setIngame(int32_t flag) { ingame = flag; }

int32_t FER_getFontDriverStatus() { return 1; }
void FER_setFontColours() {}
void FER_loadFonts(int32_t) {}

int32_t FESUB_VZCHAR_atol(const uint16_t *text) {
    bool negative = false;
    if (*text == '-') {
        negative = true;
        text++;
    }
    uint32_t base = 10;
    if (text[0] == '0') {
        switch (text[1] | 0x20) {
        case 'b': base = 2; break;
        case 'o': base = 8; break;
        case 'x': base = 16; break;
        default: break;
        }
        if (base != 10) text += 2;
    }
    uint32_t value = 0;
    for (; static_cast<uint32_t>(digitValue(*text)) < base; text++)
        value = value * base + static_cast<uint32_t>(digitValue(*text));
    return static_cast<int32_t>(negative ? 0u - value : value);
}
