// mkrendermethods <file.cpp>: writes the graphics library's built-in render
// methods as C++ source, from their parameter layouts.
#include <cstdio>

#include "tools/lib/rendermethodwriter.h"

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: mkrendermethods <file.cpp>\n");
        return 2;
    }
    const std::string source = RMW_librarysource();
    std::FILE *f = std::fopen(argv[1], "wb");
    if (!f) {
        std::perror(argv[1]);
        return 1;
    }
    const bool ok = std::fwrite(source.data(), 1, source.size(), f) == source.size();
    if (std::fclose(f) != 0 || !ok) {
        std::fprintf(stderr, "mkrendermethods: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
