// The unlit programs: the SingleDraw and draw-array programs, Gouraud,
// Texture and the clipped textured ones.  One matrix takes a vertex to clip
// space; the Clip programs (and the draw-array ones, which share their
// code) cut primitives at the guard band, the others leave out primitives
// with a vertex behind the eye.
#include "platform/gs/vu1prog/vu1progint.h"

namespace {
struct Kind {
    const char *matrix, *state, *texture, *tex, *split;
    bool clip;
};

Kind kind(uint32_t id) {
    switch (id) {
    case 1: return {"MyMatrix", "State", nullptr, nullptr, nullptr, true};
    case 2: return {"MyMatrix", "State", "Texture", "STQ", nullptr, true};
    case 3: return {"MyMatrix", "State", nullptr, nullptr, nullptr, false};
    case 4: return {"MyMatrix", "State", "Texture", "STQ", nullptr, false};
    case 7: return {"MyMatrix", "State", "Texture", "STQ", "SplitReg1", true};
    case 9: return {"MyMatrix", "State", nullptr, nullptr, "SplitReg1", false};
    case 10: return {"MyMatrix", "NoalphablendState", "Texture", "STQ", "SplitReg1", true};
    case 11: return {"MyMatrix", "ModulateNodepthwriteState", "Texture", "STQ", "SplitReg1", true};
    case 12: return {"MyMatrix", "StateNodepthwrite", "Texture", "STQ", "SplitReg1", true};
    case 19: return {"MyMatrix", "State", "Texture", "STQ", "SplitReg1", false};
    case 26: return {"WVP", "State", "Texture", "UV", nullptr, true};
    default: return {"WVP", "State", nullptr, nullptr, nullptr, true};
    }
}
}  // namespace

void VP_unlit(VU1 &vu, uint32_t id) {
    VPBATCH &b = VP_batch();
    VP_begin(b, vu, id);
    const Kind k = kind(id);
    const uint32_t state = b.at(k.state);
    VP_kick(b, state);
    if (k.texture) VP_kick(b, b.at(k.texture));
    const uint64_t prim = VP_prim(b, state);
    if (VP_unseen(prim)) return;
    float m[16];
    VP_matrix(b, b.at(k.matrix), m);
    VP_positions(b, "Coordinates", m);
    VP_colours(b, "Colours");
    if (k.tex) VP_texcoords(b, k.tex);
    if (k.split) VP_splits(b, k.split);
    VP_draw(b, prim, k.clip);
}
