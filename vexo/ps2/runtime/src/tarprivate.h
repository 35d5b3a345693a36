// What the texture objects' sources share among themselves.
#pragma once
#include <cstdint>

struct SHAPE;

namespace VEXOInternal {
struct TARSharedData;
}

namespace VEXO {
class TARExtension;

namespace TARPrivate {
// One user fewer; the record is killed (and freed from the heap) with the
// last.
void Release(VEXOInternal::TARSharedData *rec);
// Block counts of the levels below the level count and of the palette.
void StoreBlocks(VEXOInternal::TARSharedData *rec);
// Whether p is a live shared record this library built (heap, metal bin or
// private copy), known by address without reading what p points at.
bool IsLiveRecord(const void *p);
// Whether p is a live private copy made by a copying lock.
bool IsPrivateCopy(const void *p);
// The image of a record: its shape, or its private copy's when a copying
// lock has pointed the record at that copy.
const SHAPE *ShapeOf(const VEXOInternal::TARSharedData *rec);
void AddPrivateCopy(const VEXOInternal::TARSharedData *rec);
// A record on the heap (a copy of `from` when given), heap flag set; only
// such records are freed with their last user.
VEXOInternal::TARSharedData *NewHeapRecord(const VEXOInternal::TARSharedData *from);
// The texture over failed_shape that draws stand in for textures that
// cannot be placed; null while there is no failed_shape.
TARExtension *FailedTexture();
void KillFailedTexture();
}  // namespace TARPrivate
}  // namespace VEXO
