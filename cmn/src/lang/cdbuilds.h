// The build table: one row per internal locale id (the options record's
// locale), naming the languages that build offers, in menu order.
#pragma once
#include <cstdint>

enum {
    CDBUILD_ROWS = 27,          // locale ids 0 to 26
    CDBUILD_ROWBYTES = 120,
    CDBUILD_LANGUAGES = 27,     // words from byte 12 to the row's end
};

struct CDBUILD {
    char name[12];
    // Language ids, ended by -1 unless the row is full.
    int32_t languages[CDBUILD_LANGUAGES];
};
static_assert(sizeof(CDBUILD) == CDBUILD_ROWBYTES);

extern const CDBUILD cdbuilds[CDBUILD_ROWS];

// The row of a locale id, null outside 0..26.
const CDBUILD *CDBUILD_row(int32_t locale);
// The number of language ids before the row's first -1, never more than
// the row holds.
int32_t CDBUILD_languageCount(const CDBUILD *row);
