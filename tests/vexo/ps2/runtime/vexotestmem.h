// Test support for the graphics library's run-time tests: the library's
// printed messages kept in a string, and zeroed, 16-byte aligned blocks of
// main memory with their console addresses.
#pragma once
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/mem.h"
#include "platform/memory/eemap.h"

namespace vexotest {

// What the print hook (keep) was given.
inline std::string printed;
inline int keep(const char *format, va_list arguments) {
    char text[1024];
    const int n = std::vsnprintf(text, sizeof text, format, arguments);
    printed += text;
    return n;
}

inline uint32_t addr(const void *p) { return EEMAP_addr(p); }
template <typename T>
T *ram(size_t count) {
    void *p = MEM_allocalign("vexo test", static_cast<int32_t>(count * sizeof(T)), 16, 0, 0);
    std::memset(p, 0, count * sizeof(T));
    return static_cast<T *>(p);
}
// The words in a block of their own, with four spare words behind them.
inline uint32_t *ramWords(const std::vector<uint32_t> &w) {
    uint32_t *p = ram<uint32_t>(w.size() + 4);
    std::memcpy(p, w.data(), w.size() * 4);
    return p;
}

}  // namespace vexotest
