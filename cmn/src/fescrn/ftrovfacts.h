// The club championship's facts files ("data\cmn\fe\" + the loaded
// language's three-letter extension + "Clubs.csv" or "Playr.csv"): loading,
// the group of a club or player (named by its id in decimal, the last
// lookup remembered so that a screen may look the same id up every frame)
// and an item's value as text by its type (integers "%d", floats "%f",
// anything else its text).
#pragma once
#include <cstdint>

#include "cmn/src/feeng/unidataparser.h"

struct TROVFACTS {
    UNIDATAROOT *root = nullptr;
    int32_t lastId = -1;
    UNIDATAGROUP *lastGroup = nullptr;
};

// Loads the language's file of that suffix ("Clubs.csv", "Playr.csv");
// false (root null) when it cannot be read.
bool TROVFACTS_load(TROVFACTS &facts, const char *suffix);
void TROVFACTS_free(TROVFACTS &facts);
// The group named by the id, null without one.
UNIDATAGROUP *TROVFACTS_group(TROVFACTS &facts, int32_t id);
// The item's value as text into out (UNIDATA_WORDMAX units); its type, or
// UNIDATA_NOTFOUND (out empty) without the item or the group.
int32_t TROVFACTS_item(const UNIDATAGROUP *group, const char *key, uint16_t *out, int32_t *intOut = nullptr);
// Whether a text from the string table may serve as a format with one
// argument of that conversion ('d' or 's'): no other conversion than that
// one, once, and "%%".  Texts are data: any other is shown as it is.
bool TROVFACTS_safeFormat(const uint16_t *format, char conversion);
