// The writer of 16-bit tab-separated data files; see unidatawriter.h.
#include "tools/lib/unidatawriter.h"

namespace {

enum { WORDMAX = 256 };

bool white(char16_t u) { return u == u'\t' || u == u'\r' || u == u'\n' || u == 0xFEFF || u == 0x2424 || u == 0; }

// A word the reader gives back as written: within its length, with no
// white space or quotes (blanks only where allowed).
bool word(const std::u16string &w, bool blanks, bool mayBeEmpty) {
    if (w.size() >= WORDMAX || (w.empty() && !mayBeEmpty)) return false;
    for (char16_t u : w)
        if (white(u) || u == u'"' || (!blanks && u == u' ')) return false;
    return true;
}

void put(std::vector<uint8_t> &out, char16_t u) {
    out.push_back(static_cast<uint8_t>(u));
    out.push_back(static_cast<uint8_t>(u >> 8));
}
void put(std::vector<uint8_t> &out, const std::u16string &s) {
    for (char16_t u : s) put(out, u);
}

}  // namespace

bool UNIDATAWRITER_build(const std::vector<UNIDATAGROUPW> &groups, std::vector<uint8_t> &out, bool bom) {
    std::vector<uint8_t> file;
    if (bom) put(file, 0xFEFF);
    for (const UNIDATAGROUPW &g : groups) {
        if (!word(g.name, false, false)) return false;
        put(file, g.name);
        put(file, u"\r\n");
        for (const UNIDATAITEMW &i : g.items) {
            if (!word(i.key, true, false) || !word(i.value, true, true)) return false;
            put(file, u"\t");
            put(file, i.key);
            put(file, u"\t");
            put(file, i.value);
            put(file, u"\r\n");
        }
    }
    out = std::move(file);
    return true;
}
