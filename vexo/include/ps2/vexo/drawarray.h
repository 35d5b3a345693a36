// Geometry made at run time, drawn through render methods from arrays in
// ordinary memory.
//
// DynamicModel is a matrix and a growing list of GeoPrims, each optionally
// driven by a DrawArray.  A DrawArray binds user arrays (per-vertex streams)
// and values to the named parameters of one GeoPrim's method and draws any
// number of vertices in batches that fit the method's vector-unit-1 buffers:
// the batch stride is a multiple of 12 vertices (so list primitives never
// straddle batches) and consecutive strip batches share their overlap
// vertices.  Each batch takes one 16-byte block of a 2,048-block parameter
// ring for its vertex count; the built-in methods copy the block into the
// drawing list, so reuse of the ring within a frame is safe.
//
// A stream's slot count is raised to the next multiple of 12, so a user
// stream must be readable (padded) up to the next multiple of 12 vertices
// past its last vertex.
//
// The four immediate-mode builders collect vertices between Begin and End in
// 192-vertex buffers and draw them through an embedded DrawArray on the
// built-in methods SingleDrawGouraud, SingleDrawClipGouraud,
// SingleDrawTexture and SingleDrawClipTexture.
#pragma once
#include <cstdint>

#include "core/vector.h"
#include "vexo/include/cmn/vexo/geoprimstate.h"
#include "vexo/include/cmn/vexo/vexomem.h"
#include "vexo/include/cmn/vexo/viewport.h"
#include "vexo/include/ps2/vexo/rendermethod.h"

namespace VEXO {
class DrawArray;
class TAR;

class DynamicModel {
public:
    VEXO_HOOK_ALLOCATED("VEXO::DynamicModel new")

    DynamicModel();
    ~DynamicModel();
    DynamicModel(const DynamicModel &) = delete;
    DynamicModel &operator=(const DynamicModel &) = delete;

    // Grows both lists to n entries when n exceeds their capacity.
    void Preallocate(int n);
    // Appends g; its index.
    int AddGeoPrim(GeoPrim *g);
    // Publishes the model matrix (model, model-view, model-view-projection),
    // variation 0, then draws every GeoPrim.
    void Draw();
    // The same loop, the global matrices untouched.
    void DrawNoTransform();
    const MATRIX4 &GetModelMatrix() const { return mMatrix; }
    void SetModelMatrix(const MATRIX4 &m) { mMatrix = m; }

    // Per-GeoPrim draw-array access; the array is made on first use.  0,
    // except GetIndexFromName which returns the index.
    int SetPrimitiveType(int i, PrimitiveType t);
    int GetIndexFromName(int i, const char *name);
    int SetVar(int i, const char *name, void *data, int n);
    int SetVar(int i, int index, void *data, int n);
    int SetStream(int i, const char *name, void *data, int n);
    int SetStream(int i, int index, void *data, int n);
    int SetParamName(int i, const char *name);
    int Lock(int i);
    int Unlock(int i);
    int SetNumVerts(int i, int n);

    int NumGeoPrims() const { return mNumGeoPrims; }
    GeoPrim *GetGeoPrim(int i) const { return (i >= 0 && i < mNumGeoPrims) ? mpGeoPrims[i] : nullptr; }
    // The GeoPrim's draw array, null when it has none (or i is out of range).
    DrawArray *GetDrawArray(int i) const { return (i >= 0 && i < mNumGeoPrims) ? mpDrawArrays[i] : nullptr; }

private:
    DrawArray *arrayOf(int i);

    MATRIX4 mMatrix;
    int32_t mUnused0 = 0;
    int32_t mCapacity = 0;
    int32_t mNumGeoPrims = 0;
    GeoPrim **mpGeoPrims = nullptr;
    DrawArray **mpDrawArrays = nullptr;
    int32_t mUnused1 = 0;
};

class DrawArray {
public:
    VEXO_HOOK_ALLOCATED("VEXO::DrawArray new")

    enum : int32_t { PARAM_BLOCKS = 2048, PARAM_BLOCK_BYTES = 16 };
    struct UserVar {
        void *mpData;
        int32_t mStride;  // 0: a value used whole by every batch
    };

    DrawArray();
    ~DrawArray();
    DrawArray(const DrawArray &) = delete;
    DrawArray &operator=(const DrawArray &) = delete;

    // 1, or 0 when the user data array cannot be allocated (or g has no
    // method).
    int SetGeoPrim(GeoPrim *g);
    // 1, or 0 and nothing changed for a type without a batch layout or a
    // method too small for one batch.
    int SetPrimitiveType(PrimitiveType t);
    int GetIndexFromName(const char *name) const;
    const char *GetNameFromIndex(int i) const;
    int SetParamName(const char *name);
    // stream non-zero: a per-vertex stream of the parameter's element size.
    int SetVar(int index, void *data, int stream, int n);
    int SetVar(const char *name, void *data, int stream, int n);
    int Lock();
    int Unlock();
    int SetNumVerts(int n) { mNumVertsToDraw = n; return 1; }
    int GetNumVerts() const { return mNumVertsToDraw; }
    int SetLocalMatrix(const MATRIX4 &m);
    // 0 without drawing while locked, else 1.
    int Draw(int n);
    void SetUpGeoPrim(int b);

