// The shared call log as test code reads it.
#pragma once
#include <cstring>
#include <string>
#include <vector>

#include "core/calllog.h"

// Every entry of the call log, in order.
inline std::vector<std::string> CALLLOGVIEW_entries() {
    std::vector<std::string> out;
    for (int32_t i = 0; i < CALLLOG_count(); ++i) out.emplace_back(CALLLOG_entry(i));
    return out;
}

// The entries recorded outside every scope, in order: the calls of the
// code under test, with a scope's own name but not what it recorded.
inline std::vector<std::string> CALLLOGVIEW_topLevel() {
    std::vector<std::string> out;
    for (int32_t i = 0; i < CALLLOG_count(); ++i)
        if (!CALLLOG_nested(i)) out.emplace_back(CALLLOG_entry(i));
    return out;
}

// The entries that begin with prefix, in order.
inline std::vector<std::string> CALLLOGVIEW_calls(const char *prefix) {
    std::vector<std::string> out;
    for (int32_t i = 0; i < CALLLOG_count(); ++i)
        if (std::strncmp(CALLLOG_entry(i), prefix, std::strlen(prefix)) == 0) out.emplace_back(CALLLOG_entry(i));
    return out;
}
