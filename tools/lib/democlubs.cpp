// The demo's club facts (see democlubs.h).
#include "tools/lib/democlubs.h"

#include <string>

#include "tools/lib/unidatawriter.h"

std::vector<uint8_t> DEMOCLUBS_file() {
    const struct {
        int team, capacity, opened;
    } clubs[] = {{245, 31200, 1908}, {9, 48500, 1899}, {32, 27650, 1923}, {241, 52000, 1911}, {229, 18900, 1931},
                 {1, 61000, 1887},   {461, 22400, 1952}, {66, 36100, 1904}, {21, 44800, 1896}, {73, 15300, 1948},
                 {243, 57400, 1902}, {64, 29900, 1926}, {45, 40250, 1913}, {52, 33700, 1909}, {44, 25500, 1937},
                 {22, 38800, 1894}};
    std::vector<UNIDATAGROUPW> groups;
    auto u16 = [](const std::string &s) { return std::u16string(s.begin(), s.end()); };
    for (const auto &c : clubs)
        groups.push_back({u16(std::to_string(c.team)),
                          {{u"Stadium Capacity", u16(std::to_string(c.capacity))},
                           {u"Stadium_established", u16(std::to_string(c.opened))}}});
    std::vector<uint8_t> out;
    if (!UNIDATAWRITER_build(groups, out)) return {};
    return out;
}
