// PLACEHOLDER for the database's language module, standing in until the
// database is built: the three calls the language layer makes, doing
// nothing.
#pragma once
#include <cstdint>

void DBLANG_InitDBLanguage();
void DBLANG_SetDBLanguage(int32_t language);
void DBLANG_PurgeDBLanguage();
