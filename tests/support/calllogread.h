// Reading back the shared call log in tests: every recorded entry, or the
// ones that begin with given prefixes.
#pragma once
#include <initializer_list>
#include <string>
#include <vector>

#include "core/calllog.h"

namespace calllogtest {

inline std::vector<std::string> entries() {
    std::vector<std::string> out;
    for (int32_t i = 0; i < CALLLOG_count(); ++i) out.emplace_back(CALLLOG_entry(i));
    return out;
}

// The recorded entries that begin with one of the prefixes, in order.
inline std::vector<std::string> entriesOf(std::initializer_list<const char *> prefixes) {
    std::vector<std::string> out;
    for (const std::string &e : entries())
        for (const char *p : prefixes)
            if (e.rfind(p, 0) == 0) {
                out.push_back(e);
                break;
            }
    return out;
}

}  // namespace calllogtest
