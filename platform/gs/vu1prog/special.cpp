// Lines, shadows, the cross-fading scroll and rain: programs that draw the
// primitive of their render state with colours of their own.
#include <cstring>

#include "platform/gs/vu1prog/vu1progint.h"

namespace {
void line(VU1 &vu, uint32_t id) {
    VPBATCH &b = VP_batch();
    VP_begin(b, vu, id);
    const uint32_t state = b.at("State");
    VP_kick(b, state);
    const uint64_t prim = VP_prim(b, state);
    if (VP_unseen(prim)) return;
    float m[16];
    VP_matrix(b, b.at("MyMatrix"), m);
    VP_positions(b, "Coordinates", m);
    VP_colours(b, "Colours");
    VP_draw(b, prim, false);
}

// One colour for the batch: ShadowColour's four floats (0-255).
void shadow(VU1 &vu, uint32_t id) {
    VPBATCH &b = VP_batch();
    VP_begin(b, vu, id);
    const uint32_t state = b.at("State"), colour = b.at("ShadowColour");
    VP_kick(b, state);
    const uint64_t prim = VP_prim(b, state);
    if (VP_unseen(prim)) return;
    float m[16];
    VP_matrix(b, b.at("MyMatrix"), m);
    VP_positions(b, "Coordinates", m);
    VP_splits(b, "SplitReg1");
    for (uint32_t i = 0; i < b.count; ++i)
        for (int32_t c = 0; c < 4; ++c) b.v[i].col[c] = b.f(colour, c);
    VP_draw(b, prim, false);
}

// Two passes over the same vertices: Texture with its coordinates moved by
// UVOffset0 and alpha x (1 - XFade), then Texture1 moved by UVOffset1 with
// alpha x XFade (XFade's x, 0 to 1).
void xfade(VU1 &vu, uint32_t id) {
    VPBATCH &b = VP_batch();
    VP_begin(b, vu, id);
    const uint32_t state = b.at("State");
    const float fade = b.f(b.at("GeomName::XFade"), 0);
    static VPVERTEX base[VP_MAXVERTICES];
    bool worked = false;
    auto work = [&] {
        float m[16];
        VP_matrix(b, b.at("MyMatrix"), m);
        VP_positions(b, "Coordinates", m);
        VP_splits(b, "SplitReg1");
        VP_colours(b, "Colours");
        VP_texcoords(b, "STQ");
        std::memcpy(base, b.v, sizeof(VPVERTEX) * b.count);
        worked = true;
    };
    const char *textures[2] = {"Texture", "Texture1"};
    const char *offsets[2] = {"GeomName::UVOffset0", "GeomName::UVOffset1"};
    for (int32_t pass = 0; pass < 2; ++pass) {
        VP_kick(b, state);
        VP_kick(b, b.at(textures[pass]));
        const uint64_t prim = VP_prim(b, state);
        if (VP_unseen(prim)) continue;
        if (!worked) work();
        const uint32_t o = b.at(offsets[pass]);
        const float du = b.f(o, 0), dv = b.f(o, 1), weight = pass == 0 ? 1.0f - fade : fade;
        for (uint32_t i = 0; i < b.count; ++i) {
            b.v[i] = base[i];
            b.v[i].tex[0] = base[i].tex[0] + du;
            b.v[i].tex[1] = base[i].tex[1] + dv;
            b.v[i].col[3] = base[i].col[3] * weight;
        }
        VP_draw(b, prim, false);
    }
}

// Rain: MyInputs is five quadwords in block units: the scroll of the drops
// (x, y, z), the streak (x, y, z), the head colour and the tail colour (four
// integers 0-255 each, red first), three placement constants (floats) and
// the drop count (word 19).  Drop i sits in the unit block centred on the
// origin at a point spread by an integer hash of the constants and i, moved
// by the scroll and wrapped into the block; its line runs from there (head
// colour) along the streak (tail colour).  viewMat takes the block to clip
// space.  Two vertices per drop, drawn as the state says (lines).
uint32_t hash(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    x ^= x >> 16;
    return x;
}

float wrapped(float v) { return v - static_cast<float>(static_cast<int32_t>(v + 65536.0f) - 65536) - 0.5f; }

void rain(VU1 &vu, uint32_t id) {
    VPBATCH &b = VP_batch();
    b.vu = &vu;
    b.info = VU1PROG_info(id);
    b.top = vu.top;
    const uint32_t state = b.at("State"), inputs = b.at("MyInputs");
    const uint32_t *last = b.quad(inputs + 4);
    const uint32_t drops = last[3] < VP_MAXVERTICES / 2 ? last[3] : VP_MAXVERTICES / 2;
    if (drops < last[3]) VU1PROGINT_fault(b.info->name, "drop count", last[3], drops);
    VP_setcount(b, drops * 2);
    const uint32_t *head = b.quad(inputs + 2), *tail = b.quad(inputs + 3);
    VP_kick(b, state);
    const uint64_t prim = VP_prim(b, state);
    if (VP_unseen(prim)) return;
    float m[16];
    VP_matrix(b, b.at("viewMat"), m);
    for (uint32_t d = 0; d < drops; ++d) {
        float p[4], q[4];
        for (int32_t c = 0; c < 3; ++c) {
            const float spread = static_cast<float>(hash(last[c] ^ hash(d)) >> 8) * (1.0f / 16777216.0f);
            p[c] = wrapped(spread + b.f(inputs, c) + 0.5f);
            q[c] = p[c] + b.f(inputs + 1, c);
        }
        p[3] = q[3] = 1.0f;
        VP_mul4(p, m, b.v[2 * d].pos);
        VP_mul4(q, m, b.v[2 * d + 1].pos);
        for (int32_t c = 0; c < 4; ++c) {
            b.v[2 * d].col[c] = static_cast<float>(head[c] & 0xFF);
            b.v[2 * d + 1].col[c] = static_cast<float>(tail[c] & 0xFF);
        }
    }
    VP_draw(b, prim, false);
}
}  // namespace

void VP_special(VU1 &vu, uint32_t id) {
    switch (id) {
    case 18: shadow(vu, id); break;
    case 22: xfade(vu, id); break;
    case 23: rain(vu, id); break;
    default: line(vu, id); break;
    }
}
