// Writer of the team and player database files; see dbwriter.h.
#include "tools/lib/dbwriter.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>

#include "core/lebytes.h"

namespace {

// The record sizes follow from the limits: a group is 8 + 2 * 64 = 136 bytes, a team 84 + 4 * 40 =
// 244. Raising MAXMEMBERS or MAXSQUAD alone would let a record run into the next one.
enum {
    MAXGROUPS = 100, MAXTEAMS = 400, MAXPLAYERS = 8000, MAXMEMBERS = 64, MAXSQUAD = 40,
    MAINHEADER = 128, STRINGHEADER = 112, GROUPBYTES = 136, TEAMBYTES = 244, PLAYERBYTES = 24, LINKBYTES = 6,
};
// One value per name list, in the order nameLists fills them. It is only stored in the list's
// header; no string is measured against it.
const uint32_t allowances[4] = {80, 130, 18, 30};

using Bytes = std::vector<uint8_t>;

void put16(uint8_t *p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}

// ORs value into bits first.. of the little-endian word at p.
void bits(uint8_t *p, int first, uint32_t value) { LE_write32(p, LE_read32(p) | value << first); }

// The bit packing does not mask its values, so one that is too wide would spill into the
// neighbouring field. Width must stay below 32 for the shift to be defined. With width 6, 63
// passes and 64 does not.
bool fits(uint32_t value, int width) { return value < (1u << width); }

// Zero ends a stored string and 0xFFFF separates the parts of a team record, so either one inside
// a name would split it in the wrong place.
bool cleanString(const std::u16string &s) {
    return s.find(u'\0') == std::u16string::npos && s.find(u'\xFFFF') == std::u16string::npos;
}

template <typename T>
bool uniqueIds(const std::vector<T> &records) {
    std::set<uint16_t> ids;
    for (const T &r : records)
        if (!ids.insert(r.id).second) return false;
    return true;
}

// Record order: by id.
template <typename T>
std::vector<size_t> idOrder(const std::vector<T> &records) {
    // Gives positions rather than sorted records, so that one order serves both the records and
    // the names kept beside them: ids 30, 10, 20 give 1, 2, 0. The ids must be unique, because
    // std::sort leaves equal ones in no fixed order.
    std::vector<size_t> order(records.size());
    for (size_t i = 0; i < order.size(); i++) order[i] = i;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return records[a].id < records[b].id; });
    return order;
}

bool validGroup(const DBWGROUP &g) { return g.members.size() <= MAXMEMBERS; }

bool validTeam(const DBWTEAM &t) {
    // Fields not tested here, such as nation, already fit their bits by type. The budget stops at
    // 24 bits because the nation code fills the top byte of the same word.
    if (t.squad.size() > MAXSQUAD || !fits(t.budget, 24) || t.rank > 20 || !fits(t.formation, 6)) return false;
    if (!fits(t.stadium, 6) || !fits(t.flagsLevel, 3) || !fits(t.mowPattern, 3) || !fits(t.securityGuards[0], 2) ||
        !fits(t.securityGuards[1], 2) || !fits(t.adBoards, 5) || !fits(t.adSponsor, 2))
        return false;
    for (const DBWKIT &k : t.kits)
        if (k.colour[0] > 22 || k.colour[1] > 22 || k.colour[2] > 22 || k.longSleeves > 3 || k.missing > 1 ||
            k.numberFont > 15 || k.namePlace > 3 || k.numberColour > 22 || k.backFront > 3 || k.smallColour > 22 ||
            k.leftRight > 3)
            return false;
    return true;
}

bool validPlayer(const DBWPLAYER &p) {
    // Height is stored less 128 and weight less 32, seven bits each, so smaller values would wrap
    // around and a weight above 159 would need an eighth bit. Height needs no upper test, as its
    // type ends at 255.
    if (!fits(p.position, 6) || p.foot > 1 || p.height < 128 || p.weight < 32 || p.weight > 159) return false;
    if (!fits(p.face, 7) || !fits(p.hairStyle, 6) || !fits(p.hairColour, 5)) return false;
    for (uint8_t a : p.attributes)
        if (a > 9) return false;
    return true;
}

