// Dynamic models and draw arrays: run-time geometry cut into batches that fit
// a render method's vector-unit-1 buffers.
#include "vexo/include/ps2/vexo/drawarray.h"

#include <cstring>

#include "vexo/include/cmn/vexo/print.h"
#include "vexo/include/cmn/vexo/transform.h"

namespace VEXO {
namespace {
void identity(MATRIX4 &m) {
    std::memset(m.m, 0, sizeof m.m);
    m[0] = m[5] = m[10] = m[15] = 1;
}
void copyOut(const MATRIX4 &m, float *to) { std::memcpy(to, m.m, sizeof m.m); }
// Reads a plain float array in place as a matrix, so the pointer must reach 16 floats laid out
// like MATRIX4::m. Nothing is copied: the result is valid only as long as the array is.
const MATRIX4 &asMatrix(const float *m) { return *reinterpret_cast<const MATRIX4 *>(m); }
}  // namespace

// ---------------------------------------------------------------- models

DynamicModel::DynamicModel() { identity(mMatrix); }

// The model owns the draw arrays that arrayOf made, but not the GeoPrims, which are left alone.
// VEXOFree takes a size, so both lists are released by mCapacity, the size they were allocated
// with, and not by mNumGeoPrims.
DynamicModel::~DynamicModel() {
    for (int32_t i = 0; i < mNumGeoPrims; ++i) delete mpDrawArrays[i];
    if (mpGeoPrims) VEXOInternal::VEXOFree(mpGeoPrims, static_cast<unsigned>(mCapacity) * sizeof(GeoPrim *));
    if (mpDrawArrays) VEXOInternal::VEXOFree(mpDrawArrays, static_cast<unsigned>(mCapacity) * sizeof(DrawArray *));
}

// Grows both lists to exactly n slots and never shrinks them. The two lists run in parallel, slot
// i of one belonging to slot i of the other, so they must always be resized together.
void DynamicModel::Preallocate(int n) {
    if (n <= mCapacity) return;
    GeoPrim **g = static_cast<GeoPrim **>(
        VEXOInternal::Allocate(static_cast<unsigned>(n) * sizeof(GeoPrim *), "Dynamic Model Geoprim list"));
    DrawArray **d = static_cast<DrawArray **>(
        VEXOInternal::Allocate(static_cast<unsigned>(n) * sizeof(DrawArray *), "Dynamic Model DrawArray list"));
    std::memset(g, 0, static_cast<size_t>(n) * sizeof *g);
    std::memset(d, 0, static_cast<size_t>(n) * sizeof *d);
    if (mNumGeoPrims) {
        std::memcpy(g, mpGeoPrims, static_cast<size_t>(mNumGeoPrims) * sizeof *g);
        std::memcpy(d, mpDrawArrays, static_cast<size_t>(mNumGeoPrims) * sizeof *d);
    }
    // The old lists go back with the old capacity, so this has to come before mCapacity is
    // overwritten below.
    if (mpGeoPrims) VEXOInternal::VEXOFree(mpGeoPrims, static_cast<unsigned>(mCapacity) * sizeof(GeoPrim *));
    if (mpDrawArrays) VEXOInternal::VEXOFree(mpDrawArrays, static_cast<unsigned>(mCapacity) * sizeof(DrawArray *));
    mpGeoPrims = g, mpDrawArrays = d, mCapacity = n;
}

// Returns the slot index that the per-primitive setters take as i. A null g still takes up a slot;
// DrawNoTransform skips it.
int DynamicModel::AddGeoPrim(GeoPrim *g) {
    if (mNumGeoPrims == mCapacity) {
        // Full lists double, with 16 as the smallest result: 0 becomes 16, 5 (after
        // Preallocate(5)) becomes 16, and 20 becomes 40.
        const int32_t grown = mCapacity < 16 ? 16 : mCapacity * 2;
        GeoPrim **ng = static_cast<GeoPrim **>(
            VEXOInternal::Allocate(static_cast<unsigned>(grown) * sizeof(GeoPrim *), "Dynamic Model Geoprim list"));
        DrawArray **nd = static_cast<DrawArray **>(VEXOInternal::Allocate(
            static_cast<unsigned>(grown) * sizeof(DrawArray *), "Dynamic Model Draw Array list"));
        std::memset(ng, 0, static_cast<size_t>(grown) * sizeof *ng);
        std::memset(nd, 0, static_cast<size_t>(grown) * sizeof *nd);
        if (mNumGeoPrims) {
            std::memcpy(ng, mpGeoPrims, static_cast<size_t>(mNumGeoPrims) * sizeof *ng);
            std::memcpy(nd, mpDrawArrays, static_cast<size_t>(mNumGeoPrims) * sizeof *nd);
        }
        if (mpGeoPrims) VEXOInternal::VEXOFree(mpGeoPrims, static_cast<unsigned>(mCapacity) * sizeof(GeoPrim *));
        if (mpDrawArrays)
            VEXOInternal::VEXOFree(mpDrawArrays, static_cast<unsigned>(mCapacity) * sizeof(DrawArray *));
        mpGeoPrims = ng, mpDrawArrays = nd, mCapacity = grown;
    }
    mpGeoPrims[mNumGeoPrims] = g;
    mpDrawArrays[mNumGeoPrims] = nullptr;
    return mNumGeoPrims++;
}

// Publishes the model, model-view and model-view-projection matrices in the globals before
// anything is submitted. The view and view-projection globals are inputs here, so they must be
// current before the call.
void DynamicModel::Draw() {
    using namespace VEXOInternal;
    copyOut(mMatrix, gGlobalModelMatrix.m);
    MATRIX4 mv, mvp;
    MultMatrix(mMatrix, asMatrix(gGlobalViewMatrix.m), mv);
    MultMatrix(mMatrix, asMatrix(gGlobalViewProjectionMatrix.m), mvp);
    copyOut(mv, gGlobalModelViewMatrix.m);
    copyOut(mvp, gGlobalModelViewProjectionMatrix.m);
    CurrentVariation = 0;
    DrawNoTransform();
}

// Slots are drawn in the order they were added. A slot with a draw array goes through batching,
// and each batch ends in that array's inner model calling Draw, which sets the global matrices
// again. A slot without one hands its GeoPrim straight to the render method and relies on the
// globals already being set.
void DynamicModel::DrawNoTransform() {
    for (int32_t i = 0; i < mNumGeoPrims; ++i) {
        if (DrawArray *a = mpDrawArrays[i]) {
            a->SetLocalMatrix(mMatrix);
            a->Draw(a->GetNumVerts());
        } else if (mpGeoPrims[i] && mpGeoPrims[i]->mpMethod) {
            mpGeoPrims[i]->mpMethod->Draw(mpGeoPrims[i]);
        }
    }
}

// Creates the slot's draw array on first use, which switches the slot from direct to batched
// drawing for good. Any of the calls below does this, even a lookup by name. An index out of range
// gives null, which the callers turn into a no-op.
DrawArray *DynamicModel::arrayOf(int i) {
    if (i < 0 || i >= mNumGeoPrims) return nullptr;
    if (!mpDrawArrays[i]) {
        DrawArray *a = new DrawArray;
        a->SetGeoPrim(mpGeoPrims[i]);
        mpDrawArrays[i] = a;
    }
    return mpDrawArrays[i];
}

int DynamicModel::SetPrimitiveType(int i, PrimitiveType t) {
    if (DrawArray *a = arrayOf(i)) a->SetPrimitiveType(t);
    return 0;
}
int DynamicModel::GetIndexFromName(int i, const char *name) {
    DrawArray *a = arrayOf(i);
    return a ? a->GetIndexFromName(name) : -1;
}
// Binds one value for the whole primitive: stream 0 makes DrawArray::SetVar store a stride of 0.
// The return is 0 whether or not the name was found.
int DynamicModel::SetVar(int i, const char *name, void *data, int n) {
    if (DrawArray *a = arrayOf(i)) a->SetVar(name, data, 0, n);
    return 0;
}
int DynamicModel::SetVar(int i, int index, void *data, int n) {
    if (DrawArray *a = arrayOf(i)) a->SetVar(index, data, 0, n);
    return 0;
}
// Binds per-vertex data: the nonzero stream argument makes DrawArray::SetVar take the stride from
// the parameter's own size, and n does not affect it.
int DynamicModel::SetStream(int i, const char *name, void *data, int n) {
    if (DrawArray *a = arrayOf(i)) a->SetVar(name, data, -1, n);
    return 0;
}
int DynamicModel::SetStream(int i, int index, void *data, int n) {
    if (DrawArray *a = arrayOf(i)) a->SetVar(index, data, -1, n);
    return 0;
}
int DynamicModel::SetParamName(int i, const char *name) {
    if (DrawArray *a = arrayOf(i)) a->SetParamName(name);
    return 0;
}
int DynamicModel::Lock(int i) {
    if (DrawArray *a = arrayOf(i)) a->Lock();
    return 0;
}
int DynamicModel::Unlock(int i) {
    if (DrawArray *a = arrayOf(i)) a->Unlock();
    return 0;
}
int DynamicModel::SetNumVerts(int i, int n) {
    if (DrawArray *a = arrayOf(i)) a->SetNumVerts(n);
    return 0;
}

// ---------------------------------------------------------- draw arrays

uint32_t *DrawArray::gParamPool = nullptr;
uint32_t *DrawArray::gParamCur = nullptr;
int32_t DrawArray::gNumbParamBlocks = 0;

// One pool serves all draw arrays. The first call with a positive n fixes its size; later calls
// return the same pool whatever n they pass, until ParamBufFree.
void *DrawArray::ParamBufAlloc(int n) {
    if (!gParamPool && n > 0) {
        gParamPool = static_cast<uint32_t *>(
            VEXOInternal::Allocate(static_cast<unsigned>(n) * PARAM_BLOCK_BYTES, "VEXO::gParamPool"));
        std::memset(gParamPool, 0, static_cast<size_t>(n) * PARAM_BLOCK_BYTES);
        gParamCur = gParamPool;
        gNumbParamBlocks = n;
    }
    return gParamPool;
}

void DrawArray::ParamBufFree() {
    if (gParamPool)
        VEXOInternal::VEXOFree(gParamPool, static_cast<unsigned>(gNumbParamBlocks) * PARAM_BLOCK_BYTES);
    gParamPool = gParamCur = nullptr;
    gNumbParamBlocks = 0;
}

DrawArray::DrawArray() { mpModel = new DynamicModel; }

// mpModel was created by the constructor and belongs to this array alone; the GeoPrim it lists is
// not deleted with it.
DrawArray::~DrawArray() {
    Unlock();
    if (mpUserVars) VEXOInternal::VEXOFree(mpUserVars, static_cast<unsigned>(mNumParams) * sizeof(UserVar));
    delete mpModel;
}

// Binds the primitive and makes an empty variable table with one entry per parameter of its render
// method. Call it before SetPrimitiveType, which reads the method's vertex limit, and before
// SetVar, whose bindings this clears.
int DrawArray::SetGeoPrim(GeoPrim *g) {
    ParamBufAlloc(PARAM_BLOCKS);
    if (!g || !g->mpMethod) return 0;
    mpGeoPrim = g;
    mpModel->AddGeoPrim(g);
    // The parameter list ends at the first entry with a null name. mNumParams holds that count and
    // bounds all later indexing; it is also the size the table is freed with, so it changes only
    // after the old table is gone.
    int32_t n = 0;
    if (const RenderMethodParam *p = g->mpMethod->mpParams)
        while (p[n].mpName) ++n;
    if (mpUserVars) VEXOInternal::VEXOFree(mpUserVars, static_cast<unsigned>(mNumParams) * sizeof(UserVar));
    mpUserVars = nullptr;
    mNumParams = n;
    if (n == 0) return 1;
    mpUserVars = static_cast<UserVar *>(
        VEXOInternal::VEXOMalloc(static_cast<unsigned>(n) * sizeof(UserVar), "VEXO::mUserVarData"));
    if (!mpUserVars) {
        mNumParams = 0;
        return 0;
    }
    for (int32_t i = 0; i < n; ++i) mpUserVars[i] = {nullptr, 0};
    return 1;
}

// Works out how many vertices a batch holds and how far the next one advances. Strips must repeat
// their last 1 or 2 vertices in the next batch, or the primitives across the seam would be lost.
int DrawArray::SetPrimitiveType(PrimitiveType t) {
    int32_t overlap;
    switch (t) {
    case PT_POINTLIST: case PT_LINELIST: case PT_TRIANGLELIST: case PT_SPRITE: overlap = 0; break;
    case PT_LINESTRIP: overlap = 1; break;
    case PT_TRIANGLESTRIP: overlap = 2; break;
    default: return 0;
    }
    const int32_t limit = (mpGeoPrim && mpGeoPrim->mpMethod)
                              ? static_cast<int32_t>(mpGeoPrim->mpMethod->mVertexLimit & 0xFFFF) : 0;
    // Rounding down to 12 keeps whole points, lines, triangles and sprites together, since 12
    // divides by 1, 2 and 3. With a limit of 100, a triangle strip gets (100 - 2) / 12 * 12 = 96
    // as stride and 98 as batch size, so batch 1 starts at vertex 96 and shares 96 and 97 with
    // batch 0.
    const int32_t stride = (limit - overlap) / 12 * 12;
    // A method too small for one batch of 12 would leave a stride of 0.
    if (stride <= 0) return 0;
    mType = t;
    mOverlap = overlap;
    mBatchStride = stride;
    mBatchSize = mBatchSize2 = stride + overlap;
    return 1;
}

int DrawArray::GetIndexFromName(const char *name) const {
    if (!name || !mpGeoPrim || !mpGeoPrim->mpMethod) return -1;
    const RenderMethodParam *p = mpGeoPrim->mpMethod->mpParams;
    for (int32_t i = 0; i < mNumParams; ++i)
        if (std::strcmp(p[i].mpName, name) == 0) return i;
    return -1;
}

const char *DrawArray::GetNameFromIndex(int i) const {
    if (i < 0 || i >= mNumParams) return nullptr;
    return mpGeoPrim->mpMethod->mpParams[i].mpName;
}

// Chooses the parameter that receives each batch's vertex count. An unknown name stores -1, which
// turns that off.
int DrawArray::SetParamName(const char *name) {
    mBatchParam = GetIndexFromName(name);
    return mBatchParam >= 0 ? 1 : 0;
}

// Keeps the caller's pointer without copying the data, so the memory must outlive the draws that
// use it. A misaligned pointer is reported but still bound. The last argument is ignored.
int DrawArray::SetVar(int index, void *data, int stream, int) {
    if (index < 0 || index >= mNumParams) return 0;
    mUnused = 1;
    const RenderMethodParam &p = mpGeoPrim->mpMethod->mpParams[index];
    if (reinterpret_cast<uintptr_t>(data) & 15)
        PrintMessage(0, "DrawArray: User Var: %s is not aligned to %d-byte boundary!\n", p.mpName, 16);
    // A stride of 0 marks a value that is the same for every batch; SetUpGeoPrim tells the two
    // kinds apart by it alone.
    mpUserVars[index] = {data, stream ? static_cast<int32_t>(p.mSize) : 0};
    return 1;
}

int DrawArray::SetVar(const char *name, void *data, int stream, int n) {
    return SetVar(GetIndexFromName(name), data, stream, n);
}

// While locked, Draw records the vertex count and returns 0 without submitting anything.
int DrawArray::Lock() {
    mLocked = 1;
    mChanged = 1;
    return 1;
}

int DrawArray::Unlock() {
    mLocked = 0;
    return 1;
}

int DrawArray::SetLocalMatrix(const MATRIX4 &m) {
    mpModel->SetModelMatrix(m);
    return 1;
}

// Points the GeoPrim's slots at the vertices of batch b and submits it. The slots are overwritten
// for each batch, so they must be complete before mpModel->Draw.
void DrawArray::SetUpGeoPrim(int b) {
    const int32_t first = b * mBatchStride;
    int32_t count = mNumVerts - first;
    if (count > mBatchSize) count = mBatchSize;
    if (count < 0) count = 0;
    GeoPrimSlot *slots = mpGeoPrim->Slots();
    for (int32_t i = 0; i < mNumParams; ++i) {
        const UserVar &u = mpUserVars[i];
        // Stream counts are rounded up to a multiple of 12: a last batch of 4 vertices is given as
        // 12. The slot count can therefore exceed the real one, which is passed on through
        // mBatchParam.
        if (u.mStride)
            slots[i] = {static_cast<uint32_t>((count + 11) / 12 * 12),
                        static_cast<uint8_t *>(u.mpData) + static_cast<int32_t>(first) * u.mStride};
        else
            slots[i] = {1, u.mpData};
    }
    // Runs after the loop so that it replaces whatever was bound to this parameter. Blocks are
    // taken in turn from the shared pool, so a count stays intact until the pool has wrapped round
    // once.
    if (mBatchParam >= 0 && mBatchParam < mNumParams && gParamPool) {
        uint32_t *block = gParamCur;
        block[0] = static_cast<uint32_t>(count), block[1] = block[2] = block[3] = 0;
        gParamCur += 4;
        if (gParamCur >= gParamPool + 4 * gNumbParamBlocks) gParamCur = gParamPool;
        slots[mBatchParam] = {1, block};
    }
    mpModel->Draw();
}

int DrawArray::Draw(int n) {
    mNumVerts = n;
    if (mLocked) return 0;
    if (!mpGeoPrim || mBatchStride <= 0) {
        mChanged = 0;
        return 1;
    }
    // Rounds up, not counting the overlap as new vertices. For a strip with stride 96 and overlap
    // 2, 98 vertices give 95 / 96 + 1 = 1 batch and 99 give 2, the second holding vertices 96 to
    // 98. Zero vertices still give one batch with a count of 0.
    mNumBatches = (n - mOverlap - 1) / mBatchStride + 1;
    if (mNumBatches < 1) mNumBatches = 1;
    for (int32_t b = 0; b < mNumBatches; ++b) SetUpGeoPrim(b);
    mChanged = 0;
    return 1;
}
}  // namespace VEXO
