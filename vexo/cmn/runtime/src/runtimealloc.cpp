// Textures and render states built for the "RUNTIME_ALLOC::" imports of
// loaded objects from their property texts.
//
// The properties apply in the order they appear; a property applies only
// when its name matches exactly and it has exactly the values its table
// lists, anything else is ignored without a message.  Enumerated values are
// looked up among every name the constructor knows, whatever the property:
// only the number counts, and an unknown name prints the table's message
// and counts as 0.
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "vexo/include/cmn/vexo/dynamicloader.h"
#include "vexo/include/cmn/vexo/geoprimstate.h"
#include "vexo/include/cmn/vexo/print.h"
#include "vexo/include/cmn/vexo/runtimealloc.h"
#include "vexo/include/cmn/vexo/tar.h"

using namespace VEXOInternal;
using VEXO::PrintMessage;

namespace {
// One row of a lookup table: the exact text a property value may carry and the number that stands
// for it. Several texts may share a number, so a row cannot be found back from its number.
struct Name {
    const char *text;
    int32_t number;
};

// All texture enumerations share this one table, so a value of the wrong kind still yields its
// number: "VEXO::MMM_LINEAR" given to SetClampMode is found as 4 and dropped there by the range
// test. The -1 rows are known names that the callers below turn away, so they print no message and
// change nothing.
const Name TAR_NAMES[] = {
    {"VEXO::CM_CLAMP", 1},           {"VEXO::CM_WRAP", 0},
    {"VEXO::CM_MIRROR", -1},         {"VEXO::FM_POINT", 0},
    {"VEXO::FM_BILINEAR", 1},        {"VEXO::FM_ANISOTROPIC", -1},
    {"VEXO::MMM_OFF", 0},            {"VEXO::MMM_NEAREST", 2},
    {"VEXO::MMM_LINEAR", 4},         {"VEXO::PS2CM_REPEAT", 0},
    {"VEXO::PS2CM_CLAMP", 1},        {"VEXO::PS2CM_REGION_CLAMP", 2},
    {"VEXO::PS2CM_REGION_REPEAT", 3}, {"VEXO::PS2TF_MODULATE", 0},
    {"VEXO::PS2TF_DECAL", 1},        {"VEXO::PS2TF_HIGHLIGHT", 2},
    {"VEXO::PS2TF_HIGHLIGHT2", 3},   {"VEXO::PS2CC_RGB", 0},
    {"VEXO::PS2CC_RGBA", 1},         {"VEXO::DMA_NODISPOSE", 0},
    {"VEXO::DMA_NOCOPY", 1},         {"VEXO::DMA_COPY", 2},
};

// The numbers are the values written into the register fields, so they must not be renumbered. The
// ALPHA_ names form two groups that both run 0 to 2, one for the colour operands and one for the
// alpha operand; ALPHA_ZERO and ALPHA_FIX are both 2 and the position of the value decides which
// is meant.
const Name STATE_NAMES[] = {
    {"VEXO::PT_POINTLIST", 0},      {"VEXO::PT_LINELIST", 1},     {"VEXO::PT_LINESTRIP", 2},
    {"VEXO::PT_LINELOOP", 3},       {"VEXO::PT_TRIANGLELIST", 4}, {"VEXO::PT_TRIANGLESTRIP", 5},
    {"VEXO::PT_TRIANGLEFAN", 6},    {"VEXO::PT_QUADLIST", 7},     {"VEXO::PT_QUADSTRIP", 8},
    {"VEXO::PT_POLYGON", 9},        {"VEXO::PT_SPRITE", 10},      {"VEXO::S_FLAT", 0},
    {"VEXO::S_GOURAUD", 1},         {"VEXO::S_SPECULAR", 2},      {"VEXO::ABM_OFF", 0},
    {"VEXO::ABM_BLEND", 1},         {"VEXO::ABM_ADD", 2},         {"VEXO::ABM_ATTENUATE", 3},
    {"VEXO::ABM_MODULATE", 4},      {"VEXO::ABM_SUBTRACT", 5},    {"VEXO::ABM_CUSTOM", 6},
    {"VEXO::ATM_NEVER", 0},         {"VEXO::ATM_ALWAYS", 1},      {"VEXO::ATM_LESS", 2},
    {"VEXO::ATM_LEQUAL", 3},        {"VEXO::ATM_EQUAL", 4},       {"VEXO::ATM_GEQUAL", 5},
    {"VEXO::ATM_GREATER", 6},       {"VEXO::ATM_NOTEQUAL", 7},    {"VEXO::TM_OPAQUE", 0},
    {"VEXO::TM_ALPHA", 1},          {"VEXO::TM_CHROMAKEY", 2},    {"VEXO::DTM_NEVER", 0},
    {"VEXO::DTM_ALWAYS", 1},        {"VEXO::DTM_NOTEQUAL", 2},    {"VEXO::DTM_LESS", 3},
    {"VEXO::DTM_LEQUAL", 4},        {"VEXO::DTM_EQUAL", 5},       {"VEXO::DTM_GEQUAL", 6},
    {"VEXO::DTM_GREATER", 7},       {"VEXO::TCT_STQ", 0},         {"VEXO::TCT_UV", 1},
    {"VEXO::CD_CLOCKWISE", 0},      {"VEXO::CD_COUNTERCLOCKWISE", 1}, {"VEXO::DBT_NONE", 0},
    {"VEXO::DBT_Z", 1},             {"VEXO::DBT_W", 2},           {"VEXO::AF_KEEP", 0},
    {"VEXO::AF_FBONLY", 1},         {"VEXO::AF_ZBONLY", 2},       {"VEXO::AF_RGBONLY", 3},
    {"VEXO::ALPHA_CS", 0},          {"VEXO::ALPHA_CD", 1},        {"VEXO::ALPHA_ZERO", 2},
    {"VEXO::ALPHA_AS", 0},          {"VEXO::ALPHA_AD", 1},        {"VEXO::ALPHA_FIX", 2},
};

// N is deduced from the array, so a table can grow without a separate count to maintain. The
// message must hold exactly one %s, which receives the text that was not found.
template <size_t N>
int32_t number(const Name (&names)[N], const char *text, const char *message) {
    // The comparison is exact, including case and the "VEXO::" prefix.
    for (const Name &n : names)
        if (strcmp(n.text, text) == 0) return n.number;
    // The 0 returned here looks the same as a real 0 to the caller. An unknown clamp mode
    // therefore prints the message and then sets REPEAT, because 0 is also the number of
    // VEXO::CM_WRAP.
    PrintMessage(0, message, text);
    return 0;
}

// A decimal integer, held to the 32-bit range.
int32_t integer(const char *text) {
    // Base 10 reads "0x10" as 0, stopping at the x; text without digits also gives 0, and "12abc"
    // gives 12.
    const long v = strtol(text, nullptr, 10);
    // Where long is 64 bits wide the value can exceed int32_t, so it is clamped before the cast:
    // "3000000000" becomes 2147483647.
    return v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : static_cast<int32_t>(v);
}

// Only the exact lower-case word counts; "TRUE" and "1" are both false.
bool isTrue(const char *text) { return strcmp(text, "true") == 0; }
// There is no bounds check, so the caller must have compared mCount first, through named() or
// directly.
const char *value(const Property &p, int32_t i) { return p.mpValues[i].mpText; }
// Checking the count together with the name is what lets callers read values 0 to values - 1
// without another test.
bool named(const Property &p, const char *name, int32_t values) {
    return strcmp(p.mpName, name) == 0 && p.mCount == values;
}

// ---- textures

const char TAR_API_MESSAGE[] = "INTERNAL ERROR: Invalid TAR api function parameter '%s'\n";
const char TAR_VALUE_MESSAGE[] = "INTERNAL ERROR: Invalid TAR value %s\n";

// Handles the settings that take a single value. The count is checked before value(p, 0) is read,
// and a name that matches no branch leaves the texture as it was.
void applyTextureApi(VEXO::TARExtension &ext, const Property &p) {
    if (p.mCount != 1) return;
    const char *v = value(p, 0);
    if (strcmp(p.mpName, "SetClampMode") == 0) {
        const int32_t n = number(TAR_NAMES, v, TAR_API_MESSAGE);
        // VEXO::CM_MIRROR is -1 and fails this test, so both directions keep their earlier mode.
        if (n == 0 || n == 1) {
            const uint32_t mode = n ? VEXO::TARExtension::CLAMP : VEXO::TARExtension::REPEAT;
            ext.SetWMS(mode);
            ext.SetWMT(mode);
        }
    } else if (strcmp(p.mpName, "SetFilterMode") == 0) {
        const int32_t n = number(TAR_NAMES, v, TAR_API_MESSAGE);
        // VEXO::FM_ANISOTROPIC is -1 and leaves the filter unchanged.
        if (n == 0 || n == 1) ext.SetMMAG(n);
    } else if (strcmp(p.mpName, "SetMIPMAPLODBias") == 0) {
        (void)atof(v);  // read, not used
    } else if (strcmp(p.mpName, "SetMIPMAPMode") == 0) {
        const int32_t n = number(TAR_NAMES, v, TAR_API_MESSAGE);
        // These are the three numbers of the MMM_ names; a name of another kind that yields 1, 3
        // or -1 is dropped.
        if (n == 0 || n == 2 || n == 4) ext.SetMMIN(n);
    }
}

// Replaces one field of mSampling and keeps the rest. With shift 10 and mask 3, a value of 2
// clears bits 10 and 11 and then sets 0x800. The mask also cuts a negative value to its low bits:
// -16 in the 12-bit field at shift 12 is stored as 0xFF0.
void setSampling(VEXO::TARExtension &ext, int32_t shift, uint32_t mask, uint32_t v) {
    ext.mSampling = (ext.mSampling & ~(mask << shift)) | (v & mask) << shift;
}

// A fraction of a texture's size in whole texels; a product beyond the
// integers (a damaged file's) saturates, and one that is not a number is 0.
uint32_t texels(float fraction, float size) {
    // The cast below drops the fraction: 0.3 of a 64-texel side is 19.2 and gives 19.
    const float t = fraction * size;
    // Only a NaN differs from itself. It would fail both range tests below and reach the integer
    // cast, which is undefined for it.
    if (t != t) return 0;
    if (t <= -2147483648.0f) return static_cast<uint32_t>(INT32_MIN);
    // The bound is 2^31 because a float cannot hold 2147483647 exactly.
    if (t >= 2147483648.0f) return static_cast<uint32_t>(INT32_MAX);
    // Going through int32_t keeps a negative product defined: -32 becomes 0xFFFFFFE0, whereas a
    // direct cast of a negative float to unsigned would be undefined.
    return static_cast<uint32_t>(static_cast<int32_t>(t));
}

// Handles the PS2EXTOBJ_ settings of a texture. The minimum and maximum of a region come as
// separate properties but are set as a pair, so each branch passes the other bound back as it
// currently stands.
void applyTexturePlatform(VEXO::TARExtension &ext, const Property &p) {
    // The lambdas read values only when called, after named() has confirmed the count. This also
    // means that a lookup message is printed only for a property that matched.
    auto enumValue = [&] { return static_cast<uint32_t>(number(TAR_NAMES, value(p, 0), TAR_VALUE_MESSAGE)); };
    auto f = [&](int32_t i) { return static_cast<float>(atof(value(p, i))); };
    auto i0 = [&] { return integer(value(p, 0)); };
    const float w = static_cast<float>(ext.GetWidth()), h = static_cast<float>(ext.GetHeight());
    if (named(p, "PS2EXTOBJ_SetClampH", 1)) ext.SetWMS(enumValue());
    else if (named(p, "PS2EXTOBJ_SetClampV", 1)) ext.SetWMT(enumValue());
    else if (named(p, "PS2EXTOBJ_SetMinU", 1)) ext.SetRegionU(texels(f(0), w), ext.MaxU());
    else if (named(p, "PS2EXTOBJ_SetMinV", 1)) ext.SetRegionV(texels(f(0), h), ext.MaxV());
    else if (named(p, "PS2EXTOBJ_SetMaxU", 1)) ext.SetRegionU(ext.MinU(), texels(f(0), w));
    else if (named(p, "PS2EXTOBJ_SetMaxV", 1)) ext.SetRegionV(ext.MinV(), texels(f(0), h));
    else if (named(p, "PS2EXTOBJ_SetRegionRepeatMaxMinU", 2)) ext.SetRegionRepeatMaxMinU(f(0), f(1));
    else if (named(p, "PS2EXTOBJ_SetRegionRepeatMaxMinV", 2)) ext.SetRegionRepeatMaxMinV(f(0), f(1));
    else if (named(p, "PS2EXTOBJ_SetColourComponent", 1)) ext.SetTCC(enumValue() & 1u);
    else if (named(p, "PS2EXTOBJ_SetTextureFunction", 1)) ext.SetTFX(enumValue());
    else if (named(p, "PS2EXTOBJ_SetSmallestLevelToUpload", 1)) ext.SetSmallestLevelToUpload(i0());
    else if (named(p, "PS2EXTOBJ_SetLargestLevelToUpload", 1)) ext.SetLargestLevelToUpload(i0());
    else if (named(p, "PS2EXTOBJ_SetL", 1)) setSampling(ext, 10, 3u, static_cast<uint32_t>(i0()));
    else if (named(p, "PS2EXTOBJ_SetK", 1)) setSampling(ext, 12, 0xFFFu, static_cast<uint32_t>(i0()));
    else if (named(p, "PS2EXTOBJ_SetLCM", 1)) setSampling(ext, 9, 1u, static_cast<uint32_t>(i0()));
}

// The block of count textures over shape: the first built from it.
VEXO::TAR *newTextures(const SHAPE *shape, int32_t count) {
    // Allocate stops the program when the hook has no room; null reaches
    // here only when the stop returns (as in tests).
    void *block = Allocate(static_cast<unsigned int>(count) * sizeof(VEXO::TAR), "VEXO::TAR new[]");
    // Only element 0 is constructed here. The others stay raw memory until
    // RuntimeAllocTARConstructor copies the finished first one into them.
    return block ? ::new (block) VEXO::TAR(shape) : nullptr;
}

// ---- render states

const char STATE_API_MESSAGE[] = "INTERNAL ERROR: Invalid GeoPrimState function parameter '%s'\n";
const char STATE_VALUE_MESSAGE[] = "INTERNAL ERROR: Invalid GeoPrimState value %s\n";

using Ext = VEXO::GeoPrimStateExtension;

// The 64-bit form of setSampling. For shift 4 and mask 0xFF, a value of 0x80 clears bits 4 to 11
// and sets 0x800. Arguments are 64-bit because some fields lie at bit 32, where a 32-bit shift
// would be undefined.
void setBits(uint64_t &word, int32_t shift, uint64_t mask, uint64_t v) {
    word = (word & ~(mask << shift)) | (v & mask) << shift;
}
// PRIM fields.
enum { PRIM_IIP = 3, PRIM_TME = 4, PRIM_FGE = 5, PRIM_ABE = 6, PRIM_AA1 = 7, PRIM_FST = 8 };
// TEST fields.
enum { TEST_ATE = 0, TEST_ATST = 1, TEST_AREF = 4, TEST_AFAIL = 12, TEST_DATE = 14, TEST_DATM = 15 };

void primBit(Ext &e, int32_t bit, bool on) { setBits(e.Low(Ext::QW_PRIM), bit, 1, on); }
// Replaces the whole ALPHA word and turns blending on, so it also overrides an earlier
// SetTransparencyMethod that had turned it off.
void blend(Ext &e, uint64_t alpha) {
    e.Low(Ext::QW_ALPHA) = alpha;
    primBit(e, PRIM_ABE, true);
}

// Handles the single-value settings of a render state. The lookup lambda runs only inside a
// matching branch, so an ignored property prints nothing.
void applyStateApi(VEXO::GeoPrimState &s, const Property &p) {
    if (p.mCount != 1) return;
    Ext &e = s.Extension();
    const char *name = p.mpName, *v = value(p, 0);
    auto n = [&] { return number(STATE_NAMES, v, STATE_API_MESSAGE); };
    if (strcmp(name, "SetPrimitiveType") == 0) {
        const int32_t t = n();
        // The range is tested before the cast, so no number outside the enumeration reaches the
        // setter.
        if (t >= 0 && t <= VEXO::PT_SPRITE) s.SetPrimitiveType(static_cast<VEXO::PrimitiveType>(t));
    } else if (strcmp(name, "SetShading") == 0) {
        const int32_t t = n();
        // VEXO::S_SPECULAR is 2 and keeps the current shading bit.
        if (t == 0 || t == 1) primBit(e, PRIM_IIP, t == 1);
    } else if (strcmp(name, "SetCullEnable") == 0) {
        // no effect on the state
    } else if (strcmp(name, "SetTextureEnable") == 0) {
        primBit(e, PRIM_TME, isTrue(v));
    } else if (strcmp(name, "SetTextureCoordType") == 0) {
        primBit(e, PRIM_FST, n() & 1);
    } else if (strcmp(name, "SetDepthTestMethod") == 0) {
        const int32_t t = n();
        if (t >= 0 && t <= VEXO::DTM_GREATER) s.SetDepthTestMethod(static_cast<VEXO::DepthTestMethod>(t));
    } else if (strcmp(name, "SetTransparencyMethod") == 0) {
        const int32_t t = n();
        // VEXO::TM_CHROMAKEY is 2 and keeps the current blending bit.
        if (t == 0 || t == 1) primBit(e, PRIM_ABE, t == 1);
    } else if (strcmp(name, "SetChromaColour") == 0) {
        unsigned int colour = 0;
        (void)sscanf(v, "0x%x", &colour);  // read, not used
    } else if (strcmp(name, "SetAlphaBlendMode") == 0) {
        switch (n()) {
        // Only the enable bit is cleared; the ALPHA word stays and takes effect again if blending
        // is re-enabled.
        case 0: primBit(e, PRIM_ABE, false); break;
        // These words use the layout built in PS2EXTOBJ_SetAlphaBlend: four 2-bit operands from
        // bit 0 and the fixed value at bit 32. 0x44 holds 0, 1, 0, 1, which is (CS - CD) * AS +
        // CD.
        case 1: blend(e, 0x8000000044ull); break;
        case 2: blend(e, 0x8000000048ull); break;
        case 3: blend(e, 0x8000000088ull); break;
        // The low byte 0x62 holds 2, 0, 2, 1, which is (ZERO - CS) * FIX + CD. This is the one
        // mode here whose equation uses the fixed 0x80.
        case 5: blend(e, 0x8000000062ull); break;
        default: break;  // modulate and custom: unchanged
        }
    } else if (strcmp(name, "SetAlphaTestEnable") == 0) {
        setBits(e.Low(Ext::QW_TEST), TEST_ATE, 1, isTrue(v));
    } else if (strcmp(name, "SetAlphaCompareValue") == 0) {
        setBits(e.Low(Ext::QW_TEST), TEST_AREF, 0xFF, static_cast<uint64_t>(integer(v)));
    } else if (strcmp(name, "SetAlphaTestMethod") == 0) {
        // The eight ATM_ numbers fill the 3-bit field exactly; a larger number from another kind
        // of name is cut, so 10 would be stored as 2.
        setBits(e.Low(Ext::QW_TEST), TEST_ATST, 7, static_cast<uint64_t>(n()));
    }
}

// Handles the PS2EXTOBJ_ settings of a render state, editing the register words in the extension
// directly. named() guards the value count before n(i) or yes() reads anything.
void applyStatePlatform(VEXO::GeoPrimState &s, const Property &p) {
    Ext &e = s.Extension();
    auto n = [&](int32_t i) { return static_cast<uint64_t>(number(STATE_NAMES, value(p, i), STATE_VALUE_MESSAGE)); };
    auto yes = [&] { return isTrue(value(p, 0)); };
    if (named(p, "PS2EXTOBJ_SetAlphaFail", 1)) {
        setBits(e.Low(Ext::QW_TEST), TEST_AFAIL, 3, n(0));
    } else if (named(p, "PS2EXTOBJ_SetAntiAlias", 1)) {
        primBit(e, PRIM_AA1, yes());
    } else if (named(p, "PS2EXTOBJ_SetDestinationAlphaMode", 1)) {
        setBits(e.Low(Ext::QW_TEST), TEST_DATM, 1, yes());
    } else if (named(p, "PS2EXTOBJ_SetDestinationAlphaTest", 1)) {
        setBits(e.Low(Ext::QW_TEST), TEST_DATE, 1, yes());
    } else if (named(p, "PS2EXTOBJ_SetAlphaBlend", 5)) {
        // The mask keeps the fixed value inside its 8 bits, so -1 becomes 255 and cannot spill
        // over the rest of the word.
        const uint64_t fix = static_cast<uint64_t>(integer(value(p, 4))) & 0xFF;
        // The values ALPHA_CS, ALPHA_CD, ALPHA_AS, ALPHA_CD, 128 give 0 | 1 << 2 | 0 | 1 << 6 |
        // 0x80 << 32 = 0x8000000044, the same word as VEXO::ABM_BLEND.
        blend(e, (n(0) & 3) | (n(1) & 3) << 2 | (n(2) & 3) << 4 | (n(3) & 3) << 6 | fix << 32);
    } else if (named(p, "PS2EXTOBJ_SetFST", 1)) {
        primBit(e, PRIM_FST, yes());
    } else if (named(p, "PS2EXTOBJ_SetFogEnable", 1)) {
        primBit(e, PRIM_FGE, yes());
    } else if (named(p, "PS2EXTOBJ_SetZWritesEnable", 1)) {
        // The bit is a mask that blocks depth writes, hence the negation: "true" stores 0.
        setBits(e.Low(Ext::QW_ZBUF), 32, 1, !yes());
        e.SetSlot(Ext::SLOT_ZBUF_SHIFT, true);
    } else if (named(p, "PS2EXTOBJ_SetRenderMask", 1)) {
        // Writes the same bit as PS2EXTOBJ_SetZWritesEnable, so the later of the two wins. A value
        // of 0 blocks depth writes and any other number allows them.
        setBits(e.Low(Ext::QW_ZBUF), 32, 1, integer(value(p, 0)) == 0);
        e.SetSlot(Ext::SLOT_ZBUF_SHIFT, true);
    } else if (named(p, "PS2EXTOBJ_SetAlphaCorrection", 1)) {
        e.Low(Ext::QW_FBA) = (e.Low(Ext::QW_FBA) & ~1ull) | static_cast<uint64_t>(static_cast<int64_t>(integer(value(p, 0))));
        e.SetSlot(Ext::SLOT_FBA_SHIFT, true);
    }
}
}  // namespace