bool validLanguage(const DBWDATABASE &db, const DBWSTRINGS &s) {
    // Names are looked up by the position of their record in the database, so the counts must
    // agree before any list is built.
    if (s.groups.size() != db.groups.size() || s.teams.size() != db.teams.size() ||
        s.players.size() != db.players.size() || s.extension.empty())
        return false;
    for (const auto &g : s.groups)
        if (!cleanString(g)) return false;
    for (const auto &t : s.teams)
        if (!cleanString(t.shortName) || !cleanString(t.mediumName) || !cleanString(t.longName) ||
            !cleanString(t.secondName))
            return false;
    // An initial of 0xFFFF would look like the mark for an empty first name. Flag 0x40 is refused
    // because the link writer sets it itself from noInitial.
    for (const auto &p : s.players)
        if (!cleanString(p.first) || !cleanString(p.second) || p.initial == 0xFFFF || (p.flags & 0x44))
            return false;
    return true;
}

// Both builders run this before packing anything, since the pack functions check nothing
// themselves. A fault in one language therefore refuses the main file and the other string files
// too.
bool validDatabase(const DBWDATABASE &db) {
    if (db.groups.size() > MAXGROUPS || db.teams.size() > MAXTEAMS || db.players.size() > MAXPLAYERS) return false;
    if (!uniqueIds(db.groups) || !uniqueIds(db.teams) || !uniqueIds(db.players)) return false;
    if (!std::all_of(db.groups.begin(), db.groups.end(), validGroup) ||
        !std::all_of(db.teams.begin(), db.teams.end(), validTeam) ||
        !std::all_of(db.players.begin(), db.players.end(), validPlayer))
        return false;
    for (const DBWSTRINGS &s : db.languages)
        if (!validLanguage(db, s)) return false;
    return true;
}

// The record must arrive zeroed, because bits only adds ones. The index is the record's place in
// id order, which is also the place of its name. A league with 3 members at index 2 gets the word
// 2 + (3 << 4) + (2 << 12) = 0x2032.
void packGroup(const DBWGROUP &g, uint32_t index, uint8_t *r) {
    put16(r, g.id);
    put16(r + 2, g.parent);
    bits(r + 4, 0, g.parentFlag);
    bits(r + 4, 1, g.league);
    bits(r + 4, 4, static_cast<uint32_t>(g.members.size()));
    bits(r + 4, 12, index);
    for (size_t m = 0; m < g.members.size(); m++) put16(r + 8 + 2 * m, g.members[m]);
}

void packTeam(const DBWTEAM &t, uint32_t index, uint8_t *r) {
    put16(r, t.id);
    put16(r + 2, t.reference);
    r[4] = t.rival1;
    r[6] = t.rival2;
    put16(r + 8, index);
    put16(r + 10, t.captain);
    for (int k = 0; k < 5; k++) {
        // Each kit takes two words: kit 0 starts at byte 12, kit 1 at 20, and kit 4 ends at 51,
        // just before the budget word. The fields of the first word fill all 32 bits, so none can
        // grow without moving another.
        uint8_t *a = r + 4 * (3 + 2 * k);
        bits(a, 7, t.kits[k].colour[0]);
        bits(a, 12, t.kits[k].colour[1]);
        bits(a, 17, t.kits[k].colour[2]);
        bits(a, 26, t.kits[k].longSleeves);
        bits(a + 4, 5, t.kits[k].missing);
        bits(a, 0, t.kits[k].smallColour);
        bits(a, 5, t.kits[k].backFront);
        bits(a, 22, t.kits[k].numberFont);
        bits(a, 28, t.kits[k].namePlace);
        bits(a, 30, t.kits[k].leftRight);
        bits(a + 4, 0, t.kits[k].numberColour);
    }
    bits(r + 52, 0, t.budget);
    bits(r + 52, 24, t.nation);
    bits(r + 56, 0, t.rank);
    bits(r + 56, 7, t.club);
    bits(r + 56, 9, static_cast<uint32_t>(t.squad.size()));
    bits(r + 56, 8, t.flagE);
    bits(r + 56, 21, t.flares);
    bits(r + 56, 22, t.flashes);
    // This word is full as well, from the stadium in bits 0 to 5 up to the banners in bit 31.
    bits(r + 60, 0, t.stadium);
    bits(r + 60, 6, t.groundsman);
    bits(r + 60, 7, t.flagsLevel);
    bits(r + 60, 10, t.mowPattern);
    bits(r + 60, 13, t.formation);
    bits(r + 60, 19, t.securityGuards[0]);
    bits(r + 60, 21, t.securityGuards[1]);
    bits(r + 60, 23, t.adBoards);
    bits(r + 60, 28, t.adSponsor);
    bits(r + 60, 30, t.streamers);
    bits(r + 60, 31, t.banners);
    // Entries keep the order given, unlike the records, which are sorted. A fortieth entry ends
    // exactly at byte 244.
    for (size_t s = 0; s < t.squad.size(); s++) {
        uint8_t *e = r + 84 + 4 * s;
        put16(e, t.squad[s].player);
        e[2] = t.squad[s].shirt;
        e[3] = t.squad[s].position;
    }
}

