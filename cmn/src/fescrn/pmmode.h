// The pause-menu mode's screen changes asked by name.
#pragma once

// Asks the pause-menu mode (mode message 10006) for the type of the first
// row of its screen table whose layout is name; nothing for a null name or
// a name the table does not hold.  Records "PMMODE_gotoScreenHack(name)".
void PMMODE_gotoScreenHack(const char *name);
