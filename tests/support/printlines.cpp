/*
 * Registers a callback as a print device and gathers its texts in one shared list, which tests
 * read whole or by prefix.
 */
#include "tests/support/printlines.h"

#include <cstring>

#include "core/print.h"

namespace {
std::vector<std::string> lines;
void collect(int32_t channel, const char *text) {
    if (channel == 2) lines.emplace_back(text);
}
}  // namespace

void PRINTLINES_start() {
    lines.clear();
    PRINT_setdevicename(5, "lines", collect);
    PRINT_setdevicestate(5, 1);
    PRINT_setchannelstate(2, 1);
}

// This refers to the live list, so later prints and restarts change it.
const std::vector<std::string> &PRINTLINES_get() { return lines; }

std::vector<std::string> PRINTLINES_starting(const char *prefix) {
    std::vector<std::string> out;
    for (const std::string &l : lines)
        if (l.compare(0, std::strlen(prefix), prefix) == 0) out.push_back(l);
    return out;
}
