// Models: drawing with culling and children, the primitive-list walk, the
// load-time preparation, children, geometry switches, textures and patches.
#include "vexo/include/cmn/vexo/model.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/shape.h"
#include "vexo/include/cmn/vexo/device.h"
#include "vexo/include/cmn/vexo/dynamicloader.h"
#include "vexo/include/cmn/vexo/print.h"
#include "vexo/include/cmn/vexo/tar.h"
#include "vexo/include/cmn/vexo/transform.h"
#include "vexo/include/cmn/vexo/viewport.h"
#include "vexo/include/ps2/vexo/rendercontext.h"
#include "vexo/include/ps2/vexo/rendermethod.h"
#include "vexo/include/ps2/vexo/texturerendercontext.h"
#include "vexo/ps2/runtime/src/rmprogram.h"

using namespace VEXOInternal;
using VEXO::PrintMessage;

namespace {
// The low half of an item's first word tells a primitive (0xFFFF) from a group header. The
// prepared flag lies in the upper half, so a flagged marker is still recognised.
constexpr uint32_t MARKER = 0xFFFF, OPTIMISED = 1u << 28;

bool isMarker(uint32_t word) { return (word & 0xFFFF) == MARKER; }

template <typename T>
T *at(uint32_t address) {
    // Lists hold addresses as 32-bit words; 0 becomes a null pointer.
    return reinterpret_cast<T *>(static_cast<uintptr_t>(address));
}

// A current texture context takes precedence over the render context.
VEXO::ViewPort *currentViewPort() {
    VEXO::Device *device = VEXO::Device::Get();
    if (!device) return nullptr;
    if (VEXO::TextureRenderContext *t = device->GetCurrentTextureRenderContext()) return t->GetCurrentViewPort();
    if (VEXO::RenderContext *r = device->GetCurrentRenderContext()) return r->GetCurrentViewPort();
    return nullptr;
}

// The model and model-view(-projection) matrices for model matrix m.
void setModelMatrices(const MATRIX4 &m) {
    const MATRIX4 model = m;  // m may be the global model matrix itself
    std::memcpy(gGlobalModelMatrix.m, model.m, 64);
    VEXO::Transform t;
    t.BuildMatrix(reinterpret_cast<const MATRIX4 *>(gGlobalViewProjectionMatrix.m));
    t.PrependMatrix(&model);
    std::memcpy(gGlobalModelViewProjectionMatrix.m, t.m, 64);
    t.BuildMatrix(reinterpret_cast<const MATRIX4 *>(gGlobalViewMatrix.m));
    t.PrependMatrix(&model);
    std::memcpy(gGlobalModelViewMatrix.m, t.m, 64);
}

void drawPrimitive(uint32_t address) {
    VEXO::GeoPrim *g = at<VEXO::GeoPrim>(address);
    // A null primitive or one without a method is passed over, which is why the load-time checks
    // accept both.
    if (g && g->mpMethod) g->mpMethod->Draw(g);
}

// The textures of variation v of one texture-list entry.
VEXO::TAR *texture(uint32_t address, int32_t v) { return at<VEXO::TAR>(address) + v; }
}  // namespace

