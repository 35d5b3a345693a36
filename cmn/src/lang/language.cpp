/*
 * Keeps one string file loaded for the current language and answers string lookups from it, with
 * formatting of dates and money amounts beside it. Switching language runs through
 * LANGUAGE_SetLanguage, which replaces the file, then updates the default language, the keyboard
 * table and the fonts. The state is shared through languageInfo, where a language of -1 forces the
 * next switch to load. LANGUAGE_initLanguageAndDatabase brings up the strings before the database,
 * whose file names are built from the extensions held here.
 */
#include "cmn/src/lang/language.h"

#include <cstddef>

#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/feeng/engine/fescreen.h"
#include "cmn/src/feeng/engine/fesub.h"
#include "cmn/src/feeng/fer.h"
#include "cmn/src/feeng/feres.h"
#include "cmn/src/lang/dblang.h"
#include "cmn/src/lang/vzstr.h"
#include "cmn/src/options/options.h"
#include "core/locale.h"
#include "core/mem.h"
#include "core/print.h"
#include "core/ustr.h"

LANGUAGEINFO languageInfo = {nullptr, -1, 0};

const char *const localeNames[LANGUAGE_COUNT] = {
    "eng.loc", "eng.loc", "fre.loc", "ger.loc", "ita.loc", "spa.loc", "swe.loc",
    "dut.loc", "brp.loc", "grk.loc", "heb.loc", "jpn.loc", "kor.loc", "dbg.loc",
};

const char *const langExtensions[LANGUAGE_COUNT] = {
    "eng", "eng", "fre", "ger", "ita", "spa", "swe", "dut", "brp", "grk", "heb", "jpn", "kor", "eng",
};

namespace {

// A 16-bit copy of an ASCII literal, made at compile time.
template <size_t N>
struct WIDE {
    // N includes the literal's terminating zero, so s is terminated as well: "%d" gives three
    // elements.
    uint16_t s[N];
    constexpr WIDE(const char (&text)[N]) : s{} {
        for (size_t i = 0; i < N; i++) s[i] = static_cast<unsigned char>(text[i]);
    }
};

constexpr WIDE fmtId("%d");
constexpr WIDE fmtNoText("id %d: NO TEXT");
constexpr WIDE fmtSlashes("%d/%d/%d");
constexpr WIDE fmtDots("%d.%d.%d");

// One buffer serves all the texts made by LANGUAGE_getString, so the next such text overwrites the
// last. The longest, "id -2147483648: NO TEXT", takes 24 of its 32 characters with the terminator.
uint16_t missingText[LANGUAGE_MISSINGCHARS];

const float currencyFactor[LANGUAGE_COUNT] = {
    1.0f, 1.48f, 1.6f, 1.6f, 1.6f, 1.6f, 14.81f, 1.6f, 3.017f, 509.554f, 6.922f, 0.000187f, 0.001856f, 1.0f,
};

bool known(int32_t language) { return language >= 0 && language < LANGUAGE_COUNT; }

}  // namespace

// Sets the fields without freeing a loaded file, so LANGUAGE_Purge has to come first when one is
// held.
void LANGUAGE_Init() {
    languageInfo.file = nullptr;
    languageInfo.language = -1;
    languageInfo.showIds = 0;
}

int32_t LANGUAGE_Purge() {
    FERES_purgememadr(languageInfo.file);
    languageInfo.file = nullptr;
    languageInfo.language = -1;
    return 1;
}

