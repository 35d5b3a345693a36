// The demo's club facts file ("data/cmn/fe/engClubs.csv"): a group per club
// that has a ground on the stadium screen, named by its team id, with the
// ground's capacity and year of opening and the club's manager, league
// rank, founding date and nickname, and its overall and domestic records
// (wins, draws, losses) for the match pop-ups.  Team 11 has no group, so its
// ground shows the no-facts text; nor do the grounds of no club (home team 0).
#pragma once
#include <cstdint>
#include <vector>

// Empty on a writer failure.
std::vector<uint8_t> DEMOCLUBS_file();
// The player facts file ("data/cmn/fe/engPlayr.csv"): a group per player of
// the demo's first team but its last and per player of the club
// championship's clubs (league 332), named by the player id, with the
// birthplace and year, the debut for the club and the international
// appearances and goals.
std::vector<uint8_t> DEMOCLUBS_playerFile();
