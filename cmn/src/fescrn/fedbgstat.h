// The localisation statistics screen (screen type 49, a tester's screen of
// the top menu): every localised string of the current language with its
// id, under a header naming the text database's version and process date,
// in a list of 18 lines paged by "AD01" (down) and "AU01" (up).
#pragma once
#include <cstdint>

struct FESCREENREC;
struct FEOBJ_LIST;

enum {
    DBGSTAT_MAXIDS = 20000,  // ids the block holds (80,000 bytes)
    DBGSTAT_LASTID = 19999,  // ids 1 to this one are looked up
    DBGSTAT_LINES = 18,
};

void FESCREEN_DBGSTAT_init();
int32_t FESCREEN_DBGSTAT_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2);
// The list's line callback: the text of list line lineCount + line into the
// visible line (localisation mode only).
void DBGSTAT_lineCallback(FEOBJ_LIST *list, int32_t line);
// The text of list line n (empty from the found count on); false when it
// does not fit.
bool DBGSTAT_lineText(int32_t n, uint16_t *out, int32_t capacity);
int32_t DBGSTAT_numStringIDs();
int32_t DBGSTAT_lineCount();
