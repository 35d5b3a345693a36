// The pause-menu mode's screen changes asked by name.
// PLACEHOLDER until the pause menus are built: records the request.
#pragma once

void PMMODE_gotoScreenHack(const char *name);
