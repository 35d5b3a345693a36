// Writers of the match scene's listing and of the virtual file directory's
// listing, in the text forms the scene manager and directory read (see
// lib/duva/duva.h and lib/duva/vfs.h).
#pragma once
#include <string>
#include <vector>

// A render slot: module functions by name, "0" for none; an empty enable
// name gives a slot that is always on.
struct SCENESLOT {
    std::string init, render, purge, enable;
};

// One line per slot in order, then one "bind" line per world-view name.
std::string SCENEWRITER_scene(const std::vector<SCENESLOT> &slots, const std::vector<std::string> &binds);

struct VFSENTRY {
    std::string name, path;
};

// The directory's files, then its load steps (callback names) in order.
std::string SCENEWRITER_directory(const std::vector<VFSENTRY> &files, const std::vector<std::string> &loadSteps);
