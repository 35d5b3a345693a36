/*
 * Picks the language code from the set value, else the environment, else English.
 */
#include "platform/scf/scf.h"

#include <cstdlib>

namespace {
int32_t language = -1;
}

int32_t sceScfGetLanguage() {
    if (language >= 0) return language;
    if (const char *env = std::getenv("QURO_SYSTEM_LANGUAGE")) {
        char *end = nullptr;
        long code = std::strtol(env, &end, 10);
        // Empty text, trailing characters and numbers out of range fall through to English.
        if (end != env && *end == 0 && code >= 0 && code <= 0xFFFF) return static_cast<int32_t>(code);
    }
    return SCF_ENGLISH;
}

void SCF_setlanguage(int32_t code) { language = code < 0 ? -1 : code; }
