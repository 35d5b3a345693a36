// The settings the program reads.  A key given in "soccer.ini" or on the
// command line that none of them matches is a setting nobody reads (most
// often a mistyped name): it is reported once at start, and the run goes on.
#pragma once
#include <cstdint>

// Whether the key (in any case) is one the program reads: an exact name, or
// one of the families whose names are composed at run time ('*' in a pattern
// stands for any run of characters).
int32_t VARKNOWN_isKnown(const char *key);

// The table itself, in ascending order of its entries: for checks of it.
int32_t VARKNOWN_count();
const char *VARKNOWN_entry(int32_t index);

// Reports each key of the start-up INI text and of the command line that is
// not known, once each, as "unknown setting NAME"; the program's own name
// (the first argument) and the switches ("-h", "/i": a '-' or '/' and one
// letter) are no settings, and "-NAME" is the setting NAME=1.  Returns how
// many were reported.
int32_t VARKNOWN_reportUnknown(const char *iniText, int32_t iniLength, int32_t argc, const char *const *argv);