    bool IsLocked() const { return mLocked != 0; }
    int NumBatches() const { return mNumBatches; }
    int BatchSize() const { return mBatchSize; }
    int BatchStride() const { return mBatchStride; }
    int Overlap() const { return mOverlap; }
    PrimitiveType GetPrimitiveType() const { return mType; }
    GeoPrim *GetGeoPrim() const { return mpGeoPrim; }

    static void *ParamBufAlloc(int n);
    static void ParamBufFree();
    static uint32_t *gParamPool;
    static uint32_t *gParamCur;
    static int32_t gNumbParamBlocks;

private:
    PrimitiveType mType = PT_POINTLIST;
    DynamicModel *mpModel = nullptr;
    GeoPrim *mpGeoPrim = nullptr;
    UserVar *mpUserVars = nullptr;
    int32_t mNumParams = 0;
    int32_t mNumBatches = 0;
    int32_t mLocked = 0;
    int32_t mNumVerts = 0;
    int32_t mBatchSize = 0;
    int32_t mBatchStride = 0;
    int32_t mBatchSize2 = 0;
    int32_t mBatchParam = -1;
    int32_t mOverlap = 0;
    int32_t mChanged = 1;
    int32_t mUnused = 0;
    int32_t mNumVertsToDraw = 0;

    friend class ImmediateBuilder;
};

// The shared machinery of the four builders.
class ImmediateBuilder {
public:
    enum : int32_t { BUFFER_VERTS = 192, MAX_SLOTS = 8 };

    ImmediateBuilder(const ImmediateBuilder &) = delete;
    ImmediateBuilder &operator=(const ImmediateBuilder &) = delete;

    int Init();
    void Begin(PrimitiveType t);
    void End();
    void InternalFlush();
    void SetState(const GeoPrimState &s);
    GeoPrimState &GetState() { return *mpState; }
    void SetModelMatrix(const MATRIX4 &m) { mArray.SetLocalMatrix(m); }
    int NumBuffered() const { return mNumVerts; }
    DrawArray &Array() { return mArray; }

protected:
    ImmediateBuilder(const char *method, bool textured);
    ~ImmediateBuilder();
    void add(const COORD4 &p, Colour c, const COORD4 *stq);
    void flushBuffer();
    void setTexture(TAR *t);

    bool mTextured;
    COORD4 *mpCoords = nullptr;
    Colour *mpColours = nullptr;
    COORD4 *mpSTQ = nullptr;
    int32_t mNumVerts = 0;
    DrawArray mArray;
    PrimitiveType mType = PT_TRIANGLESTRIP;
    GeoPrim *mpPrim;             // the method pointer and its slots
    GeoPrimState *mpState;       // read by the drawing list: 16-byte aligned
    uint32_t *mpParams;          // the per-batch block
};

class DrawGouraud : public ImmediateBuilder {
public:
    VEXO_HOOK_ALLOCATED("VEXO::DrawGouraud")
    DrawGouraud() : ImmediateBuilder("SingleDrawGouraud", false) {}
    void AddVertex(const COORD4 &p, const Colour &c) { add(p, c, nullptr); }
};

class DrawClipGouraud : public ImmediateBuilder {
public:
    VEXO_HOOK_ALLOCATED("VEXO::DrawClipGouraud")
    DrawClipGouraud() : ImmediateBuilder("SingleDrawClipGouraud", false) {}
    void AddVertex(const COORD4 &p, const Colour &c) { add(p, c, nullptr); }
};

class DrawTextured : public ImmediateBuilder {
public:
    VEXO_HOOK_ALLOCATED("VEXO::DrawTextured")
    DrawTextured() : ImmediateBuilder("SingleDrawTexture", true) {}
    void AddVertex(const COORD4 &p, const Colour &c, const COORD4 &stq) { add(p, c, &stq); }
    void SetTexture(TAR *t) { setTexture(t); }
};

class DrawClipTextured : public ImmediateBuilder {
public:
    VEXO_HOOK_ALLOCATED("VEXO::DrawClipTextured")
    DrawClipTextured() : ImmediateBuilder("SingleDrawClipTexture", true) {}
    void AddVertex(const COORD4 &p, const Colour &c, const COORD4 &stq) { add(p, c, &stq); }
    void SetTexture(TAR *t) { setTexture(t); }
};
}  // namespace VEXO
