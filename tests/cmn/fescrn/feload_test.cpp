// The loading screen's line-up lines: a header whenever the position group
// changes (";;;" before all but the goalkeeper's), a line per listed
// starter; empty slots and players missing from the list are skipped.
#include "cmn/src/fescrn/feload.h"

#include <gtest/gtest.h>

#include <string>

#include "cmn/src/db/vzdbmanage.h"

namespace {

std::string ascii(const uint16_t *t) {
    std::string s;
    for (; *t; ++t) s += static_cast<char>(*t);
    return s;
}

// Header lines as "H", separators as "|", players as their shirt numbers.
std::string shape(const VZDBMANAGE &m, const std::vector<VZDBLISTENTRY> &list) {
    uint16_t lines[FELOAD_MAXLINES][FELOAD_LINECHARS];
    const int32_t n = FELOAD_lineupLines(&m, list.data(), static_cast<int32_t>(list.size()), lines, FELOAD_MAXLINES);
    std::string out;
    for (int32_t i = 0; i < n; ++i) {
        const std::string l = ascii(lines[i]);
        if (l.rfind("{c3}", 0) == 0 && l.size() > 6 && l.substr(l.size() - 2) == ";;") out += "H";
        else if (l == ";;;") out += "|";
        else out += l.substr(0, l.find(";;")) + ".";
    }
    return out;
}

TEST(LoadingLineup, HeadersByPositionGroup) {
    // Positions: a goalkeeper, four defenders, four midfielders, two forwards.
    const int8_t positions[11] = {0, 2, 3, 5, 6, 10, 12, 14, 16, 26, 27};
    VZDBMANAGE m{};
    std::vector<VZDBLISTENTRY> list;
    for (int32_t i = 0; i < 11; ++i) {
        m.starters[i] = {static_cast<uint8_t>(i + 1), positions[i], static_cast<uint16_t>(100 + i)};
        list.push_back({static_cast<uint8_t>(i + 1), static_cast<uint8_t>(positions[i]), static_cast<uint16_t>(100 + i)});
    }
    EXPECT_EQ(shape(m, list), "H1.|H2.3.4.5.|H6.7.8.9.|H10.11.");

    // An empty first defender's slot and a midfielder missing from the list;
    // the lone remaining attacker still gets his group's header.
    m.starters[1].position = -1;
    m.starters[5].playerId = 999;
    m.starters[10].playerId = 0;
    EXPECT_EQ(shape(m, list), "H1.|H3.4.5.|H7.8.9.|H10.");

    // A list that holds nobody: no lines at all.
    EXPECT_EQ(shape(m, {}), "");
}

}  // namespace
