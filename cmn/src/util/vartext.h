// Text keys of the configuration table.
//
// A key meant to hold text may have been given a plain number ("REGION=1" in
// an INI file, or a bare "-MEMCARD_NAME" on the command line, which sets 1).
// Every reader of a text key goes through VARTEXT_get, which looks at the
// variable's type first and says when the key holds no text.
#pragma once
#include <cstdint>

enum {
    VARTEXT_TEXT = 0,  // the key holds a text
    VARTEXT_LIST = 1,  // the key holds a list of numbers: one number is a list of one
    VARTEXT_NUMBERBYTES = 12,  // room for the decimal text of any 32-bit integer
};

// The text of a key: a string variable's own text; in form VARTEXT_LIST also
// an integer variable's decimal text, written into number (at least
// VARTEXT_NUMBERBYTES bytes; may be null in form VARTEXT_TEXT).  Null for a
// missing key, and null with a message on the alert channel for a variable
// whose type does not give the text asked for.
const char *VARTEXT_get(const char *key, int32_t form, char *number);

// A short code held by a text key (a region, a language): at most
// VARTEXT_CODEBYTES - 1 letters, digits and '_', copied into out (at least
// VARTEXT_CODEBYTES bytes) with capitals lowered; the configuration keeps
// its own text.  1 for such a code; 0 with out empty for a missing key, and
// 0 with a message on the alert channel for a text that is no such code.
enum { VARTEXT_CODEBYTES = 16 };
int32_t VARTEXT_getCode(const char *key, char *out);
