// Models: drawable records that the asset tools write, complete, into model
// objects.  The loader links an object in place and its "Model" constructor
// prepares each record where it lies (Optimize); the runtime never builds a
// model of its own.
//
// A model holds a primitive list (geometry primitives drawn by their render
// methods, in groups that a switch table turns on and off), a bounding
// sphere for culling, three lists of children, a texture list, a variation
// index selecting one of several texture and data sets, a patch list applied
// before each draw, and morph data.
//
// Primitive list: 32-bit words.  The low 16 bits of the first word are the
// end key K and the first word is the first item.  An item whose low 16
// bits are 0xFFFF is a primitive marker followed by a GeoPrim pointer (null
// is skipped); any other item opens a group of three words (group word, an
// unread word, the group's length n) whose n words follow and are items
// themselves.  The walk goes on while the next word's low 16 bits are above
// K.  Groups are numbered in the order the walk meets them; group g is
// governed by record g of the switch table.
//
// All pointer fields are 32-bit addresses patched by the loader's
// relocations: the layout is the file's and is fixed.
#pragma once
#include <cstddef>
#include <cstdint>

#include "core/vector.h"
#include "vexo/include/cmn/vexo/vexomem.h"

struct SHAPE;

namespace VEXO {
class DynamicLoader;
class TAR;
struct Overlay;
struct GeoPrim;
struct LightBlock;

// Patch list: count pairs of (address of a 32-bit word, value).
struct Variation {
    int32_t mCount;
    struct Pair {
        uint32_t *mpAddress;
        uint32_t mValue;
    } mPairs[1];
};

// One record of the geometry switch table.
struct GeometrySwitch {
    uint16_t mUnused;
    uint16_t mOn;  // non-zero: the group is drawn
};
static_assert(sizeof(GeometrySwitch) == 4);

// Morph weights and targets (the targets follow the fixed words).
struct Morph {
    uint32_t mWeightCount;
    const char **mpWeightNames;
    float *mpWeights;
    uint32_t mUnused;
    uint32_t mTargetCount;

    const char *GetWeightName(unsigned int i) const { return i < mWeightCount ? mpWeightNames[i] : nullptr; }
    float GetWeight(unsigned int i) const { return i < mWeightCount ? mpWeights[i] : 0.0f; }
    void SetWeight(unsigned int i, float w) {
        if (i < mWeightCount) mpWeights[i] = w;
    }
    float *GetWeights() const { return mpWeights; }
    const uint32_t *Targets() const { return reinterpret_cast<const uint32_t *>(this + 1); }
};
static_assert(sizeof(Morph) == 20);

// Instances for DrawInstances.
struct InstanceArray {
    struct Instance {
        uint32_t mDraw;  // non-zero: drawn
        int16_t mVariation;
        uint16_t mUnused;
    };
    struct Binding {
        uint16_t mUnused;
        int16_t mSize;      // element bytes
        const uint8_t *mpSource;  // one element per instance; null skips
        void *mpDestination;
        uint32_t mUnused2;
    };
    uint32_t mUnused[2];
    Instance *mpInstances;
    MATRIX4 *mpMatrices;
    int32_t mBindingCount;
    Binding *mpBindings;
};
static_assert(sizeof(InstanceArray::Instance) == 8);
static_assert(sizeof(InstanceArray::Binding) == 16);
static_assert(sizeof(InstanceArray) == 24);

class Model {
public:
    VEXO_HOOK_ALLOCATED("VEXO::Model new")

    // The textures of one texture-list entry in one variation.
    struct TARList {
        int32_t mVariation = -1;
        int32_t mCount = 0;
        uint32_t *mpTARs = nullptr;  // addresses of the variation-0 textures
    };

    // A morphable value: its unmorphed value lies at data - stride, the
    // value of variation v at data + v x stride.
    struct Variable {
        const char *mpName;
        int16_t mElementCount;
        uint16_t mFlags;  // bits 0-1 modifiable; >> 1 is the element bytes
        int32_t mStride;
        uint8_t *mpData;

        bool IsModifiable() const { return (mFlags & 3u) != 0; }
        static void CopyData(void *dst, void *src, int n);
    };
    struct VariableTable {
        Variable *mpVariables;
        int32_t mCount;
        // The first record whose name begins with prefix, else the end.
        Variable *find_first(const char *prefix) const;
        // Just past the last record whose name begins with prefix, else the end.
        Variable *find_end(const char *prefix) const;
    };

    // Zeroed but for the identity local matrix, one group switched on
    // (the switch table is the word at 160) and the on flag set.
    Model();
    Model(const Model &other);
    Model &operator=(const Model &) = delete;
    ~Model() = default;

    void Draw(const MATRIX4 &m);
    void DrawInstances(InstanceArray *a, int32_t first, int32_t count);
    // Load-time preparation of the primitive list; a second call changes
    // nothing.
    void Optimize();

