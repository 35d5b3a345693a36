// The demo's road through the menus as a pad script: the timed presses of
// controller 0 that walk a start with DEMO_MODE=0 and an empty memory card
// from the title to a friendly, the pad left on the home side, which nothing
// steers (a home goal kick or throw-in then waits for its press for ever).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The script's text (the pad script format of platform/pad/padscript.h).
std::string DEMOROAD_script();

// Shorter roads for the front end's golden frames, each from the same start
// to the title and the main menu (the title's cross at frame 1200), then:
// the load screen on an empty card (down twice to "LOAD GAME", cross at
// 1400), back (1650) to the main menu and out of the game through its exit
// (down five times from 1800, cross, left and cross);
std::string DEMOROAD_loadScript();
// the options hub (down three times, cross at 1600), its options screen
// (cross at 1700), back to the hub (1800), down to team management and
// into its league question (cross at 2000), back to the hub (2150) and out
// of the game through the hub's exit (down four times from 2300, cross,
// left and cross);
std::string DEMOROAD_optionsScript();
// the custom tournament's set-up: right three times to the tournament entry,
// cross at 1600, the game style and difficulty questions (1700, 1800), the
// tournament selection's first entry (1900), one player (2000), the kind
// (2100) and the size (2200) into the team selection; back twice (2300,
// 2400) to the main menu and out of the game through its exit (from 2550).
std::string DEMOROAD_tournamentScript();
// A season saved and loaded, in two runs on one memory card.  The first:
// right twice to the season (cross at 1400), the game style, difficulty,
// number of players, league and team (1500 to 1900) to the competition
// hub; right twice and cross (2100) to the central hub, its fixtures
// (2250); square (2450) asks to simulate the player's match, left and
// cross (2600) let the computer play it, cross (2750) leaves its result;
// back to the central hub (2850) and its standings (2950); back (3050),
// down six times to the save entry (cross at 3450), left and cross (3600)
// to save, left and cross (3750) to make the save file, cross (4200) after
// the saved message; back to the hub (4350), down to its quit and cross
// (4600), left and cross (4750) answer yes to leaving the game.
std::string DEMOROAD_seasonSaveScript();
// The second: down twice to "LOAD GAME" (cross at 1400), the saved game's
// line (1650), left and cross (1800) to load it, which leads to the hub;
// right twice and cross (2300) to the central hub, cross (2400) to its
// standings; back to the central hub and the hub (2600, 2700), down to its
// quit and cross (2950), left and cross (3100) answer yes to leaving.
std::string DEMOROAD_seasonLoadScript();
// A season played to its end over two runs on one memory card.  The
// first: as the season's road to its fixtures, but for the first league's
// third club (down twice on the team list, cross at 1900; cross at 2250 on
// the fixtures); seven times, from 2450 every 400 frames, square, left and
// cross let the computer play the player's match and cross leaves its
// result; the seventh, the league's last, leaves it for the final table,
// whose cross (5250) leads to the hub; right twice, cross, down and cross
// (5600) back to the fixtures, three more matches the same way from 5800;
// back to the central hub (7000), down six times to the save entry (cross
// at 7700), left and cross (7850) to save, left and cross (8000) to make
// the save file, cross (8450) after the saved message; up five times to
// the fixtures (cross at 9100), the season's last match simulated the same
// way (square at 9300, its result left at 9600); back to the central hub
// (9700), its standings (9800), back (9950), where a finished season
// offers no saving, and back to the hub (10050), which shows the season's
// end; cross (10250) leaves it for the hub, whose first choice (10450)
// starts the next year; down to the hub's quit and cross (10750), left and
// cross (10900) answer yes to leaving the game, which ends the run.
std::string DEMOROAD_seasonEndSaveScript();
// The second: the saved season loaded as the season's load road does, its
// hub without a message (those due were shown before the save), right twice
// and cross (2300) to the central hub, down and cross (2450) to its
// fixtures; square, left and cross (2800) let the computer play the last
// match, cross (2950) leaves its result for the fixtures, as in the first
// run; back to the central hub (3050) and its standings (3150); once its
// picture is taken, back to the central hub and the hub (3800, 3900), cross
// (4100) leaves the season's end message, and the hub's first choice (4300)
// starts the next year; right twice and cross (4600) to its central hub,
// down six times to the save entry (cross at 5000), left and cross (5150)
// answer yes to saving over the game loaded, cross (5550) after the saved
// message; up six times to the standings (cross at 5950), back (6150), down
// and cross (6300) to the fixtures, back to the central hub and the hub
// (6500, 6600), down to the hub's quit and cross (6850), left and cross
// (7000) answer yes to leaving the game.
std::string DEMOROAD_seasonEndLoadScript();
// The third: the game saved in the next year loaded as the season's load
// road does (to 1800), the hub once it is loaded; right twice and cross
// (2300) to the central hub, cross (2400) to its standings, back (2600),
// down and cross (2750) to its fixtures, back to the central hub and the
// hub (2950, 3050), down to the hub's quit and cross (3300), left and cross
// (3450) answer yes to leaving the game.
std::string DEMOROAD_seasonNextYearLoadScript();
// The club championship's club screens: down to the main menu's second
// button, which on the carousel's first entry starts the club championship
// (cross at 1400), the game style, difficulty and one player (1500 to
// 1700), the team (1800) to the club analysis of a locked list (the user's
// club alone); cross (1900) to the hub, right twice and cross (2100) to the
// central hub, down seven times and cross (2900) to the club analysis,
// whose list now holds every club; down (3050) to the next club, cross
// (3150) to its roster, down (3300) to its next player; back three times
// (3450 to 3650) to the hub, down to its quit and cross (3900), left and
// cross (4050) answer yes to leaving the game, which ends the run.
std::string DEMOROAD_clubScreensScript();
// The game ended as a player ends it: down five times from 1300 to the main
// menu's exit (cross at 1800), left and cross (1950) answer yes to the
// question to quit the game.
std::string DEMOROAD_exitScript();
// A cup simulated to its winner: right three times to the tournaments
// (cross at 1600), the game style and difficulty (1700, 1800), down to the
// federation cup (cross at 1900), one player, the league and the team (2000
// to 2200), the cup's groups screen (2300) to its hub; right twice and
// cross (2500) to the central hub, its fixtures (2650); four times, from
// 2850 every 400 frames, square, left and cross let the computer play the
// player's match and cross leaves its result (the player's club goes out
// in the semi-final's second leg, and the cup is played to its end without
// it); back to the central hub (4500) and to the hub (4600), which names
// the cup's winner; right twice and cross (4800) to the central hub, down
// and cross (4950) to its fixtures, circle (5100) to the tab of all
// matches; back to the central hub and the hub (5250, 5350), down to its
// quit and cross (5600), left and cross (5750) answer yes to leaving the
// game, which ends the run.
std::string DEMOROAD_cupScript();
// The options changed and saved, then loaded in the next run, on one memory
// card.  The first: the options hub (down three times, cross at 1600), its
// options screen (1700), right (1750) changes the difficulty, back (1850)
// asks to save: left and cross (2000) save, left and cross (2250) make the
// save file, cross (2600) after the saved message returns to the hub, cross
// (2700) opens the options again; back (2800, nothing to save) to the hub
// and out of the game through its exit (down five times from 2950, cross,
// left and cross).
std::string DEMOROAD_optionsSaveScript();
// The second: the start loads the settings from the card (its messages
// after the title's cross); down three times from 1600 to the options hub
// (cross at 1800), its options screen (1900); back (2100) and out of the
// game through the hub's exit (down five times from 2250).
std::string DEMOROAD_optionsLoadScript();
// A transfer saved and loaded, in two runs on one memory card.  The first:
// the options hub (down three times, cross at 1600), down to team
// management and its league question (cross at 1800), its first club
// (cross at 1900) on the line-up page; circle (2100) to the strategy, cross
// (2300) to the kick takers, circle (2500) to the buy page; down (2600) and cross (2700) buy
// the second player of the club shown; square (2800) to the sell page, up
// (2850) to the last of the club's players; back (3000) asks to save: left
// and cross (3150) save, left and cross (3400) make the save file, cross
// (3750) after the saved message back on the hub; down to team management
// and the same pages again (3850 to 4300) to the buy page; back (4400,
// nothing to save) to the hub on the options and out of the game through
// its exit (down five times from 4550, cross, left and cross).
std::string DEMOROAD_transferSaveScript();
// The second: the start loads the card's team changes; down three times
// from 1600 to the options hub (cross at 1800), down and cross (2000) to the
// league question, the same club (2100), the pages to the buy page (circle,
// cross and circle from 2200 to 2400); back (2500) and out of the game
// through the hub's exit (down five times from 2650).
std::string DEMOROAD_transferLoadScript();
// Team management's own edits: the options hub, team management and its
// first club (as the transfer road, to 1900); on the line-up page down
// twice, cross (2100) chooses the third player, down and cross (2200)
// exchange him with the fourth; circle (2300) to the strategy, right (2400)
// the next formation; circle (2500) to the kick takers, down and cross
// (2650) choose the second player, cross (2750) makes him the first set-piece
// taker; circle to the buy page (2900), the line-up page (3000) and the
// strategy (3100), which shows the formation stored; circle to the kick
// takers (3200) and the buy page (3300), right (3400) to the next club and
// square (3500) to the sell page, which keeps that club; back (3600) asks
// to save the changes, cross (3750) on the highlighted no returns to the
// hub, and out of the game through its exit (down five times from 3900).
std::string DEMOROAD_teamEditScript();
// The roads that go on in the single match press there when the screen
// they mean is up, not at fixed frames: as the front end's roads, they
// wait for the title and the main menu, then walk the demo's road to the
// sides screen (its cross at 2300 starts the loading); the steps after a
// wait are held until its screen is up, and move by as much as it comes
// later than today, so that a longer load or later play moves them with
// it.  Once the match
// has loaded, cross (2500) on its side menu keeps the pad's side and cross
// (2600) on the pause menu before the kick-off resumes; once the match is
// on, a cross every 100 frames from 2700 to 3400 (a human side's restart
// waits for one).  Each road's steps below are at the frames they fall on
// today.
//
// A substitution made in the pause menu: that road with left on the sides
// screen (2250), so that the pad plays the home side; in the match start
// (4000) and, once the pause menu is up, down three times and cross (4300)
// open team management's substitutions; once they are up, down nine times
// from 4420 and cross (4960) choose the tenth player, down twice and cross
// (5140) bring the first substitute on for him; triangle (5260) back to
// the pause menu and, once it is up, cross (5400) resumes; once the match
// is on, from 5600 a cross every 100 frames takes the home side's
// restarts, before one of which the substitution is made; after the last
// (13900), once the substitution's pop-up has come (at once if it came
// before frame 14000), start (200 frames later) and the pause menu's quit
// as DEMOROAD_quitMatchScript answers it ends the run.
std::string DEMOROAD_substitutionScript();
// The pause menu's quit in a match, answered yes: the road of
// DEMOROAD_substitutionScript up to the match, then start (4000) and, once
// the pause menu is up, down ten times from 4100 to the quit, cross (4400),
// and once the question whether to leave the match is up, left (4500) and
// cross (4550).
std::string DEMOROAD_quitMatchScript();
// The pause menu's restart question answered no (back to the pause menu),
// then the match left through the quit question's yes: as the quit's road,
// but down nine times to the restart, cross (4400), and once its question
// is up, cross (4500) on its highlighted no; once the question is down,
// down ten times from 4600 to the quit, cross (4900), and once that
// question is up, left (5000) and cross (5050).
std::string DEMOROAD_restartQuestionScript();
// A moment of the match: the first call of the game that begins with
// calls (alternatives joined by "|"), and the frames it is watched for.
struct DEMOROADMOMENT {
    const char *calls;
    uint32_t frames;
};
// The demo's match watched without a controller until every moment is
// over, whatever frames they fall on; 300 frames after the last a
// controller is plugged in, whose side menu it answers (left takes the
// home side, cross goes on to the pause menu, 100 frames apart), and once
// the pause menu is up, down three times past resume, the controls and the
// options to its quit, cross, and once the question is up, left and cross
// answer yes.  The demo's pause
// menu offers the quit only with DEMO_ONE_GAME_ONLY=0.
std::string DEMOROAD_watchThenQuitScript(std::vector<DEMOROADMOMENT> moments);
// A single match played to its end and left from the full-time screen: the
// road into the match with right on the sides screen (2250), so that the
// computer plays both sides; once the half-time statistics are up, cross
// (100 frames later) goes on to the second half; once the tie screen of a
// level match is up, down twice and cross (200 frames later) take the
// draw; once the full-time screen is up, down five times from 100 frames
// later (past the greyed replay) to its exit, cross (300), and once the
// question whether to leave the game is up, left (400) and cross (500)
// answer it yes, which ends the run.
std::string DEMOROAD_fullTimeExitScript();
// A controller pulled out in play: the road into the match with left on the
// sides screen (2250), so that the pad plays the home side; in play it is
// pulled out (3700), which stops the match on the controls screen, and
// once that is up plugged in again (3850); once the screen lists it (on
// neither side), left (3950) takes the home side again, cross (4050) goes
// on to the pause menu; once that is up, down ten times from 4150 to its
// quit, cross (4450), and once the question is up, left (4550) and cross
// (4600) answer yes to leaving the match, which ends the run.
std::string DEMOROAD_pulledControllerScript();
// The road into the match with the pad left on the home side, where it
// starts, and the same quit as DEMOROAD_quitMatchScript.
std::string DEMOROAD_singleMatchQuitScript();
// The single match's road to its sides screen (the stadium's cross at
// 2200), where the pad, on the home side, is moved right (2240: to
// neither), right (2290: away), left (2340: neither), left (2390: home) and
// left again (2440: it stays at home); then back through the screens to
// the main menu (triangle every 100 frames from 2550) and out of the game
// through its exit (down five times from 3800, cross, left and cross).
std::string DEMOROAD_sidesScript();
// A season's standings tabs: right twice to the season (cross at 1400), the
// game style, difficulty, number of players, league and team (1500 to 1900)
// to the competition hub; right twice and cross (2100) to the central hub,
// cross (2200) to its standings (the league's tab); circle (2300) to the
// national cup's knock-out tree, circle (2400) to the group cup's table;
// back to the central hub and the hub (2500, 2600), down to its quit and
// cross (2850), left and cross (3000) answer yes to leaving the game.
std::string DEMOROAD_seasonTabsScript();
// The demo's road with the pad on the home side (left on the sides screen,
// 2250) into the match, every step at its frame (no waits: a player that
// plays the script itself need not notice the game's calls), the last
// cross at 3400; what the pad does in the match is up to whoever plays it.
std::string DEMOROAD_homeSideScript();
// A season before its first match: as the standings tabs' road to the
// central hub (cross at 2100), down twice and cross (2300) to its charts,
// triangle (2400) back to the central hub on its first entry, down five
// times and cross (2750) to the kit hall; back to the central hub and the
// hub (2950, 3050), down to its quit and cross (3300), left and cross
// (3450) answer yes to leaving the game.
std::string DEMOROAD_seasonEmptyScript();
