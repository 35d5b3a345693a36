// Writer of scene scripts ("BEsceneZ.cs"): a 96-byte header, the string
// table, 104-byte render slots with their 24-byte texture sets, 12-byte
// texture files, 8-byte name variables, 20-byte animated textures, 84-byte
// model records (12-byte geometry switches, 8-byte variable requests,
// 24-byte light sets), 20-byte extra records and 8-byte update entries
// (see lib/duva/duvascript.h).
//
// Name fields are given as strings: "" writes -1 (the minus-one value), any
// other text goes to the string table ("0" and "-1" are the fall-backs the
// loader knows).  String fields (object, texture-set, file, geometry and
// variable names) are written as offsets, "" as 0.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct SCENETEXFILE {
    std::string format;
    std::vector<std::string> vars;
};
struct SCENEANIMTEX {
    uint32_t target = 0;
    std::string shown;
};
struct SCENETEXSET {
    std::string name;
    std::vector<SCENETEXFILE> files;
    std::vector<SCENEANIMTEX> anims;
};
struct SCENEGEOSWITCH {
    std::string geometry, value;
};
struct SCENEVARREQUEST {
    std::string name, destination;
};
struct SCENEMODEL {
    int32_t group = 0;
    std::string format;
    std::string upper, lower;
    int32_t lodSlot = 0;
    int32_t mipLevel = 0;
    std::vector<std::string> vars;
    std::vector<SCENEGEOSWITCH> switches;
    std::vector<SCENEVARREQUEST> requests;
    std::string matrix, enable, shadowColour;
    bool lightSet = false;
    std::string lightA, lightB, lightWeight;
};
struct SCENESLOT {
    std::string condition;
    int32_t conditionValue = 0;
    std::string enable, pose, matrix;
    int32_t sphereFlag = 0;
    float sphere[4] = {0, 0, 0, 0};  // centre x, y, z, radius
    std::string kValue;
    std::vector<SCENETEXSET> texSets;
    std::vector<SCENEMODEL> models;
    std::string setup, render;
    int32_t renderGroup = 0;
    std::string purge, argument;
    std::string name;
};
struct SCENEUPDATE {
    std::string callback;  // a loading callback, or "" for a slot entry
    int32_t slot = 0;
};
struct SCENESCRIPT {
    int32_t groups = 1;
    std::vector<SCENESLOT> slots;
    std::vector<SCENEUPDATE> updates;
    std::vector<std::string> extras;  // one extra record per int-pointer name
};

// The script image.
std::vector<uint8_t> SCENEWRITER_build(const SCENESCRIPT &script);
// Update entries that run every loading callback given, then every slot in
// order.
std::vector<SCENEUPDATE> SCENEWRITER_updates(const std::vector<std::string> &callbacks, int32_t slots);

// A slot of render-module callbacks only (names "" for none); an enable
// name of "" leaves the slot always on.
SCENESLOT SCENEWRITER_moduleSlot(const std::string &name, const std::string &setup, const std::string &render,
                                 const std::string &purge, const std::string &enable);