// SHAPENAME creates the block, later properties adjust its first texture, and the remaining
// textures are copied from it at the end. The parser owns the text behind p, so it has to live
// through the whole loop.
void *VEXOInternal::RuntimeAllocTARConstructor(const char *properties, VEXO::DynamicLoader &loader, int &count,
                                               bool &destroyWithLoader) {
    PropertyParser parser(properties);
    VEXO::TAR *first = nullptr;
    int32_t made = 1;
    for (int32_t i = 0; i < parser.Count(); ++i) {
        const Property &p = parser[i];
        // UID counts by name alone, whatever its values, and also before SHAPENAME. The flag is
        // only ever set here, never cleared.
        if (strcmp(p.mpName, "UID") == 0) {
            destroyWithLoader = true;
        } else if (!first) {
            if (!named(p, "SHAPENAME", 2)) continue;  // nothing applies before the texture
            // The second value is the number of textures. "SHAPENAME=abcd,3" makes three, while
            // zero, a negative number or plain text makes one.
            made = integer(value(p, 1));
            if (made < 1) {
                made = 1;
            } else if (made > RUNTIME_TAR_MAX) {
                PrintMessage(0, "TAR: %d textures asked of %s; %d are made.\n", made, value(p, 0), RUNTIME_TAR_MAX);
                made = RUNTIME_TAR_MAX;
            }
            // The block must already be sized for all the textures here, since it is not enlarged
            // later.
            first = newTextures(FindObjectShape(value(p, 0), loader), made);
        } else if (named(p, "CLUTNAME", 1)) {
            // When the palette image is not found, the texture keeps the one it has.
            if (const SHAPE *clut = FindObjectShape(value(p, 0), loader)) first->SwapClut(clut);
        } else if (strncmp(p.mpName, "PS2EXTOBJ", 9) == 0) {
            applyTexturePlatform(first->Extension(), p);
        } else {
            applyTextureApi(first->Extension(), p);
        }
    }
    // Reached without a usable SHAPENAME or when the allocation gave null. The matching destructor
    // accepts the null.
    if (!first) {
        count = 1;
        return nullptr;
    }
    // Copying after the loop lets the copies start from a texture that has received all its
    // properties, including those listed after SHAPENAME.
    for (int32_t i = 1; i < made; ++i) ::new (first + i) VEXO::TAR(*first);
    // The caller must hand this same count to RuntimeAllocTARDestructor, which derives the size to
    // free from it.
    count = made;
    return first;
}

