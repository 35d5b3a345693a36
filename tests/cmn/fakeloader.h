// Test support: a front-end resource loader over files held in memory, with
// a record of every load (name and memory flags).
#pragma once
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/mem.h"

inline std::map<std::string, std::vector<uint8_t>> &FAKELOADER_files() {
    static std::map<std::string, std::vector<uint8_t>> files;
    return files;
}

inline std::vector<std::pair<std::string, uint32_t>> &FAKELOADER_loads() {
    static std::vector<std::pair<std::string, uint32_t>> loads;
    return loads;
}

// Loader slot function: a copy of the named file in MEM_alloc memory with
// the flags, or 0 for a file that is not held.
inline void *FAKELOADER_load(const char *name, uint32_t flags) {
    FAKELOADER_loads().emplace_back(name, flags);
    auto it = FAKELOADER_files().find(name);
    if (it == FAKELOADER_files().end()) return nullptr;
    void *block = MEM_alloc(name, static_cast<int32_t>(it->second.size()), flags);
    if (block && !it->second.empty()) std::memcpy(block, it->second.data(), it->second.size());
    return block;
}
