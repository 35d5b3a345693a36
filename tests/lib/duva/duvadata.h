// The data root of the scene manager's tests: a folder of the program's own
// under /tmp holding the "data" folder that the file layer reads, removed
// at exit.
#pragma once
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace duvatest {

inline const std::string &root() {
    static std::string path;
    if (path.empty()) {
        char tmpl[] = "/tmp/duvatestXXXXXX";
        if (!mkdtemp(tmpl)) std::abort();
        path = tmpl;
        mkdir((path + "/data").c_str(), 0777);
        std::atexit([] { (void)!std::system(("rm -rf '" + path + "'").c_str()); });
    }
    return path;
}

// Writes data/<name> under the root.
inline void writeFile(const std::string &name, const void *bytes, size_t size) {
    FILE *f = std::fopen((root() + "/data/" + name).c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes, 1, size, f);
    std::fclose(f);
}
inline void writeFile(const std::string &name, const std::string &bytes) {
    writeFile(name, bytes.data(), bytes.size());
}
inline void writeFile(const std::string &name, const std::vector<uint8_t> &bytes) {
    writeFile(name, bytes.data(), bytes.size());
}

}  // namespace duvatest
