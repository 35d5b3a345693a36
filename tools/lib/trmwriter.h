// Writer of competition scripts (".trm"): mnemonic commands assembled into
// the byte code the competition engine runs, for test fixtures and the demo
// data set.
//
// Each command is its opcode (0 to 53) and its operands, 16-bit operands
// high byte first; a schedule is 8-byte fixture records ended by 0xFE; the
// script ends with 0xFF, a package script with two.  finish() refuses
// (empty result) a script the format cannot hold: an operand outside its
// width, an unknown opcode, a disc script operand of 0xFF (a disc script is
// read up to its first 0xFF), or a script longer than 16,384 bytes (disc)
// or 4,096 bytes (package).
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

enum {
    TRM_DISCBYTES = 16384,
    TRM_PACKAGEBYTES = 4096,
};

struct TRMFIXTURE {
    uint8_t home = 0, away = 1;  // team slots
    uint8_t slot = 0;            // time slot, quarter hours after 10:00
    uint8_t day = 1, month = 0, year = 0;
};

class TRMWRITER {
public:
    explicit TRMWRITER(bool package = false) : package_(package) {}

    // Any command by opcode: fixed-width operands, or for the counted
    // commands (21, 26, 27, 28, 31, 33) the count followed by its items.
    TRMWRITER &command(int32_t opcode, std::initializer_list<int32_t> operands);
    TRMWRITER &command(int32_t opcode, const std::vector<int32_t> &operands);
    // Bytes appended as they are (for scripts the engine must refuse).
    TRMWRITER &raw(std::initializer_list<int32_t> bytes);

    TRMWRITER &createGroup(int32_t id) { return command(0, {id}); }
    TRMWRITER &gameMode(int32_t mode) { return command(1, {mode}); }
    TRMWRITER &seasonType(int32_t type) { return command(2, {type}); }
    TRMWRITER &competitions(int32_t count) { return command(3, {count}); }
    TRMWRITER &stageCounts(std::initializer_list<int32_t> counts);  // up to 8, the rest 0
    TRMWRITER &groupType(int32_t type) { return command(5, {type}); }
    TRMWRITER &competition(int32_t id) { return command(6, {id}); }
    TRMWRITER &stage(int32_t id) { return command(7, {id}); }
    TRMWRITER &schedule(const std::vector<TRMFIXTURE> &fixtures);
    TRMWRITER &dbGroup(int32_t row) { return command(9, {row}); }
    TRMWRITER &advance(int32_t position, int32_t group, int32_t slot) { return command(10, {position, group, slot}); }
    TRMWRITER &points(int32_t win, int32_t draw, int32_t loss) { return command(11, {win, draw, loss}); }
    TRMWRITER &teamCount(int32_t n) { return command(12, {n}); }
    TRMWRITER &advanceCount(int32_t n) { return command(13, {n}); }
    TRMWRITER &ingameTiebreaker(int32_t t) { return command(14, {t}); }
    TRMWRITER &tiebreakerCount(int32_t n) { return command(15, {n}); }
    TRMWRITER &tiebreakerRule(int32_t rule, int32_t index) { return command(16, {rule, index}); }
    TRMWRITER &playoffRound(int32_t round) { return command(17, {round}); }
    TRMWRITER &randomShuffle(int32_t v) { return command(18, {v}); }
    TRMWRITER &matchPlayType(int32_t v) { return command(19, {v}); }
    TRMWRITER &matchesPerPair(int32_t n) { return command(20, {n}); }
    TRMWRITER &teams(const std::vector<int32_t> &ids);
    TRMWRITER &numYears(int32_t n) { return command(22, {n}); }
    TRMWRITER &numRelegated(int32_t n) { return command(23, {n}); }
    TRMWRITER &prequalify(int32_t team, int32_t a, int32_t b) { return command(24, {team, a, b}); }
    TRMWRITER &qualify(int32_t index, int32_t a, int32_t b) { return command(25, {index, a, b}); }
    // Byes from the built-in team lists: (row, position, slot) each.
    TRMWRITER &byesFromLists(const std::vector<int32_t> &triples);
    // Bye team ids and slots: (team, slot) each.
    TRMWRITER &byeTeams(const std::vector<int32_t> &pairs);
    TRMWRITER &subGroups(const std::vector<int32_t> &firstSlots);
    TRMWRITER &subGroup(int32_t firstSlot, int32_t size, int32_t index) { return command(29, {firstSlot, size, index}); }
    TRMWRITER &playoffType(int32_t type) { return command(30, {type}); }
    TRMWRITER &playoffGroups(const std::vector<int32_t> &ids);
    TRMWRITER &groupCount(int32_t n) { return command(32, {n}); }
    TRMWRITER &userGroups(const std::vector<int32_t> &ids);
    TRMWRITER &seasonDataPresent(int32_t v) { return command(34, {v}); }
    TRMWRITER &numPrequalifiers(int32_t n) { return command(35, {n}); }
    TRMWRITER &numQualifiers(int32_t n) { return command(36, {n}); }
    TRMWRITER &teamSource(int32_t source) { return command(37, {source}); }
    TRMWRITER &customName(const std::u16string &name);  // 16 units, cut or padded with 0
    TRMWRITER &customDbId(int32_t id) { return command(39, {id}); }

