// The demo data set's renderer files: the render configuration's default
// and platform INI texts, the match scene script, the file directory
// ("big.fat") and the archives it lists (the pitch plane and the goals with
// their texture files, the overlay texture pages of demoindicators.h, the
// crowd flag model and the effect pages of democrowdfx.h and the smoke
// flares' particle page in a packed "static.big", the advertising boards and
// theirs in "stad1.big", and again in "stad2.big" for the stadium's night
// model and in "stad<n>.big" for every other model n; the texture files'
// pages laid out by "TXLY" comments).
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tools/lib/demokits.h"

std::string DEMORENDER_cfgDefIni();
std::string DEMORENDER_cfgPs2Ini();
std::vector<uint8_t> DEMORENDER_scene();
// The directory of the renderer's archives, the teams' kit archives named
// and the archives of the stadium models given (those of models 1 and 2
// always).
std::vector<uint8_t> DEMORENDER_directory(const std::vector<std::string> &kitArchives = {},
                                          const std::vector<int32_t> &stadiumModels = {});
// The archive the match loads for a stadium model ("stad17.big").
std::string DEMORENDER_stadiumArchive(int32_t model);
// A listed archive's image by name; empty for others.
std::vector<uint8_t> DEMORENDER_archive(const std::string &name);
// Where the scene lies, under the data root.
extern const char *const DEMORENDER_scenePath;
// A team's kit archive: the letter of the kit ('h' home, 'a' away, 't'
// third) and the team id ("hkit1318.big"), holding the outfield page of
// that kit ("kit.ssh", page "kit ") and the team's goalkeeper page by its
// kit id ("gkit1318.ssh", page "gkit").
std::string DEMORENDER_teamKitArchive(char letter, int32_t team);
std::vector<uint8_t> DEMORENDER_teamKits(int32_t team, const DEMOKITLOOK &outfield, uint32_t outfieldId,
                                        const DEMOKITLOOK &keeper, uint32_t keeperId);
// The shared archives of the people's kits: "dplyrkit.big" with the
// generic goalkeeper kits 0 to n - 1 ("gkit0000.ssh", page "gkit") and
// "miscrefr.big" with the officials' kits by their kit set ("rkit5.ssh",
// "rkit-2.ssh", page "kit ").  Their pages' unique ids start at these (a
// team's below them).
constexpr uint32_t DEMORENDER_KEEPERKITIDS = 0x7F000u, DEMORENDER_OFFICIALKITIDS = 0x7F100u;
std::vector<uint8_t> DEMORENDER_keeperKits(const std::vector<DEMOKITLOOK> &looks);
std::vector<uint8_t> DEMORENDER_officialsKits(const std::vector<std::pair<int32_t, DEMOKITLOOK>> &sets);
std::string DEMORENDER_mowPatternIni();
// The scene's crowd flag slots per side (home, away): slot i of a side
// draws flag record i of that side.
extern const int32_t DEMORENDER_flagSlots[2];
