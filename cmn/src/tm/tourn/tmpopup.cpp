// The competition pop-up choice; see tmpopup.h.
#include "cmn/src/tm/tourn/tmpopup.h"

#include <cstring>
#include <initializer_list>

#include "cmn/src/tm/tourn/simulate.h"
#include "cmn/src/tm/tourn/tmgroup.h"
#include "cmn/src/tm/tourn/tmseason.h"

// Decides which competition dialog is due and fills a record with its kind, team lists and
// winners. TMPOPUP_getLaunch clears the caller's record, then tries a forfeit first, a season next
// and the other modes last. Both the season and the mode path read the rows and user statuses of
// the competition, and a commit marks what has been reported so that a later call moves on. The
// asking call must therefore come before the committing one, with nothing changed in between. This
// shared record is filled only when a caller passes it in.
TMPOPUPINFO pop;

namespace {

// A full list ignores further teams, which keeps count within the array.
void add(TMPOPUPLIST &list, uint16_t team) {
    if (list.count < TOURN_USERTEAMS) list.teams[list.count++] = team;
}

// Leaves out the two year-end lists, whose dialog size bySeason works out itself.
int32_t listed(const TMPOPUPINFO &p) { return p.listA.count + p.listB.count + p.listC.count; }

uint16_t winner(int32_t group) { return static_cast<uint16_t>(TMSEASON_getWinningTeamID(group)); }
uint16_t foundWinner() { return static_cast<uint16_t>(TMSEASON_findWinningTeamID()); }
uint16_t firstUser(const TMCOMPETITION &c) { return c.userTeamCount ? c.userTeamIds[0] : 0; }

int32_t userCount(const TMCOMPETITION &c) { return TMGROUP_clamp(c.userTeamCount, TOURN_USERTEAMS); }

// Team 0 never counts as a user, so a missing winner cannot match an empty entry.
bool isUser(const TMCOMPETITION &c, uint16_t team) {
    for (int32_t i = 0; i < userCount(c); i++)
        if (team && c.userTeamIds[i] == team) return true;
    return false;
}

// The sub-kind by the stage of the group played last: stage s gives
// variants[s], later stages 1.
uint8_t byPreviousStage(const TMCOMPETITION &c, std::initializer_list<uint8_t> variants) {
    // Without a previous group the stage is -1 and the result is 1, the same as for a stage past
    // the end of the list.
    const int32_t stage = c.previousGroup ? c.previousGroup->stage : -1;
    if (stage >= 0 && stage < static_cast<int32_t>(variants.size())) return variants.begin()[stage];
    return 1;
}

// The user lists outside seasons: status 0 in, 1 out (2 once reported).  A
// pop-up unless competition 0's advance flag is 2 (a knock-out round that
// was not the last): then only with users out, and list A is emptied.
int32_t userLists(TMCOMPETITION &c, TMPOPUPINFO &p, int32_t commit) {
    for (int32_t i = 0; i < userCount(c); i++) {
        if (c.userTeamStatus[i] == 0) add(p.listA, c.userTeamIds[i]);
        if (c.userTeamStatus[i] == 1) {
            add(p.listB, c.userTeamIds[i]);
            // Moving the status on to 2 keeps the team out of the next report. The asking call
            // leaves it at 1 so that the committing call builds the same list.
            if (commit) c.userTeamStatus[i] = 2;
        }
    }
    int32_t launch = 1;
    if (c.rows[0].advanced == 2) {
        launch = p.listB.count > 0;
        p.listA.count = 0;
    }
    // Clearing advancedType lets byMode reach its finished branch on a later call, where a winner
    // held back by this report can be named.
    if (commit) c.rows[0].advanced = c.rows[0].advancedType = 0;
    return launch;
}

// The first user team as the one knocked out (reported on commit).
void firstUserOut(TMCOMPETITION &c, TMPOPUPINFO &p, int32_t commit) {
    // Clearing the fifth slot below removes the winner the caller put there, so the dialog tells
    // of the user's exit instead.
    add(p.listB, firstUser(c));
    if (commit && c.userTeamCount) c.userTeamStatus[0] = 2;
    p.slots[4] = 0;
}

int32_t byMode(TMCOMPETITION &c, TMPOPUPINFO &p, int32_t commit) {
    TMCOMPROW &r = c.rows[0];
    // Both are copied before userLists runs, as a commit clears advancedType in the row while the
    // tests after that call still need the old value.
    const int32_t t = r.advancedType, f = r.finished;
    int32_t launch = 0;
    switch (gSeason.gameMode) {
    case 18:
        if (t == 3) {
            p.kind = TMPOPUP_PLAYOFFS, p.subKind = 1;
            launch = userLists(c, p, commit);
        } else if (f) {
            p.kind = TMPOPUP_PLAYOFFS, p.slots[4] = winner(7), launch = 1;
        }
        break;
    case 19:
        if (t == 3 || t == 4) {
            p.kind = TMPOPUP_KOREA, p.subKind = 1;
            launch = userLists(c, p, commit);
            // At type 4 the users still in are dropped from the dialog in favour of the winner of
            // group 4.
            if (t == 4) p.listA.count = 0, p.slots[4] = winner(4);
        } else if (f && !c.winnerAnnounced[0]) {
            p.kind = TMPOPUP_KOREA, p.slots[4] = winner(5), launch = 1;
            if (commit) c.winnerAnnounced[0] = 1;
        }
        break;
    case 20:
        if (t == 4 || t == 5) {
            p.kind = TMPOPUP_CONTINENTAL2, p.subKind = 1;
            launch = userLists(c, p, commit);
            // With the competition finished and no user out, the winner shares this dialog and
            // replaces list A. If a user went out, the winner waits until the round report has
            // been cleared.
            if (f && !p.listB.count) p.slots[3] = winner(30), p.listA.count = 0;
        } else if (f) {
            p.kind = TMPOPUP_CONTINENTAL2, p.slots[3] = winner(30), launch = 1;
        }
        break;
    case 21:
        if (t == 3 || t == 4) {
            p.kind = TMPOPUP_CONTINENTAL;
            p.subKind = t == 3 ? byPreviousStage(c, {2, 3}) : 1;
            launch = userLists(c, p, commit);
            if (f && !p.listB.count) p.slots[2] = winner(18), p.listA.count = 0;
        } else if (f) {
            p.kind = TMPOPUP_CONTINENTAL, p.slots[2] = winner(18), launch = 1;
        }
        break;
    case 22:
        if (t == 3) {
            p.kind = TMPOPUP_WORLD, p.subKind = 4;
            launch = userLists(c, p, commit);
            if (f && !p.listB.count) p.slots[4] = foundWinner(), p.reason = TMPOPUP_REASONWORLD, p.listA.count = 0;
        } else if (f) {
            p.kind = TMPOPUP_WORLD, p.slots[4] = foundWinner(), p.reason = TMPOPUP_REASONWORLD, launch = 1;
        }
        break;
    case 23:
        if (t == 3 || t == 4 || t == 5) {
            p.kind = TMPOPUP_REGIONAL;
            // Types 3 and 5 take the variant from the stage played before; type 4 has the fixed
            // variant 1.
            p.subKind = t != 4 ? byPreviousStage(c, {6, 7, 8}) : 1;
            launch = userLists(c, p, commit);
            if (f && !p.listB.count)
                p.slots[4] = foundWinner(), p.reason = TMPOPUP_REASONREGIONAL, p.listA.count = 0;
        } else if (f) {
            p.kind = TMPOPUP_REGIONAL, p.slots[4] = foundWinner(), p.reason = TMPOPUP_REASONREGIONAL, launch = 1;
            // A winner other than the first user team turns the dialog into that team's exit.
            if (p.slots[4] != firstUser(c)) firstUserOut(c, p, commit);
        }
        break;
    case 24:
        if (f) {
            p.kind = TMPOPUP_LADDER, launch = 1;
            // Ladder position 0 is the top: there the first user is the winner, at any other
            // position it is listed as out. noTrophy is written either way and on the asking call
            // too.
            if (c.groups && c.groups->ladderPosition != 0) {
                add(p.listB, firstUser(c));
                c.noTrophy = 1;
            } else {
                p.reason = TMPOPUP_REASONLADDER, p.slots[4] = firstUser(c);
                c.noTrophy = 0;
            }
        }
        break;
    case 25:
        if (t == 3 || t == 4) {
            p.kind = TMPOPUP_SPECIAL, p.subKind = 1;
            launch = userLists(c, p, commit);
            if (f && !p.listB.count) {
                p.slots[4] = foundWinner(), p.reason = TMPOPUP_REASONSPECIAL;
                // Compares with the first user team alone, while the mode 27 branch accepts any
                // user team as a rewarded winner.
                if (p.slots[4] != firstUser(c))
                    firstUserOut(c, p, commit);
                else
                    p.rewardMark = 1;
                p.listA.count = 0;
            }
        } else if (f) {
            p.kind = TMPOPUP_SPECIAL, p.slots[4] = foundWinner(), p.reason = TMPOPUP_REASONSPECIAL, launch = 1;
            if (p.slots[4] == firstUser(c))
                p.rewardMark = 1;
            else
                firstUserOut(c, p, commit);
        }
        break;
    case 26:
        p.kind = TMPOPUP_WINNINGRUN;
        if (!c.allFinished && !f) {
            // A run still going is reported from the second win on; one win gives no dialog.
            if (c.userWins >= 2) p.challengeCount = static_cast<uint8_t>(c.userWins), p.challengeState = 0, launch = 1;
        } else {
            p.challengeTeam = firstUser(c), launch = 1;
            // Exactly 32 wins count as a completed run. Any other number at the end is a lost one,
            // shown with its wins and with a negative count as 0.
            if (c.userWins != 32) {
                p.challengeState = 1, p.challengeCount = static_cast<uint8_t>(c.userWins < 0 ? 0 : c.userWins);
            } else {
                p.challengeState = 2, p.challengeCount = 32, p.rewardMark = 1;
            }
        }
        break;
    case 27:
        if (t == 2 || t == 4) {
            p.source = TMPOPUP_CLUBCHAMPSOURCE, p.kind = TMPOPUP_CLUBCHAMP, p.subKind = 5;
            launch = userLists(c, p, commit);
            if (f && !p.listB.count) {
                p.slots[4] = winner(7), p.reason = TMPOPUP_REASONCLUBCHAMP, p.listA.count = 0;
                if (isUser(c, p.slots[4])) p.rewardMark = 1;
            }
        } else if (f) {
            p.kind = TMPOPUP_CLUBCHAMP, p.slots[4] = winner(7), p.reason = TMPOPUP_REASONCLUBCHAMP, launch = 1;
            if (isUser(c, p.slots[4])) p.rewardMark = 1;
        }
        break;
    case 29:
        if (t >= 2 && t <= 5) {
            p.kind = TMPOPUP_CUSTOM;
            // Only script sub-type 1 varies by stage: stage 0 gives 4, stage 1 gives 3, and
            // anything else gives 1.
            p.subKind = c.scriptSubType == 1 ? byPreviousStage(c, {4, 3}) : 1;
            launch = userLists(c, p, commit);
        } else if (f) {
            p.kind = TMPOPUP_CUSTOM, p.slots[4] = foundWinner(), launch = 1;
        }
        break;
    default: break;
    }
    // Taken last, because the branches above may have emptied list A and the size has to match the
    // lines left.
    if (launch && p.kind != TMPOPUP_FORFEIT) p.dialogSize = static_cast<uint8_t>(listed(p) + 2);
    return launch;
}

// Seasons (modes 3 to 17): the end of the season, or the first competition
// with a round to report or a winner to announce.
int32_t bySeason(TMCOMPETITION &c, TMPOPUPINFO &p, int32_t commit) {
    p.alternative = 1;
    // A competition the season's script does not hold counts as finished.
    bool all = true;
    for (int32_t k = 0; k < 4; k++) all = all && (k >= c.competitionCount || c.rows[k].finished);
    if (all) {
        // The two year-end lists, each as long as the number relegated.
        uint16_t lists[2][TOURN_USERTEAMS * 4] = {};
        // Clamped to what a year-end list can hold, since n bounds the copying below.
        const int32_t n = TMGROUP_clamp(gSeason.numRelegated, TOURN_USERTEAMS);
        TMSEASON_getRelegatedTeamIDs(lists[0]);
        TMSEASON_getPromotedTeamIDs(lists[1]);
        for (int32_t col = 0; col < 2; col++) {
            // Both lists take the relegated count, so the promoted teams are expected to be
            // equally many.
            p.listD[col].count = static_cast<uint8_t>(n);
            for (int32_t i = 0; i < n; i++) p.listD[col].teams[i] = lists[col][i];
        }
        p.slots[0] = winner(0), p.slots[1] = winner(59), p.slots[2] = winner(64), p.slots[3] = winner(65);
        p.kind = TMPOPUP_ENDOFSEASON;
        // Two lists of n teams and four more lines: 3 relegated teams give 10.
        p.dialogSize = static_cast<uint8_t>(2 * n + 4);
        return 1;
    }
    int32_t launch = 0;
    // Stops at the first competition with something to show, so one call gives one dialog and
    // lower indexes go first.
    for (int32_t k = 0; k < 4 && !launch; k++) {
        TMCOMPROW &r = c.rows[k];
        if (r.advancedType >= 3 && r.advancedType <= 5) {
            if (k == 1) p.kind = TMPOPUP_DOMESTICCUP;
            if (k == 2) {
                p.kind = TMPOPUP_CONTINENTAL;
                if (r.currentStage == 1) p.subKind = 2;
                if (r.currentStage == 2) p.subKind = 5;
                // Users who dropped into this competition form list C, and their presence
                // overrides the stage variant chosen above.
                const int32_t dropped = TMGROUP_clamp(c.continentalUserCount, TOURN_USERTEAMS);
                for (int32_t i = 0; i < dropped; i++) add(p.listC, c.continentalUsers[i]);
                if (dropped) p.subKind = 10;
            }
            if (k == 3) p.kind = TMPOPUP_CONTINENTAL2, p.subKind = 1;
            // In seasons a user's status is a set of bits, three per cup: in, out and reported.
            // Cup 1 uses 1, 2 and 4, cup 2 uses 8, 16 and 32, cup 3 uses 64, 128 and 256. The
            // league at index 0 gets 0, which matches no status, so its rounds list nobody.
            const uint16_t in = k ? static_cast<uint16_t>(1u << 3 * (k - 1)) : 0;
            const uint16_t out = static_cast<uint16_t>(in << 1), reported = static_cast<uint16_t>(in << 2);
            for (int32_t i = 0; i < userCount(c); i++) {
                uint16_t &status = c.userTeamStatus[i];
                if (status & in) add(p.listA, c.userTeamIds[i]);
                if (status & out) {
                    add(p.listB, c.userTeamIds[i]);
                    // Swaps this cup's out bit for its reported bit and leaves the bits of the
                    // other cups alone.
                    if (commit) status = static_cast<uint16_t>((status & ~out) | reported);
                }
            }
            launch = listed(p) > 0;
            if (r.advanced == 2) {
                p.listA.count = 0;
                launch = p.listB.count > 0 || p.listC.count > 0;
            }
            p.dialogSize = static_cast<uint8_t>(listed(p) + 2);
            // An asking call with a dialog due leaves before the flags are cleared, so the
            // committing call finds them again. With nothing to show they are cleared even without
            // commit, and the search goes on with lists A, B and C empty.
            if (!commit && launch) break;
            r.advanced = r.advancedType = 0;
            c.continentalUserCount = 0;
        } else if (r.finished && !c.winnerAnnounced[k]) {
            // A finished league opens no dialog of its own; its winner goes along in slot 0 with
            // whatever a later competition in this loop launches.
            if (k == 0) p.slots[0] = winner(0);
            if (k == 1) p.kind = TMPOPUP_DOMESTICCUP, p.slots[1] = winner(59), launch = 1;
            if (k == 2) p.kind = TMPOPUP_CONTINENTAL, p.slots[2] = winner(64), launch = 1;
            if (k == 3) p.kind = TMPOPUP_CONTINENTAL2, p.slots[3] = winner(65), launch = 1;
            if (commit) c.winnerAnnounced[k] = 1;
            if (launch) p.dialogSize = static_cast<uint8_t>(listed(p) + 2);
        }
    }
    return launch;
}

}  // namespace

