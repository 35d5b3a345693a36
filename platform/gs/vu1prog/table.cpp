// The program table and the batch layouts the programs read, as the
// built-in render methods deliver them (MICROCODE.md).
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/gs/vu1/vu1.h"
#include "platform/gs/vu1prog/vu1prog.h"
#include "platform/gs/vu1prog/vu1progint.h"

namespace {
// Describes in tables where each VU1 program finds its matrices, render states and vertex arrays,
// and answers lookups into them by id, program name and parameter name. VU1PROG_install registers
// the rows of the program table with VU1. While a program runs, VU1PROG_info turns its id into a
// row and VU1PROG_param searches that row's layout, keeping found answers in a memo. Programs that
// meet a value beyond its bound report it through VU1PROGINT_fault, which feeds the shared count
// and last message that callers read and clear.
constexpr uint8_t V432 = VU1PROG_V4_32, V416 = VU1PROG_V4_16, V48 = VU1PROG_V4_8, V332 = VU1PROG_V3_32M,
                  V232 = VU1PROG_V2_32M;
// ABS and REL fill the third field of a layout entry, and their offsets count from different
// origins: litTexture2IrradSkin has both "weights" at ABS 4 and "Coordinates" at REL 4. SGN fills
// the last field and appears here only with V416 entries; the others write false.
constexpr bool ABS = true, REL = false, SGN = true;

// The null name is what stops the scan in VU1PROG_param, so every layout has to finish with this
// entry or the scan would run past the array.
#define END {nullptr, 0, false, 0, false}

// Offsets are in quadwords. The matrix takes 1 to 4 and the state 5 to 12, so the vertex arrays
// begin at 13. Colours follow 124 further on (13 + 124 = 137), the same 124 that stands before the
// layout in this program's row; a change to one needs the other.
const VU1PROGPARAM singleDrawGouraud[] = {{"Parameters", 0, REL, V432, false}, {"MyMatrix", 1, REL, V432, false},
                                          {"State", 5, REL, V432, false},      {"Coordinates", 13, REL, V432, false},
                                          {"Colours", 137, REL, V48, false},   END};
// As singleDrawGouraud but with arrays 116 apart, so Colours sit at 13 + 116 = 129.
const VU1PROGPARAM singleDrawClipGouraud[] = {{"Parameters", 0, REL, V432, false}, {"MyMatrix", 1, REL, V432, false},
                                              {"State", 5, REL, V432, false}, {"Coordinates", 13, REL, V432, false},
                                              {"Colours", 129, REL, V48, false}, END};
// Here the arrays come before the texture and state: 5, 85 and 165 are 80 apart, and Texture
// starts where the third ends, at 245.
const VU1PROGPARAM singleDrawTexture[] = {{"Parameters", 0, REL, V432, false}, {"MyMatrix", 1, REL, V432, false},
                                          {"Coordinates", 5, REL, V432, false}, {"STQ", 85, REL, V432, false},
                                          {"Colours", 165, REL, V48, false},    {"Texture", 245, REL, V432, false},
                                          {"State", 252, REL, V432, false},     END};
// Arrays 76 apart: 20, 96, 172.
const VU1PROGPARAM singleDrawClipTexture[] = {{"Parameters", 0, REL, V432, false}, {"MyMatrix", 1, REL, V432, false},
                                              {"State", 5, REL, V432, false},      {"Texture", 13, REL, V432, false},
                                              {"Coordinates", 20, REL, V432, false}, {"STQ", 96, REL, V432, false},
                                              {"Colours", 172, REL, V48, false},   END};
// Same offsets as singleDrawClipGouraud, but the matrix is called WVP, the name that kind() gives
// VP_unlit for this program.
const VU1PROGPARAM daGouraud[] = {{"Parameters", 0, REL, V432, false}, {"WVP", 1, REL, V432, false},
                                  {"State", 5, REL, V432, false},      {"Coordinates", 13, REL, V432, false},
                                  {"Colours", 129, REL, V48, false},   END};
// The offsets of singleDrawClipTexture under other names: WVP for the matrix and UV for the
// texture coordinates, as kind() asks for them.
const VU1PROGPARAM daTexture[] = {{"Parameters", 0, REL, V432, false},   {"WVP", 1, REL, V432, false},
                                  {"State", 5, REL, V432, false},        {"Texture", 13, REL, V432, false},
                                  {"Coordinates", 20, REL, V432, false}, {"UV", 96, REL, V432, false},
                                  {"Colours", 172, REL, V48, false},     END};
// There is no Parameters entry: rain() fills in the batch itself and takes its vertex count from
// the last word of MyInputs, two vertices per drop. MyInputs covers five quadwords, 12 to 16.
const VU1PROGPARAM rain[] = {{"State", 0, REL, V432, false}, {"viewMat", 8, REL, V432, false},
                             {"MyInputs", 12, REL, V432, false}, END};
// The three split registers take one quadword each and stand side by side, here as in the other
// layouts that have them. The callers name only SplitReg1 when they ask for the splits.
const VU1PROGPARAM gouraud[] = {{"Parameters", 0, REL, V432, false},   {"MyMatrix", 1, REL, V432, false},
                                {"State", 5, REL, V432, false},        {"SplitReg1", 13, REL, V48, false},
                                {"SplitReg2", 14, REL, V48, false},    {"SplitReg3", 15, REL, V48, false},
                                {"Coordinates", 16, REL, V432, false}, {"Colours", 136, REL, V48, false},
                                END};
// The ABS entries end with the state at 252 to 259, and the REL ones number the batch from 0
// again. The batch arrays are 60 apart: 12, 72, 132.
const VU1PROGPARAM gouraudSkin[] = {{"weights", 4, ABS, V432, false},      {"PalletMatrices", 34, ABS, V432, false},
                                    {"MVPMatrix", 244, ABS, V432, false},  {"ModelMatrix", 248, ABS, V432, false},
                                    {"State", 252, ABS, V432, false},      {"Parameters", 0, REL, V432, false},
                                    {"SplitReg1", 9, REL, V48, false},     {"SplitReg2", 10, REL, V48, false},
                                    {"SplitReg3", 11, REL, V48, false},    {"Coordinates", 12, REL, V416, false},
                                    {"OutputIndices", 72, REL, V416, SGN}, {"Colours", 132, REL, V48, false},
                                    END};
// Matches singleDrawGouraud entry for entry. Two rows share it, Line and LineNodepthwrite, so a
// change here moves both.
const VU1PROGPARAM line[] = {{"Parameters", 0, REL, V432, false}, {"MyMatrix", 1, REL, V432, false},
                             {"State", 5, REL, V432, false},      {"Coordinates", 13, REL, V432, false},
                             {"Colours", 137, REL, V48, false},   END};
// The narrower V332 and V232 formats do not shrink the spacing: each vertex still has a whole
// quadword per array, giving 23, 103 and 183, 80 apart.
const VU1PROGPARAM texture[] = {{"Parameters", 0, REL, V432, false},   {"MyMatrix", 1, REL, V432, false},
                                {"State", 5, REL, V432, false},        {"Texture", 13, REL, V432, false},
                                {"SplitReg1", 20, REL, V48, false},    {"SplitReg2", 21, REL, V48, false},
                                {"SplitReg3", 22, REL, V48, false},    {"Coordinates", 23, REL, V332, false},
                                {"STQ", 103, REL, V232, false},        {"Colours", 183, REL, V48, false},
                                END};
// The four clipped layouts differ only in the name of the state and in the formats of Coordinates
// and STQ. Their arrays are 72 apart: 23, 95, 167.
#define CLIPTEXTURE(id, state, coords, stq)                                                                      \
    const VU1PROGPARAM id[] = {{"Parameters", 0, REL, V432, false}, {"MyMatrix", 1, REL, V432, false},         \
                               {state, 5, REL, V432, false},        {"Texture", 13, REL, V432, false},         \
                               {"SplitReg1", 20, REL, V48, false},  {"SplitReg2", 21, REL, V48, false},        \
                               {"SplitReg3", 22, REL, V48, false},  {"Coordinates", 23, REL, coords, false},   \
                               {"STQ", 95, REL, stq, false},        {"Colours", 167, REL, V48, false},         \
                               END};
// The state names passed here must stay spelled as in kind(), since VP_unlit looks the state up by
// that text.
CLIPTEXTURE(clipTextureCompress, "State", V332, V232)
CLIPTEXTURE(clipTextureNoalphablend, "NoalphablendState", V332, V232)
CLIPTEXTURE(clipTextureModulateNodepthwrite, "ModulateNodepthwriteState", V432, V432)
CLIPTEXTURE(clipTextureNodepthwrite, "StateNodepthwrite", V432, V432)
const VU1PROGPARAM litGouraud[] = {{"Parameters", 0, REL, V432, false},   {"MyMatrix", 1, REL, V432, false},
                                   {"State", 5, REL, V432, false},        {"WorldMatrix", 13, REL, V432, false},
                                   {"LightSources", 17, REL, V432, false}, {"SplitReg1", 24, REL, V48, false},
                                   {"SplitReg2", 25, REL, V48, false},    {"SplitReg3", 26, REL, V48, false},
                                   {"Coordinates", 27, REL, V432, false}, {"Normals", 123, REL, V432, false},
                                   {"Colours", 219, REL, V48, false},     END};
// The state lies in the batch here, not among the ABS entries as in gouraudSkin. There is no
// colour array: three material colours of one quadword each follow the last array, at 23 + 3 x 72
// = 239.
const VU1PROGPARAM litGouraudSkin[] = {
    {"weights", 4, ABS, V432, false},          {"PalletMatrices", 34, ABS, V432, false},
    {"Parameters", 0, REL, V432, false},       {"MyMatrix", 1, REL, V432, false},
    {"State", 5, REL, V432, false},            {"LightSources", 13, REL, V432, false},
    {"SplitReg1", 20, REL, V48, false},        {"SplitReg2", 21, REL, V48, false},
    {"SplitReg3", 22, REL, V48, false},        {"Coordinates", 23, REL, V416, false},
    {"Indices", 95, REL, V416, SGN},           {"Normals", 167, REL, V432, false},
    {"MatDiffuseColour", 239, REL, V48, false}, {"MatAmbientColour", 240, REL, V48, false},
    {"MatEmissiveColour", 241, REL, V48, false}, END};
// Serves two rows, LitTextureIrrad_Skin and LitTextureIrradA_Skin, and names no state or view
// matrix, so looking one up in it gives null. Arrays are 56 apart, from 4 to the material colours
// at 172.
const VU1PROGPARAM litTextureIrradASkin[] = {
    {"weights", 4, ABS, V432, false},           {"PalletMatrices", 34, ABS, V432, false},
    {"Texture", 264, ABS, V432, false},         {"Parameters", 0, REL, V432, false},
    {"SplitReg1", 1, REL, V48, false},          {"SplitReg2", 2, REL, V48, false},
    {"SplitReg3", 3, REL, V48, false},          {"Coordinates", 4, REL, V416, false},
    {"UV", 60, REL, V416, SGN},                 {"Normals", 116, REL, V432, false},
    {"MatDiffuseColour", 172, REL, V48, false}, {"MatAmbientColour", 173, REL, V48, false},
    {"MatEmissiveColour", 174, REL, V48, false}, END};
// The offsets of litTextureIrradASkin without its Texture entry.
const VU1PROGPARAM litTextureIrradBSkin[] = {
    {"weights", 4, ABS, V432, false},           {"PalletMatrices", 34, ABS, V432, false},
    {"Parameters", 0, REL, V432, false},        {"SplitReg1", 1, REL, V48, false},
    {"SplitReg2", 2, REL, V48, false},          {"SplitReg3", 3, REL, V48, false},
    {"Coordinates", 4, REL, V416, false},       {"UV", 60, REL, V416, SGN},
    {"Normals", 116, REL, V432, false},         {"MatDiffuseColour", 172, REL, V48, false},
    {"MatAmbientColour", 173, REL, V48, false}, {"MatEmissiveColour", 174, REL, V48, false}, END};
// Four arrays 48 apart (4, 52, 100, 148) lead to the material colours at 196. The second set of
// texture coordinates, STQ1, is what makes this batch one array longer than those of the A and B
// layouts.
const VU1PROGPARAM litTexture2IrradSkin[] = {
    {"weights", 4, ABS, V432, false},           {"PalletMatrices", 34, ABS, V432, false},
    {"ViewProjMatrix", 244, ABS, V432, false},  {"ViewMatrix", 248, ABS, V432, false},
    {"ModelMatrix", 252, ABS, V432, false},     {"State", 256, ABS, V432, false},
    {"Texture", 264, ABS, V432, false},         {"IrradBlock", 271, ABS, V432, false},
    {"BlendState", 281, ABS, V432, false},      {"Texture1", 289, ABS, V432, false},
    {"Parameters", 0, REL, V432, false},        {"SplitReg1", 1, REL, V48, false},
    {"SplitReg2", 2, REL, V48, false},          {"SplitReg3", 3, REL, V48, false},
    {"Coordinates", 4, REL, V416, false},       {"UV", 52, REL, V416, SGN},
    {"Normals", 100, REL, V432, false},         {"STQ1", 148, REL, V432, false},
    {"MatDiffuseColour", 196, REL, V48, false}, {"MatAmbientColour", 197, REL, V48, false},
    {"MatEmissiveColour", 198, REL, V48, false}, END};
// Everything lies in the batch, with no ABS entries. LitTextureIrrad reads this layout too, so the
// offsets have to suit both rows. Arrays are 72 apart from 57, and the material colours begin at
// 273.
const VU1PROGPARAM litTextureIrradEnvmap[] = {
    {"Parameters", 0, REL, V432, false},        {"ModelViewProjMatrix", 1, REL, V432, false},
    {"ViewMatrix", 5, REL, V432, false},        {"ModelMatrix", 9, REL, V432, false},
    {"State", 13, REL, V432, false},            {"Texture", 21, REL, V432, false},
    {"Texture1", 28, REL, V432, false},         {"IrradBlock", 35, REL, V432, false},
    {"EnvState", 45, REL, V432, false},         {"EnvmapColour", 53, REL, V432, false},
    {"SplitReg1", 54, REL, V48, false},         {"SplitReg2", 55, REL, V48, false},
    {"SplitReg3", 56, REL, V48, false},         {"Coordinates", 57, REL, V416, false},
    {"UV", 129, REL, V416, SGN},                {"Normals", 201, REL, V432, false},
    {"MatDiffuseColour", 273, REL, V48, false}, {"MatAmbientColour", 274, REL, V48, false},
    {"MatEmissiveColour", 275, REL, V48, false}, END};
// ShadowColour directly follows the single vertex array: 16 + 164 = 180. shadow() reads it as four
// floats, hence V432 and not the V48 of the Colours arrays.
const VU1PROGPARAM arbitraryShadow[] = {{"Parameters", 0, REL, V432, false},   {"MyMatrix", 1, REL, V432, false},
                                        {"State", 5, REL, V432, false},        {"SplitReg1", 13, REL, V48, false},
                                        {"SplitReg2", 14, REL, V48, false},    {"SplitReg3", 15, REL, V48, false},
                                        {"Coordinates", 16, REL, V432, false}, {"ShadowColour", 180, REL, V432, false},
                                        END};
// ShadowColour is an ABS entry here, right after the state (252 + 8 = 260), whereas
// arbitraryShadow carries it inside the batch.
const VU1PROGPARAM arbitraryShadowSkin[] = {
    {"weights", 4, ABS, V432, false},     {"PalletMatrices", 34, ABS, V432, false},
    {"MVPMatrix", 244, ABS, V432, false}, {"ModelMatrix", 248, ABS, V432, false},
    {"State", 252, ABS, V432, false},     {"ShadowColour", 260, ABS, V432, false},
    {"Parameters", 0, REL, V432, false},  {"SplitReg1", 9, REL, V48, false},
    {"SplitReg2", 10, REL, V48, false},   {"SplitReg3", 11, REL, V48, false},
    {"Coordinates", 12, REL, V416, false}, {"OutputIndices", 84, REL, V416, SGN}, END};
// One state serves both passes of xfade(), while each pass has its own texture and offset. The
// fade and the two offsets follow the arrays at 174 + 72 = 246. The "GeomName::" prefix is part of
// the name that lookups compare.
const VU1PROGPARAM xfadeScrollTexture[] = {
    {"Parameters", 0, REL, V432, false},     {"MyMatrix", 1, REL, V432, false},
    {"State", 5, REL, V432, false},          {"Texture", 13, REL, V432, false},
    {"Texture1", 20, REL, V432, false},      {"SplitReg1", 27, REL, V48, false},
    {"SplitReg2", 28, REL, V48, false},      {"SplitReg3", 29, REL, V48, false},
    {"Coordinates", 30, REL, V332, false},   {"STQ", 102, REL, V232, false},
    {"Colours", 174, REL, V48, false},       {"GeomName::XFade", 246, REL, V432, false},
    {"GeomName::UVOffset0", 247, REL, V432, false}, {"GeomName::UVOffset1", 248, REL, V432, false}, END};
#undef END
#undef CLIPTEXTURE

// The programs without a built-in method read the layouts of their
// nearest relatives: LitTextureIrrad that of LitTextureIrradEnvmap (the
// environment pass left out), LitTextureIrrad_Skin that of
// LitTextureIrradA_Skin.
const VU1PROGINFO programs[] = {
    {1, "SingleDrawClipGouraud", 410, 2, 64, 480, 116, singleDrawClipGouraud},
    {2, "SingleDrawClipTexture", 437, 2, 64, 480, 76, singleDrawClipTexture},
    {3, "SingleDrawGouraud", 71, 1, 3, 510, 124, singleDrawGouraud},
    {4, "SingleDrawTexture", 74, 1, 3, 510, 80, singleDrawTexture},
    {5, "LitTextureIrrad_Skin", 554, 3, 296, 364, 0, litTextureIrradASkin},
    {6, "LitTextureIrrad", 354, 2, 3, 510, 0, litTextureIrradEnvmap},
    {7, "ClipTextureCompress", 491, 2, 64, 480, 72, clipTextureCompress},
    {8, "Gouraud_Skin", 420, 2, 260, 382, 60, gouraudSkin},
    {9, "Gouraud", 125, 1, 3, 510, 120, gouraud},
    {10, "ClipTextureNoalphablend", 491, 2, 64, 480, 72, clipTextureNoalphablend},
    {11, "ClipTextureModulateNodepthwrite", 491, 2, 64, 480, 72, clipTextureModulateNodepthwrite},
    {12, "ClipTextureNodepthwrite", 491, 2, 64, 480, 72, clipTextureNodepthwrite},
    {13, "LitTexture2Irrad_Skin", 596, 3, 296, 364, 48, litTexture2IrradSkin},
    {14, "LitTextureIrradA_Skin", 554, 3, 296, 364, 56, litTextureIrradASkin},
    {15, "LitTextureIrradB_Skin", 554, 3, 296, 364, 56, litTextureIrradBSkin},
    {16, "Line", 71, 1, 3, 510, 124, line},
    {17, "ArbitraryShadow_Skin", 420, 2, 261, 381, 72, arbitraryShadowSkin},
    {18, "ArbitraryShadow", 125, 1, 3, 510, 164, arbitraryShadow},
    {19, "Texture", 128, 1, 3, 510, 80, texture},
    {20, "LitGouraud_Skin", 502, 2, 244, 390, 72, litGouraudSkin},
    {21, "LitGouraud", 195, 1, 3, 510, 96, litGouraud},
    {22, "XFadeScrollTexture", 899, 4, 64, 480, 72, xfadeScrollTexture},
    {23, "Rain", 129, 1, 981, 21, 0, rain},
    {24, "LineNodepthwrite", 71, 1, 3, 510, 124, line},
    {25, "LitTextureIrradEnvmap", 432, 2, 3, 510, 72, litTextureIrradEnvmap},
    {26, "DATexture", 437, 2, 64, 480, 76, daTexture},
    {27, "DAGouraud", 410, 2, 64, 480, 116, daGouraud},
};
// The rows run from id 1 upwards without gaps, so the count is also the highest id. VU1PROG_info
// relies on this when it indexes by id - 1; a new row has to go at the end with the next id.
constexpr uint32_t PROGRAMS = sizeof programs / sizeof programs[0];

// State behind the fault functions. The count and message are reset by VU1PROG_clearfaults, but
// the printed text is kept for the whole run.
struct Faults {
    int32_t count = 0;
    char message[256] = "";
    std::string printed;  // the distinct messages printed so far
};
// A function-local static is built on the first call, so a fault can be reported whatever the
// order in which other statics are initialised.
Faults &faults() {
    static Faults f;
    return f;
}
}  // namespace

