// The immediate-mode builders: vertices collected one at a time into
// 192-vertex buffers and drawn through an embedded draw array on a built-in
// method.
#include <cstring>
#include <new>

#include "vexo/include/cmn/vexo/dynamicloader.h"
#include "vexo/include/ps2/vexo/drawarray.h"
#include "vexo/include/ps2/vexo/geoprimstateext.h"
#include "vexo/include/ps2/vexo/microcode.h"

namespace VEXO {
namespace {
// PRIM register bits of the state.
constexpr uint64_t PRIM_IIP = 0x8, PRIM_TME = 0x10, PRIM_ABE = 0x40, PRIM_FST = 0x100;
}  // namespace

ImmediateBuilder::ImmediateBuilder(const char *method, bool textured) : mTextured(textured) {
    // The GeoPrim and its slots, the state and the per-batch block are read
    // by the drawing list: aligned blocks of their own.
    mpPrim = static_cast<GeoPrim *>(VEXOInternal::Allocate(
        static_cast<unsigned>(sizeof(GeoPrim) + MAX_SLOTS * sizeof(GeoPrimSlot)), "VEXO::SingleDraw GeoPrim"));
    std::memset(static_cast<void *>(mpPrim), 0, sizeof(GeoPrim) + MAX_SLOTS * sizeof(GeoPrimSlot));
    mpPrim->mpMethod = VEXOInternal::FindBuiltinMethod(method);
    mpState = new GeoPrimState;
    mpParams = static_cast<uint32_t *>(VEXOInternal::Allocate(16, "VEXO::SingleDraw Parameters"));
    std::memset(mpParams, 0, 16);
    if (mpPrim->mpMethod) {
        const int32_t slot = mpPrim->mpMethod->FindParam("MyMatrix");
        bool found = false;
        void *var = DynamicLoader::GetRegisteredVar("VEXO::ViewPort::gpModelViewProjectionMatrix", found);
        if (slot >= 0 && found && var) mpPrim->Slots()[slot] = {1, *static_cast<float **>(var)};
    }
}

ImmediateBuilder::~ImmediateBuilder() {
    if (mpCoords) VEXOInternal::VEXOFree(mpCoords, BUFFER_VERTS * sizeof(COORD4));
    if (mpColours) VEXOInternal::VEXOFree(mpColours, BUFFER_VERTS * sizeof(Colour));
    if (mpSTQ) VEXOInternal::VEXOFree(mpSTQ, BUFFER_VERTS * sizeof(COORD4));
    delete mpState;
    VEXOInternal::VEXOFree(mpParams, 16);
    // The embedded array unlocks and frees its user data and run-time model
    // after this; neither reads the GeoPrim.
    VEXOInternal::VEXOFree(mpPrim, static_cast<unsigned>(sizeof(GeoPrim) + MAX_SLOTS * sizeof(GeoPrimSlot)));
}

int ImmediateBuilder::Init() {
    if (!mpPrim->mpMethod) return 0;
    // The buffers hold 192 vertices, a multiple of 12: a batch's stream read,
    // raised to the next multiple of 12 past its first vertex, stays inside.
    if (!mpCoords)
        mpCoords = static_cast<COORD4 *>(VEXOInternal::Allocate(
            BUFFER_VERTS * sizeof(COORD4), mTextured ? "VEXO::SingleDraw Coord  Buf" : "VEXO::SingleDraw Coord Buf"));
    if (!mpColours)
        mpColours = static_cast<Colour *>(
            VEXOInternal::Allocate(BUFFER_VERTS * sizeof(Colour), "VEXO::SingleDraw Colour Buf"));
    if (mTextured && !mpSTQ)
        mpSTQ = static_cast<COORD4 *>(
            VEXOInternal::Allocate(BUFFER_VERTS * sizeof(COORD4), "VEXO::SingleDraw STQ    Buf"));
    std::memset(static_cast<void *>(mpCoords), 0, BUFFER_VERTS * sizeof(COORD4));
    std::memset(mpColours, 0, BUFFER_VERTS * sizeof(Colour));
    if (mpSTQ) std::memset(static_cast<void *>(mpSTQ), 0, BUFFER_VERTS * sizeof(COORD4));

    uint64_t &prim = mpState->Extension().Low(GeoPrimStateExtension::QW_PRIM);
    prim |= PRIM_IIP;
    prim &= ~PRIM_TME;
    if (mTextured)
        prim = (prim | PRIM_TME) & ~PRIM_FST;
    else
        prim &= ~PRIM_ABE;
    mpState->SetPrimitiveType(mType);

    if (!mArray.SetGeoPrim(mpPrim)) return 0;
    mArray.SetPrimitiveType(mType);
    mArray.SetParamName("Parameters");
    mArray.SetVar("Coordinates", mpCoords, -1, BUFFER_VERTS);
    mArray.SetVar("Colours", mpColours, -1, BUFFER_VERTS);
    if (mTextured) {
        mArray.SetVar("STQ", mpSTQ, -1, BUFFER_VERTS);
        mArray.SetVar("Texture", nullptr, 0, 1);
    }
    mArray.SetVar("Parameters", mpParams, 0, 1);
    mArray.SetVar("State", mpState, 0, 1);
    mArray.SetVar("MyMatrix", VEXOInternal::gGlobalModelViewProjectionMatrix.m, 0, 1);
    mNumVerts = 0;
    return 1;
}

// An empty buffer sends nothing: an empty batch would still reach the
// method, and before the first SetTexture with no texture bound.
void ImmediateBuilder::flushBuffer() {
    if (!mArray.IsLocked() && mNumVerts > 0) mArray.Draw(mNumVerts);
    mNumVerts = 0;
}

void ImmediateBuilder::Begin(PrimitiveType t) {
    if (t != mType) flushBuffer();
    mType = t;
    // An unsupported type keeps the previous batch layout; the state refuses
    // it in turn.
    mArray.SetPrimitiveType(t);
    mpState->SetPrimitiveType(t);
    mArray.Lock();
}

void ImmediateBuilder::add(const COORD4 &p, Colour c, const COORD4 *stq) {
    if (!mpCoords) return;
    if (mNumVerts == BUFFER_VERTS) {
        mArray.Unlock();
        mArray.Draw(mNumVerts);
        mNumVerts = 0;
        mArray.Lock();
        // A strip goes on from the vertices that ended the drawn part.
        int32_t keep = mType == PT_TRIANGLESTRIP ? 2 : mType == PT_LINESTRIP ? 1 : 0;
        for (int32_t k = BUFFER_VERTS - keep; k < BUFFER_VERTS; ++k, ++mNumVerts) {
            mpCoords[mNumVerts] = mpCoords[k];
            mpColours[mNumVerts] = mpColours[k];
            if (mpSTQ) mpSTQ[mNumVerts] = mpSTQ[k];
        }
    }
    mpCoords[mNumVerts] = p;
    mpColours[mNumVerts] = c;
    if (mpSTQ && stq) mpSTQ[mNumVerts] = *stq;
    ++mNumVerts;
}

void ImmediateBuilder::End() {
    mArray.Unlock();
    if (mType == PT_TRIANGLESTRIP || mType == PT_LINESTRIP) {
        if (mNumVerts > 0) mArray.Draw(mNumVerts);
        mNumVerts = 0;
    }
}

void ImmediateBuilder::InternalFlush() { flushBuffer(); }

void ImmediateBuilder::SetState(const GeoPrimState &s) {
    *mpState = s;
    mpState->SetPrimitiveType(mType);
}

void ImmediateBuilder::setTexture(TAR *t) {
    flushBuffer();
    mArray.SetVar("Texture", t, 0, 1);
}
}  // namespace VEXO