    // The script with its end; empty when refused.
    std::vector<uint8_t> finish() const;

private:
    void put(int32_t value, int32_t width);
    bool package_;
    bool bad_ = false;
    std::vector<uint8_t> bytes_;
};

// The operand bytes a command takes, given its operand bytes from the
// opcode on (the count byte of the counted commands); -1 for an unknown
// opcode or for the schedule command (8), whose length its records give.
int32_t TRMWRITER_operandBytes(int32_t opcode, int32_t count);

// The demo data set's scripts: the friendly, a league of the first division
// home and away, a cup of two-leg ties, a world tour of six clubs, and a
// tournament of groups then knock-out (a fixture of the tests).
std::vector<uint8_t> TRMWRITER_friendly();
std::vector<uint8_t> TRMWRITER_demoLeague();
std::vector<uint8_t> TRMWRITER_demoCup();
std::vector<uint8_t> TRMWRITER_demoWorldTour();
std::vector<uint8_t> TRMWRITER_demoTournament();
// The bonus and continental tournaments: the club championship of mode 21
// (eight groups of four, then a knock-out tree to group 18), the regional
// cup of mode 23 (the player's country's clubs in group 0), the ladder of
// mode 24 (sixteen rungs) and the special cup of mode 25 (eight groups of
// four filled from the international list, then a knock-out tree).
std::vector<uint8_t> TRMWRITER_demoClubCup();
std::vector<uint8_t> TRMWRITER_demoRegional();
std::vector<uint8_t> TRMWRITER_demoLadder();
std::vector<uint8_t> TRMWRITER_demoSpecial();
// The club championship of mode 27: the eight clubs of the continental
// clubs' league in two groups of four, semi-finals and the final in group 7.
std::vector<uint8_t> TRMWRITER_demoClubChampionship();
// A domestic league season of the given mode over several years: the
// league of its database row (leagueSize clubs, home and away), a cup of 8
// ties ending in group 59, a club championship of 8 groups of 4 ending in
// group 64 (their third-placed clubs drop into the second continental cup,
// into slot 0 of its first eight ties, held empty for them) and that cup of
// 16 ties ending in group 65, of clubs the championship does not take.
// ecc / efa false leave the continental cups out.  With leagueClubs given
// the league is those clubs, in that order (leagueSize is then their
// number), instead of its database row's.
std::vector<uint8_t> TRMWRITER_demoSeason(int32_t mode, int32_t leagueSize, int32_t years, bool ecc = true,
                                          bool efa = true, const std::vector<int32_t> &leagueClubs = {});
