// PLACEHOLDER for the database's language module, standing in until the
// database is built: the three calls the language layer makes, doing
// nothing; the loops' calls are recorded in the call log.
#pragma once
#include <cstdint>

void DBLANG_InitDBLanguage();
void DBLANG_SetDBLanguage(int32_t language);
void DBLANG_PurgeDBLanguage();
void DBLANG_loadInitialSettings();
void DBLANG_initializeDBReset();
void DBLANG_purgeDBReset();
