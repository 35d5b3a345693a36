// The demo data set's renderer files: the render configuration's default
// and platform INI texts, the match scene script, the file directory
// ("big.fat") and the archives it lists (the pitch plane and the goals with
// their texture files, the overlay texture pages of demoindicators.h, the
// crowd flag model and the effect pages of democrowdfx.h and the smoke
// flares' particle page in a packed "static.big", the advertising boards and
// theirs in "stad1.big", and again in "stad2.big" for the stadium's night
// model; the texture files' pages laid out by "TXLY" comments).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

std::string DEMORENDER_cfgDefIni();
std::string DEMORENDER_cfgPs2Ini();
std::vector<uint8_t> DEMORENDER_scene();
std::vector<uint8_t> DEMORENDER_directory();
// A listed archive's image by name; empty for others.
std::vector<uint8_t> DEMORENDER_archive(const std::string &name);
// Where the scene lies, under the data root.
extern const char *const DEMORENDER_scenePath;
// "data\cmn\mowpat.ini": the mowing pattern of each stadium model
// ("MOWPATTERNS/STAD<model>", patterns 0 to 3).
std::string DEMORENDER_mowPatternIni();
// The scene's crowd flag slots per side (home, away): slot i of a side
// draws flag record i of that side.
extern const int32_t DEMORENDER_flagSlots[2];
