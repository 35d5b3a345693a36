// The database section of a save: the data file's identity and the change
// blocks of ten tables, each in a slot of fixed place and size.
//
// Section (39,684 bytes): identity at 0 (8 bytes, mask bit 0x400), then the
// slots of "transfer" at 8 (2,412 bytes, bit 0x1), "team manage" at 2,420
// (17,620, 0x2), "team" at 20,040 (2,940, 0x4), "team name" at 22,980
// (2,508, 0x80), "player" at 25,488 (2,988, 0x8), "player name link" at
// 28,476 (1,004, 0x10), "player first name" at 29,480 (3,732, 0x20),
// "player second name" at 33,212 (4,228, 0x40), "group" at 37,440 (1,372,
// 0x200) and "group name" at 38,812 (872, 0x100).  A slot holds its block
// followed by zeros.
#pragma once
#include <cstdint>

enum { DBSECTION_BYTES = 39684, DBSECTION_ALL = 0x7FF, DBSECTION_WRONGDATABASE = -13 };

// Writes the parts of the mask into the section, each slot cleared first;
// 1, or 0 when a block would not fit its slot (nothing written then).
int32_t VZDB_saveSection(uint8_t *section, uint32_t mask);
// Applies the ten blocks of a section to a database in its file state, in
// the order of the slots; 1.  -13 when the identity is not the bound data
// file's and 0 when a block does not fit its table: nothing is applied then.
int32_t VZDB_loadSection(const uint8_t *section);
