// The flag and logo loader of the front-end screens.
// PLACEHOLDER until the flag loader is built: records its calls.
#pragma once
#include <cstdint>

#include "cmn/src/feeng/engine/feobj.h"

// Loads a flag or logo shape file for a picture object of the screen.
void AFLAG_loadFile(FEOBJID id, FESCREENREC *screen, const char *directory, const char *file, int32_t flag);
// Makes the picture object show that shape.
void AFLAG_changeShape(FESCREENREC *screen, FEOBJID id, FEOBJID shape);
// The shape id of a league or team flag number: scripted
// ("AFLAG_makeShapeID"), else the number as a four-digit id.
FEOBJID AFLAG_makeShapeID(int32_t number);
