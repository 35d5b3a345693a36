// PLACEHOLDER for the database's language module; see dblangplaceholder.h.
#include "cmn/src/lang/dblangplaceholder.h"

void DBLANG_InitDBLanguage() {}
void DBLANG_SetDBLanguage(int32_t) {}
void DBLANG_PurgeDBLanguage() {}
