// mkplaceholder <file.cpp>: the scene manager's built-in placeholder model
// (a small lit model named "missing_geometry") as source.
#include <cstdio>
#include <vector>

#include "tools/lib/elfwriter.h"
#include "tools/lib/modelasset.h"

// Builds an asset holding one model, has ELFWRITER_build turn it into object bytes, and prints
// those bytes as a C++ array followed by its size. It exits with 2 for a wrong argument count and
// 1 when building, opening or closing fails.
int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: mkplaceholder <file.cpp>\n");
        return 2;
    }
    MODELASSET asset;
    MODELASSETMODEL m;
    m.name = "missing_geometry";
    m.halfSize = 50.0f;
    m.colour = 0x80FF00FFu;  // magenta: plainly not the real thing
    m.radius = 71.0f;
    asset.models.push_back(m);
    std::vector<uint8_t> bytes;
    // Building comes before fopen, so a failed build leaves an existing output file untouched.
    if (!ELFWRITER_build(MODELASSET_object(asset), bytes)) {
        std::fprintf(stderr, "mkplaceholder: the model does not build\n");
        return 1;
    }
    FILE *f = std::fopen(argv[1], "w");
    if (!f) return 1;
    std::fprintf(f, "// Written by mkplaceholder: the placeholder model of missing model files.\n"
                    "#include \"lib/duva/duva.h\"\n\nalignas(16) const uint8_t DUVA_placeholderModel[] = {");
    // A line break goes before bytes 0, 24, 48 and so on, giving 24 values a line.
    for (size_t i = 0; i < bytes.size(); ++i) std::fprintf(f, "%s%u,", i % 24 ? "" : "\n", bytes[i]);
    std::fprintf(f, "\n};\nconst int32_t DUVA_placeholderModelSize = %u;\n", static_cast<unsigned>(bytes.size()));
    return std::fclose(f) == 0 ? 0 : 1;
}