void packPlayer(const DBWPLAYER &p, uint8_t *r) {
    bits(r, 0, p.id);
    bits(r, 16, p.value);
    bits(r + 4, 15, p.foot);
    bits(r + 4, 17, p.nationality);
    bits(r + 4, 26, p.position);
    bits(r + 8, 7, p.height - 128u);
    bits(r + 8, 14, p.weight - 32u);
    bits(r + 8, 21, p.hairStyle);
    bits(r + 8, 27, p.hairColour);
    // The first eight attributes fill one word at four bits each. The other four go into the next
    // word at bits 0, 4, 13 and 17, with a gap after the second pair.
    for (int a = 0; a < 8; a++) bits(r + 12, 4 * a, p.attributes[a]);
    bits(r + 16, 0, p.attributes[8]);
    bits(r + 16, 4, p.attributes[9]);
    bits(r + 16, 13, p.attributes[10]);
    bits(r + 16, 17, p.attributes[11]);
    bits(r + 20, 0, p.face);
}

void appendTable(Bytes &out, uint32_t headerAt, size_t count, size_t recordBytes) {
    // The table starts at the present end of the image, and that offset goes into the header.
    // Eight bytes come before the records: the count and a word left at 0. The pointer is taken
    // again after the resize, which may move the buffer.
    LE_write32(out.data() + headerAt, static_cast<uint32_t>(out.size()));
    size_t at = out.size();
    out.resize(at + 8 + count * recordBytes, 0);
    LE_write32(out.data() + at, static_cast<uint32_t>(count));
}

// A string-list block of the records (each a 16-bit string as stored).
Bytes listBlock(const std::vector<std::u16string> &records, uint32_t allowance) {
    uint32_t n = static_cast<uint32_t>(records.size());
    uint32_t dataStart = 28 + 4 * n, dataEnd = dataStart;
    for (const auto &r : records) dataEnd += 2 * static_cast<uint32_t>(r.size());
    // Rounds up to a multiple of four and always leaves at least one zero byte after the data: an
    // end at 34 gives 36, an end at 36 gives 40.
    Bytes b((dataEnd + 4) & ~3u, 0);
    const uint32_t header[7] = {n, allowance, 28, dataStart, dataStart, dataEnd, static_cast<uint32_t>(b.size() - 1)};
    for (int i = 0; i < 7; i++) LE_write32(b.data() + 4 * i, header[i]);
    uint32_t at = dataStart;
    for (uint32_t i = 0; i < n; i++) {
        // Offsets count from the start of the block. A single record "A" with its zero has its
        // data at 28 + 4 = 32 and ends at 36, in a block of 40 bytes.
        LE_write32(b.data() + 28 + 4 * i, at);
        for (char16_t c : records[i]) {
            put16(b.data() + at, c);
            at += 2;
        }
    }
    return b;
}

// The four name lists of a language, in id order of their records.
void nameLists(const DBWDATABASE &db, const DBWSTRINGS &s, std::vector<std::u16string> lists[4]) {
    for (size_t i : idOrder(db.groups)) lists[0].push_back(s.groups[i] + u'\0');
    for (size_t i : idOrder(db.teams)) {
        const DBWTEAMNAME &t = s.teams[i];
        std::u16string r;
        // A separator follows each of these names even when it is empty, so the second name is
        // always the fourth part.
        for (const std::u16string *part : {&t.shortName, &t.mediumName, &t.longName}) {
            r += *part;
            r += u'\xFFFF';
        }
        r += t.secondName;
        lists[1].push_back(r + u'\0');
    }
    for (size_t i : idOrder(db.players)) {
        const DBWPLAYERNAME &p = s.players[i];
        std::u16string first;
        // "Ann" is stored as "AAnn", with initial B as "BAnn", and with noInitial as "Ann".
        // Testing for an empty name without an initial first means that p.first[0] is read only
        // when there is a first unit.
        if (p.first.empty() && !p.initial)
            first = u"\xFFFF";
        else if (p.noInitial)
            first = p.first;
        else
            first = std::u16string(1, p.initial ? p.initial : p.first[0]) + p.first;
        lists[2].push_back(first + u'\0');
        lists[3].push_back(p.second + u'\0');
    }
}

}  // namespace

