// Stand-in for the console's system configuration: the language the owner
// chose in the console's settings.
#pragma once
#include <cstdint>

enum : int32_t {
    SCF_JAPANESE = 0,
    SCF_ENGLISH = 1,
    SCF_FRENCH = 2,
    SCF_SPANISH = 3,
    SCF_GERMAN = 4,
    SCF_ITALIAN = 5,
    SCF_DUTCH = 6,
    SCF_PORTUGUESE = 7,
};

// The console's language code: the value of SCF_setlanguage, else of the
// environment variable QURO_SYSTEM_LANGUAGE (a decimal number), else English.
int32_t sceScfGetLanguage();
// Sets the language code; a negative value goes back to the default.
void SCF_setlanguage(int32_t code);

struct CDCLOCK;
// Converts a clock reading of the drive (BCD fields) to local time in place,
// by the console's time-zone shift: the value of SCF_settimezone, else the
// host's offset from UTC while the drive's clock reads the host's time, and
// 0 (readings as they are) while it runs from a date of its own.
void sceScfGetLocalTimefromRTC(CDCLOCK *clock);
// Sets the time-zone shift in minutes east of UTC (0 leaves readings as they
// are); a value below -1440 goes back to the default.
void SCF_settimezone(int32_t minutes);