// Id 0 and ids past the last row give null; id 27 gives programs[26].
const VU1PROGINFO *VU1PROG_info(uint32_t id) { return id >= 1 && id <= PROGRAMS ? &programs[id - 1] : nullptr; }

// Scans the rows in order and needs a non-null name, as its first letter is read before the full
// comparison. The match is exact and case-sensitive.
const VU1PROGINFO *VU1PROG_find(const char *name) {
    for (const VU1PROGINFO &p : programs)
        if (p.name[0] == name[0] && std::strcmp(p.name, name) == 0) return &p;
    return nullptr;
}

namespace {
// The programs ask for the same few names of their layouts in every batch
// (a dozen a batch), each from the one string in the program: the answer
// last found for a program and a name's address is kept, and taken again
// only when its name is the one asked for.  The slot a pair takes is all
// that the addresses decide.  Made on first use: the game heap starts
// where the program's statics end.
struct ParamMemo {
    // Null in an unused slot, which can then never match a lookup.
    const VU1PROGINFO *program;
    // The caller's pointer, kept for comparing addresses; the text itself is not copied.
    const char *name;
    // Points into one of the constant layouts above, so it stays valid for the whole run.
    const VU1PROGPARAM *param;
};
// Tied to the shift by 24 in VU1PROG_param: the top byte of a 32-bit key gives 0 to 255. Changing
// the size means changing the shift.
constexpr uint32_t MEMO_SLOTS = 256;
ParamMemo *paramMemo = nullptr;
}  // namespace

