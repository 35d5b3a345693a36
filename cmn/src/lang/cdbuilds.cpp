// The build table; see cdbuilds.h.
#include "cmn/src/lang/cdbuilds.h"

#include <cstddef>

namespace {

// Every build of this data set offers the two English string tables it
// carries (languages 0 and 1 share "eng.loc").
template <size_t N>
constexpr CDBUILD englishBuild(const char (&name)[N]) {
    // N counts the literal's terminating zero: "LOCALE00" gives 9. The limit therefore keeps the
    // name terminated within its 12 bytes.
    static_assert(N <= 12);
    CDBUILD b{};
    for (size_t i = 0; i < N; ++i) b.name[i] = name[i];
    b.languages[0] = 1;
    b.languages[1] = 0;
    // The -1 in languages[2] is what makes CDBUILD_languageCount stop at 2 for these rows.
    for (int i = 2; i < CDBUILD_LANGUAGES; ++i) b.languages[i] = -1;
    return b;
}

}  // namespace

// A row's position is its locale id, so row 5 must stay LOCALE05. A missing initialiser would
// leave a zeroed last row, which counts as 27 languages because it holds no -1.
const CDBUILD cdbuilds[CDBUILD_ROWS] = {
    englishBuild("LOCALE00"), englishBuild("LOCALE01"), englishBuild("LOCALE02"), englishBuild("LOCALE03"),
    englishBuild("LOCALE04"), englishBuild("LOCALE05"), englishBuild("LOCALE06"), englishBuild("LOCALE07"),
    englishBuild("LOCALE08"), englishBuild("LOCALE09"), englishBuild("LOCALE10"), englishBuild("LOCALE11"),
    englishBuild("LOCALE12"), englishBuild("LOCALE13"), englishBuild("LOCALE14"), englishBuild("LOCALE15"),
    englishBuild("LOCALE16"), englishBuild("LOCALE17"), englishBuild("LOCALE18"), englishBuild("LOCALE19"),
    englishBuild("LOCALE20"), englishBuild("LOCALE21"), englishBuild("LOCALE22"), englishBuild("LOCALE23"),
    englishBuild("LOCALE24"), englishBuild("LOCALE25"), englishBuild("LOCALE26"),
};

const CDBUILD *CDBUILD_row(int32_t locale) {
    return locale >= 0 && locale < CDBUILD_ROWS ? &cdbuilds[locale] : nullptr;
}

// A null row counts as 0, so the result of CDBUILD_row can be passed in unchecked.
int32_t CDBUILD_languageCount(const CDBUILD *row) {
    if (!row) return 0;
    int32_t n = 0;
    while (n < CDBUILD_LANGUAGES && row->languages[n] != -1) ++n;
    return n;
}