int32_t DBWRITER_buildMain(const DBWDATABASE &db, std::vector<uint8_t> &out) {
    out.clear();
    if (!validDatabase(db)) return 0;
    // A bare list header is 28 bytes, the least room a list can have. The sums are 64-bit and
    // signed so that a negative slack can be added before the result is raised to that minimum.
    int64_t listBytes[4] = {28, 28, 28, 28};
    // The lists are built here only to be measured. The main file records the room for the largest
    // language of each list: blocks of 400 and 520 bytes give 520 before slack.
    for (const DBWSTRINGS &s : db.languages) {
        std::vector<std::u16string> lists[4];
        nameLists(db, s, lists);
        for (int l = 0; l < 4; l++)
            listBytes[l] = std::max<int64_t>(listBytes[l], static_cast<int64_t>(listBlock(lists[l], allowances[l]).size()));
    }
    Bytes b(MAINHEADER, 0);
    std::copy(db.stamp, db.stamp + 8, b.begin() + 4);
    LE_write32(b.data() + 68, db.headerWord);
    std::copy(db.identity, db.identity + 8, b.begin() + 72);
    for (int l = 0; l < 4; l++) {
        int64_t size = listBytes[l] + db.listSlack[l];
        if (size < 28) size = 28;
        LE_write32(b.data() + 108 + 4 * l, static_cast<uint32_t>(size));
    }
    // Appends a zeroed table, then packs the records in id order. The start is found by counting
    // back from the end, which skips the table's own eight bytes, and b.data() is read only after
    // the buffer has grown.
    auto table = [&b](uint32_t headerAt, const auto &records, size_t recordBytes, auto pack) {
        appendTable(b, headerAt, records.size(), recordBytes);
        size_t at = b.size() - records.size() * recordBytes;
        uint32_t index = 0;
        for (size_t i : idOrder(records)) {
            pack(records[i], index, b.data() + at + recordBytes * index);
            index++;
        }
    };
    // The order of these calls sets the order in the file. The groups start at 128; with two of
    // them the teams start at 128 + 8 + 2 * 136 = 408.
    table(84, db.groups, GROUPBYTES, packGroup);
    table(88, db.teams, TEAMBYTES, packTeam);
    table(92, db.players, PLAYERBYTES, [](const DBWPLAYER &p, uint32_t, uint8_t *r) { packPlayer(p, r); });
    out = std::move(b);
    return 1;
}

int32_t DBWRITER_buildStrings(const DBWDATABASE &db, int32_t language, std::vector<uint8_t> &out) {
    out.clear();
    if (!validDatabase(db) || language < 0 || static_cast<size_t>(language) >= db.languages.size()) return 0;
    const DBWSTRINGS &s = db.languages[static_cast<size_t>(language)];
    std::vector<std::u16string> lists[4];
    nameLists(db, s, lists);
    Bytes b(STRINGHEADER, 0);
    std::copy(db.stamp, db.stamp + 8, b.begin() + 4);
    LE_write32(b.data() + 68, db.headerWord);
    // Header words that take the offsets of the four lists; the offset of the links goes to 96.
    const uint32_t listAt[4] = {84, 88, 100, 104};
    for (int l = 0; l < 4; l++) {
        if (l == 2) {  // the links, between the team and the first names
            LE_write32(b.data() + 96, static_cast<uint32_t>(b.size()));
            size_t at = b.size();
            b.resize(at + 4 + LINKBYTES * db.players.size(), 0);
            LE_write32(b.data() + at, static_cast<uint32_t>(db.players.size()));
            uint32_t i = 0;
            for (size_t p : idOrder(db.players)) {
                uint8_t *link = b.data() + at + 4 + LINKBYTES * i;
                put16(link, s.players[p].flags | (s.players[p].noInitial ? 0x40u : 0u));
                // Both name numbers are i because the first and second names were listed in the
                // same id order as this loop.
                put16(link + 2, i);
                put16(link + 4, i);
                i++;
            }
        }
        Bytes block = listBlock(lists[l], allowances[l]);
        LE_write32(b.data() + listAt[l], static_cast<uint32_t>(b.size()));
        b.insert(b.end(), block.begin(), block.end());
    }
    out = std::move(b);
    return 1;
}