// Tries the memo slot first and scans the layout only on a miss. The result is null for a null
// program, so what VU1PROG_info returns can be passed straight in, and also for a name the layout
// lacks.
const VU1PROGPARAM *VU1PROG_param(const VU1PROGINFO *program, const char *name) {
    if (!program) return nullptr;
    // The empty parentheses zero the slots. Without them the test below could match garbage and
    // follow a wild param pointer.
    if (!paramMemo) paramMemo = new ParamMemo[MEMO_SLOTS]();
    // The multiply carries differences in the low bits of the name's address up into the top byte,
    // the part that picks the slot.
    const uint32_t key = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(name) * 0x9E3779B1u) ^
                         static_cast<uint32_t>(reinterpret_cast<uintptr_t>(program) >> 4);
    // A key of 0xAB123456 takes slot 0xAB, or 171. No bounds check is needed, since the shift
    // leaves eight bits.
    ParamMemo &m = paramMemo[key >> 24];
    // The program is compared first, so an empty slot fails before its null param is touched. An
    // equal address is not enough, because the same memory may since hold other text; the stored
    // entry's name is therefore checked again, with the string comparison skipped when both
    // pointers are the same.
    if (m.program == program && m.name == name && (m.param->name == name || std::strcmp(m.param->name, name) == 0))
        return m.param;
    // Most names differ in their first letter: that is compared first.
    for (const VU1PROGPARAM *p = program->params; p->name; ++p)
        if (p->name[0] == name[0] && std::strcmp(p->name, name) == 0) {
            // Replaces whatever pair held the slot. Two pairs that share one slot still get right
            // answers, but push each other out and are scanned for again.
            m = {program, name, p};
            return p;
        }
    // A miss is not remembered, so asking again for an absent name walks the whole layout again.
    return nullptr;
}

