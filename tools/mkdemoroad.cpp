// mkdemoroad <file>: writes the pad script of the demo's road through the
// menus (QURO_PADSCRIPT=<file> plays it; see tools/lib/demoroad.h).
#include <cstdio>
#include <string>

#include "tools/lib/demoroad.h"

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <file>\n", argv[0]);
        return 2;
    }
    const std::string text = DEMOROAD_script();
    FILE *f = std::fopen(argv[1], "wb");
    bool ok = f && std::fwrite(text.data(), 1, text.size(), f) == text.size();
    if (f && std::fclose(f) != 0) ok = false;
    if (!ok) {
        std::fprintf(stderr, "mkdemoroad: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
