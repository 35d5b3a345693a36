// Writer of the pop-up layouts: ".lay" texts (a comment line first, then
// "numobjects", then one "[object n]" block per object of "key=value" lines,
// each line ended by a carriage return and a line feed) and the
// "popups.big" archive that holds them, plain or refpack-packed.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct POPW_OBJECT {
    int32_t type = 0;   // "objecttype"
    int32_t depth = 0;  // "zposition"
    std::string name;   // "objectname", empty for none
    // Further property lines in order, e.g. {"xposition", "10"},
    // {"colour", "0x80FF0000"}, {"angle", "90-270"}.
    std::vector<std::pair<std::string, std::string>> properties;
};

struct POPW_LAYOUT {
    std::string file;  // its name in the archive, e.g. "pugoal.lay"
    std::vector<POPW_OBJECT> objects;
    bool packed = false;  // stored refpack-packed
};

// The layout text: ';' first, "numobjects" and the objects.
std::string POPUPWRITER_text(const POPW_LAYOUT &layout);
// The archive image of the layouts in order; empty when the archive writer
// refuses a name.  A layout text given whole (first byte ';') may be
// passed through POPUPWRITER_member.
std::vector<uint8_t> POPUPWRITER_archive(const std::vector<POPW_LAYOUT> &layouts);
// One archive member: the text as is, or packed.
std::vector<uint8_t> POPUPWRITER_member(const std::string &text, bool packed);
// The demo's layouts: goal, card, substitution, score (team statistics),
// line-up, season line and the shoot-out score.
std::vector<POPW_LAYOUT> POPUPWRITER_demo();
// The demo's texts of the pop-ups: card names, on and off, the substitution
// line and the period titles, as (string id, text).
std::vector<std::pair<int32_t, std::u16string>> POPUPWRITER_demoTexts();