namespace VEXO {

Model::Model() {
    std::memset(static_cast<void *>(this), 0, sizeof *this);
    // Elements 0, 5, 10 and 15 form the diagonal, giving the identity.
    for (int i = 0; i < 16; ++i) mLocal.m[i] = i % 5 == 0 ? 1.0f : 0.0f;
    // A model without a geometry table uses its own mpGeometryNames field as the storage for the
    // switch of group 0. That field is then no name table, and mGeometryCount, still 0, keeps
    // GetGeometry from reading it as one.
    mpSwitches = reinterpret_cast<GeometrySwitch *>(&mpGeometryNames);
    mpSwitches->mOn = 1;
    mOn = 1;
}

// A shallow copy: lists, textures and children stay shared with the other model. A switch pointer
// into the other model itself is aimed at this one's field, or the copy would follow the other's
// switch.
Model::Model(const Model &other) {
    std::memcpy(static_cast<void *>(this), &other, sizeof *this);
    if (other.mpSwitches == reinterpret_cast<const GeometrySwitch *>(&other.mpGeometryNames))
        mpSwitches = reinterpret_cast<GeometrySwitch *>(&mpGeometryNames);
}

// Takes effect when the model is drawn as a hierarchy or transformed child. Draw works with the
// matrix it is given.
void Model::SetModelMatrix(const MATRIX4 &m) { std::memcpy(mLocal.m, m.m, 64); }

void Model::Draw(const MATRIX4 &m) { draw(m, 0); }

// Sets the global matrices, the patch values, the variation and the scale, walks the model's own
// primitives and then recurses. Children come last because each of them overwrites those globals.
void Model::draw(const MATRIX4 &m, int32_t depth) {
    if (!mOn) return;
    // Also ends the recursion when a model is, by mistake, its own descendant.
    if (depth >= MODEL_MAX_DEPTH) {
        PrintMessage(0, "Model %s: children nested deeper than %d are not drawn.\n", mpName ? mpName : "(unnamed)",
                     MODEL_MAX_DEPTH);
        return;
    }
    if (ViewPort *view = currentViewPort(); view && view->GetEnableModelSphereCull()) {
        // Carries the sphere's centre through m as a row vector, with the translation in elements
        // 12 to 14. A culled model returns before its children, so its sphere has to cover them
        // too.
        const COORD3 &c = mSphereMid;
        const COORD3 mid = {c.x * m.m[0] + c.y * m.m[4] + c.z * m.m[8] + m.m[12],
                            c.x * m.m[1] + c.y * m.m[5] + c.z * m.m[9] + m.m[13],
                            c.x * m.m[2] + c.y * m.m[6] + c.z * m.m[10] + m.m[14]};
        if (!view->IsSphereInView(mid, mSphereRadius)) return;
    }
    // m may refer to the global model matrix, which every child replaces; the copy keeps this
    // model's matrix for all of them.
    const MATRIX4 model = m;
    setModelMatrices(model);
    if (mpPatch) Patch(mpPatch);
    CurrentVariation = mVariation;
    ModelSetScale(mVertexScale, mVertexOffset);
    walk();

    int32_t n = 0;
    // The three lists differ in the matrix alone: frozen children take this model's, transformed
    // ones only their own, hierarchy ones their own followed by this model's. The count ends a
    // sibling list that loops back on itself.
    for (Model *c = mpFrozen; c && n < MODEL_MAX_SIBLINGS; c = c->mpSibling, ++n) c->draw(model, depth + 1);
    n = 0;
    for (Model *c = mpTransformed; c && n < MODEL_MAX_SIBLINGS; c = c->mpSibling, ++n) c->draw(c->mLocal, depth + 1);
    n = 0;
    for (Model *c = mpHierarchy; c && n < MODEL_MAX_SIBLINGS; c = c->mpSibling, ++n) {
        Transform t;
        t.BuildMatrix(&c->mLocal);
        t.PrependMatrix(&model);
        c->draw(t, depth + 1);
    }
}

// Draws the primitives of the groups switched on.  A switched-off group's
// words are checked on the way over: a length reaching past the list's end
// stops the walk.
void Model::walk() {
    uint32_t *item = mpPrimitives;
    if (!item) return;
    // The list ends at the first item whose low half is not above that of its first item. A list
    // opening with a header of low half 5 therefore ends at a word with 5 or less. One opening
    // with a marker has the key 0xFFFF and ends after that single item.
    const uint32_t key = item[0] & 0xFFFF;
    int32_t group = 0;
    for (;;) {
        if (isMarker(*item)) {
            // A primitive item is two words, the marker and the address. A group header is three,
            // the last being the length of the group in words.
            drawPrimitive(item[1]);
            item += 2;
        } else {
            const int32_t g = group++;
            // The header met first is group 0. With a count of 3, groups 0 to 3 follow their
            // switches and group 4 onwards is on, as there is no switch for it. Without a switch
            // table all groups are on.
            const bool on = !mpSwitches || g > (mGeometryCount > 0 ? mGeometryCount : 0) || mpSwitches[g].mOn;
            const uint32_t n = item[2];
            item += 3;
            // A group that is on needs no work here: the loop simply goes on to its items and
            // draws them.
            if (!on) {
                uint32_t *p = item;
                for (uint32_t left = n; left > 0;) {
                    if ((*p & 0xFFFF) <= key) {
                        PrintMessage(0, "Model %s: group %d runs past the end of its primitive list.\n",
                                     mpName ? mpName : "(unnamed)", g);
                        return;
                    }
                    const uint32_t step = isMarker(*p) ? 2 : 3;
                    // The last item reaches the group's end, so nothing after it belongs to this
                    // group and the skip below can be made.
                    if (step >= left) break;
                    p += step;
                    left -= step;
                }
                item += n;
            }
        }
        if ((*item & 0xFFFF) <= key) return;
    }
}

// Prepares each primitive and closes the gaps left by those RenderMethod::Optimize rejects.
// Reading and writing share the list: write cannot overtake read, as an item is copied at its own
// size or dropped.
void Model::Optimize() {
    uint32_t *read = mpPrimitives;
    if (!read) return;
    const uint32_t key = read[0] & 0xFFFF;
    uint32_t *write = read;
    uint32_t *groupLength = nullptr;
    uint32_t kept = 0;
    int32_t k = 0;
    for (;;) {
        if (isMarker(*read)) {
            if (*read & OPTIMISED) return;  // prepared before: the list stays as it is
            const uint32_t marker = *read | OPTIMISED, prim = read[1];
            GeoPrim *g = at<GeoPrim>(prim);
            bool keep = true;
            // k counts the primitives handed over within the current group and restarts at each
            // header. Primitives without a method do not advance it.
            if (g && g->mpMethod) keep = RenderMethod::Optimize(g, k++) != 0;  // a null one is kept as drawing skips it
            if (keep) {
                write[0] = marker;
                write[1] = prim;
                write += 2;
                kept += 2;
            }
            read += 2;
        } else {
            // A group's new length is known only at the next header, so it is filled in
            // afterwards: three primitives of which one is dropped go from 6 words to 4.
            if (groupLength) *groupLength = kept;
            const uint32_t a = read[0], b = read[1], c = read[2];
            write[0] = a;
            write[1] = b;
            write[2] = c;
            groupLength = write + 2;
            write += 3;
            read += 3;
            kept = 0;
            k = 0;
        }
        if ((*read & 0xFFFF) <= key) break;
    }
    *write = *read;
    // The last group has no header after it to trigger this.
    if (groupLength) *groupLength = kept;
}

GeometrySwitch *Model::GetGeometry(const char *name) {
    if (!name || !mpGeometryNames || mGeometryCount <= 0 || !mpSwitches) return nullptr;
    // Name i belongs to switch i + 1, because switch 0 is for the first group, which has no name.
    // Null names are passed over.
    for (int32_t i = 0; i < mGeometryCount; ++i)
        if (mpGeometryNames[i] && std::strcmp(mpGeometryNames[i], name) == 0) return mpSwitches + i + 1;
    return nullptr;
}

int32_t Model::push(Model *&head, Model *c) {
    // A sibling link that is set counts as membership of a list. RemoveModel leaves that link in
    // place, so a removed child is refused here as well unless it was the last of its list.
    if (!c || c->mpSibling) return 0;
    c->mpSibling = head;
    head = c;
    return 1;
}

// The link that points at the first child named name: frozen, hierarchy,
// then transformed children.
Model **Model::find(const char *name) {
    // Returning the link rather than the child lets RemoveModel unhook it without looking for its
    // predecessor. Each list is searched up to MODEL_MAX_SIBLINGS children.
    if (!name) return nullptr;
    Model **lists[3] = {&mpFrozen, &mpHierarchy, &mpTransformed};
    for (Model **link : lists) {
        for (int32_t n = 0; *link && n < MODEL_MAX_SIBLINGS; link = &(*link)->mpSibling, ++n)
            if ((*link)->mpName && std::strcmp((*link)->mpName, name) == 0) return link;
    }
    return nullptr;
}

Model *Model::GetChild(const char *name) {
    Model **link = find(name);
    return link ? *link : nullptr;
}

// Takes the child out of its list but does not destroy it; the caller gets it back.
Model *Model::RemoveModel(const char *name) {
    Model **link = find(name);
    if (!link) return nullptr;
    Model *c = *link;
    *link = c->mpSibling;  // the child keeps its own link
    return c;
}

Model::TARList Model::GetTARList(const char *name) const {
    TARList list;
    if (!name || !mpTextures) return list;
    // An entry is a name address, a count and that many texture addresses, so one with 3 textures
    // takes 5 words. A zero name ends the list.
    for (uint32_t *e = mpTextures; e[0]; e += 2 + e[1]) {
        if (std::strcmp(at<const char>(e[0]), name) == 0) {
            list.mVariation = mVariation;
            list.mCount = static_cast<int32_t>(e[1]);
            list.mpTARs = e + 2;
            return list;
        }
    }
    return list;
}

void Model::SetTexture(const TARList &list, const SHAPE *s) {
    // Each address is the first of a row of textures, one per variation. The model's present
    // variation picks the one that is changed, not the variation noted in the list.
    for (int32_t i = 0; i < list.mCount; ++i) texture(list.mpTARs[i], mVariation)->SwapShape(s);
}

// Reaches the textures of the present variation only.
void Model::ReleaseTextures() {
    if (!mpTextures) return;
    for (uint32_t *e = mpTextures; e[0]; e += 2 + e[1])
        for (uint32_t i = 0; i < e[1]; ++i) texture(e[2 + i], mVariation)->Extension().Kill();
}

void Model::SetTextures(const void *file) {
    if (!mpTextures) return;
    const int32_t images = file ? SHAPE_count(file) : 0;
    for (uint32_t *e = mpTextures; e[0]; e += 2 + e[1]) {
        const char *entry = at<const char>(e[0]);
        const SHAPE *match = nullptr;
        // Without a file every entry counts as found with a null image, so all textures of this
        // variation are given a null shape.
        bool found = !file;
        for (int32_t i = 0; i < images && !found; ++i) {
            SHAPE *image = SHAPE_pointer(file, i);
            char name[8] = {};
            const char *longName = image ? SHAPE_longname(image) : nullptr;
            // A long name of up to four characters is used as it is. Otherwise the four-character
            // name serves, without its trailing blanks: "ab  " is compared as "ab".
            if (longName && std::strlen(longName) < 5) {
                std::strncpy(name, longName, 4);
            } else {
                SHAPE_name(file, i, name);
                name[4] = '\0';
                for (int j = 3; j >= 0 && name[j] == ' '; --j) name[j] = '\0';
            }
            if (std::strcmp(name, entry) == 0) {
                match = image;
                found = true;
            }
        }
        // An entry with no image of its name keeps its present texture.
        if (!found) continue;
        for (uint32_t i = 0; i < e[1]; ++i) texture(e[2 + i], mVariation)->SwapShape(match);
    }
}

void Model::PS2SetOverlay(const char *name, const Overlay *o) {
    const TARList list = GetTARList(name);
    for (int32_t i = 0; i < list.mCount; ++i) texture(list.mpTARs[i], mVariation)->Extension().SetOverlay(o);
}

// Writes each value to the address paired with it, passing over null addresses. draw does this
// before its walk, so the values are in place when the primitives are drawn.
void Model::Patch(const Variation *p) {
    if (!p) return;
    for (int32_t i = 0; i < p->mCount; ++i)
        if (p->mPairs[i].mpAddress) *p->mPairs[i].mpAddress = p->mPairs[i].mValue;
}

// PreMorph goes to the platform before any morphing, and the name itself afterwards, whether or
// not it was one of the two handled here. name must not be null.
void Model::Call(const char *name) {
    PlatformCall("PreMorph");
    if (std::strcmp(name, "Morph") == 0) MorphModel();
    else if (std::strcmp(name, "ClearMorph") == 0) ClearMorphModel();
    PlatformCall(name);
}

// Walks the model's own primitives once per instance; culling, the patch and the children are not
// part of it. first and count must stay within the instance array and its matrices.
void Model::DrawInstances(InstanceArray *a, int32_t first, int32_t count) {
    if (!mOn || !a) return;
    for (int32_t i = first; i < first + count; ++i) {
        const InstanceArray::Instance &instance = a->mpInstances[i];
        if (!instance.mDraw) continue;
        CurrentVariation = instance.mVariation;
        for (int32_t b = 0; b < a->mBindingCount; ++b) {
            const InstanceArray::Binding &binding = a->mpBindings[b];
            if (!binding.mpSource || binding.mSize <= 0) continue;
            // Source data is packed by instance: with a size of 16, instance 3 is read from byte
            // 48. The destination is shared, so the copy must come before the walk, and the last
            // drawn instance's values remain there.
            std::memcpy(binding.mpDestination, binding.mpSource + static_cast<ptrdiff_t>(i) * binding.mSize,
                        static_cast<size_t>(binding.mSize));
        }
        setModelMatrices(a->mpMatrices[i]);
        walk();
    }
}

}  // namespace VEXO

