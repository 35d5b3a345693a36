// The configuration reader: INI text (held in a block of exactly its length,
// no terminator) and a command line, read into a fresh table over a heap
// block of exactly the table's size, then every value read back as text.
//
// Input: the INI text, the separator, the command-line arguments separated
// by NUL bytes, the separator, the prefix (each part may be missing).
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "cmn/src/util/var.h"
#include "fuzz/support/fuzzenv.h"

namespace {

constexpr int32_t COUNT = 64;
constexpr int32_t BYTES = 8192;

int32_t called(const char *key, const char *value) {
    FUZZ_check(key && value, "a function variable called without its texts");
    return static_cast<int32_t>(std::strlen(key) + std::strlen(value));
}

// Every key the text could name: the words before each '=' of the input,
// upper-cased with and without the prefix (as far as the reader goes).
void readback(const FuzzBytes &text, const char *prefix) {
    std::string key;
    for (uint8_t c : text) {
        if (c == '=' || c == '\n' || c == 0) {
            for (const std::string &k : {key, std::string(prefix) + "/" + key}) {
                char out[64];
                VAR_getAsString(k.c_str(), out, sizeof out);
                FUZZ_check(std::memchr(out, 0, sizeof out) != nullptr, "a value text without its end");
                if (VAR_getType(k.c_str()) == VARTYPE_STRING)
                    FUZZ_check(std::strlen(VAR_getString(k.c_str())) < 1u << 20, "a string value without its end");
            }
            key.clear();
        } else if (c != ' ' && c != '\t' && c != '-' && key.size() < 300) {
            key += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    FUZZENV_start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size > 65536) return 0;
    std::vector<FuzzBytes> parts = FUZZ_split(data, size);
    parts.resize(3);
    const FuzzBytes &ini = parts[0];
    std::string prefix(parts[2].begin(), parts[2].end());
    prefix = prefix.c_str();  // up to its first NUL

    std::vector<uint8_t> memory(BYTES);
    FUZZ_check(VAR_initAt(COUNT, memory.data(), BYTES) != nullptr, "the table does not fit");
    VAR_setFunction("CALL", called);

    if (!ini.empty()) {
        std::vector<char> text(ini.begin(), ini.end());
        VAR_setFromINIFile(text.data(), static_cast<int32_t>(text.size()), prefix.c_str());
    }
    // Arguments: each a string of its own, ended where the input's NUL was.
    std::vector<std::vector<char>> args;
    std::vector<const char *> argv;
    const FuzzBytes &line = parts[1];
    for (size_t start = 0; start < line.size() && args.size() < 32;) {
        size_t end = start;
        while (end < line.size() && line[end] != 0) end++;
        args.emplace_back(line.begin() + start, line.begin() + end);
        args.back().push_back(0);
        start = end + 1;
    }
    for (auto &a : args) argv.push_back(a.data());
    if (!argv.empty()) VAR_setFromCommandLine(static_cast<int32_t>(argv.size()), argv.data(), prefix.c_str());

    readback(ini, prefix.c_str());
    readback(line, prefix.c_str());
    VAR_purge();
    return 0;
}
