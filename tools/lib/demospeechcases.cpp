// The demo's lines for the less common turns of a match: the replay of a
// deciding goal, the dribble before a goal, misses from set pieces and in
// the rain, a penalty that took a touch, the offside replay, the standings
// and the stakes at half time, the end of extra time in a final series,
// the pre-match introduction's main, bridge and stadium lines and the last
// meeting of the two sides, and the close of a match in the modes that
// have the pre-match commentary.  A comment before each group names what
// the rules use its phrases for; where one phrase serves several uses its
// text fits them all.
#include "tools/lib/demospeech.h"

#include <string>

#include "tools/lib/demodb.h"

namespace {

const DEMOSPEECHLINE kCaseLines[] = {
    // Said over the replay of a goal that decides the match: how it went in,
    // the first that holds.  A corner; a keeper's touch; a header; a passing
    // move; a run clean through; a cross met at once; a deflection; a touch
    // on the way in.
    {265, {"Watch the corner come in."}},
    {279, {"Look, the keeper got a hand to it."}},
    {268, {"Watch him rise for the header."}},
    {262, {"Watch the passing that made it."}},
    {281, {"Watch him go clean through."}},
    {266, {"Watch the cross, and the finish."}},
    {277, {"Watch the deflection that took it in."}},
    {280, {"See how it took a touch on the way in."}},
    // From distance or from deep (274 also for a shot at pace that left the
    // keeper beaten wide); a run from deep; a carrier given time; the keeper
    // robbed; a shot with curl; from close in.
    {267, {"Watch the strike from distance."}},
    {274, {"Look how the keeper was left stranded."}},
    {275, {"Watch his run from deep."}},
    {264, {"Look how much time he had on the ball."}},
    {284, {"The keeper lost it, look, and he was punished."}},
    {270, {"Watch the curl on that shot."}},
    {263, {"Watch the finish from close range."}},
    // Where it crossed the line: the top corner, low and hard, barely over
    // the line, under the bar, inside the post; else by its pace (271 hard,
    // 269 otherwise, and when the keeper or the scorer is unknown).
    {285, {"Look, right into the top corner."}},
    {276, {"Watch it, low and hard past the keeper."}},
    {283, {"Look, it barely had the pace to cross the line."}},
    {272, {"Look, right under the crossbar."}},
    {273, {"Look, just inside the post."}},
    {271, {"Watch the power on that one."}},
    {269, {"Watch the finish again."}},
    // A penalty scored: the replay, and the lines when it took a touch on
    // its way in (2602 a deflection, 2604 a touch; 1068 after either).
    {2703, {"Watch the penalty again."}},
    {2602, {"A deflection, but the penalty goes in."}},
    {2604, {"It took a touch, but the penalty goes in."}},
    {1068, {"A little luck there."}},
    // A goal after the scorer's dribble: a turn, hard work, a trick, space
    // made for the shot.
    {323, {"He turned his man before he finished."}},
    {300, {"He worked so hard for that goal."}},
    {336, {"Lovely skill to make that chance."}},
    {298, {"He made himself the space for that one."}},
    // Misses: clean through and wide; a free kick off target from close
    // enough; from far out or never near the goal; wide after a corner;
    // on a wet pitch in the first half and the second.
    {2416, {"Clean through, and he has missed!"}},
    {993, {"The free kick is off target."}},
    {986, {"That was nowhere near."}},
    {985, {"Well wide, after the corner."}},
    {1041, {"The wet surface did him no favours there."}},
    {1039, {"The rain is making shooting a lottery this afternoon."}},
    // A keeper's save that recalls his record: one of many, one of a few.
    {1087, {"Another fine save to add to his collection."}},
    {1101, {"He has made saves like that before."}},
    // The replay of an offside call.
    {2700, {"Was he offside? Let's have a look."}},
    // Before kick-off in a competition: the title at stake, level on
    // points, a few points apart; both sides in the top third, the bottom
    // third, the middle; one at each end of the table.
    {884, {"The title could be at stake for one of these sides."}},
    {886, {"They are level on points in the table."}},
    {883, {"Only a few points separate them in the table."}},
    {882, {"Two sides from the top of the table."}},
    {880, {"Two sides from the bottom of the table."}},
    {881, {"Two mid table sides."}},
    {885, {"One side near the top, the other near the bottom."}},
    // Before kick-off in a cup's later rounds: the final, a knock-out tie,
    // the round before the final.
    {670, {"This is the final, and the cup is waiting for the winner."}},
    {671, {"It is a knock-out tie, so there is no second chance."}},
    {673, {"A place in the final is at stake here."}},
    // The opening line of a competition match.  A cup round (and a ladder
    // match after the first): the tie, its first leg, its second leg, and
    // the line when that was not said.
    {2305, {"Welcome to today's contest."}},
    {2306, {"Welcome to the first leg."}},
    {2307, {"Welcome to the second leg."}},
    {2308, {"Welcome to this match."}},
    // The first round of a cup, or a ladder's first match.
    {2315, {"Welcome to the opening round."}},
    {2314, {"Welcome to the start of the competition."}},
    // A group game: any, the first, another, the last round of games; the
    // second group stage's first, another, its last.
    {2316, {"Welcome to this group match."}},
    {2320, {"Welcome to the first game of the group."}},
    {2321, {"Welcome to another group match."}},
    {2322, {"Welcome to the last round of group games."}},
    {2317, {"Welcome to the first game of the second group stage."}},
    {2318, {"Welcome to another game in the second group stage."}},
    {2319, {"Welcome to the last game of the second group stage."}},
    // The knock-out rounds before the final, each as a tie, its first leg,
    // its second leg, and the line when that was not said.
    {2323, {"Welcome to this knock-out round."}},
    {2324, {"Welcome to the first leg of this knock-out round."}},
    {2325, {"Welcome to the second leg of this knock-out round."}},
    {2326, {"Welcome to this knock-out match."}},
    {2327, {"Welcome to this quarter final."}},
    {2328, {"Welcome to the first leg of this quarter final."}},
    {2329, {"Welcome to the second leg of this quarter final."}},
    {2330, {"Welcome to the quarter finals."}},
    {2333, {"Welcome to this semi final."}},
    {2334, {"Welcome to the first leg of this semi final."}},
    {2335, {"Welcome to the second leg of this semi final."}},
    {2336, {"Welcome to the semi finals."}},
    // The final: any, its first leg, its second leg, the deciding match,
    // and the line when that was not said.
    {2309, {"Welcome to the big one: the final."}},
    {2310, {"Welcome to the first leg of the final."}},
    {2311, {"Welcome to the second leg of the final."}},
    {2312, {"Welcome to the deciding match of the final."}},
    {2313, {"Welcome to the final."}},
    // A league match: any, the opening day, the last day, early in a long
    // season, late in a long season.
    {2388, {"Welcome to another round of league games."}},
    {2389, {"Welcome to the opening day of the league season."}},
    {2390, {"Welcome to the final day of the league season."}},
    {2392, {"Welcome along, early in the league season."}},
    {2391, {"Welcome along, as the league season enters its final stretch."}},
    // Half time with a score beyond the score table's: a rout, many goals,
    // and the line when neither was said.
    {2137, {"A rout at half time."}},
    {2136, {"What a first half, and so many goals."}},
    {2135, {"That is half time."}},
    // Extra time over in a final series that goes on.
    {1953, {"Extra time is over, but this series is not finished yet."}},
    // Early in a goalless first half, the speech side's very first game.
    {2138, {"Remember, this is their very first game."}},
    // The end of a match in the modes with the pre-match commentary: after
    // the score line, and the goodbye after the highlights.
    {1777, {"And so the final whistle brings it to a close."}},
    {1778, {"That is all from us. Thank you for joining us, and goodbye."}},
    // The pre-match introduction's main line by the kind of match, in the
    // evening, by day, and the line for either: a friendly; the first game
    // of a season; early, in the middle and late in a season.
    {2359, {"Good evening, and welcome to a friendly under the lights."}},
    {2349, {"Good afternoon, and welcome to this friendly."}},
    {2354, {"Welcome to this friendly."}},
    {2358, {"Good evening, and welcome to the first game of the season."}},
    {2348, {"Good afternoon, and welcome to the opening game of the season."}},
    {2353, {"Welcome to the first game of the new season."}},
    {2357, {"Good evening. The season is only a few games old."}},
    {2347, {"Good afternoon. We are still early in the season."}},
    {2352, {"Welcome along, with the season still young."}},
    {2356, {"Good evening, and welcome to another night of league football."}},
    {2346, {"Good afternoon, and welcome to this league match."}},
    {2351, {"Welcome to this league match."}},
    {2360, {"Good evening. The season is nearing its end, and every point counts."}},
    {2350, {"Good afternoon. It is late in the season, and every point matters."}},
    {2355, {"Welcome along, with the end of the season in sight."}},
    // The main line by the stadium chosen, one a ground.
    {2364, {"Welcome to a ground steeped in history."}},
    {2365, {"Welcome to a stadium by the sea."}},
    {2366, {"Welcome to one of the great stadiums of the game."}},
    {2367, {"Welcome to a compact, noisy little ground."}},
    {2368, {"Welcome to a brand new stadium."}},
    {2370, {"Welcome to a stadium high in the hills."}},
    {2372, {"Welcome to a famous old ground in the heart of the city."}},
    {2373, {"Welcome to a packed national stadium."}},
    {2374, {"Welcome to a stadium with a proud tradition."}},
    {2375, {"Welcome to a ground where the crowd is close to the pitch."}},
    {2377, {"Welcome to a vast bowl of a stadium."}},
    {2378, {"Welcome to a ground with a wonderful atmosphere."}},
    {2381, {"Welcome to a stadium on the edge of town."}},
    {2383, {"Welcome to a stadium by the river."}},
    // The bridge after the main line: a plain one (then 781), and one into
    // the season's form (then 783).
    {2342, {"Both sides are ready."}},
    {2345, {"Now, how has the season gone for them?"}},
    {783, {"The table tells its own story."}},
    // The last meeting of the two sides, by its score: 1-0, one goal in it,
    // 2-0, two goals in it (a high score), 3-0, three goals in it (a high
    // score), goalless, a high scoring draw, a draw, a rout to nil, a rout.
    {675, {"When these two last met, it finished one nil."}},
    {676, {"Last time they met, a single goal settled it."}},
    {677, {"Their last meeting ended two nil."}},
    {678, {"Last time they met, there were two goals in it."}},
    {679, {"Their last meeting was a goal feast, won by two clear goals."}},
    {680, {"It was three nil when they last met."}},
    {681, {"Last time out, it was won by three goals."}},
    {682, {"Last time, a high scoring game was won by three goals."}},
    {683, {"Their last meeting ended goalless."}},
    {684, {"They drew last time, and there were goals galore."}},
    {685, {"Their last meeting ended all square."}},
    {686, {"Last time they met, it was a thrashing."}},
    {688, {"Last time they met, one side ran away with it."}},
    // The end of a cup match decided in extra time or by a shoot-out, by
    // round, from the speech side's view; by the shoot-out's last kick (a
    // goal, a miss) or by who goes through.  An early round: won by the last
    // kick scored or missed; lost the same ways; awarded the match but out;
    // given against them and out; won and lost through an own goal in
    // extra time.
    {1771, {"The decisive penalty goes in, and they win it!"}},
    {1772, {"A miss, and they win it on penalties!"}},
    {1757, {"The winning penalty goes in, and they are out."}},
    {1758, {"A miss, and they are out on penalties."}},
    {1767, {"The match is awarded to them, but it is not enough to go through."}},
    {1753, {"The match is given against them, and they are out."}},
    {1765, {"An own goal in extra time, and it takes them through!"}},
    {1751, {"An own goal in extra time, and it knocks them out."}},
    // The later rounds: lost by the last kick scored or missed (from the
    // semi-final on), lost through an own goal in extra time; won by the
    // last kick; the match awarded but not enough (the semi-final, the
    // final, the other rounds); given against them and out.
    {1704, {"The winning penalty goes in, and they are out."}},
    {1705, {"A miss, and they go out on penalties."}},
    {1698, {"An own goal in extra time, and they are out."}},
    {1718, {"The winning penalty goes in, and they are through!"}},
    {1719, {"A miss, and they are through on penalties!"}},
    {1712, {"An own goal in extra time, and they are through!"}},
    {1714, {"The match is awarded to them, but it is not enough."}},
    {1700, {"The match is given against them, and they are out."}},
    // The semi-final: won by the last kick scored or missed; won through an
    // own goal in extra time.
    {1746, {"The winning penalty goes in, and they are in the final!"}},
    {1747, {"A miss, and they are through to the final on penalties!"}},
    {1744, {"An own goal in extra time takes them into the final!"}},
    // The final: won and lost by the last kick scored or missed; won and
    // lost through an own goal in extra time; given against them and the
    // cup lost.
    {1737, {"The winning penalty goes in, and the cup is theirs!"}},
    {1738, {"A miss, and they win the cup on penalties!"}},
    {1727, {"The winning penalty goes in, and the cup is lost."}},
    {1728, {"A miss, and the cup slips away on penalties."}},
    {1733, {"An own goal in extra time wins them the cup!"}},
    {1724, {"An own goal in extra time, and the final is lost."}},
    {1725, {"The match is given against them, and the cup is lost."}},
    // The end of a cup match in normal time, by its result and who goes
    // through.  An early round: won but out, drawn and out, lost and out.
    {1770, {"A win, but it is not enough to go through."}},
    {1762, {"A draw, and that puts them out."}},
    {1756, {"A defeat, and they are out."}},
    // The later rounds and the final: won, drawn and lost while the other
    // side goes through (1717 also a final lost over the two legs); a final
    // lost.
    {1717, {"They win on the day, but it is not enough."}},
    {1709, {"A draw, and it is not enough: they are out."}},
    {1703, {"A defeat, and they are out."}},
    {1722, {"The final is lost, and the cup goes elsewhere."}},
    // In the mode with the cup's own commentary: through to the final,
    // through to the semi-finals, the final won, the final lost, out; a
    // group win that takes them through.
    {1791, {"They are through to the final!"}},
    {1793, {"They are through to the semi finals!"}},
    {1794, {"They have won the final!"}},
    {1779, {"Their opponents take the cup."}},
    {1776, {"They are out of the competition."}},
    {1780, {"A win, and they are through to the next stage!"}},
    // Extra time in a final series won by the side behind in it: the
    // series goes to a deciding game (1901 through an own goal).
    {1900, {"A goal in extra time, and the series goes to a deciding game."}},
    {1901, {"An own goal in extra time, and the series goes to a deciding game."}},
    // The end of a league match: the champions lose, already champions; the
    // first game of a season lost.
    {1857, {"A defeat, but they were already the champions."}},
    {1894, {"Another win for the champions."}},
    {1858, {"A defeat to start the season."}},
    // The last game of a league season by its result (won, drawn, lost) and
    // where the side ends: second, the top places, bottom, the bottom
    // places, mid table.
    {1884, {"A win to end the season, and they finish second."}},
    {1881, {"They win the last game, but they finish bottom."}},
    {1874, {"A draw to end the season, and they finish second."}},
    {1871, {"A draw to end the season, and they finish bottom."}},
    {1872, {"A draw to end the season, in the bottom places."}},
    {1873, {"A draw to end the season, in mid table."}},
    {1869, {"They lose the last game, but they finish second."}},
    {1866, {"A defeat to end the season, and they finish bottom."}},
    {1868, {"A defeat to end the season, in mid table."}},
    // The last league game awarded to them or given against them: second
    // place, bottom, mid table.
    {1879, {"The match is awarded to them, and they finish second."}},
    {1864, {"The match is given against them, and they finish second."}},
    {1861, {"The match is given against them, and they finish bottom."}},
    {1878, {"The match is awarded to them, and they finish in mid table."}},
    // A cup won, at the scripted trophy moments.
    {1653, {"They have won the cup!"}},
    {1654, {"What a day: the cup is theirs!"}},
    {1656, {"And the trophy is theirs!"}},
    {1657, {"They lift the cup!"}},
    // The group-stage tournament's end of a match, by game number: the
    // first two group games; the third, through for certain, still hoping,
    // out after a defeat; the knock-out games won and lost; the final won
    // and lost; the last game won and lost.
    {1920, {"One more group game played."}},
    {1915, {"And that win takes them through from the group!"}},
    {1918, {"They will have to wait to see whether that is enough to go through."}},
    {1921, {"A defeat, and they are out of the tournament."}},
    {1916, {"A win, and they are into the next round!"}},
    {1922, {"They are out of the tournament."}},
    {1917, {"Another knock-out win, and they march on!"}},
    {1923, {"Knocked out, so close to the final stages."}},
    {1914, {"A win, and they are into the final!"}},
    {1924, {"Beaten, one step from the final."}},
    {1925, {"They have won the tournament!"}},
    {1919, {"Beaten in the final."}},
    {1690, {"A win to finish the tournament."}},
    {1683, {"Not the way they wanted to end the tournament."}},
    // Then the score in a word: level, one goal in it (or two in a high
    // score), a goal feast, a one sided match.
    {192, {"Honours even."}},
    {185, {"It was close in the end."}},
    {188, {"What a goal feast that was."}},
    {190, {"A one sided contest, in the end."}},
    // A side's pre-match fact, said after its team line.  Its first game
    // of the season; a plain remark, also said of a side with two at the
    // back; its formation by the numbers at the back and in midfield.
    {786, {"It is their first game of the season."}},
    {797, {"They like to get forward."}},
    {787, {"They play three at the back, with three in midfield."}},
    {788, {"They play three at the back, with four in midfield."}},
    {789, {"They play three at the back, with five in midfield."}},
    {790, {"They play four at the back, with two in midfield."}},
    {791, {"They play four at the back, with three in midfield."}},
    {792, {"They play a flat back four, with four in midfield."}},
    {793, {"They play four at the back, with five in midfield."}},
    {794, {"They play five at the back, with two in midfield."}},
    {795, {"They play five at the back, with three in midfield."}},
    {796, {"They play five at the back, with four in midfield."}},
    // Its injured players: none, one, ten, and two to nine.
    {819, {"They have no injuries to worry about."}},
    {820, {"They have one player injured."}},
    {821, {"They have ten players injured, a real crisis."}},
    {822, {"They have two players injured."}},
    {823, {"They have three players injured."}},
    {824, {"They have four players injured."}},
    {825, {"They have five players injured."}},
    {826, {"They have six players injured."}},
    {827, {"They have seven players injured."}},
    {828, {"They have eight players injured."}},
    {829, {"They have nine players injured."}},
    // Its suspended players, none to seven.
    {866, {"They have nobody suspended."}},
    {867, {"One of their players is suspended."}},
    {868, {"Two of their players are suspended."}},
    {869, {"Three of their players are suspended."}},
    {870, {"Four of their players are suspended."}},
    {871, {"Five of their players are suspended."}},
    {872, {"Six of their players are suspended."}},
    {873, {"Seven of their players are suspended."}},
    // Its points from the last five games: none, one, two to nine, ten to
    // thirteen, all fifteen.
    {851, {"They have not taken a point from their last five games."}},
    {852, {"Just one point from their last five games."}},
    {858, {"Only two points from their last five games."}},
    {859, {"Three points from their last five games."}},
    {860, {"Four points from their last five games."}},
    {861, {"Five points from their last five games."}},
    {862, {"Six points from their last five games."}},
    {863, {"Seven points from their last five games."}},
    {864, {"Eight points from their last five games."}},
    {865, {"Nine points from their last five games."}},
    {853, {"Ten points from their last five games, good form."}},
    {854, {"Eleven points from their last five games, fine form."}},
    {855, {"Twelve points from their last five games, excellent form."}},
    {856, {"Thirteen points from their last five games, and unbeaten."}},
    {857, {"Five wins from five, and all fifteen points."}},
    // Its place in the table: top whatever happens today, top, bottom, the
    // top third, the bottom third, mid table.
    {879, {"They will stay top whatever happens today."}},
    {877, {"They are top of the table."}},
    {874, {"They are bottom of the table."}},
    {878, {"They are in the top third of the table."}},
    {875, {"They are in the bottom third of the table."}},
    {876, {"They are in mid table."}},
    // Before the last game of a season, where it can finish: top even after
    // a defeat, top with a win, the top two whatever happens, second with a
    // win, bottom even with a win, bottom after a defeat, the top eight even
    // after a defeat, the top eight with a win, else little at stake.
    {837, {"Even a defeat could leave them top."}},
    {833, {"A win could take them to the top."}},
    {838, {"Whatever happens, they finish in the top two."}},
    {834, {"A win could lift them to second."}},
    {836, {"Even a win leaves them bottom."}},
    {832, {"A defeat would leave them bottom."}},
    {839, {"Even a defeat would leave them in the top eight."}},
    {835, {"A win could lift them into the top eight."}},
    {840, {"There is little left to play for in their season."}},
    // Last season: the league, cup and continental cup; the league and cup;
    // the cup and a continental cup; a continental cup; the league; else by
    // the final place, near the top, in mid table, lower down.
    {850, {"Last season they won the league, the cup and a continental cup."}},
    {848, {"Last season they won the league and cup double."}},
    {845, {"Last season they won the cup and a continental cup."}},
    {846, {"Last season they won a continental cup."}},
    {847, {"They are the league champions."}},
    {842, {"They finished near the top last season."}},
    {843, {"They finished in mid table last season."}},
    {841, {"Last season was a struggle for them."}},
};

// The teams with a pre-match team line, as the introduction has them: the
// team, its line as the home side and as the visitors.
struct TEAMLINE {
    uint16_t team, home, away;
};
constexpr TEAMLINE kTeamLines[] = {
    {245, 887, 908}, {229, 888, 909}, {1, 889, 910},   {241, 890, 911}, {21, 891, 912},  {32, 892, 913},
    {234, 893, 914}, {22, 894, 915},  {5, 895, 916},   {242, 896, 917}, {325, 897, 918}, {44, 898, 919},
    {45, 899, 920},  {64, 900, 921},  {9, 901, 922},   {66, 902, 923},  {11, 903, 924},  {73, 904, 925},
    {243, 905, 926}, {52, 906, 927},  {461, 907, 928},
};

std::string narrow(const std::u16string &s) {
    std::string out;
    for (char16_t c : s) out += c < 0x80 ? static_cast<char>(c) : '?';
    return out;
}

}  // namespace

void DEMOSPEECH_addCaseLines(std::vector<DEMOSPEECHLINE> &out) {
    out.insert(out.end(), std::begin(kCaseLines), std::end(kCaseLines));
    // Each team line names its side, as the demo database calls it; a team
    // the database does not hold has none.
    const DBWDATABASE db = DEMODB_database();
    for (const TEAMLINE &t : kTeamLines)
        for (size_t i = 0; i < db.teams.size(); ++i) {
            if (db.teams[i].id != t.team) continue;
            const std::string name = narrow(db.languages[0].teams[i].mediumName);
            out.push_back({t.home, {"For the home side, " + name + "."}});
            out.push_back({t.away, {"And for the visitors, " + name + "."}});
        }
}