int32_t DBWRITER_save(const char *folder, const DBWDATABASE &db) {
    auto write = [](const std::string &path, const Bytes &data) {
        FILE *f = std::fopen(path.c_str(), "wb");
        bool ok = f && std::fwrite(data.data(), 1, data.size(), f) == data.size();
        if (f && std::fclose(f) != 0) ok = false;
        return ok;
    };
    Bytes image;
    // Stops at the first failure and leaves the files already written in place. The builders clear
    // the image, so one buffer serves for all files. Languages need different extensions, or a
    // later file replaces an earlier one.
    if (!DBWRITER_buildMain(db, image) || !write(std::string(folder) + "/vzdb.dbi", image)) return 0;
    for (size_t l = 0; l < db.languages.size(); l++)
        if (!DBWRITER_buildStrings(db, static_cast<int32_t>(l), image) ||
            !write(std::string(folder) + "/vzdb_" + db.languages[l].extension + ".dbi", image))
            return 0;
    return 1;
}

// Ids start at 1 for groups, 1000 for teams and 10000 for players. The counts are not checked
// here; the builders refuse a database above the format's limits.
DBWDATABASE DBWRITER_generate(int32_t groups, int32_t teams, int32_t players) {
    DBWDATABASE db;
    DBWSTRINGS names;
    names.extension = "eng";
    auto text = [](const char *prefix, int32_t n) {
        std::string s = prefix + std::to_string(n);
        return std::u16string(s.begin(), s.end());
    };
    int32_t leagues = groups > 1 ? groups - 1 : groups;
    for (int32_t g = 0; g < groups; g++) {
        DBWGROUP group;
        group.id = static_cast<uint16_t>(1 + g);
        bool parent = groups > 1 && g == 0;
        group.parentFlag = parent;
        group.league = !parent;
        if (parent)
            for (int32_t c = 1; c < groups && c <= MAXMEMBERS; c++) group.members.push_back(static_cast<uint16_t>(1 + c));
        else
            group.parent = groups > 1 ? 1 : 0;
        db.groups.push_back(group);
        names.groups.push_back(text("League ", g));
    }
    for (int32_t t = 0; t < teams; t++) {
        DBWTEAM team;
        team.id = static_cast<uint16_t>(1000 + t);
        team.budget = 100000 + 1000u * static_cast<uint32_t>(t % 50);
        for (int k = 0; k < 3; k++) team.kits[k].colour[0] = static_cast<uint8_t>((t + k) % 23);
        db.teams.push_back(team);
        // With 4 groups there are 3 leagues after the parent, so team 5 goes to group 5 % 3 + 1 =
        // 3. A single group is itself the league, and without groups -1 skips the step. A team
        // that finds its league full is still kept in the database.
        int32_t league = leagues ? t % leagues + (groups > 1 ? 1 : 0) : -1;
        if (league >= 0 && db.groups[static_cast<size_t>(league)].members.size() < MAXMEMBERS)
            db.groups[static_cast<size_t>(league)].members.push_back(team.id);
        names.teams.push_back({text("T", t), text("Team ", t), text("Team club ", t), text("Team club ", t)});
    }
    for (int32_t p = 0; p < players; p++) {
        DBWPLAYER player;
        player.id = static_cast<uint16_t>(10000 + p);
        player.value = static_cast<uint16_t>(p * 37 % 5000);
        player.position = static_cast<uint8_t>(p % 32);
        for (int a = 0; a < 12; a++) player.attributes[a] = static_cast<uint8_t>((p + a) % 10);
        db.players.push_back(player);
        if (teams > 0) {
            DBWTEAM &team = db.teams[static_cast<size_t>(p % teams)];
            // Players are dealt out in turn, and one who meets a full squad stays in the database
            // without a team. Sizes are read before the entry is added: the first player gets
            // shirt 1 and place 0, the twelfth shirt 12 and place 32.
            if (team.squad.size() < MAXSQUAD)
                team.squad.push_back({player.id, static_cast<uint8_t>(team.squad.size() + 1),
                                      static_cast<uint8_t>(team.squad.size() < 11 ? team.squad.size() : 32)});
        }
        names.players.push_back({text("First", p), text("Second", p), 0, false, 0});
    }
    db.languages.push_back(names);
    return db;
}
