// Test support: the demo data set that a test reads.  Under ctest the run
// makes it once for its build tree (the demo-data fixture) and names it in
// QURO_DEMO_DATA: it is shared, so tests only read it (a test that must change
// data works on a copy of what it changes).  A test program run on its own
// makes one for itself with the data-set maker (QURO_MKDEMODATA, defined for
// the demo-data tests) in a temporary folder, removed when the program ends.
// Header only: the maker's path is the including test's.
#pragma once
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace demodata_detail {

struct Own {
    std::string dir;
    ~Own() {
        if (!dir.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(dir, ec);
        }
    }
};

}  // namespace demodata_detail

// The data set's folder (holding "qurodemo/"), or "" when none could be made.
inline const std::string &DEMODATA_root() {
    static demodata_detail::Own own;
    static const std::string root = [] {
        if (const char *shared = std::getenv("QURO_DEMO_DATA"); shared && *shared) return std::string(shared);
        char tmpl[] = "/tmp/demodataXXXXXX";
        if (!mkdtemp(tmpl)) return std::string();
        own.dir = tmpl;
        if (std::system((std::string(QURO_MKDEMODATA) + " " + own.dir + " >/dev/null").c_str()) != 0) {
            return std::string();
        }
        return own.dir;
    }();
    return root;
}