int32_t TMPOPUP_getLaunch(TMCOMPETITION *comp, TMPOPUPINFO *record, int32_t commit) {
    // Leaves before the record is cleared, so after this 0 the record still holds its old
    // contents.
    if (!comp || !record || comp->refresh == 0) return 0;
    TMPOPUPINFO &p = *record;
    std::memset(&p, 0, sizeof p);
    p.year = gSeason.year;
    int32_t launch;
    uint16_t home = 0, away = 0;
    // A forfeit outranks everything else, and the rounds and winners stay unreported until a call
    // without one.
    const int32_t forfeit = SIMULATE_getForefitStatus(&home, &away);
    if (forfeit) {
        p.source = TMPOPUP_FORFEITSOURCE, p.kind = TMPOPUP_FORFEIT, p.dialogSize = 2;
        // Status 1 names the away team, 2 the home team and 3 both, home first.
        if (forfeit == 1) p.pair[0] = away;
        if (forfeit == 2) p.pair[0] = home;
        if (forfeit == 3) p.pair[0] = home, p.pair[1] = away;
        launch = 1;
    } else if (TOURN_isTrueSeasonMode(gSeason.gameMode)) {
        launch = bySeason(*comp, p, commit);
    } else {
        launch = byMode(*comp, p, commit);
    }
    // The count moves only when launch is set, so calls that find nothing do not use up the
    // refresh flag.
    if (launch && ++comp->refresh >= 3) comp->refresh = 0;
    return launch;
}
