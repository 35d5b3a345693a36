// Writer of the tab-separated data files of 16-bit characters (the club and
// player facts files): little-endian units, a byte-order mark first, one
// line per group name and one line per item ("\t" key "\t" value), each
// line ended by a carriage return and a line feed.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct UNIDATAITEMW {
    std::u16string key;    // may hold blanks, no tabs, line ends or quotes
    std::u16string value;  // as the reader types it: "45000", "26.5", "03/05/1892", "The Reds"
};

struct UNIDATAGROUPW {
    std::u16string name;  // the group's first word: not empty, no blanks
    std::vector<UNIDATAITEMW> items;
};

// The file in out; false (out untouched) for a name, key or value the
// reader would split or cut differently (empty names and keys, white space
// or quotes inside them, words of UNIDATA's word length or more).
bool UNIDATAWRITER_build(const std::vector<UNIDATAGROUPW> &groups, std::vector<uint8_t> &out, bool bom = true);
