// Platform hooks the options record calls.
#pragma once

struct GAMEOPTIONS;

// Platform-specific option defaults, applied after the group resets.
void SKU_setDefaultOptions(GAMEOPTIONS *record);
