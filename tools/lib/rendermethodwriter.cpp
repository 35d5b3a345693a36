#include "tools/lib/rendermethodwriter.h"

#include <cstdio>

namespace {
constexpr uint32_t OP_MICROCODE = 1, OP_TEXTURES = 3, OP_RAW = 20, OP_PARAMTEX = 21, OP_PARAMSTATE = 22,
                   OP_PARAMCOPY = 23, OP_PARAMREF = 25;
constexpr uint32_t VIF_NOP = 0, VIF_FLUSHE = 0x10000000u, VIF_STMASK = 0x20000000u, VIF_STCYCL44 = 0x01000404u,
                   VIF_STMOD0 = 0x05000000u, VIF_MSCNT = 0x17000000u;
constexpr uint32_t TEX_SLOT = 2u << 30;

RMWPARAM C(const char *n, uint32_t e, uint32_t k, uint32_t a, RMWFORMAT f, bool abs = false) {
    return RMWPARAM{n, e, k, 'C', a, abs, f};
}
RMWPARAM S(const char *n, uint32_t a, bool abs = false) { return RMWPARAM{n, 16, 8, 'S', a, abs, RMW_V4_32}; }
RMWPARAM G(const char *n, uint32_t a, bool abs = false) { return RMWPARAM{n, 16, 7, 'G', a, abs, RMW_V4_32}; }
RMWPARAM R(const char *n, uint32_t e, uint32_t a, RMWFORMAT f, bool abs = false, bool sign = false) {
    return RMWPARAM{n, e, 1, 'R', a, abs, f, sign};
}
RMWPARAM M4(const char *n, uint32_t a, bool abs = false) { return C(n, 16, 4, a, RMW_V4_32, abs); }
RMWPARAM Q(const char *n, uint32_t a) { return C(n, 16, 1, a, RMW_V4_32); }
constexpr bool ABS = true, SIGNED = true;

std::vector<RMWMETHOD> makeBuiltins() {
    std::vector<RMWMETHOD> m;
    // The clip-texture family shares one shape but for its state's name
    // and whether coordinates are compressed.
    auto clipTexture = [](const char *name, const char *state, bool compressed) {
        RMWMETHOD x{name, 72, {R("Parameters", 16, 0, RMW_V4_32), M4("MyMatrix", 1), S(state, 5), G("Texture", 13),
                               R("SplitReg1", 4, 20, RMW_V4_8), R("SplitReg2", 4, 21, RMW_V4_8),
                               R("SplitReg3", 4, 22, RMW_V4_8)}};
        if (compressed) {
            x.params.push_back(R("Coordinates", 12, 23, RMW_V3_32M));
            x.params.push_back(R("STQ", 8, 95, RMW_V2_32M));
        } else {
            x.params.push_back(R("Coordinates", 16, 23, RMW_V4_32));
            x.params.push_back(R("STQ", 16, 95, RMW_V4_32));
        }
        x.params.push_back(R("Colours", 4, 167, RMW_V4_8));
        return x;
    };
    auto line = [](const char *name) {
        return RMWMETHOD{name, 124, {R("Parameters", 16, 0, RMW_V4_32), M4("MyMatrix", 1), S("State", 5),
                                     R("Coordinates", 16, 13, RMW_V4_32), R("Colours", 4, 137, RMW_V4_8)}};
    };
    m.push_back({"SingleDrawGouraud", 124, {Q("Parameters", 0), M4("MyMatrix", 1), S("State", 5), Q("Coordinates", 13),
                                            C("Colours", 4, 1, 137, RMW_V4_8)}});
    m.push_back({"SingleDrawClipGouraud", 116, {Q("Parameters", 0), M4("MyMatrix", 1), S("State", 5),
                                                Q("Coordinates", 13), C("Colours", 4, 1, 129, RMW_V4_8)}});
    m.push_back({"SingleDrawTexture", 80, {Q("Parameters", 0), M4("MyMatrix", 1), Q("Coordinates", 5), Q("STQ", 85),
                                           C("Colours", 4, 1, 165, RMW_V4_8), G("Texture", 245), S("State", 252)}});
    m.push_back({"SingleDrawClipTexture", 76, {Q("Parameters", 0), M4("MyMatrix", 1), S("State", 5), G("Texture", 13),
                                               Q("Coordinates", 20), Q("STQ", 96), C("Colours", 4, 1, 172, RMW_V4_8)}});
    m.push_back({"DAGouraud", 116, {Q("Parameters", 0), M4("WVP", 1), S("State", 5), Q("Coordinates", 13),
                                    C("Colours", 4, 1, 129, RMW_V4_8)}});
    m.push_back({"DATexture", 76, {Q("Parameters", 0), M4("WVP", 1), S("State", 5), G("Texture", 13),
                                   Q("Coordinates", 20), Q("UV", 96), C("Colours", 4, 1, 172, RMW_V4_8)}});
    m.push_back({"Rain", 0, {S("State", 0), M4("viewMat", 8), Q("MyInputs", 12)}});
    m.push_back({"Gouraud", 120, {R("Parameters", 16, 0, RMW_V4_32), M4("MyMatrix", 1), S("State", 5),
                                  R("SplitReg1", 4, 13, RMW_V4_8), R("SplitReg2", 4, 14, RMW_V4_8),
                                  R("SplitReg3", 4, 15, RMW_V4_8), R("Coordinates", 16, 16, RMW_V4_32),
                                  R("Colours", 4, 136, RMW_V4_8)}});
    m.push_back({"Gouraud_Skin", 60, {R("weights", 16, 4, RMW_V4_32, ABS), M4("PalletMatrices", 34, ABS),
                                       M4("MVPMatrix", 244, ABS), M4("ModelMatrix", 248, ABS), S("State", 252, ABS),
                                       R("Parameters", 16, 0, RMW_V4_32), R("SplitReg1", 4, 9, RMW_V4_8),
                                       R("SplitReg2", 4, 10, RMW_V4_8), R("SplitReg3", 4, 11, RMW_V4_8),
                                       R("Coordinates", 8, 12, RMW_V4_16),
                                       R("OutputIndices", 8, 72, RMW_V4_16, false, SIGNED),
                                       R("Colours", 4, 132, RMW_V4_8)}});
    m.push_back(line("Line"));
    m.push_back(line("LineNodepthwrite"));
    m.push_back({"Texture", 80, {R("Parameters", 16, 0, RMW_V4_32), M4("MyMatrix", 1), S("State", 5), G("Texture", 13),
                                 R("SplitReg1", 4, 20, RMW_V4_8), R("SplitReg2", 4, 21, RMW_V4_8),
                                 R("SplitReg3", 4, 22, RMW_V4_8), R("Coordinates", 12, 23, RMW_V3_32M),
                                 R("STQ", 8, 103, RMW_V2_32M), R("Colours", 4, 183, RMW_V4_8)}});
    m.push_back(clipTexture("ClipTextureCompress", "State", true));
    m.push_back(clipTexture("ClipTextureNoalphablend", "NoalphablendState", true));
    m.push_back(clipTexture("ClipTextureModulateNodepthwrite", "ModulateNodepthwriteState", false));
    m.push_back(clipTexture("ClipTextureNodepthwrite", "StateNodepthwrite", false));
    m.push_back({"LitGouraud", 96, {R("Parameters", 16, 0, RMW_V4_32), M4("MyMatrix", 1), S("State", 5),
                                    M4("WorldMatrix", 13), C("LightSources", 16, 7, 17, RMW_V4_32),
                                    R("SplitReg1", 4, 24, RMW_V4_8), R("SplitReg2", 4, 25, RMW_V4_8),
                                    R("SplitReg3", 4, 26, RMW_V4_8), R("Coordinates", 16, 27, RMW_V4_32),
                                    R("Normals", 16, 123, RMW_V4_32), R("Colours", 4, 219, RMW_V4_8)}});
    m.push_back({"LitGouraud_Skin", 72, {R("weights", 16, 4, RMW_V4_32, ABS),
                                          C("PalletMatrices", 16, 7, 34, RMW_V4_32, ABS),
                                          R("Parameters", 16, 0, RMW_V4_32), M4("MyMatrix", 1), S("State", 5),
                                          C("LightSources", 16, 7, 13, RMW_V4_32), R("SplitReg1", 4, 20, RMW_V4_8),
                                          R("SplitReg2", 4, 21, RMW_V4_8), R("SplitReg3", 4, 22, RMW_V4_8),
                                          R("Coordinates", 8, 23, RMW_V4_16),
                                          R("Indices", 8, 95, RMW_V4_16, false, SIGNED),
                                          R("Normals", 16, 167, RMW_V4_32), R("MatDiffuseColour", 4, 239, RMW_V4_8),
                                          R("MatAmbientColour", 4, 240, RMW_V4_8),
                                          R("MatEmissiveColour", 4, 241, RMW_V4_8)}});
    auto irradSkin = [](const char *name, bool texture) {
        RMWMETHOD x{name, 56, {R("weights", 16, 4, RMW_V4_32, ABS), M4("PalletMatrices", 34, ABS)}};
        if (texture) x.params.push_back(G("Texture", 264, ABS));
        for (const RMWPARAM &p : {R("Parameters", 16, 0, RMW_V4_32), R("SplitReg1", 4, 1, RMW_V4_8),
                                  R("SplitReg2", 4, 2, RMW_V4_8), R("SplitReg3", 4, 3, RMW_V4_8),
                                  R("Coordinates", 8, 4, RMW_V4_16), R("UV", 8, 60, RMW_V4_16, false, SIGNED),
                                  R("Normals", 16, 116, RMW_V4_32), R("MatDiffuseColour", 4, 172, RMW_V4_8),
                                  R("MatAmbientColour", 4, 173, RMW_V4_8), R("MatEmissiveColour", 4, 174, RMW_V4_8)})
            x.params.push_back(p);
        return x;
    };
    m.push_back(irradSkin("LitTextureIrradA_Skin", true));
    m.push_back(irradSkin("LitTextureIrradB_Skin", false));
    m.push_back({"LitTexture2Irrad_Skin", 48,
                 {R("weights", 16, 4, RMW_V4_32, ABS), M4("PalletMatrices", 34, ABS), M4("ViewProjMatrix", 244, ABS),
                  M4("ViewMatrix", 248, ABS), M4("ModelMatrix", 252, ABS), S("State", 256, ABS), G("Texture", 264, ABS),
                  C("IrradBlock", 16, 10, 271, RMW_V4_32, ABS), S("BlendState", 281, ABS), G("Texture1", 289, ABS),
                  R("Parameters", 16, 0, RMW_V4_32), R("SplitReg1", 4, 1, RMW_V4_8), R("SplitReg2", 4, 2, RMW_V4_8),
                  R("SplitReg3", 4, 3, RMW_V4_8), R("Coordinates", 8, 4, RMW_V4_16),
                  R("UV", 8, 52, RMW_V4_16, false, SIGNED), R("Normals", 16, 100, RMW_V4_32),
                  R("STQ1", 16, 148, RMW_V4_32),
                  R("MatDiffuseColour", 4, 196, RMW_V4_8), R("MatAmbientColour", 4, 197, RMW_V4_8),
                  R("MatEmissiveColour", 4, 198, RMW_V4_8)}});
    m.push_back({"LitTextureIrradEnvmap", 72,
                 {R("Parameters", 16, 0, RMW_V4_32), M4("ModelViewProjMatrix", 1), M4("ViewMatrix", 5),
                  M4("ModelMatrix", 9), S("State", 13), G("Texture", 21), G("Texture1", 28),
                  C("IrradBlock", 16, 10, 35, RMW_V4_32), S("EnvState", 45), Q("EnvmapColour", 53),
                  R("SplitReg1", 4, 54, RMW_V4_8), R("SplitReg2", 4, 55, RMW_V4_8), R("SplitReg3", 4, 56, RMW_V4_8),
                  R("Coordinates", 8, 57, RMW_V4_16), R("UV", 8, 129, RMW_V4_16, false, SIGNED),
                  R("Normals", 16, 201, RMW_V4_32), R("MatDiffuseColour", 4, 273, RMW_V4_8),
                  R("MatAmbientColour", 4, 274, RMW_V4_8), R("MatEmissiveColour", 4, 275, RMW_V4_8)}});
    m.push_back({"ArbitraryShadow", 164, {R("Parameters", 16, 0, RMW_V4_32), M4("MyMatrix", 1), S("State", 5),
                                          R("SplitReg1", 4, 13, RMW_V4_8), R("SplitReg2", 4, 14, RMW_V4_8),
                                          R("SplitReg3", 4, 15, RMW_V4_8), R("Coordinates", 16, 16, RMW_V4_32),
                                          Q("ShadowColour", 180)}});
    m.push_back({"ArbitraryShadow_Skin", 72,
                 {R("weights", 16, 4, RMW_V4_32, ABS), M4("PalletMatrices", 34, ABS), M4("MVPMatrix", 244, ABS),
                  M4("ModelMatrix", 248, ABS), S("State", 252, ABS), C("ShadowColour", 16, 1, 260, RMW_V4_32, ABS),
                  R("Parameters", 16, 0, RMW_V4_32), R("SplitReg1", 4, 9, RMW_V4_8), R("SplitReg2", 4, 10, RMW_V4_8),
                  R("SplitReg3", 4, 11, RMW_V4_8), R("Coordinates", 8, 12, RMW_V4_16),
                  R("OutputIndices", 8, 84, RMW_V4_16, false, SIGNED)}});
    m.push_back({"XFadeScrollTexture", 72,
                 {R("Parameters", 16, 0, RMW_V4_32), M4("MyMatrix", 1), S("State", 5), G("Texture", 13),
                  G("Texture1", 20), R("SplitReg1", 4, 27, RMW_V4_8), R("SplitReg2", 4, 28, RMW_V4_8),
                  R("SplitReg3", 4, 29, RMW_V4_8), R("Coordinates", 12, 30, RMW_V3_32M), R("STQ", 8, 102, RMW_V2_32M),
                  R("Colours", 4, 174, RMW_V4_8), Q("GeomName::XFade", 246), Q("GeomName::UVOffset0", 247),
                  Q("GeomName::UVOffset1", 248)}});
    return m;
}
}  // namespace