void LANGUAGE_SetLanguage(int32_t language) {
    if (!known(language) || language == languageInfo.language) return;
    // The old file goes before the new one is loaded, so both never take memory together. The
    // price is that a failed load leaves no strings at all, and LANGUAGE_getString answers "no
    // data".
    LANGUAGE_Purge();
    void *image = FERES_loadFileadraPath(1, localeNames[language], FERES_getPermMemClass() | MEMF_TOP, 0, 1);
    // The table is used in place: every offset in it must stay inside it.
    if (image && !LOCALE_validate(image, MEM_size(image))) {
        PRINT_string(PRINT_ALERT, "LANGUAGE: %s is not a valid string file, not used\n", localeNames[language]);
        FERES_purgememadr(image);
        image = nullptr;
    }
    languageInfo.file = image ? LOCALE_create(image) : nullptr;
    if (languageInfo.file)
        PRINT_string(PRINT_ALERT, "LANGUAGE: read %s, %d strings\n", localeNames[language],
                     static_cast<int>(LOCALE_getstate(languageInfo.file, LOCALE_STRINGCOUNT)));
    OPTIONS_setLocalDefaultLanguage(language);
    if (!FEENGINE_isIngame()) VZSTR_initVKeyConversionTables(language);
    // Set even when no file could be used, so asking for the same language again does not retry
    // until LANGUAGE_Purge has run. It must precede the font call, which reads the language from
    // here.
    languageInfo.language = language;
    LANGUAGE_notifyFontDriver();
}

void LANGUAGE_notifyFontDriver() {
    if (FER_getFontDriverStatus() != 1) return;
    FER_setFontColours();
    FER_loadFonts(languageInfo.language);
}

// DBLANG_InitDBLanguage sets the database language to -1, so the DBLANG_SetDBLanguage after it
// does bind the string file.
void LANGUAGE_initLanguageAndDatabase(int32_t language) {
    LANGUAGE_Init();
    LANGUAGE_SetLanguage(language);
    DBLANG_InitDBLanguage();
    DBLANG_SetDBLanguage(language);
}

void LANGUAGE_purgeLanguageAndDatabase() {
    LANGUAGE_Purge();
    DBLANG_PurgeDBLanguage();
}

int32_t LANGUAGE_GetLoadedLanguageID() { return languageInfo.language; }
const char *LANGUAGE_GetLangExtension(int32_t language) { return known(language) ? langExtensions[language] : nullptr; }
void *LANGUAGE_getCurrentStringFile() { return languageInfo.file; }
void LANGUAGE_showStringIDs(int32_t flag) { languageInfo.showIds = flag; }
int32_t LANGUAGE_getshowStringIDs() { return languageInfo.showIds; }

const uint16_t *LANGUAGE_getString(int32_t id) {
    if (!languageInfo.file) return FESUB_A2U("no data");
    if (languageInfo.showIds == 1) {
        USTR_sprintf(missingText, fmtId.s, id);
        return missingText;
    }
    const uint16_t *text = LOCALE_getstr(languageInfo.file, id);
    // An empty string counts as missing, so a blank entry shows up on screen with its id.
    if (text && text[0]) return text;
    USTR_sprintf(missingText, fmtNoText.s, id);
    return missingText;
}

void LANGUAGE_formatDate(uint16_t *out, int32_t day, int32_t month, int32_t year) {
    // The numbers are not padded. 7 March 2005 reads 3/7/2005 for language 1, 7/3/2005 for 2,
    // 7.3.2005 for 3 and 2005/3/7 for 11.
    switch (OPTIONS_getTextLanguage(OPTIONS_getCurrActiveOptions())) {
    case 0:
    case 1: USTR_sprintf(out, fmtSlashes.s, month, day, year); break;
    case 2:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
    case 10: USTR_sprintf(out, fmtSlashes.s, day, month, year); break;
    case 3: USTR_sprintf(out, fmtDots.s, day, month, year); break;
    case 11:
    case 12: USTR_sprintf(out, fmtSlashes.s, year, month, day); break;
    default: break;
    }
}

float LANGUAGE_localizeCurrency(int32_t language, float amount) {
    // A language outside the table leaves the amount unchanged. For language 1, 100 becomes about
    // 148.
    return amount * (known(language) ? currencyFactor[language] : 1.0f);
}
