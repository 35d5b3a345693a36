// Sets configuration keys the way the program receives them: as a line of
// "soccer.ini" or as a command-line argument.
#pragma once
#include <string>

#include "cmn/src/util/var.h"

enum VARSOURCE { VARSOURCE_INI, VARSOURCE_COMMANDLINE };

inline const char *VARSOURCE_name(VARSOURCE source) { return source == VARSOURCE_INI ? "ini" : "command line"; }

// Applies one assignment ("KEY=value", or a bare "KEY") from the source.
inline void VARSOURCE_apply(VARSOURCE source, const char *assignment) {
    if (source == VARSOURCE_INI) {
        const std::string line = std::string(assignment) + "\n";
        VAR_setFromINIFile(line.c_str(), static_cast<int32_t>(line.size()), nullptr);
    } else {
        const char *argv[] = {"qurodemo", assignment};
        VAR_setFromCommandLine(2, argv, nullptr);
    }
}
