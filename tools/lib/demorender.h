// The demo data set's renderer files: the render configuration's default
// and platform INI texts, the match scene listing and the file directory
// that serves it.
#pragma once
#include <string>

std::string DEMORENDER_cfgDefIni();
std::string DEMORENDER_cfgPs2Ini();
std::string DEMORENDER_scene();
std::string DEMORENDER_directory();
// Where the directory puts the scene, under the data root.
extern const char *const DEMORENDER_scenePath;
// "data\cmn\mowpat.ini": the mowing pattern of each stadium model
// ("MOWPATTERNS/STAD<model>", patterns 0 to 3).
std::string DEMORENDER_mowPatternIni();
