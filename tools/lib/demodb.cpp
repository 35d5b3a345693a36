// The demo data set's team and player database; see demodb.h.
#include "tools/lib/demodb.h"

#include <string>

DBWDATABASE DEMODB_database() {
    const char *const places[] = {"Arlow", "Brenmouth", "Calder Vale", "Dunmere", "Eastry", "Fenwick",
                                  "Galloway Rise", "Harrowgate", "Islington Mere", "Jarrow Bay"};
    const char *const kinds[] = {"Rovers", "Athletic", "United", "Wanderers", "Albion",
                                 "City", "Town", "Harriers", "Nationals", "Select"};
    const char *const firsts[] = {"Alden", "Bram", "Cato", "Dario", "Emil", "Fenn", "Goran", "Hale",
                                  "Ivo", "Jory", "Kasim", "Lev", "Milo", "Niko", "Oren", "Pim"};
    const char *const seconds[] = {"Ashby", "Brook", "Corran", "Dell", "Everly", "Frost", "Garrow", "Hollis",
                                   "Ince", "Jessop", "Kell", "Larkin", "Morrow", "Nesbit", "Orme", "Pryde"};
    const char *const lastSeconds[] = {"Quayle", "Rudd"};
    auto u16 = [](const std::string &t) { return std::u16string(t.begin(), t.end()); };
    const uint16_t teamIds[] = {1318, 1320, 1322, 1324, 1335, 1337, 1339, 1341, 1401, 1402};
    // The invitational clubs 1501 to 1530 (group 5), which fill the
    // competition engine's team lists: places made of a stem and an ending.
    const char *const stems[] = {"Marl", "Orrin", "Penn", "Quen", "Ros", "Sel", "Tarn", "Ulver", "Wend", "Yarl"};
    const char *const endings[] = {"brook", "stead", "mouth"};
    const char *const clubKinds[] = {"Rangers", "Celtic", "Sporting"};
    // The continental clubs (group 6): the season modes' default continental
    // teams, which a player may take into a season.
    const uint16_t continental[] = {1,   3,   5,   8,   9,   11,  13,  21,  22,  32,  34,  38,  44,  45,  46,  47,
                                    50,  52,  57,  59,  64,  66,  73,  77,  78,  86,  166, 192, 207, 209, 229, 231,
                                    241, 242, 243, 245, 246, 247, 248, 256, 269, 272, 298, 299, 300, 319, 322, 324,
                                    433, 449, 450, 461, 463, 621, 637, 644, 661, 673, 708, 710, 819, 896, 917};
    const char *const continentalEndings[] = {"ford", "ham", "wick", "dale", "by", "ton", "field"};
    const int clubs = 30, continentals = static_cast<int>(sizeof continental / sizeof *continental);
    const int teamCount = 10 + clubs + continentals;
    auto placeOf = [&](int t) {
        if (t < 10) return std::string(places[t]);
        if (t < 40) return std::string(stems[(t - 10) % 10]) + endings[(t - 10) / 10];
        return std::string(stems[(t - 40) % 10]) + continentalEndings[(t - 40) / 10];
    };
    auto kind = [&](int t) { return t < 10 ? kinds[t] : clubKinds[(t - 10) % 3]; };
    auto teamId = [&](int t) {
        return t < 10 ? teamIds[t] : t < 40 ? static_cast<uint16_t>(1501 + t - 10) : continental[t - 40];
    };
    DBWDATABASE db;
    DBWSTRINGS eng;
    eng.extension = "eng";
    const char *const groupNames[] = {"Demo Football Association", "Premier Demo League", "Demo League One",
                                      "Demo National Pool", "Demo Invitational Clubs", "Demo Continental Clubs"};
    // Ids that no league list of the front end names: there a group of the
    // same id would show up a second time under another name.
    const uint16_t groupIds[] = {1, 2, 3, 90, 91, 92};
    for (uint16_t g = 0; g < 6; g++) {
        DBWGROUP group;
        group.id = groupIds[g];
        group.parent = g ? 1 : 0;
        group.parentFlag = g == 0;
        group.league = g == 1 || g == 2;
        if (g == 0) group.members = {2, 3, 90, 91, 92};
        for (int t = 0; t < 10 && g; t++)
            if (t / 4 + 1 == g || (g == 3 && t >= 8)) group.members.push_back(teamIds[t]);
        for (int t = 10; t < 40 && g == 4; t++) group.members.push_back(teamId(t));
        for (int t = 40; t < teamCount && g == 5; t++) group.members.push_back(teamId(t));
        db.groups.push_back(group);
        eng.groups.push_back(u16(groupNames[g]));
    }
    // The same groups under the front end's league ids, so that its league
    // lists show them: the two leagues as 80 and 13, the national
    // teams as 78, the invitational clubs as 76, and continental clubs as
    // 332 (below).
    const struct {
        uint16_t id, from;
    } frontEnd[] = {{80, 1}, {13, 2}, {78, 3}, {76, 4}};
    for (const auto &f : frontEnd) {
        DBWGROUP group = db.groups[f.from];
        group.id = f.id;
        group.parent = 0;
        group.league = false;
        db.groups.push_back(group);
        const std::u16string name = eng.groups[f.from];
        eng.groups.push_back(name);
    }
    // The clubs' match of the main menu's first entry shows league 332 only:
    // eight of the continental clubs.
    {
        DBWGROUP group = db.groups[5];
        group.id = 332;
        group.parent = 0;
        group.league = false;
        group.members.resize(8);
        db.groups.push_back(group);
        eng.groups.push_back(eng.groups[5]);
    }
    // The continental clubs once more as group 5, which the hubs' flag
    // table reads as league 4's: their crests come from that league's flag
    // files (no league list of the front end names group 5).
    {
        DBWGROUP group = db.groups[5];
        group.id = 5;
        group.parent = 0;
        group.league = false;
        db.groups.push_back(group);
        eng.groups.push_back(eng.groups[5]);
    }
    uint16_t playerId = 20001;
    for (int t = 0; t < teamCount; t++) {
        DBWTEAM team;
        team.id = teamId(t);
        team.reference = team.id;
        team.club = t < 8 || t >= 10;
        // Nation codes double as the grounds' climate regions: temperate,
        // humid-summer and dry-summer places.
        static const uint8_t regions[] = {24, 24, 58, 40, 8, 63, 58, 27, 24, 15, 34, 59, 74, 41, 67, 77, 10};
        team.nation = regions[t % (sizeof regions / sizeof *regions)];
        // The grounds: the clubs' own stadiums, crowds that bring flags
        // (and at the bigger clubs flares, flashes and streamers), pitches,
        // boards and stewards.
        team.stadium = static_cast<uint8_t>(t < 10 ? 1 + t : 0);
        // The clubs of league 332 (the club championship's) play at home:
        // four at the grounds the stadium screen names them the home club
        // of, four at grounds it names no club for.
        static const struct {
            uint16_t team;
            uint8_t stadium;
        } clubGrounds[] = {{1, 7}, {9, 13}, {11, 1}, {21, 3}, {3, 24}, {5, 25}, {8, 26}, {13, 27}};
        for (const auto &g : clubGrounds)
            if (t >= 40 && teamId(t) == g.team) team.stadium = g.stadium;
        team.flagsLevel = static_cast<uint8_t>(1 + t % 5);
        team.flares = t % 3 == 0;
        team.flashes = t % 2 == 0;
        team.streamers = t % 4 != 3;
        team.banners = t % 2 == 1;
        team.groundsman = t % 5 == 2;
        team.mowPattern = static_cast<uint8_t>(t % 8);
        team.securityGuards[0] = static_cast<uint8_t>(t % 4);
        team.securityGuards[1] = static_cast<uint8_t>((t + 1) % 4);
        team.adBoards = static_cast<uint8_t>(t % 32);
        team.adSponsor = static_cast<uint8_t>(t % 3);
        team.budget = 250000 + 50000u * static_cast<uint32_t>(t);
        team.rank = static_cast<uint8_t>(t < 10 ? 6 + t : 4 + t % 15);
        for (int k = 0; k < 3; k++)
            for (int c = 0; c < 3; c++) team.kits[k].colour[c] = static_cast<uint8_t>((t * 5 + k * 7 + c * 3) % 23);
        team.kits[0].longSleeves = static_cast<uint8_t>(t % 2);
        // The match's two teams wear the main colours of referee kits 0 and 2:
        // a referee drawn in either must take another kit.
        const uint8_t matchKits[2][3] = {{6, 22, 19}, {1, 22, 5}};
        if (team.id == 1318 || team.id == 1335)
            for (int c = 0; c < 3; c++) team.kits[0].colour[c] = matchKits[team.id == 1335][c];
        // The goalkeeper's kit: a main colour unlike both outfield kits'
        // (green for 1318, sky blue for 1335), black shorts, white trim.
        {
            uint8_t main = static_cast<uint8_t>((t * 7 + 8) % 23);
            while (main == team.kits[0].colour[0] || main == team.kits[1].colour[0] || main == 22)
                main = static_cast<uint8_t>((main + 1) % 23);
            if (team.id == 1318) main = 8;
            if (team.id == 1335) main = 11;
            team.kits[3].colour[0] = main;
            team.kits[3].colour[1] = 22;
            team.kits[3].colour[2] = 19;
        }
        // The match's two teams letter their shirts: the name high on the
        // back, the number on the back and front, black on the home side's
        // yellow, white on the away side's red.
        if (team.id == 1318 || team.id == 1335)
            for (int k = 0; k < 3; k++) {
                DBWKIT &kit = team.kits[k];
                kit.numberFont = static_cast<uint8_t>(team.id == 1318 ? 1 : 3);
                kit.namePlace = 1;
                kit.backFront = 2;
                kit.numberColour = kit.smallColour = static_cast<uint8_t>(team.id == 1318 ? 22 : 19);
            }
        // Continental neighbours with ids below 256 are each other's rivals
        // (a rival id has eight bits).
        if (t >= 40 && teamId(t) < 256) {
            const int partner = (t - 40) % 2 ? t - 1 : t + 1;
            if (partner >= 40 && partner < teamCount && teamId(partner) < 256)
                team.rival1 = static_cast<uint8_t>(teamId(partner));
        }
        std::string place = placeOf(t), name = place + " " + kind(t);
        for (int p = 0; p < 18; p++) {
            DBWPLAYER player;
            player.id = playerId++;
            player.value = static_cast<uint16_t>(200 + (t * 18 + p) * 13 % 900);
            player.position = static_cast<uint8_t>(p == 0 || p == 11 ? 0 : p < 5 ? p : p < 9 ? 9 + p : 26 + p % 6);
            player.foot = static_cast<uint8_t>(p % 3 == 0);
            player.nationality = team.nation;
            player.height = static_cast<uint8_t>(168 + (p * 7 + t) % 25);
            player.weight = static_cast<uint8_t>(64 + (p * 5 + t) % 20);
            for (int a = 0; a < 12; a++) player.attributes[a] = static_cast<uint8_t>((p * 3 + a * 5 + t) % 7 + 3);
            player.face = static_cast<uint8_t>(p % 8);
            player.hairStyle = static_cast<uint8_t>(p % 12);
            player.hairColour = static_cast<uint8_t>(p % 6);
            db.players.push_back(player);
            team.squad.push_back({player.id, static_cast<uint8_t>(p + 1), static_cast<uint8_t>(p < 11 ? p : 32)});
            // The first sixteen of a squad take sixteen different surnames,
            // the last two surnames of their own, so that no two players
            // of a squad share a surname (the lists that show surnames
            // alone) or a name.
            const char *second = p < 16 ? seconds[(p * 5 + t * 3) % 16] : lastSeconds[p - 16];
            eng.players.push_back({u16(firsts[(p + t) % 16]), u16(second), 0, false, 0});
        }
        team.captain = team.squad[5].player;
        db.teams.push_back(team);
        std::string shortName = place.substr(0, 3);
        for (char &c : shortName) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
        eng.teams.push_back({u16(shortName), u16(place), u16(name), u16(name)});
    }
    db.languages.push_back(eng);
    return db;
}