uint32_t RMW_op(uint32_t op, uint32_t n, uint32_t b) { return op << 24 | (b & 0xFF) << 16 | (n & 0xFFFF); }

uint32_t RMW_param(uint32_t slot, uint32_t elementBytes, uint32_t perItem) {
    return (slot & 0xFF) | (elementBytes & 0xFF) << 8 | (perItem & 0xFF) << 16;
}

uint32_t RMW_unpack(const RMWPARAM &p) {
    static const uint32_t codes[] = {0x6C, 0x6D, 0x6E, 0x78, 0x74};
    const bool narrow = p.format == RMW_V4_16 || p.format == RMW_V4_8;
    const uint32_t imm = (p.address & 0x3FF) | (narrow && !p.sign ? 1u << 14 : 0u) | (p.absolute ? 0u : 1u << 15);
    return codes[p.format] << 24 | imm;
}

std::vector<uint32_t> RMW_headers(const RMWPARAM &p) {
    return {VIF_NOP, VIF_NOP, p.absolute ? VIF_FLUSHE : VIF_NOP, VIF_STMASK, 0, VIF_STCYCL44, VIF_STMOD0,
            RMW_unpack(p)};
}

const std::vector<RMWMETHOD> &RMW_builtins() {
    static const std::vector<RMWMETHOD> methods = makeBuiltins();
    return methods;
}

