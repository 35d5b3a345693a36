// The header of every screen: the per-mode title and the territory text.
#pragma once
#include <cstdint>

struct FESCREENREC;

// Outside a match: "TITL" gets the mode title in modes 18 to 26 (but for
// the team-management and options screens), "TERR" the territory text.
void setScreenModeSpecifics(FESCREENREC *screen);
// Outside a match: replaces the territory text with a copy of text.
void setTerritoryText(const uint16_t *text);
void setTerritoryTextByGameMode(int32_t mode);
// The current territory text, or null.
const uint16_t *getTerritoryText();
void purgeTerritoryText();