void VEXOInternal::RuntimeAllocTARDestructor(void *object, int count) {
    if (!object) return;
    if (count < 1) count = 1;  // the block always holds its first texture
    VEXO::TAR *textures = static_cast<VEXO::TAR *>(object);
    // Placement new built these objects, so their destructors are called by hand before the memory
    // goes back through VEXOFree.
    for (int i = 0; i < count; ++i) textures[i].~TAR();
    VEXOFree(object, static_cast<unsigned int>(count) * sizeof(VEXO::TAR));
}

// Builds a single state, so the loader and the count are left untouched. Properties change the
// defaults in text order, and a later one overrides an earlier one for the same field.
void *VEXOInternal::RuntimeAllocGeoPrimStateConstructor(const char *properties, VEXO::DynamicLoader &, int &,
                                                        bool &destroyWithLoader) {
    VEXO::GeoPrimState *state = new ("VEXO::GeoPrimState new") VEXO::GeoPrimState;
    // Leaves before parsing, so a UID in the text does not set destroyWithLoader in this case.
    if (!state) return nullptr;
    PropertyParser parser(properties);
    for (int32_t i = 0; i < parser.Count(); ++i) {
        const Property &p = parser[i];
        if (strcmp(p.mpName, "UID") == 0) destroyWithLoader = true;
        else if (strncmp(p.mpName, "PS2EXTOBJ", 9) == 0) applyStatePlatform(*state, p);
        else applyStateApi(*state, p);
    }
    return state;
}

// The count is ignored because the constructor makes one object, and delete accepts null.
void VEXOInternal::RuntimeAllocGeoPrimStateDestructor(void *object, int) {
    delete static_cast<VEXO::GeoPrimState *>(object);
}