const RMWMETHOD *RMW_findbuiltin(const std::string &name) {
    for (const RMWMETHOD &m : RMW_builtins())
        if (name == m.name) return &m;
    return nullptr;
}

std::vector<RMWWORD> RMW_program(const RMWMETHOD &m) {
    std::vector<RMWWORD> w;
    auto put = [&](uint32_t v) { w.push_back(RMWWORD{v, {}}); };
    put(RMW_op(OP_MICROCODE));
    w.push_back(RMWWORD{0, std::string(m.name) + "0__VEXOMicroCode"});
    std::vector<uint32_t> textures;
    for (size_t i = 0; i < m.params.size(); ++i)
        if (m.params[i].transfer == 'G') textures.push_back(TEX_SLOT | static_cast<uint32_t>(i));
    if (!textures.empty()) {
        put(RMW_op(OP_TEXTURES, static_cast<uint32_t>(textures.size())));
        for (uint32_t t : textures) put(t);
    }
    for (size_t i = 0; i < m.params.size(); ++i) {
        const RMWPARAM &p = m.params[i];
        const uint32_t op = p.transfer == 'C'   ? OP_PARAMCOPY
                            : p.transfer == 'S' ? OP_PARAMSTATE
                            : p.transfer == 'G' ? OP_PARAMTEX
                                                : OP_PARAMREF;
        put(RMW_op(op, 8));
        put(RMW_param(static_cast<uint32_t>(i), p.elementBytes, p.perItem));
        for (uint32_t h : RMW_headers(p)) put(h);
    }
    // One DMA cnt packet of one quadword: MSCNT, NOP, NOP, NOP.
    put(RMW_op(OP_RAW, 8));
    for (uint32_t v : {0x10000001u, 0u, 0u, 0u, VIF_MSCNT, 0u, 0u, 0u}) put(v);
    put(0);
    return w;
}

