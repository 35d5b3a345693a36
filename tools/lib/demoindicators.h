// The demo data set's texture pages of the match overlays, as ".ssh" shape
// files of one 32-bit image each (alpha 0x80 opaque) with a hotspot record
// naming its sub-images and a "TXLY" page comment (the image used in place
// as the page):
//   "indc": the player indicators' markers, edge arrow, name plate, stamina,
//           pass and shot bar pieces, clock backdrop and the radar's pitch
//           and dot;
//   "kick": the kick meter's ball face, needle, aim targets and caption
//           backgrounds;
//   "indi": the throw-in target;  "ind2": the glow of a run dot;
//   "tran": the screen transitions' branding band "quro" and glow "glow";
//   "vzct": the club transition's crest;  "noiz": the film grain.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct DEMOSUBIMAGE {
    std::string name;
    int32_t x, y, w, h;
};

// The page ids in the order above.
const std::vector<std::string> &DEMOINDICATORS_pages();
// The sub-images of a page (empty for another id).
const std::vector<DEMOSUBIMAGE> &DEMOINDICATORS_subImages(const std::string &page);
// The page's width and height.
std::array<int32_t, 2> DEMOINDICATORS_pageSize(const std::string &page);
// The shape file "<page>.ssh" of a page; empty for another id.
std::vector<uint8_t> DEMOINDICATORS_file(const std::string &page);