// Pairs each row's id and name with the function VU1PROGINT_function gives for that id, so a new
// row needs a function there as well.
void VU1PROG_install() {
    for (const VU1PROGINFO &p : programs) VU1_register(p.id, p.name, VU1PROGINT_function(p.id));
}

int32_t VU1PROG_faults() { return faults().count; }
// Points at the shared buffer, so the text changes with the next fault or clear; copy it to keep
// it. It is empty when nothing has been reported since the last clear.
const char *VU1PROG_message() { return faults().message; }
// Leaves the printed messages alone: a fault already printed is counted again after a clear but
// not printed again.
void VU1PROG_clearfaults() {
    faults().count = 0;
    faults().message[0] = 0;
}

// Records that a value went past its bound, and returns to the caller, which carries on with a
// value of its own choosing; rain() draws the reduced number of drops. A value of 40 against a
// bound of 30 ends the message with "40 beyond 30".
void VU1PROGINT_fault(const char *program, const char *what, uint32_t value, uint32_t bound) {
    Faults &f = faults();
    // Counted before the check for repeats, so the count covers every report and not just the
    // distinct ones.
    ++f.count;
    // A message too long for the buffer is cut to 255 characters and still terminated.
    std::snprintf(f.message, sizeof f.message, "%s: %s %u beyond %u", program, what, value, bound);
    // The newline closes the entry, so "beyond 2" is not taken for a repeat of "beyond 21".
    const std::string line = std::string(f.message) + "\n";
    if (f.printed.find(line) != std::string::npos) return;
    // Limits the memory used for remembered messages. Once the text reaches 16384 characters, new
    // messages are no longer stored and so print each time they occur.
    if (f.printed.size() < 16384) f.printed += line;
    std::fprintf(stderr, "VU1 program: %s", line.c_str());
}