std::string RMW_librarysource() {
    std::string s =
        "// Made by mkrendermethods from the built-in methods' parameter layouts; do not edit.\n"
        "#include <cstdint>\n#include <cstring>\n\n#include \"vexo/include/ps2/vexo/microcode.h\"\n\n"
        "namespace {\ntemplate <typename T>\nuint32_t addr(T &object) {\n"
        "    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&object));\n}\n";
    char line[256];
    for (const RMWMETHOD &m : RMW_builtins()) {
        s += "\nconst VEXO::RenderMethodParam " + std::string(m.name) + "_params[] = {\n";
        for (const RMWPARAM &p : m.params) {
            std::snprintf(line, sizeof line, "    {\"%s\", %u},\n", p.name, p.elementBytes);
            s += line;
        }
        s += "    {nullptr, 0}};\n";
        s += "alignas(16) uint32_t " + std::string(m.name) + "_program[] = {\n";
        for (const RMWWORD &w : RMW_program(m)) {
            if (!w.symbol.empty()) s += "    addr(" + w.symbol + "),\n";
            else {
                std::snprintf(line, sizeof line, "    0x%08Xu,\n", w.value);
                s += line;
            }
        }
        s += "};\n";
    }
    s += "}  // namespace\n\nnamespace VEXOInternal {\n";
    for (const RMWMETHOD &m : RMW_builtins()) {
        std::snprintf(line, sizeof line,
                      "VEXO::RenderMethod %s__VEXORenderMethod = {%s_program, 0, nullptr, %u, %s_params, \"%s\"};\n",
                      m.name, m.name, m.vertexLimit, m.name, m.name);
        s += line;
    }
    s += "\nVEXO::RenderMethod *FindBuiltinMethod(const char *name) {\n";
    for (const RMWMETHOD &m : RMW_builtins()) {
        std::snprintf(line, sizeof line, "    if (std::strcmp(name, \"%s\") == 0) return &%s__VEXORenderMethod;\n",
                      m.name, m.name);
        s += line;
    }
    s += "    return nullptr;\n}\n}  // namespace VEXOInternal\n";
    return s;
}
