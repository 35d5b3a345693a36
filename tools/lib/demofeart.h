// The demo's front-end art: plain generated patterns cut onto 256 x 256
// texture pages ("XX00", "XX01"), each image carrying the comment
// "texture file,index,count" through which the menus find it.
//
// Front end (under data/feart/):
//   global/global.abg      background "bgnd" (backgnd.ssh), buttons "butn"
//                          and "buth" (buttons.ssh), console icons "icna",
//                          "icnb" and "icnc" (icons.ssh), the formation
//                          field's player marker "fmrk" (field.ssh), the
//                          knock-out tree's tie "ftie" (tree.ssh) and a flag
//                          for the waving-flag picture "flag" (flag.ssh)
//                          and the stadium pictures "0001".."0027" and the
//                          locked stadium's "9999" (stadium.ssh)
//   title/title.abg        the title panel "panl" and bar "tbar" (title.ssh)
//   treatmnt/league.abg    member league_default.abg: the badge "lgbd"
//   treatmnt/team.abg      member team_default.abg: the crest "tmcr"
//   flags/<name>.ssh       the flag loader's files: "leagues" and "leagues1"
//                          (a flag per league id), "austria", "english",
//                          "wcup", "restofw" and "belgium" with their large
//                          forms (the crests of the demo's leagues 80 and
//                          13, its pool 78, its clubs 76 and its continental
//                          clubs, by team id), "trophy" and
//                          "cups"; the large and cups
//                          files refpack-packed
//   kits/kits.abg          the kit files "kits_<team>.ssh" of every demo
//                          team and of the special number 9999: shapes
//                          "HOME", "AWAY" and "EXTR"
// Match (under data/beart/):
//   pause.abg              the pause panel "ppnl" and its bar "pbar" (pause.ssh),
//                          the buttons and console icons as in global.abg
//   treatmnt/league.abg    member league_ldefault.abg, badge "lgbd"
//   treatmnt/team.abg      members team_tdefault.abg, team_t1318.abg and
//                          team_t1335.abg: the crest "tmcr" of texture file
//                          tdefault.ssh, t1318.ssh and t1335.ssh (the match's
//                          team logos and their fallback)
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct DEMOFEARTFILE {
    std::string path;  // relative to the game folder, '/' separated
    std::vector<uint8_t> bytes;
};

// Every art file above but the flag files; empty on a writer failure.
std::vector<DEMOFEARTFILE> DEMOFEART_files();
// The flag files (plain shape files or refpack blocks); empty on a writer
// failure.
std::vector<DEMOFEARTFILE> DEMOFEART_flagFiles();
// The pop-up picture archive "data\popups\popups.abg": the booking cards
// "YELB" and "YELC" the demo's pop-up layouts show, cut from one page
// ("popups.abg,<index>,2"), refpack-packed when asked; empty on a writer
// failure.
std::vector<uint8_t> DEMOFEART_popupFile(bool pack);
// One team's kit file (a member of kits/kits.abg); empty on a writer failure.
std::vector<uint8_t> DEMOFEART_kitFile(int team);
