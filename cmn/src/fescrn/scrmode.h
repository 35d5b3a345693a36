// The mode specifics of a screen (titles, territory text).
// PLACEHOLDER until the front-end flows are built: records its calls.
#pragma once

struct FESCREENREC;
void setScreenModeSpecifics(FESCREENREC *screen);
void purgeTerritoryText();
