// Writer of the credits text (see creditswriter.h).
#include "tools/lib/creditswriter.h"

namespace {

// Low byte first, so the mark 0xFEFF is stored as FF FE.
void unit(std::vector<uint8_t> &out, char16_t c) {
    out.push_back(static_cast<uint8_t>(c & 0xFF));
    out.push_back(static_cast<uint8_t>(c >> 8));
}

}  // namespace

// Header 12 with text "Al" gives 12, tab, "-", tab, Al and the line end. The text is copied as it
// is, so it must hold no tabs or line breaks.
std::vector<uint8_t> CREDITSWRITER_build(const std::vector<CREDITSLINE> &lines) {
    std::vector<uint8_t> out;
    unit(out, 0xFEFF);
    for (const CREDITSLINE &l : lines) {
        for (char c : std::to_string(l.header)) unit(out, static_cast<char16_t>(c));
        unit(out, u'\t');
        unit(out, u'-');
        unit(out, u'\t');
        for (char16_t c : l.text) unit(out, c);
        unit(out, u'\r');
        unit(out, u'\n');
    }
    return out;
}
