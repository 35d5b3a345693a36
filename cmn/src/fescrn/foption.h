// The options screen's language list.
#pragma once
#include <cstdint>

void FOPTION_selectLanguageList();
