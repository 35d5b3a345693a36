// Builder of the model files the render layer loads, on the model and
// animation writers: model records drawn by their own copies of built-in
// render methods (a quad of one colour by SingleDrawGouraud, open boxes of
// their own colours, or triangles of their own, textured or not; each copy
// names the render-method file's method it was made from), with a bounding
// sphere, geometry
// names, named model variables (render states, light blocks, computation
// indices), a "detl" texture list, and optionally a skeleton and an
// animation bank; and the render-method file "data\vexorm.o" that those
// models link their methods from.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/lib/animwriter.h"
#include "tools/lib/elfwriter.h"

struct MODELASSETVAR {
    std::string name;
    std::vector<uint8_t> data;  // element 0's bytes (all elements)
    int16_t elements = 1;
    uint16_t elementBytes = 4;
    bool modifiable = true;
};

// A box of one colour.
struct MODELASSETBOX {
    float min[3] = {0, 0, 0}, max[3] = {0, 0, 0};
    uint32_t colour = 0x80FFFFFFu;  // GS RGBA: red in the low byte
};

// A vertex of a model's own triangles: position in model space, texture
// coordinates over the whole page (s across, t down; beyond 0 to 1 the page
// repeats) and colour (GS RGBA; 0x80 in a channel leaves a texel as it is).
struct MODELASSETVERTEX {
    float pos[3] = {0, 0, 0};
    float st[2] = {0, 0};
    uint32_t colour = 0x80808080u;
    // Skinned methods only: the one or two bones the vertex follows (-1 for
    // none) and the first one's share of the blend (the second gets the
    // rest), rounded to a quarter.
    int16_t bones[2] = {-1, -1};
    float weight = 1.0f;
    // Lit skinned methods only: the surface's direction in model space.
    float normal[3] = {0, 0, 1};
};

// Triangles (three vertices each, a triangle list) drawn by one render
// method of the same parameters as the built-in method of that name.  A
// textured method ("SingleDrawClipTexture") samples the model's texture
// record of the name given, listed under that name in the model's texture
// list, so the render layer binds the page of that id to it; the record
// repeats the page both ways and modulates it by the vertex colours.
// `state` adds render-state properties (";"-terminated) to the triangle
// list's.  A run longer than the method's vertex limit is written as
// several primitives; each primitive stands in a geometry group of its own.
// A skinned method ("Gouraud_Skin") blends each vertex by the bones it
// names, from the pose's skin matrices of the first `MODELASSET_SKINBONES`
// bones, and stores its positions compressed to 16 bits within
// MODELASSET_SKINREACH of the model's origin ("ArbitraryShadow_Skin"
// draws it in the published shadow colour "gShadowColour"); its batches share one method
// record (the palette of every bone the primitive uses).  With `strips`
// given, a skinned primitive's vertices are triangle strips of those
// lengths one after another, several to a batch.  The textured skinned
// method "LitTexture2Irrad_Skin" samples the primitive's page (both of its
// passes the same page and state) lit by the model's irradiance block, one
// for all such primitives of a model and named as its light variable
// "IrradLight::IrradBlock" (a constant irradiance of one, the texels as
// they are, until the render layer writes the model's light sets into it);
// it has no index stream and blends the first four palette entries, so such
// a primitive follows at most four bones.
constexpr int32_t MODELASSET_SKINBONES = 26;
constexpr float MODELASSET_SKINREACH = 256.0f;
struct MODELASSETPRIM {
    std::string method = "SingleDrawClipTexture";
    std::string texture;  // four characters: the page id
    std::string state;
    std::vector<MODELASSETVERTEX> vertices;
    std::vector<uint32_t> strips;  // skinned methods: the strips' lengths, in order
    // A line list (two vertices a segment) for a line method ("Line"),
    // untextured, in the vertices' colours.
    bool lines = false;
};

struct MODELASSETMODEL {
    std::string name;
    float halfSize = 1.0f;              // the quad spans -halfSize .. halfSize in x and y, at z 0
    uint32_t colour = 0x80FFFFFFu;      // GS RGBA: red in the low byte
    float mid[3] = {0, 0, 0};
    float radius = 1.0f;
    std::vector<std::string> geometryNames;  // a switch each, all on
    std::vector<MODELASSETVAR> variables;    // one group, in this order
    int32_t detailTextures = 0;              // texture records listed under "detl"
    // Drawn by the render-method file's method of this name (one with the
    // same parameters: "SingleDrawGouraud" or the clipping
    // "SingleDrawClipGouraud").
    std::string method = "SingleDrawGouraud";
    bool flat = false;  // the quad lies in x and z (at y 0) instead of x and y
    float offset[3] = {0, 0, 0};  // added to every corner
    // When given, the model is these boxes instead of the quad: the four
    // upright sides of each (offset added), all in one primitive, as many
    // boxes as the method's vertex room holds (24 vertices a box: five for
    // "SingleDrawGouraud").  Drawn without culling, an open box looks solid
    // from above too.
    std::vector<MODELASSETBOX> boxes;
    // When given, the model's geometry in place of the quad (halfSize,
    // colour, method, flat and offset then go unused); named geometry i is
    // then the group of primitive i.
    std::vector<MODELASSETPRIM> prims;
    // Records of this model over the same lists (the first named as the
    // model, the others with their number appended): the models that
    // objects sharing one loaded file are handed in turn.
    int32_t records = 1;
};

struct MODELASSET {
    std::vector<MODELASSETMODEL> models = {};
    std::vector<ANIMBONE> bones = {};          // a "Skeleton" named "skeleton" when given
    std::vector<ANIMRECORD> animations = {};  // an "AnimationBank" named "bank" when given
};

// A block of GS register images as a render state carries them: 16 64-bit
// words (PRIM at byte 16, TEST at 48, ALPHA at 64), the given words set.
std::vector<uint8_t> MODELASSET_gsState(const std::vector<std::pair<int32_t, uint64_t>> &words);

ELFOBJECT MODELASSET_object(const MODELASSET &asset);
// Every built-in render method as a record named "<name>__VEXORenderMethod",
// its program naming the microprogram "<name>0__VEXOMicroCode".
ELFOBJECT MODELASSET_renderMethods();
