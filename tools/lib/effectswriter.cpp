// Writer of effect placement files; see effectswriter.h.
#include "tools/lib/effectswriter.h"

#include <cstdio>

// Any negative declared count, not just -1, gives way to the number of records; zero or more is
// written as it stands, even where it differs from the records that follow.
std::string EFFECTSWRITER_text(const std::vector<EFFECTLINE> &records, int declared) {
    std::string out = "// effect placements\n";
    char line[512];
    std::snprintf(line, sizeof line, " effects => %d\n", declared < 0 ? static_cast<int>(records.size()) : declared);
    out += line;
    out += "effectsArray => (\n";
    int n = 0;
    for (const EFFECTLINE &r : records) {
        auto d = [](float v) { return static_cast<double>(v); };
        // Records are numbered from 0, and %g drops trailing zeros, so 2.0f prints as 2 and 0.5f
        // as 0.5.
        std::snprintf(line, sizeof line,
                      "%d. %s => %s {%g,%g,%g} {%g,%g,%g} {%g,%g,%g} {%g,%g,%g,%g}\n", n++, r.kind.c_str(),
                      r.name.c_str(), d(r.A[0]), d(r.A[1]), d(r.A[2]), d(r.B[0]), d(r.B[1]), d(r.B[2]), d(r.C[0]),
                      d(r.C[1]), d(r.C[2]), d(r.D[0]), d(r.D[1]), d(r.D[2]), d(r.D[3]));
        out += line;
    }
    out += ")\n";
    return out;
}
