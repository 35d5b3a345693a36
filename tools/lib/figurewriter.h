// Writer of the people's figures: a simple human body generated from a few
// parameters (height, build, the colours of shirt, shorts, socks, boots,
// skin and hair) as tapered tubes round the 26-bone skeleton the match's
// poses move (head, torso, arms, legs), each vertex following one bone or
// blending two at a joint, drawn by the skinned method "Gouraud_Skin".
// Each limb runs along its bones, the ring at each joint on the joint, so
// that a posed hand or foot is where the pose puts the wrist or the ankle.
// A figure file holds the body at four levels of detail and the skeleton.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/lib/animwriter.h"
#include "tools/lib/modelasset.h"

// Bones of the skeleton and their parents (the motion system's body).
constexpr int32_t FIGURE_BONES = 26;
extern const int32_t FIGURE_parent[FIGURE_BONES];

struct FIGUREPARAMS {
    float height = 1.0f;  // the body's scale up (1: some 84 world units tall)
    float build = 1.0f;   // the girth of torso and limbs
    // GS RGBA, red in the low byte.
    uint32_t shirt = 0x80F0F0F0u, sleeves = 0x80F0F0F0u, shorts = 0x80202020u, socks = 0x80F0F0F0u;
    uint32_t boots = 0x80141414u, skin = 0x805A8CC8u, hair = 0x80182838u;
    // The skinned method that draws the body, and render-state properties
    // added to its own (a hard shadow: "ArbitraryShadow_Skin", blended).
    std::string method = "Gouraud_Skin", state;
    // The shirt's lettering: patches on the body for the player-model
    // module's name and number textures (pages "Tnme" and "Lnme", the name
    // high and low on the back, "bnmb" and "fnmb", the number on the back
    // and the chest, "rnmb" and "lnmb", the small numbers on the shorts),
    // drawn by the textured skinned method over the body.
    bool lettering = false;
    // The kit's page (four characters; none: the colours above): when
    // given, shirt, sleeves, shorts and socks sample their rows of it (the
    // FIGURE_KIT* rows), drawn by the lit textured skinned methods, each
    // band round a limb or the body a primitive of its own; kit and
    // lettering are lit by the model's light sets (its irradiance block),
    // the rest keeps the shading of its colours.
    std::string kitPage;
    // The officials' props: the linesman's flag and the yellow and the red
    // card, each in either hand (the right hand follows bone 8, the left
    // bone 12), drawn with the body at every level of detail as named
    // geometries (FIGURE_propNames) that the scene switches on from the
    // person's record; the first FIGURE_PROPS primitives of the model, in
    // that order.
    bool props = false;
};

// The props' geometry names: the flag, the yellow card and the red card in
// the right and the left hand.
constexpr int32_t FIGURE_PROPS = 6;
extern const char *const FIGURE_propNames[FIGURE_PROPS];

// The rows of a kit page the figure's kit samples, top to bottom: the
// shirt (the shoulders at the top, the hem at the bottom), the sleeves,
// the shorts (the waist at the top) and the socks (the turn-over at the
// top); round the body the page goes once, from the left side across the
// front to the right and over the back.
constexpr int32_t FIGURE_KITPAGE = 64;  // the page's width and height
constexpr int32_t FIGURE_KITSHIRT = 0, FIGURE_KITSLEEVES = 32, FIGURE_KITSHORTS = 40, FIGURE_KITSOCKS = 52;

// Sides round each limb at the four levels of detail, nearest first.
constexpr int32_t FIGURE_LEVELS = 4;

// The skeleton in its bind pose: the parents above, each bone's offset from
// its parent, and the inverse of its place on the standing figure.
std::vector<ANIMBONE> FIGURE_skeleton(const FIGUREPARAMS &p);
// The body at one level of detail (0 nearest) as one skinned primitive.
MODELASSETMODEL FIGURE_model(const std::string &name, const FIGUREPARAMS &p, int32_t level);
// A figure file: models "<name>0" to "<name>3" (nearest first) and the
// skeleton.
MODELASSET FIGURE_asset(const std::string &name, const FIGUREPARAMS &p);