namespace VEXOInternal {
namespace {
// The size is 64 bits wide so that a large count from the object, multiplied by its record size,
// does not wrap to a small number.
bool holds(const VEXO::DynamicLoader &loader, const void *p, uint64_t bytes) {
    return p && reinterpret_cast<uintptr_t>(p) % 4 == 0 && loader.BytesFrom(p) >= bytes;
}

// Whether a primitive of the object and its render method lie inside it, as
// the asset tools write them (a method record of its own per primitive):
// preparation reads the method's program to its end and the blocks it
// calls, and chains the programs.
bool checkPrimitive(const VEXO::GeoPrim *g, VEXO::DynamicLoader &loader,
                    std::vector<const VEXO::RenderMethod *> &methods) {
    if (!holds(loader, g, 4)) return false;
    const VEXO::RenderMethod *method = g->mpMethod;
    if (!method) return true;
    if (!holds(loader, method, sizeof(VEXO::RenderMethod))) return false;
    methods.push_back(method);  // checked for sharing by the caller
    const uint32_t *p = method->mpProgram;
    if (!holds(loader, p, 4)) return false;
    const uint32_t *end = p + loader.BytesFrom(p) / 4;
    while (*p) {
        const uint32_t op = RMOp(*p);
        if (op == RM_JUMP || op == RM_JUMPHIGH) return false;  // chained before: not a file's method
        const uint32_t operands = RMOperands(p);
        // The operation, its operands and the word after them, which the loop reads next: 3
        // operands need 5 words.
        if (static_cast<uint64_t>(end - p) < 2ull + operands) return false;
        if (op == RM_CALLBLOCK && !holds(loader, at<void>(p[1]), 16)) return false;
        p += 1 + operands;
    }
    return true;
}

// A text of the object ending inside it.
bool text(const VEXO::DynamicLoader &loader, const char *t) {
    const unsigned int room = t ? loader.BytesFrom(t) : 0;
    // The terminating zero must be found before the object ends, so later string calls stop inside
    // it.
    return room && std::memchr(t, 0, room);
}

// Whether the texture list's entries and names lie inside the object.
bool checkTextures(const uint32_t *e, const VEXO::DynamicLoader &loader) {
    for (int32_t entries = 0; entries < (1 << 16); ++entries) {
        // Each step asks only for what the next read needs: the name word, then the count, then
        // all the addresses. The closing zero may thus be the object's last word.
        if (!holds(loader, e, 4)) return false;
        if (!e[0]) return true;
        if (!holds(loader, e, 8) || !text(loader, at<const char>(e[0]))) return false;
        if (!holds(loader, e, 8 + 4ull * e[1])) return false;
        e += 2 + e[1];
    }
    return false;
}

// Whether the morph variable groups' records and their variables' names lie
// inside the object.
bool checkMorphGroups(const uint32_t *g, const VEXO::DynamicLoader &loader) {
    if (!holds(loader, g, 8)) return false;
    // The groups begin after one leading word. Each is a name, a count and four words per
    // variable, so a group of 2 variables takes 10 words.
    for (++g;;) {
        if (!holds(loader, g, 4)) return false;
        if (!g[0]) return true;
        if (!holds(loader, g, 8)) return false;
        const uint32_t count = g[1];
        if (!holds(loader, g, 8 + 16ull * count)) return false;
        const auto *v = reinterpret_cast<const VEXO::Model::Variable *>(g + 2);
        for (uint32_t i = 0; i < count; ++i)
            if (!text(loader, v[i].mpName)) return false;
        g += 2 + 4 * count;
    }
}

// Whether the names of the groups checked by checkMorphGroups lie inside the
// object.
bool checkGroupNames(const uint32_t *g, const VEXO::DynamicLoader &loader) {
    // Reads without any bounds of its own, so checkMorphGroups must have accepted the list first;
    // checkRecord keeps to that order through ModelTablesInside.
    for (++g; g[0]; g += 2 + 4 * g[1])
        if (!text(loader, at<const char>(g[0]))) return false;
    return true;
}
}  // namespace

bool ModelTablesInside(const VEXO::Model &m, const VEXO::DynamicLoader &loader) {
    if (m.mpMorphGroups && !checkMorphGroups(m.mpMorphGroups, loader)) return false;
    // Limits the count before it is used to size the tables below.
    if (m.mGeometryCount < 0 || m.mGeometryCount > (1 << 20)) return false;
    if (m.mpGeometryNames && m.mGeometryCount && !holds(loader, m.mpGeometryNames, 4ull * m.mGeometryCount))
        return false;
    for (int32_t i = 0; m.mpGeometryNames && i < m.mGeometryCount; ++i)
        if (m.mpGeometryNames[i] && !text(loader, m.mpGeometryNames[i])) return false;
    // One switch more than there are names, for group 0.
    return !m.mpSwitches || holds(loader, m.mpSwitches, 4ull * (m.mGeometryCount + 1));
}

bool ModelTextureListInside(const VEXO::Model &m, const VEXO::DynamicLoader &loader) {
    return !m.mpTextures || checkTextures(m.mpTextures, loader);
}

namespace {
// Whether the record's primitive list, switch table, names, texture list,
// morph groups and patch list lie inside the object, and its primitives and
// their methods.
bool checkRecord(const VEXO::Model &m, VEXO::DynamicLoader &loader) {
    auto holds = [&](const void *p, uint64_t bytes) { return ::VEXOInternal::holds(loader, p, bytes); };
    if (m.mpName && !text(loader, m.mpName)) return false;
    if (!ModelTextureListInside(m, loader) || !ModelTablesInside(m, loader)) return false;
    if (m.mpMorphGroups && !checkGroupNames(m.mpMorphGroups, loader)) return false;
    if (m.mpPatch && !holds(m.mpPatch, 4)) return false;
    // A negative count is turned away before it enters the unsigned size.
    if (m.mpPatch && (m.mpPatch->mCount < 0 || !holds(m.mpPatch, 4 + 8ull * m.mpPatch->mCount))) return false;
    // Each draw stores the patch values: only into the object.
    for (int32_t i = 0; m.mpPatch && i < m.mpPatch->mCount; ++i)
        if (!holds(m.mpPatch->mPairs[i].mpAddress, 4)) return false;
    const uint32_t *item = m.mpPrimitives;
    if (!item) return true;
    if (!holds(item, 4)) return false;
    const uint32_t *end = item + loader.BytesFrom(item) / 4;
    // Follows the same item layout and end rule as walk and Optimize, which read the list without
    // bounds.
    const uint32_t key = item[0] & 0xFFFF;
    std::vector<const VEXO::RenderMethod *> methods, chained;
    bool afterPrimitive = false;
    for (;;) {
        if (isMarker(*item)) {
            // Two words of the item and the first word of the next, which the end test reads. A
            // header needs four for the same reason.
            if (end - item < 3) return false;
            // Chaining writes into the program end of a primitive followed
            // by another in the same group.
            if (afterPrimitive && !methods.empty()) chained.push_back(methods.back());
            const size_t before = methods.size();
            if (item[1] && !checkPrimitive(at<VEXO::GeoPrim>(item[1]), loader, methods)) return false;
            // True only if this primitive brought a method. One without a method has no program to
            // be chained on.
            afterPrimitive = methods.size() > before;
            item += 2;
        } else {
            if (end - item < 4) return false;
            item += 3;
            // Chaining stays within a group, so the primitive before a header is not followed by
            // another.
            afterPrimitive = false;
        }
        if ((*item & 0xFFFF) <= key) break;
    }
    // A method shared by several primitives must not be chained on: its
    // end would jump on from every primitive that uses it, or into itself.
    // Shared by primitives that each end their group, it is never written.
    for (const VEXO::RenderMethod *c : chained)
        if (std::count(methods.begin(), methods.end(), c) > 1) return false;
    return true;
}
}  // namespace

void ModelConstructor(void *record, VEXO::DynamicLoader &loader) {
    VEXO::Model *m = static_cast<VEXO::Model *>(record);
    // Alignment and size are tested before any field of the record is read.
    if (reinterpret_cast<uintptr_t>(record) % 4 || loader.BytesFrom(record) < sizeof(VEXO::Model)) {
        PrintMessage(0, "Model: a record at %p is cut short by the end of its object. Not prepared.\n", record);
        return;
    }
    if (!checkRecord(*m, loader)) {
        // The name may be what failed the check, so it is tested again before being printed.
        const bool named = text(loader, m->mpName);
        PrintMessage(0, "Model %s: its lists do not lie inside its object. It is switched off.\n",
                     named ? m->mpName : "(unnamed)");
        // Switched off, the model is skipped by both draw and DrawInstances, so its lists are not
        // walked.
        m->mOn = 0;
        return;
    }
    // Only after checkRecord, as Optimize rewrites the list in place and trusts its lengths and
    // addresses.
    m->Optimize();
}

// The record lies in the loaded object and the constructor allocates nothing, so there is nothing
// to give back.
void ModelDestructor(void *) {}
}  // namespace VEXOInternal
