// The demo's screen layouts, written with the layout writer:
//   data/feart/backgnd.bly        the background picture behind every menu
//   data/feart/title.bly          the title screen: panel, heading, PLAY and
//                                 QUIT buttons, the console group
//   data/feart/common/CONS.bly    the console group: the console buttons,
//                                 their icons with shadows and the icon line
//   data/feart/message.bly        the message box, and message2.bly its tall
//                                 form for four to six lines
//   data/beart/pause.big          the pause menu ("pause.bly"), its copy of
//                                 the console group ("CONS.bly") and the
//                                 message boxes ("message", "message2" and
//                                 the match's names for them, "pmover1",
//                                 "pmover2")
//   data/feart/friendly/fteam.bly, tourn/touteam.bly  the team selection
//                                 screen: league and team lists with their
//                                 arrows, flags, rating bar, frames, title,
//                                 markers, mode logo and the console group
//   data/feart/friendly/kitsel.bly, tourn/toukitsl.bly  the kit selection
//                                 screen: per side a kit list with arrows,
//                                 three kit pictures in frames, box frames,
//                                 title, away caption, crests, logo, console
//   data/feart/friendly/stadsel.bly  the stadium selection screen: the
//                                 stadium list with arrows, three stadium
//                                 pictures, the facts with their captions,
//                                 crests, logo, console
//   data/feart/<directory>/<layout>.bly  the other screens of the mode tables
//                                 that the flows show: the title again in
//                                 "title", plain panels with a heading
//                                 ("TXT1") for the others, and the stock
//                                 dialog's layout under every "common"
//                                 dialog name (texts, lists, BTN1..BTN7,
//                                 ICON, the help buttons; BTN1 alone in
//                                 the season's messages)
//   data/feart/title/title.bly, topmenu/topmenu.bly, topmenu/ophub.bly,
//                                 topmenu/insidezv.bly, topmenu/credits.bly,
//                                 video/fevideo.bly, tourn/touload.bly,
//                                 common/load.bly  the title, main menu,
//                                 options hub, maker-information menu,
//                                 credits, movie and loading screens
//   data/feart/credits.txt        the credits the credits screen scrolls
// and the texts they show, for the string table.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/lib/creditswriter.h"

struct DEMOSCREENFILE {
    std::string path;  // relative to the game folder, '/' separated
    std::vector<uint8_t> bytes;
};

struct DEMOSCREENTEXT {
    uint16_t id;
    std::u16string text;
};

std::vector<DEMOSCREENFILE> DEMOSCREENS_files();
std::vector<DEMOSCREENTEXT> DEMOSCREENS_texts();
// The project's own credits: blocks of a header text and their lines.
std::vector<CREDITSLINE> DEMOSCREENS_credits();