    int32_t On() {
        mOn = 1;
        return 1;
    }
    void Off() { mOn = 0; }
    bool IsOn() const { return mOn != 0; }
    const char *GetName() const { return mpName; }
    MATRIX4 *GetModelMatrix() { return &mLocal; }
    void SetModelMatrix(const MATRIX4 &m);
    GeometrySwitch *GetGeometry(const char *name);

    int32_t AddFrozenModel(Model *c) { return push(mpFrozen, c); }
    int32_t AddTransformedModel(Model *c) { return push(mpTransformed, c); }
    int32_t AddHeirarchyModel(Model *c) { return push(mpHierarchy, c); }
    Model *GetChild(const char *name);
    Model *RemoveModel(const char *name);

    TARList GetTARList(const char *name) const;
    void SetTexture(const char *name, const SHAPE *s) { SetTexture(GetTARList(name), s); }
    void SetTexture(const TARList &list, const SHAPE *s);
    void SetTextures(const void *shapeFile);
    // Gives back the shared records of the textures the lists name (of this
    // model's variation), as SetTexture took them: a record in the file that
    // the loader never built has no destructor of its own to do it.
    void ReleaseTextures();
    void PS2SetOverlay(const char *name, const Overlay *o);

    void Patch(const Variation *p);
    void Link(const Morph *m) { mpMorph = const_cast<Morph *>(m); }
    void Call(const char *name);
    void PlatformCall(const char *) {}
    void MorphModel();
    void ClearMorphModel();
    int32_t PreLight(const LightBlock &) { return 0; }

    uint32_t mUnused0 = 0, mUnused1 = 0, mUnused2 = 0;
    MATRIX4 mLocal;
    COORD4 mVertexScale;
    COORD4 mVertexOffset;
    COORD4 mBoxMin, mBoxMax;
    COORD3 mSphereMid;
    float mSphereRadius;
    int32_t mGeometryCount;
    const char **mpGeometryNames;
    Model *mpFrozen;
    Model *mpTransformed;
    Model *mpHierarchy;
    Model *mpSibling;
    const char *mpName;
    uint32_t *mpMorphGroups;
    uint32_t *mpTextures;
    int32_t mVariation;
    GeometrySwitch *mpSwitches;
    uint32_t mOn;
    uint32_t *mpPrimitives;
    Variation *mpPatch;
    Morph *mpMorph;
    uint32_t mUnused3;

private:
    static int32_t push(Model *&head, Model *c);
    void draw(const MATRIX4 &m, int32_t depth);
    void walk();
    Model **find(const char *name);
};

static_assert(sizeof(Model) == 220, "the asset tools' model record");
static_assert(offsetof(Model, mLocal) == 12 && offsetof(Model, mVertexScale) == 76 &&
              offsetof(Model, mVertexOffset) == 92 && offsetof(Model, mBoxMin) == 108 &&
              offsetof(Model, mSphereMid) == 140 && offsetof(Model, mSphereRadius) == 152 &&
              offsetof(Model, mGeometryCount) == 156);
static_assert(offsetof(Model, mpGeometryNames) == 160 && offsetof(Model, mpFrozen) == 164 &&
              offsetof(Model, mpTransformed) == 168 && offsetof(Model, mpHierarchy) == 172 &&
              offsetof(Model, mpSibling) == 176 && offsetof(Model, mpName) == 180 &&
              offsetof(Model, mpMorphGroups) == 184 && offsetof(Model, mpTextures) == 188 &&
              offsetof(Model, mVariation) == 192 && offsetof(Model, mpSwitches) == 196 &&
              offsetof(Model, mOn) == 200 && offsetof(Model, mpPrimitives) == 204 &&
              offsetof(Model, mpPatch) == 208 && offsetof(Model, mpMorph) == 212,
              "the linked 32-bit fields of the model record");
static_assert(sizeof(Model::Variable) == 16 && sizeof(Model::VariableTable) == 8 && sizeof(void *) == 4);
}  // namespace VEXO

namespace VEXOInternal {
// The loader's hooks of type "Model": the constructor checks the record
// and its primitive list lie inside the object and prepares them
// (Optimize); a model that does not is switched off with a message.  The
// destructor does nothing.
void ModelConstructor(void *record, VEXO::DynamicLoader &loader);
void ModelDestructor(void *record);
// Whether the tables of a record read as words in place lie inside the
// loader's object, each on a word: the morph variable groups (their records
// and the variables' names), the geometry names and the switch table.  The
// constructor's check holds it; the render layer checks with it the models
// it takes, records never constructed among them.
bool ModelTablesInside(const VEXO::Model &m, const VEXO::DynamicLoader &loader);
// Whether the record's texture list (entries and names) lies inside the
// object; the textures' records are not looked at.
bool ModelTextureListInside(const VEXO::Model &m, const VEXO::DynamicLoader &loader);

// Children nested deeper than this are not drawn (a loop of links).
constexpr int32_t MODEL_MAX_DEPTH = 32;
// Models of one child list walked at most (a loop of sibling links).
constexpr int32_t MODEL_MAX_SIBLINGS = 1024;
}  // namespace VEXOInternal
