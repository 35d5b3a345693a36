// The demo's English commentary lines (see the header).
#include "tools/lib/demospeech.h"

namespace {

// (phrase id, variant texts).  3068 is the lead-in: the rules speak its
// first variant ahead of a phrase that follows another, and the goal call
// speaks it between its parts, so it is a short pause (an empty text), not
// a word heard before one phrase in six.  2705 closes the pre-match
// introduction, 393 opens the highlights of the first half.  Then the
// lines of the match's flow: the time checks near the end of each half,
// added time, the goal call's score lines (with the moment of a first
// goal), the substitutions, the one-two and the
// remarks after a goal replay.  Then the goal's shout and its description
// for the replay speech, the goal call's score lines, the saves by how the
// keeper saved, the openings of a miss and the calls of a goal kick, a
// throw-in, a corner and a penalty.  Then the open play: kicks, passes and
// interceptions, tackles, what a carrier does with the ball, the woodwork
// and blocks.
const DEMOSPEECHLINE kLines[] = {
    {3068, {""}},
    {2705, {"Let's get this match under way.", "Here we go, then."}},
    {393, {"Let's look back at the best of the first half."}},
    // Time checks: first half at 0-0, level, one side well clear, the home side one up.
    {1995, {"Half time is not far away, and there are still no goals."}},
    {1992, {"Nearly half time, and the two sides are level."}},
    {1994, {"Half time is close, and one side is well on top."}},
    {1991, {"Half time approaches, with the home side a goal to the good."}},
    // Second half: 0-0, level, one side well clear, the home side one up.
    {1990, {"Into the closing minutes, and still no goals."}},
    {1985, {"Only a few minutes left, and it is all square."}},
    {1989, {"The last few minutes now, and this one looks settled."}},
    {1984, {"Into the last minutes, and the home side lead by a single goal."}},
    // Added time, by its length.
    {1954, {"There will be one minute of added time."}},
    {1956, {"Two minutes of added time."}},
    {1957, {"Three minutes have been added on."}},
    {1958, {"Four minutes of added time."}},
    {1964, {"There will be at least five minutes of added time."}},
    // The score after a goal (the higher score first).
    {2782, {"One nil."}},
    {2783, {"One all."}},
    {2784, {"Two nil."}},
    {2785, {"Two one."}},
    {2786, {"Two all."}},
    {2895, {"Two one, and the game is alive again."}},
    {2787, {"Three nil."}},
    {2788, {"Three one."}},
    {2896, {"Three one, and they have pulled one back."}},
    // A first goal at 1-0, by its moment on the 45-minute scale.
    {2926, {"A goal inside the very first minute!"}},
    {2909, {"Barely a minute gone, and they are in front."}},
    {2912, {"Two minutes in, and the deadlock is broken."}},
    {2915, {"Only three minutes played, and they lead."}},
    {2916, {"Four minutes gone, and the first goal is in."}},
    {2917, {"Five minutes played, and they are ahead."}},
    {2918, {"Six minutes in, and we have the opening goal."}},
    {2919, {"Seven minutes gone, and they lead."}},
    {2920, {"Eight minutes played, and the first goal arrives."}},
    {2921, {"Nine minutes in, and they are in front."}},
    {2905, {"Ten minutes gone, and the first goal of the game."}},
    {2906, {"Twelve minutes played, and they have the lead."}},
    {2907, {"A quarter of an hour nearly gone, and they lead."}},
    {2908, {"Seventeen minutes in, and the opener is theirs."}},
    {2910, {"Twenty minutes played, and finally a goal."}},
    {2911, {"Twenty five minutes gone, and the first goal."}},
    {2913, {"Half an hour played, and they go in front."}},
    {2914, {"Thirty five minutes gone, and at last a goal."}},
    {2923, {"A goal just before half time."}},
    {2922, {"A goal early in the second half."}},
    {2925, {"The hour is up, and the first goal comes."}},
    {2924, {"So late in the game, and the first goal at last!"}},
    // After an own goal: level, one ahead, further ahead, still behind.
    {2930, {"And that own goal brings the scores level."}},
    {2932, {"That own goal puts them a goal in front."}},
    {2931, {"An own goal, and now they are well ahead."}},
    {2933, {"An own goal, to make matters worse."}},
    // Substitutions.
    {3085, {"The booked player makes way."}},
    {3086, {"A first substitution of the afternoon."}},
    {3095, {"That is their second change."}},
    {3090, {"And that is the last of their substitutions."}},
    {3087, {"A substitution."}},
    {3088, {"The injured player is replaced."}},
    {3089, {"A change of goalkeeper."}},
    {3091, {"Changes for both sides."}},
    {3092, {"Several changes there."}},
    {3093, {"One change for each side."}},
    {3094, {"A double substitution."}},
    {1384, {"A defensive change, that."}},
    {1386, {"An attacking change."}},
    {1387, {"Fresh legs in midfield."}},
    {1388, {"Like for like."}},
    // A pass straight back, and the remarks after the goal replay.
    {2567, {"A neat one two!", "They play a quick one two.", "Give and go, nicely done."}},
    {2688, {"Let's see that goal again."}},
    {2696, {"Another look at that goal in extra time."}},
    {19, {"And the weather is taking a turn for the worse."}},
    // The shout of a goal: the first of the match, a level score, a lead, a
    // rout, a late goal that matters, an own goal.
    {2004, {"Goal!"}},
    {2025, {"And that is the first goal of the game!"}},
    {2026, {"The visitors have the first goal!"}},
    {2027, {"The home side have the first goal!"}},
    {2022, {"And they are back on level terms!"}},
    {2023, {"Level, and so late in the game!"}},
    {2024, {"They have scored again!"}},
    {2028, {"Another goal, and this is turning into a long afternoon."}},
    {2021, {"What a time to score!"}},
    {2029, {"And surely that is the winner!"}},
    {2047, {"Yet another, this is a rout!"}},
    {2048, {"And they are being taken apart here."}},
    {2030, {"Oh dear, that is an own goal."}},
    // The description for the speech after the replay, when no other line
    // fits: the finish and the scorer's first goal.
    {259, {"A fine finish.", "He makes no mistake with that one."}},
    {260, {"He struck that one sweetly from distance."}},
    {261, {"What a strike, that fairly flew in!"}},
    {297, {"Right up under the crossbar."}},
    {374, {"Placed high into the corner."}},
    {230, {"Low and hard into the corner."}},
    {326, {"His first goal of the match."}},
    {319, {"His first shot of the game, and it is a goal."}},
    {247, {"Their first shot of the match, and they score."}},
    {248, {"The first shot of the game, and it goes in."}},
    // The goal call's score lines, by the scoring side's margin.
    {2073, {"They lead by a goal."}},
    {2064, {"Their lead grows."}},
    {2074, {"All square now."}},
    {2093, {"They have pulled one back."}},
    {2094, {"A consolation, perhaps."}},
    {2068, {"And they lead, with time running out."}},
    {2069, {"Level, and the clock is against them."}},
    // Saves: catches, punches, gathers and the foot, then the long shot.
    {2749, {"Good catch by the keeper."}},
    {2750, {"A superb save, and he holds on to it!"}},
    {2776, {"Comfortable for the goalkeeper."}},
    {2716, {"He takes it at the second attempt."}},
    {2715, {"The keeper gathers the cross."}},
    {2753, {"Punched away."}},
    {2779, {"The keeper punches it clear."}},
    {2781, {"Pushed away by the keeper, and it is still in play."}},
    {2768, {"A strong punch from the goalkeeper."}},
    {2719, {"He gets a fist to it."}},
    {2777, {"The keeper gathers it safely."}},
    {2778, {"The keeper comes out and smothers it."}},
    {2756, {"He collects it without any fuss."}},
    {2767, {"Saved with his feet!"}},
    {2752, {"Tipped away by the keeper."}},
    {2754, {"A long range effort, and the keeper deals with it."}},
    {2755, {"From distance, and the keeper tips it over."}},
    {2709, {"What a save!"}},
    // The opening of a miss, by how it missed.
    {2426, {"Just wide of the post!"}},
    {2448, {"Wide of the target."}},
    {2447, {"Well wide, that."}},
    {2427, {"A speculative effort from distance, and it goes wide."}},
    {2425, {"Just over the bar!"}},
    {2446, {"Over the bar."}},
    {2419, {"High and wide."}},
    {2418, {"The header goes wide."}},
    {2417, {"The header goes over."}},
    {2449, {"He tried to bend it, but it does not come in."}},
    // Restarts: a goal kick, a throw-in, a corner and a penalty.
    {2516, {"A goal kick."}},
    {2539, {"It goes out for a goal kick."}},
    {2533, {"A throw-in."}},
    {2535, {"A throw-in in a dangerous position."}},
    {2494, {"A corner kick."}},
    {2496, {"The first corner of the match."}},
    {1221, {"The keeper's save gives away a corner."}},
    {1639, {"A penalty!"}},
    // Kicks: commented at once, headers, goal kicks by where they land, the keeper's long ball, clearances, crosses.
    {2469, {"Hit first time!"}},
    {2471, {"He tries his luck from there!"}},
    {2460, {"Flicked on."}},
    {2462, {"Head tennis now."}},
    {2467, {"Back up in the air again."}},
    {2464, {"Headed back."}},
    {2463, {"A glancing header."}},
    {2465, {"A header in the danger area."}},
    {2466, {"Headed away from inside the area."}},
    {2517, {"A long goal kick, and it is up for grabs."}},
    {2522, {"A goal kick into the middle."}},
    {2524, {"A long goal kick out to the flank."}},
    {2525, {"A short goal kick out wide."}},
    {2520, {"A short goal kick."}},
    {2523, {"A goal kick towards the wing."}},
    {2518, {"The goal kick goes straight out."}},
    {2519, {"The goal kick goes out over the touch line."}},
    {2288, {"The keeper sends it long."}},
    {1574, {"Cleared."}},
    {1575, {"Cleared from the danger area."}},
    {1576, {"Cleared off the line!"}},
    {2674, {"After that piece of skill, he crosses."}},
    {2673, {"He beats his man and crosses."}},
    {2672, {"A step over, and in comes the cross."}},
    {2676, {"He whips in a cross."}},
    {2675, {"A cross from deep."}},
    // Passes and interceptions.
    {2545, {"Back to the keeper."}},
    {2301, {"The keeper goes long."}},
    {2299, {"The keeper rolls it out."}},
    {2509, {"The corner finds a man in the box."}},
    {2536, {"The throw reaches the box."}},
    {2654, {"Into the penalty area."}},
    {2552, {"A cross into the box."}},
    {2553, {"A low cross into the box."}},
    {2537, {"A long throw."}},
    {2561, {"A long ball, and he has found space."}},
    {2562, {"A long ball forward."}},
    {2554, {"A long ball out of defence."}},
    {2454, {"Nice touch."}},
    {2563, {"Played forward."}},
    {2459, {"Controlled on the chest."}},
    {2560,
     {"A good passing move, this.", "Some neat passing here.", "They are knocking it about nicely.",
      "They are stringing the passes together now.", "Patient passing from them."}},
    {2558, {"A superb long pass."}},
    {2559, {"A fine ball through.", "A lovely pass through the middle.", "Threaded through, that one.",
             "A good pass, and nobody near him."}},
    {2556,
     {"A good ball forward.", "Nicely played up the pitch.", "A good ball into space.", "Played on up the field.",
      "A useful pass forward.", "That moves them up the pitch."}},
    {2568, {"A switch of play to the other flank."}},
    {2653, {"The rebound is cleared."}},
    {1578, {"The cross is cut out."}},
    {1582, {"Intercepted, and the danger is gone."}},
    {1590, {"Cleared by the defence."}},
    {2300, {"The keeper's kick goes straight to the other side."}},
    {2290, {"The keeper gives it away."}},
    {2528, {"The throw is wasted."}},
    {2489, {"The corner is cleared."}},
    {1581, {"Intercepted at the back."}},
    {1580, {"Intercepted!"}},
    {2565, {"The long ball is read well."}},
    {1588, {"Won back high up the pitch.", "They win it back in the other half.", "Pinched in their half!",
             "Good pressing, and the ball is theirs."}},
    {1589, {"Won back in defence.", "The defence wins it back.", "Cut out at the back.",
             "Good work by the defence there."}},
    {1591, {"Possession changes hands.", "The ball changes hands.", "And they have given it away.",
             "A loose pass, and it is picked off.", "Now the other side have it."}},
    {1587, {"Turned over in midfield.", "Lost in the middle of the park.", "Picked off in midfield.",
             "Won in the middle of the field."}},
    // Tackles.
    {3151, {"Ooh, that was a nasty challenge."}},
    {2410, {"But it is won by a fine tackle!"}},
    {3144, {"A tackle in the box wins it back."}},
    {3147, {"A great tackle in his own area."}},
    {3162, {"The tackle stops that run."}},
    {3140, {"Nicked off his toes."}},
    {3158, {"A hard challenge, and he was not even on the ball."}},
    {3159, {"A late challenge off the ball."}},
    {3142, {"A strong tackle wins it."}},
    {3143, {"Hard, but fair."}},
    {3160, {"That was a firm challenge."}},
    {1410, {"The referee waves play on."}},
    {1557, {"That was a heavy tackle."}},
    {1411, {"Another crunching challenge in this match."}},
    {2461, {"He is closed down."}},
    {3152, {"A last ditch tackle!"}},
    {3161, {"A clean tackle."}},
    {3139, {"Well won."}},
    {3153, {"The last man stands firm."}},
    {15, {"He is crowded out."}},
    {16, {"Stopped in his tracks."}},
    {3157, {"Good defending."}},
    {1409, {"It is slippery out there."}},
    {3156, {"He is shepherded away."}},
    {3155, {"Dispossessed."}},
    {1563, {"Closed down in the final third."}},
    {204, {"And the chance is gone."}},
    {3154, {"The last defender wins it."}},
    {1584, {"Everybody is back defending."}},
    {3148, {"Tackled just as he was getting into position."}},
    {1579, {"The attack breaks down."}},
    {209, {"They still cannot find a way through."}},
    {3145, {"A tackle deep in defence."}},
    {3149, {"Won near the touch line."}},
    {3146, {"A timely tackle in midfield.", "Well timed, that tackle."}},
    {3141, {"Won in the middle of the park.", "A good tackle in midfield."}},
    {3135, {"A sliding tackle."}},
    // Possession: quiet spells, keeping the ball in a third, runs past defenders and the keeper, a skill move, the
    // keeper's runs, a long run.
    {2411, {"Not much happening at the moment."}},
    {2683, {"He is taking his time."}},
    {2670, {"Patient build up play."}},
    {2406, {"It has gone quiet here."}},
    {2658, {"They are keeping the ball well."}},
    {2677, {"They are camped in the other side's third."}},
    {2678, {"They cannot get out of their own third."}},
    {2679, {"They are probing in midfield."}},
    {2656, {"He is in a crossing position."}},
    {2669, {"He has rounded the keeper!"}},
    {2668, {"He is clear!"}},
    {2655, {"Only the keeper to beat!"}},
    {1197, {"One on one now."}},
    {2652, {"He goes past his man."}},
    {2680, {"Just the last defender to beat."}},
    {1210, {"A neat bit of skill."}},
    {2298, {"The keeper brings it out."}},
    {2289, {"The keeper is way out of his goal!"}},
    {2663, {"He is struggling with an injury."}},
    {2666, {"A great run from deep."}},
    {210, {"He has run half the length of the pitch."}},
    {2660, {"He is driving forward."}},
    {2667, {"They are throwing men forward."}},
    // The woodwork, what a goal would have meant, and blocks.
    {2423, {"Off the post and out!"}},
    {2424, {"Off the post, and still in play!"}},
    {2450, {"The woodwork again, and out!"}},
    {2451, {"The woodwork again!"}},
    {2421, {"Off the crossbar and over!"}},
    {2422, {"Off the bar and back into play!"}},
    {2579, {"The penalty hits the post and goes wide!"}},
    {2580, {"The penalty comes back off the post!"}},
    {2581, {"The penalty hits the post!"}},
    {2575, {"The penalty crashes off the bar and over!"}},
    {2576, {"Off the bar from the spot!"}},
    {2577, {"The penalty hits the bar!"}},
    {1073, {"And it has stayed out."}},
    {1074, {"And that is a miss."}},
    {997, {"He was not fully fit there."}},
    {1005, {"He was clean through."}},
    {992, {"He had only the keeper to beat."}},
    {984, {"He had skipped past his man."}},
    {998, {"The keeper has been busy."}},
    {999, {"And after the keeper gave it away too."}},
    {1007, {"He cannot buy a goal today."}},
    {1036, {"From such a tight angle."}},
    {994, {"He went so close there!", "That was so nearly a goal."}},  // a close miss, from a free kick or open play
    {995, {"He really should have hit the target from there.", "From right in front of goal, too."}},  // well wide from close in
    {2433, {"That would have been the winner."}},
    {2432, {"That would have been the equaliser."}},
    {2435, {"That would only have been a consolation."}},
    {2434, {"That would have sealed it."}},
    {2430, {"That would have put them in front."}},
    {2431, {"That would have levelled it."}},
    {2429, {"That would have brought them back into it."}},
    {2428, {"That would have put the game out of sight."}},
    {1586, {"Blocked by the wall."}},
    {1585, {"Blocked!"}},
    {2615, {"It hits him again."}},
    // The match's phases: the friendly's opening, the teams coming out, the
    // kick-offs and the start of the second half.
    {2339, {"Welcome to this friendly match between"}, 5},  // then the home side and "and" the away side
    {2340, {"Hello, and welcome to a friendly."}},
    {2384, {"Welcome along."}},
    {2387, {"The two teams are out on the pitch."}},
    {1967, {"And we are under way."}},
    {1969, {"The second half gets under way."}},
    {1968, {"And the second half begins."}},
    {1999, {"Here we go with the second half."}},
    {1998, {"The teams are back out for the second half."}},
    // Full time: the result from the speaking side, then the goodbye.
    {1844, {"A comfortable win in the end."}},
    {1840, {"A narrow win, by the odd goal."}},
    {1839, {"A deserved win."}},
    {1829, {"A heavy defeat."}},
    {1830, {"Beaten by the odd goal."}},
    {1828, {"A defeat, then."}},
    {1838, {"It finishes all square."}},
    {1825, {"What a scoreline."}},
    {1826, {"Honours even, after a goal feast."}},
    {1827, {"A rout, no less."}},
    {1898, {"That is all from here. Goodbye."}},
    // Fouls and bookings: the foul's call, the card and a colour line.
    {1624, {"A foul, and the referee blows for a free kick."}},
    {1620, {"The referee has seen it: a free kick."}},
    {1625, {"A hard challenge, and a free kick."}},
    {1626, {"He was fouled off the ball."}},
    {1619, {"A sliding tackle, and he has caught the man."}},
    {1621, {"A nasty foul, and he is hurt."}},
    {1593, {"That was a heavy challenge."}},
    {1596, {"The referee reaches for his pocket."}},
    {1612, {"And he goes into the book."}},
    {1602, {"And he is sent off!"}},
    {55, {"A free kick in a dangerous area."}},
    {33, {"He just wanted the ball, there."}},
    {47, {"An early booking."}},
    // How a goal went in (the description after the goal, with the phrase
    // said after its replay): after a save, off the keeper (high, low), a
    // header (a powerful one, a plain one), a free kick, from distance (the
    // keeper beaten wide), taken off the keeper, walked in, a flowing move,
    // ten men level or in front, from a restart, deflected (by contact
    // kind), after hitting the bar or the post, a loose ball pounced on,
    // curled (two ways), a tight angle, clean through, a run from deep,
    // close in, trickling over, chipped.
    {294, {"After the save, they make no mistake with the rebound."}},
    {303, {"The keeper got a hand to it, but it flew in under the bar."}},
    {289, {"The keeper got a touch, but could not keep it out."}},
    {253, {"A powerful header!"}},
    {255, {"A fine header."}},
    {254, {"Straight in from the free kick!"}},
    {309, {"A goal from long range!"}},
    {299, {"From distance, and the keeper was beaten all ends up."}},
    {373, {"He took it off the keeper and scored!"}},
    {242, {"He has walked it in!"}},
    {229, {"What a team goal."}},
    {243, {"A flowing move, finished in style."}},
    {215, {"Down to ten men, and they are level!"}},
    {216, {"Down to ten men, and they are in front!"}},
    {252, {"They score straight from the restart."}},
    {287, {"A deflection, and it is in."}},
    {290, {"It took a touch on the way in."}},
    {292, {"Off the bar earlier, and this time it goes in."}},
    {293, {"The post denied them before, but not this time."}},
    {256, {"He pounced on the loose ball."}},
    {249, {"He bent it round the keeper."}},
    {257, {"A lovely curling shot."}},
    {241, {"And from such a tight angle!"}},
    {318, {"He was clean through, and he finished it."}},
    {308, {"A great run, and a great finish."}},
    {291, {"From close range."}},
    {364, {"It just trickles over the line."}},
    {237, {"He chipped the keeper!"}},
    {251, {"Straight from the corner!"}},
    // The replay's phrase of how it went in.
    {2686, {"Here is the goal again."}},
    {2687, {"Look at the way he took it in."}},
    {2689, {"Watch the free kick again."}},
    {2690, {"See how that goal came about."}},
    {2691, {"Watch his run."}},
    {2692, {"Watch the header."}},
    {2693, {"Look at that, from distance."}},
    {2694, {"Look, the keeper got a touch."}},
    {2695, {"Look, it took a deflection."}},
    {2697, {"See, it only just crossed the line."}},
    {2701, {"It went in off the defender, look."}},
    {2704, {"Look at that own goal again."}},
    // The scorer's colour, each with the score-line phrase that follows it:
    // a hat trick (a defender's, three from three, a forward's, plain), not
    // fully fit, a substitute, a one-two, a man beaten (two ways), after a
    // corner, a free kick, the keeper's give-away, a pass, his own tackle, a
    // throw-in, a tired scorer, a comeback from a heavy half-time deficit,
    // the opening seconds, a quick reply (level, one behind), another goal at
    // once, a long run, a passing move, a save at the other end, every shot
    // in, many shots, misses before, a keeper beaten at last, a busy keeper,
    // clinical finishing, the extra man; then his goal count.
    {240, {"A hat trick for a defender!"}},
    {2056, {"That is his third of the match."}},
    {321, {"Three shots, three goals: a perfect hat trick."}},
    {2078, {"He has not missed all day."}},
    {311, {"A hat trick!"}},
    {2072, {"His third goal of the game."}},
    {328, {"And that is his hat trick."}},
    {2083, {"Three for him today."}},
    {286, {"He scores, despite the knock."}},
    {2065, {"He is not fully fit, but he still found the net."}},
    {335, {"The substitute has made his mark."}},
    {2090, {"What a change that proved to be."}},
    {218, {"He played the one two, and finished it off."}},
    {219, {"He skipped past his man, and scored."}},
    {220, {"He went round the defender, and buried it."}},
    {221, {"The corner was not cleared, and they score."}},
    {2049, {"The corner caused all sorts of trouble."}},
    {222, {"From the free kick, they score."}},
    {2050, {"A well worked set piece."}},
    {223, {"The keeper gave it away, and they punish him."}},
    {2051, {"A costly mistake by the goalkeeper."}},
    {224, {"A fine pass, and a fine finish."}},
    {225, {"He won the ball himself, and scored."}},
    {2052, {"And from his own tackle, too."}},
    {226, {"From the throw-in, they score."}},
    {2053, {"A throw-in, and a goal from it."}},
    {245, {"He looked tired, but he still scores."}},
    {2058, {"He found the energy for that one."}},
    {246, {"What a comeback! They are level."}},
    {2059, {"From so far behind at half time."}},
    {362, {"A goal in the opening seconds!"}},
    {2091, {"What a start."}},
    {244, {"They hit back at once, and it is level!"}},
    {2057, {"An immediate reply."}},
    {337, {"An immediate reply!"}},
    {227, {"Another goal, straight away!"}},
    {2054, {"Two goals in quick succession."}},
    {250, {"A solo run, and a superb goal."}},
    {2062, {"He ran half the pitch for that."}},
    {312, {"A goal from a lovely passing move."}},
    {314, {"A save at one end, and a goal at the other."}},
    {2075, {"From one end to the other."}},
    {322, {"Every shot he has had has gone in."}},
    {2079, {"What a day he is having."}},
    {324, {"At last, he has found the net."}},
    {2080, {"He has had plenty of chances today."}},
    {325, {"After all those misses, he finally scores."}},
    {2081, {"His luck has turned."}},
    {238, {"They have finally beaten the keeper."}},
    {302, {"The keeper has been superb, but he could not stop that."}},
    {301, {"They are making their chances count."}},
    {2066, {"Clinical finishing."}},
    {370, {"The extra man pays off."}},
    {2095, {"Their extra man tells."}},
    {320, {"Two shots, two goals."}},
    {2077, {"He is deadly today."}},
    {2060, {"They needed only one chance."}},
    {2061, {"The very first shot of the game."}},
    {2076, {"He made it count."}},
    {327, {"His second of the game."}},
    {2082, {"Two for him now."}},
    {329, {"That is four for him!"}},
    {2084, {"Four goals today."}},
    {330, {"That is five for him!"}},
    {2085, {"Five goals today."}},
    {331, {"Six for him now!"}},
    {2086, {"Six goals today."}},
    {332, {"Seven for him!"}},
    {2087, {"Seven goals today."}},
    {333, {"Eight for him!"}},
    {2088, {"Eight goals today."}},
    {334, {"He has scored again, and again."}},
    {2089, {"He cannot stop scoring today."}},
    // A goal in added time: one ahead, level, one behind, further behind,
    // further ahead.
    {368, {"A goal in added time, and they lead!"}},
    {367, {"Level in added time!"}},
    {365, {"A goal in added time, but they are still behind."}},
    {369, {"A late consolation in added time."}},
    {366, {"A goal in added time to seal it."}},
    // The goal call near the end: further behind, one behind, further ahead.
    {2067, {"They pull one back, but time is running out."}},
    {2070, {"One goal behind now, and time running out."}},
    {2071, {"That surely settles it."}},
    // Own goals: in off a defender, the critical one's replay, the critical
    // one, a keeper's, a defender's, a side's second, and its gift.
    {288, {"It went in off a defender."}},
    {278, {"And that own goal could decide the match."}},
    {315, {"An own goal, and at the worst possible time."}},
    {282, {"That could cost them the match."}},
    {316, {"The goalkeeper has put it into his own net!"}},
    {317, {"He has turned it into his own net."}},
    {228, {"Another own goal!"}},
    {2055, {"their second own goal of the match."}},
    {2063, {"a gift for the other side."}},
    {313, {"The goalkeeper has scored!"}},
    // Saves by class: a punch or a parry (after a free kick, of a header,
    // left in play), a catch (easy, good, superb; of a header, of a free
    // kick), a tip (of a header, of a free kick), the keeper claiming a
    // corner or a cross, a second save held, a point-blank save held, a curl
    // read, a powerful shot.
    {2737, {"He punches the free kick clear."}},
    {2747, {"He keeps out the header."}},
    {2772, {"Punched, but only as far as the edge of the box."}},
    {2738, {"The free kick is pushed away."}},
    {2748, {"He pushes the header away."}},
    {2775, {"And he holds on to it."}},
    {2744, {"An easy catch from the header."}},
    {2731, {"The free kick goes straight to the keeper."}},
    {2746, {"A great catch from the header!"}},
    {2745, {"He catches the header well."}},
    {2734, {"He gathers the free kick."}},
    {2751, {"That was a powerful shot, too."}},
    {2724, {"He claims the cross."}},
    {2743, {"He tips the header away."}},
    {2730, {"He keeps out the free kick."}},
    {2773, {"The corner is punched clear."}},
    {2712, {"The keeper claims the corner."}},
    {2739, {"He takes the cross cleanly."}},
    {2710, {"Another save, and the ball is still in play."}},
    {2711, {"And this time he holds on to it."}},
    {2713, {"He holds it from point blank range!"}},
    {2742, {"He was not fooled by the curl."}},
    // The save's colour: a shooter's hard work or skill, a hopeful long
    // shot, a turn before the shot, saves in a row, a shooter the keeper has
    // the measure of, a prolific shooter stopped (three, four, five, six
    // goals), a side's first shot (first half, early, second half), the
    // first seconds, only the keeper to beat, the keeper's give-away made
    // good, a side short of men or with more, a tight angle, a keeper who
    // has let in many, a busier keeper, a brilliant save, the busy keepers.
    {1234, {"He had worked hard for that chance."}},
    {1247, {"After all that skill, the keeper denies him."}},
    {1271, {"A hopeful effort from distance."}},
    {1241, {"He had turned his man to get that shot away."}},
    {1273, {"That is two saves now."}},
    {1274, {"Three saves now, he is keeping them out on his own."}},
    {1275, {"The keeper is having a busy spell."}},
    {1242, {"The keeper seems to have his number today."}},
    {1243, {"He has three goals already, but not this time."}},
    {1244, {"He has four goals already, but not this time."}},
    {1245, {"He has five goals already, but not this time."}},
    {1246, {"He has scored so many today, but the keeper stops this one."}},
    {1222, {"Their first shot of the match."}},
    {1223, {"An early first effort from them."}},
    {1224, {"Their first shot, and we are in the second half."}},
    {1269, {"A save inside the first few seconds!"}},
    {1230, {"He had only the keeper to beat."}},
    {1233, {"The keeper makes up for his own mistake."}},
    {1235, {"They are short of men, and the keeper is under pressure."}},
    {1236, {"Even with the extra man, they are under pressure."}},
    {1270, {"From a tight angle, too."}},
    {1268, {"He has let in plenty today, but not this one."}},
    {1239, {"He has been far busier than the keeper at the other end."}},
    {1231, {"A brilliant save."}},
    {1217, {"Both keepers have been busy this half."}},
    {1218, {"Both keepers have been called into action."}},
    {1219, {"He is keeping his side in front."}},
    {1220, {"Another save for him."}},
    // A penalty saved, by how hard it was.
    {2587, {"The penalty is saved."}},
    {2588, {"The keeper has kept out the penalty."}},
    {2589, {"What a save from the penalty!"}},
    // The penalty's call: with a card to come, a keeper's foul, an injuring
    // tackle, a sliding tackle, a foul off the ball, a heavy standing tackle
    // and its first line, a called foul, the plain call.
    {1641, {"A sliding tackle in the box, and it is a penalty!"}},
    {1648, {"He was brought down off the ball, and it is a penalty!"}},
    {1649, {"A heavy challenge in the box, and the referee points to the spot!"}},
    {1647, {"The referee points to the spot!"}},
    {1642, {"The referee has given a penalty!"}},
    {1646, {"It is a penalty!"}},
    // A free kick's call: with a card to come on the keeper's man, a foul on
    // the keeper, a heavy standing tackle.
    {1597, {"He has fouled the goalkeeper, and the referee reaches for his pocket."}},
    {1629, {"A foul on the goalkeeper."}},
    {1628, {"A heavy standing tackle, and a free kick."}},
    // The booking: fouling the keeper, an injuring tackle, a sliding tackle,
    // a foul off the ball, a heavy tackle, the card shown, the referee's
    // patience gone; the sending off likewise; a second yellow.
    {1616, {"A booking for fouling the goalkeeper."}},
    {1611, {"He is booked for that tackle."}},
    {1608, {"A yellow card for the sliding tackle."}},
    {1614, {"Booked for a foul off the ball."}},
    {1615, {"A yellow card for that heavy challenge."}},
    {1613, {"He is shown the yellow card."}},
    {1610, {"The referee has seen enough: a yellow card."}},
    {1607, {"He is sent off for fouling the goalkeeper!"}},
    {1601, {"A red card for that terrible tackle!"}},
    {1599, {"A straight red for the sliding tackle!"}},
    {1604, {"Sent off, for a foul off the ball!"}},
    {1606, {"That challenge was dangerous, and it is a red card!"}},
    {1603, {"A straight red card!"}},
    {1600, {"The referee shows him the red card!"}},
    {1609, {"A second yellow card, and he is off!"}},
    {1598, {"That is a second booking, and he must go."}},
    // The foul's colour: an injury (he is hurt, or heavy), a dangerous free
    // kick late on, one in shooting range; a sending off (injuring, early,
    // early again, again, both sides a man down, at a vital stage, ahead,
    // behind or level); the side's first, second and third man sent off, the
    // captain and the position lost; a booking (injuring, early again, a
    // side's second, and more); a limping victim, a rash challenge.
    {58, {"He is hurt, and he could be struggling."}},
    {57, {"That was a very heavy challenge."}},
    {56, {"A dangerous free kick, and so late in the game."}},
    {53, {"A free kick within shooting range."}},
    {45, {"A terrible tackle, and he is hurt."}},
    {35, {"Another red card, and so early."}},
    {37, {"A red card, and so early in the game."}},
    {34, {"Yet another red card for them."}},
    {38, {"Both sides have now had a man sent off."}},
    {36, {"A sending off, at such a vital stage."}},
    {44, {"They will have to defend their lead with fewer men."}},
    {42, {"Behind, and now a man down as well."}},
    {43, {"A man down, with the scores level."}},
    {1130, {"They are down to ten men."}},
    {1140, {"That is their second player sent off."}},
    {1139, {"Their third sending off!"}},
    {1132, {"And it is their captain."}},
    {1134, {"They lose a key defender."}},
    {1126, {"They lose a defender."}},
    {1138, {"A blow to their midfield."}},
    {1128, {"They lose a midfielder."}},
    {1136, {"Their attack will miss him."}},
    {1127, {"They lose a forward."}},
    {48, {"He has hurt him with that challenge."}},
    {46, {"Another early booking for them."}},
    {52, {"Their second booking of the match."}},
    {51, {"Yet another booking for them."}},
    {31, {"He is limping after that."}},
    {30, {"A rash challenge."}},
    // The pre-match introduction: a side against itself, the colour's lead
    // (also closing the introduction of a side against itself), the plain
    // welcome when no other opening fits, a derby, the sides' strengths
    // (one strong at the back and the other going forward, both defensive,
    // both attacking, far apart, evenly matched), the weather (a wet night,
    // a sunset, a clear night, rain, a fine day) and the line when no colour
    // fits.
    {2341, {"An unusual one, this: the same side at both ends of the pitch."}},
    {781, {"Let's see what today brings."}},
    {2386, {"Good afternoon, and welcome."}},
    {660, {"It is a derby, so expect a fiery game."}},
    {667, {"One side is strong at the back, the other going forward."}},
    {655, {"Both sides are stronger at the back than going forward."}},
    {656, {"Two attacking sides: we could see goals."}},
    {668, {"On paper, one side is clearly the stronger."}},
    {669, {"Two evenly matched sides."}},
    {665, {"It is a wet night for football."}},
    {663, {"The sun is setting over the stadium."}},
    {664, {"A clear night for football."}},
    {652, {"The rain is coming down."}},
    {654, {"A lovely day for football."}},
    {657, {"It should be an interesting game."}},
    // The periods after normal time: extra time's start and its second
    // half, a later period; half time in extra time, extra time over with
    // penalties to come, level after extra time; full time with more to
    // come (normal time over, the tie not over, extra time next, penalties
    // next), and the time checks of extra time.
    {1996, {"Extra time gets under way."}},
    {1997, {"The second half of extra time begins."}},
    {2000, {"And we are under way again."}},
    {1950, {"Half time in extra time."}},
    {1951, {"Extra time is over, and it goes to penalties."}},
    {1899, {"It finishes level after extra time."}},
    {1823, {"That is the end of normal time."}},
    {1946, {"Full time, but this tie is not over yet."}},
    {1952, {"Level at full time, so we go to extra time."}},
    {1949, {"Level at full time, and it goes to penalties."}},
    {1982, {"Into the last minutes of the first half of extra time."}},
    {1983, {"Into the closing minutes of extra time."}},
    // The score after a goal with six or more for a side: close, the
    // scorers trailing, the scorers ahead.
    {2927, {"What a goal feast this is!"}},
    {2928, {"Another goal, but they are still well behind."}},
    {2929, {"They are running riot!"}},
    // The shoot-out: sudden death, no goal yet, a side still without one,
    // the pressure of its flags; its result from the speaking side (won or
    // lost on a goal, a miss off the woodwork, a miss, a save) and its
    // colour.
    {3051, {"Sudden death now."}},
    {3054, {"Nobody has scored yet in this shoot out."}},
    {3067, {"They still have not scored in the shoot out."}},
    {3052, {"The pressure is really on now."}},
    {3053, {"This kick could decide it."}},
    {1845, {"They win the shoot out!"}},
    {1848, {"Off the woodwork, and they have won the shoot out!"}},
    {1846, {"A miss, and they have won the shoot out!"}},
    {1847, {"Saved, and they have won the shoot out!"}},
    {1834, {"They have lost the shoot out."}},
    {1837, {"Off the woodwork, and the shoot out is lost."}},
    {1835, {"A miss, and they lose the shoot out."}},
    {1836, {"Saved, and the shoot out is lost."}},
    {123, {"Penalties are a cruel way to settle it, but they will not mind."}},
    {88, {"Penalties can be so cruel."}},
    // A match forfeited (won, lost, and its colour), a golden goal in
    // extra time (won, won by an own goal, lost, lost to an own goal).
    {1843, {"They win, as the other side cannot go on."}},
    {1833, {"The match cannot go on, and they lose it."}},
    {122, {"Not the way anyone wanted to win."}},
    {87, {"Not the way anyone wanted it to end."}},
    {1841, {"A golden goal wins it!"}},
    {1842, {"An own goal wins it in extra time."}},
    {1831, {"A golden goal, and they are beaten."}},
    {1832, {"An own goal in extra time, and they are beaten."}},
    // Match events: a corner and a goal kick taken, a run off the ball, a
    // near miss and a foul seen again, a near miss going out, a stumble,
    // the referee's penalty award.
    {2513, {"The corner is swung in."}},
    {2521, {"The goal kick is taken."}},
    {2564, {"A run off the ball there."}},
    {1091, {"That was so close."}},
    {1088, {"Have another look at that foul."}},
    {2444, {"Inches wide!"}},
    {2452, {"He has lost his footing."}},
    {1640, {"The referee points to the spot."}},
    // The connective between a goal call and its score line, and between an
    // attribute remark and its follow-up.
    {2405, {"And,"}},
    // Speech requests of the match: a substitution being readied while the
    // ball is away from goal, a wall going up, a side changing its attacking
    // bias (more attack, more defence, balanced), the offside calls (the
    // rules' call, a flagged pass, a clear offside, a close one, a linesman
    // slow to flag), the replay moments.
    {23, {"It looks like a substitution is coming."}},
    {54, {"The wall is lining up."}},
    {1414, {"They are pushing more men forward now."}},
    {1415, {"They are sitting back a little more now."}},
    {1419, {"They are looking for a better balance now."}},
    {1631, {"The flag is up for offside."}},
    {1632, {"Offside."}},
    {1633, {"Offside, and by a long way."}},
    {1634, {"Offside, but that was very close."}},
    {1635, {"The linesman's flag is up."}},
    {1636, {"He has strayed offside."}},
    {2684, {"Let's see that again."}},
    {2685, {"Here is another look."}},
    {2698, {"Have a look at this."}},
    {2699, {"That was so close, look."}},
    {103, {"Those were the best moments of the match."}},
    // The attribute remarks on a player of the top grade, and their
    // follow-ups after "And,": his shooting (at a kick), his passing (a pass
    // to a team mate), his finishing (the goal replay), his dribbling (in
    // possession), his tackling (a tackle without a foul).
    {1082, {"He can really strike a ball."}},
    {2618, {"he has one of the hardest shots around."}},
    {1083, {"What a passer he is."}},
    {2619, {"he rarely gives the ball away."}},
    {1084, {"A natural finisher."}},
    {2620, {"he seldom misses chances like that."}},
    {1085, {"He is so good with the ball at his feet."}},
    {2621, {"defenders hate facing him."}},
    {1086, {"A fine tackler, that man."}},
    {2622, {"he times his challenges so well."}},
    // A throw-in forced by pressure in a side's own third.
    {1577, {"Under pressure, he puts it out for a throw."}},
    // Fouls: a reckless tackle, a penalty from far out or wide, another
    // penalty conceded, the penalty's weight in the second half (the fouling
    // side ahead, behind, level), late with the fouling side not behind, a
    // keeper's foul in his box, a booking on the way, a very heavy tackle.
    {62, {"That was a reckless challenge."}},
    {66, {"A penalty, though the foul looked outside the danger area."}},
    {67, {"Yet another penalty given away by them."}},
    {68, {"A penalty, and so early in the game."}},
    {69, {"Each side has now conceded a penalty."}},
    {70, {"A penalty so late on, and it could decide the match."}},
    {71, {"A chance for the side behind to draw level."}},
    {72, {"A chance to take the lead from the spot."}},
    {73, {"A chance for them to pull further ahead."}},
    {1638, {"That will surely be a booking."}},
    {1643, {"A very heavy challenge, that."}},
    {1650, {"The goalkeeper has brought him down."}},
    // Penalties: the save by how the keeper saved, the goal by where it went
    // in (touched, high, low, plain, a goal that matters), the miss and its
    // colour.
    {2583, {"Saved! A great stop from the spot!"}},
    {2585, {"The keeper gets down to save the penalty!"}},
    {2586, {"Saved! The keeper guessed the right way."}},
    {2590, {"What a penalty save!"}},
    {2592, {"The penalty is saved!"}},
    {2594, {"The keeper keeps out the penalty!"}},
    {2596, {"He has saved the penalty!"}},
    {2597, {"He scores from the spot."}},
    {2598, {"He scores the penalty, and how it matters!"}},
    {2601, {"Low and hard, and the penalty goes in."}},
    {2603, {"The keeper got a touch, but the penalty goes in."}},
    {2606, {"The penalty flies high into the net."}},
    {1061, {"And what a time to score it."}},
    {1069, {"The keeper had no chance with that."}},
    {2578, {"The penalty goes over the bar!"}},
    {2582, {"The penalty goes wide!"}},
    {1071, {"He has dragged it wide."}},
    {1072, {"He has blazed it over."}},
    // The miss's colour: a tired shooter, a side's first effort, a player's
    // first, a powerful strike, skill wasted, his record of misses and goals,
    // a side's streak of misses, a ball skied from close in and from far.
    {988, {"He looked tired there."}},
    {989, {"Their first effort of the match."}},
    {990, {"The first shot of the match."}},
    {991, {"His first attempt of the match."}},
    {996, {"He really struck that one."}},
    {1002, {"All that good work, and the chance is wasted."}},
    {1003, {"After a neat trick, too."}},
    {1040, {"After a lovely turn, too."}},
    {1006, {"Every one of his shots has gone astray."}},
    {1008, {"His first miss of the day."}},
    {1009, {"That is his second miss."}},
    {1010, {"He keeps missing the target."}},
    {1011, {"Another miss. He really should do better."}},
    {1012, {"He has already scored once today."}},
    {1013, {"He already has two goals today."}},
    {1014, {"He has a hat trick already."}},
    {1015, {"He has scored so many today, he can afford that one."}},
    {1038, {"Another chance goes begging for them."}},
    {1042, {"He got right under that one."}},
    {1043, {"Skied from distance."}},
    // The statistic remark after a miss: the player's or his side's misses,
    // their number, and a closing word.
    {1376, {"Another one off target. His misses now number"}},
    {1377, {"Their misses in this match now number"}},
    {2472, {"three."}},
    {2473, {"four."}},
    {2474, {"five."}},
    {2475, {"six."}},
    {2476, {"seven."}},
    {2477, {"eight."}},
    {2478, {"nine."}},
    {2479, {"ten."}},
    {2480, {"eleven."}},
    {2481, {"twelve."}},
    {2482, {"fifteen."}},
    {2483, {"twenty."}},
    {2484, {"twenty five."}},
    {2485, {"thirty."}},
    {2486, {"forty."}},
    {2487, {"fifty."}},
    {1380, {"Not his day, this."}},
    // The miss's closing line while the scores are not near the end: a clear
    // miss (level, one behind, further behind, ahead).
    {2436, {"A poor miss, with his side in front."}},
    {2437, {"A bad miss, and they are well behind."}},
    {2438, {"A bad miss, with his side behind."}},
    {2439, {"A bad miss, with the scores level."}},
    {2440, {"That would have drawn them level."}},
    {2441, {"That would have put them ahead."}},
    {2442, {"That would have stretched the lead."}},
    {2443, {"That would have got them back into it."}},
    // Saves: the keeper's first work (early, in the second half, with a goal
    // already in), space made for the shot, many shots, a keeper keeping his
    // side in it, a shooter's first effort after the break, a save from
    // close in, a parry left loose, and the save's weight by the score
    // (near the end: one behind, further behind, ahead, further ahead,
    // level; otherwise the same).
    {1225, {"The keeper's first save, and they have already scored."}},
    {1226, {"The first real save of the match."}},
    {1227, {"An early chance, and the first save of the game."}},
    {1228, {"The keeper's first real work of the match, and it is the second half."}},
    {1232, {"He had made himself space for that shot."}},
    {1237, {"They have had plenty of shots today."}},
    {1238, {"The keeper is keeping his side in this."}},
    {1240, {"His first effort of the second half."}},
    {2714, {"Saved from point blank range!"}},
    {2723, {"Parried, and the ball is still loose!"}},
    {2757, {"He keeps them in it, only a goal behind."}},
    {2758, {"A good save, though it may matter little now."}},
    {2759, {"A vital save to protect the lead."}},
    {2760, {"Another save to hold on to what they have."}},
    {2761, {"A crucial save to keep it level!"}},
    {2762, {"A save, but they are still well behind."}},
    {2763, {"That keeps them within a goal."}},
    {2764, {"A save that protects the lead."}},
    {2765, {"He keeps the score down."}},
    {2766, {"That save keeps it level."}},
    // Half time's summary, after its lead-in: possession and shots even or
    // not, a close half, the side in front or behind with more of the ball
    // or more shots, few chances, busy keepers, the thirds the play stayed
    // in, injuries, penalties and sendings off.
    {2110, {"So, the story of the half."}},
    {375, {"There have not been many shots on target."}},
    {376, {"Possession has been shared evenly."}},
    {377, {"One side has tested the keeper more often."}},
    {378, {"One side has seen more of the ball."}},
    {379, {"Chances have been hard to come by."}},
    {380, {"Both goalkeepers have been kept busy."}},
    {381, {"Two players have already been sent off."}},
    {382, {"There have been several injuries."}},
    {383, {"Penalties have played their part."}},
    {384, {"There has been a sending off."}},
    {385, {"There has been an injury to deal with."}},
    {386, {"A penalty has been scored."}},
    {387, {"End to end stuff, with goals at both ends."}},
    {388, {"Plenty of goalmouth action, but few goals."}},
    {389, {"Plenty of goalmouth action, and one side has made it count."}},
    {390, {"A midfield battle, but one side has been clinical."}},
    {391, {"Goals at both ends, for all the midfield battle."}},
    {392, {"It has been a battle in midfield."}},
    {394, {"It has been close throughout."}},
    {404, {"The side behind have had the better chances."}},
    {405, {"The side behind have had more of the ball."}},
    {406, {"The side in front have had the better chances."}},
    {407, {"The side in front have had more of the ball."}},
    // Full time's colour, from the speaking side: a win (a comeback from a
    // heavy half-time deficit, an own goal's lead, a penalty's, with fewer
    // men, an early goal, a late one, fewer shots, as favourites, with more
    // men, the attack or defence on top, as outsiders, a clean sheet, a
    // goal feast, more or less of the ball, more shots, evenly matched).
    {119, {"What a comeback, from so far behind at half time!"}},
    {132, {"An own goal set them on their way."}},
    {133, {"The penalty made the difference."}},
    {125, {"And they did it with fewer men."}},
    {120, {"That early goal set them on their way."}},
    {124, {"A late goal won it."}},
    {127, {"They won it despite fewer shots on target."}},
    {137, {"The favourites did the job."}},
    {128, {"The extra man told in the end."}},
    {136, {"Their attack was too much for that defence."}},
    {135, {"Their defence gave nothing away."}},
    {118, {"A famous win for the outsiders."}},
    {134, {"And a clean sheet, too."}},
    {131, {"A goal feast for the winners."}},
    {129, {"They had more of the ball, and they made it count."}},
    {130, {"They had more shots on target, and deserved it."}},
    {126, {"They won it with less of the ball."}},
    {121, {"Two evenly matched sides, but they edged it."}},
    // A defeat: a big half-time lead thrown away, an own goal, beaten by
    // fewer men, a penalty, an early goal, a late one, more shots or more of
    // the ball and still beaten, as outsiders, against more men, the other
    // attack or defence on top, as favourites, no goal, a hammering, fewer
    // shots, less of the ball, evenly matched.
    {84, {"They threw away a big half time lead."}},
    {97, {"An own goal cost them dear."}},
    {93, {"Beaten by a side with fewer men."}},
    {98, {"The penalty decided it against them."}},
    {85, {"That early goal against them set the tone."}},
    {89, {"A late goal sank them."}},
    {95, {"They had more shots on target, but they lost."}},
    {94, {"All that possession, and nothing to show for it."}},
    {83, {"No shame in losing to the favourites."}},
    {90, {"The extra man made the difference against them."}},
    {101, {"Their defence could not cope with that attack."}},
    {100, {"They could not break down that defence."}},
    {102, {"An upset: the favourites are beaten."}},
    {99, {"They could not find a goal."}},
    {96, {"They were on the end of a hammering."}},
    {92, {"They had fewer shots on target, and they lost."}},
    {91, {"They saw too little of the ball."}},
    {86, {"Little between the sides, but they came off second best."}},
    // A draw: a big half-time lead thrown away, a heavy half-time deficit
    // recovered, favourites held, outsiders holding, no goals, more or fewer
    // men, more or fewer shots, more or less of the ball, close all the way,
    // a high-scoring draw, evenly matched; then the line when nothing else
    // fits, and an earlier friendly's score repeated (the same way round,
    // the other way).
    {107, {"They threw away a big half time lead, and had to settle for a draw."}},
    {106, {"A remarkable fight back to earn a draw."}},
    {117, {"The favourites are held."}},
    {105, {"A good result for the outsiders."}},
    {116, {"Neither side could find a goal."}},
    {113, {"Even with the extra man, they could not win it."}},
    {109, {"A fine draw with fewer men."}},
    {115, {"They had more shots on target, but could not win it."}},
    {111, {"They were outshot, but they held on for a draw."}},
    {114, {"They had more of the ball, but a draw it is."}},
    {110, {"Less of the ball, but a share of the spoils."}},
    {104, {"It was close all the way."}},
    {112, {"A high scoring draw, and what a game."}},
    {108, {"Two well matched sides, and a fair result."}},
    {157, {"And that is that."}},
    {1425, {"The same score as when these two last met."}},
    {1424, {"The same score as last time, the other way round."}},
};

// The half-time and full-time score lines, by the higher score h and the
// lower l: cell h (h + 1) / 2 + l of each table.
void addScoreLines(std::vector<DEMOSPEECHLINE> &out) {
    static const char *const words[] = {"nil", "one", "two", "three", "four", "five", "six"};
    for (uint32_t h = 0; h <= 6; ++h) {
        for (uint32_t l = 0; l <= h; ++l) {
            const std::string score = h == l ? std::string(words[h]) + " all"
                                             : std::string(words[h]) + " " + words[l];
            if (h < 6) out.push_back({2114 + h * (h + 1) / 2 + l, {"It is " + score + " at half time."}});
            out.push_back({1795 + h * (h + 1) / 2 + l, {"And it ends " + score + "."}});
        }
    }
    // The goal call's score after the goal (higher score first) from three
    // goals up (the demo's lines hold the first ones), and the lines of a
    // side pulling one back, from three goals up.
    auto says = [](uint32_t h, uint32_t l) {
        return h == l ? std::string(words[h]) + " all" : std::string(words[h]) + " " + words[l];
    };
    const uint32_t after[][3] = {{2789, 3, 2}, {2790, 3, 3}, {2791, 4, 0}, {2792, 4, 1}, {2793, 4, 2},
                                 {2794, 4, 3}, {2795, 4, 4}, {2796, 5, 0}, {2797, 5, 1}, {2798, 5, 2},
                                 {2799, 5, 3}, {2800, 5, 4}, {2801, 5, 5}};
    for (const auto &c : after) out.push_back({c[0], {says(c[1], c[2]) + "."}});
    const uint32_t back[][3] = {{2897, 3, 2}, {2898, 4, 1}, {2899, 4, 2}, {2900, 4, 3},
                                {2901, 5, 1}, {2902, 5, 2}, {2903, 5, 3}, {2904, 5, 4}};
    for (const auto &c : back) out.push_back({c[0], {says(c[1], c[2]) + ", and they have pulled one back."}});
    // The shoot-out's score after each round's kicks.
    const uint32_t shootout[][3] = {{3056, 1, 0}, {3057, 1, 1}, {3058, 2, 0}, {3059, 2, 1}, {3060, 2, 2}, {3061, 3, 1},
                                    {3062, 3, 2}, {3063, 3, 3}, {3064, 4, 3}, {3065, 4, 4}, {3066, 5, 5}};
    for (const auto &c : shootout) out.push_back({c[0], {"It is " + says(c[1], c[2]) + " in the shoot out."}});
}

// The lines the rules take from tables keyed by the sides and players of
// the database: the league form, the biography remarks of the player who
// has one, the rivalry facts of the pre-match colour and the remarks about
// a side on the ball.
void addTableLines(std::vector<DEMOSPEECHLINE> &out) {
    // The league form, said after a goal call or with the colour of a
    // miss: the side's points from its last five games, 0 to 13 and 15
    // (962 also stands for 14, which the rules never ask for).
    static const uint32_t form[][2] = {{962, 0}, {963, 1}, {969, 2}, {970, 3}, {971, 4},   {972, 5},
                                       {973, 6}, {974, 7}, {975, 8}, {976, 9}, {964, 10}, {965, 11},
                                       {966, 12}, {967, 13}, {968, 15}};
    static const char *const points[] = {"no points", "one point", "two points", "three points", "four points",
                                         "five points", "six points", "seven points", "eight points",
                                         "nine points", "ten points", "eleven points", "twelve points",
                                         "thirteen points", "", "fifteen points"};
    for (const auto &f : form) {
        std::string text = "They have taken " + std::string(points[f[1]]) + " from their last five games.";
        if (f[1] == 0) text = "They have not won a point in their last five games.";
        if (f[1] == 15) text = "They have won each of their last five games.";
        out.push_back({f[0], {text}});
    }
    // The colour of a stoppage, while the picture shows one player: the
    // lead-in to his match so far and its facts (he has scored; every pass
    // found a team mate, or at least four in five, after the first half; he
    // has had much of the ball; many tackles; exactly ten shots on target,
    // or two or more), and the lead-in to his biography.
    out.push_back({2278, {"Let's look at how he is playing today."}});
    out.push_back({640, {"He has already scored in this match."}});
    out.push_back({642, {"He has not given away a single pass."}});
    out.push_back({643, {"He has found a team mate with nearly every pass."}});
    out.push_back({644, {"He has seen a great deal of the ball."}});
    out.push_back({647, {"He has won tackle after tackle."}});
    out.push_back({645, {"Ten shots on target for him already."}});
    out.push_back({646, {"He has tested the keeper more than once."}});
    out.push_back({2139, {"A word about this player."}});
    // In a competition the stoppage colour also tells of his earlier
    // matches (the lead-in, then a goal that decided a match, an injury by
    // its kind, a red card, a hat trick, an own goal, a goal that took his
    // tally to five, ten and on to fifty) and of his season (the lead-in and
    // its three facts).
    out.push_back({2277, {"Something from his recent matches."}});
    out.push_back({630, {"He scored the winning goal in a recent match."}});
    out.push_back({631, {"He has made the difference in a big game before."}});
    out.push_back({621, {"He has recovered from a knock he took recently."}});
    out.push_back({625, {"He picked up an injury in a recent match."}});
    out.push_back({622, {"He was injured not long ago."}});
    out.push_back({626, {"He has shaken off a recent injury."}});
    out.push_back({624, {"He is back after an injury."}});
    out.push_back({627, {"He was sent off in a recent match."}});
    out.push_back({628, {"He scored a hat trick not long ago."}});
    out.push_back({629, {"He put one into his own net recently."}});
    static const uint32_t tally[][2] = {{638, 5},  {632, 10}, {633, 15}, {634, 20},
                                        {635, 25}, {636, 30}, {637, 40}, {639, 50}};
    static const char *const count[] = {"fifth", "tenth", "fifteenth", "twentieth", "twenty fifth", "thirtieth",
                                        "fortieth", "fiftieth"};
    for (uint32_t i = 0; i < 8; ++i)
        out.push_back({tally[i][0], {"Not long ago he scored his " + std::string(count[i]) + " goal."}});
    out.push_back({2279, {"A look at his season so far."}});
    out.push_back({649, {"He has been one of their best players this season."}});
    out.push_back({650, {"He has played in most of their games this season."}});
    out.push_back({651, {"He has been in good form this season."}});
    // The biography remarks of the player who has them: his story, in the
    // colour of a stoppage (kind 0), his record, after a run of misses (kind
    // 2), and his goals, after his goal is replayed (kind 1).
    out.push_back({615, {"He came through this club's own youth ranks."}});
    out.push_back({616, {"He was the top scorer here not long ago, so he knows where the goal is."}});
    out.push_back({617, {"He has scored plenty like that for this club."}});
    // The rivalry facts of the pre-match colour, one a pair of sides.
    static const char *const rivalry[] = {
        "These two sides have a long and bitter rivalry.",
        "There is never any love lost when these two meet.",
        "A rivalry that goes back many years, this.",
        "The fans have had this fixture marked for weeks.",
        "Bragging rights are at stake today.",
        "Games between these two are rarely dull.",
        "Form counts for little when these two meet.",
        "One of the great rivalries, this one.",
    };
    for (uint32_t id = 706; id <= 780; ++id)
        if (id <= 723 || id >= 745) out.push_back({id, {rivalry[id % 8]}});
    // The remarks about the side on the ball, while a midfielder has time
    // on it: twenty sides, each a line for the state of the score (no goal
    // yet, level, one ahead, one behind, two or more ahead, two or more
    // behind), said of the side in possession.
    static const struct {
        uint32_t first;
        const char *texts[4];
    } side[] = {
        {3225, {"They like to keep the ball on the ground.", "They will want to score first here.",
                "They are known for their patient build up.", "They are hard to beat when they keep it tight."}},
        {3165, {"They will want to go ahead again.", "All square, and they are pushing on.",
                "They have shown real spirit to stay level.", "They look the likelier side to score next."}},
        {3265, {"They hold a narrow lead, and they know how to keep one.", "One up, and they keep the ball well.",
                "They will want a second to make sure.", "A single goal in it, and they have it."}},
        {3205, {"A goal down, and they need to respond.", "They have come back from behind before.",
                "One behind, they must find a way through.", "They are chasing an equaliser."}},
        {3245, {"They are in control now.", "Comfortably ahead, they can enjoy this.",
                "They look out of sight.", "They are cruising here."}},
        {3185, {"It is a long way back for them.", "They are struggling today.",
                "Nothing is going right for them.", "They need something special now."}},
    };
    for (const auto &g : side)
        for (uint32_t r = 0; r < 20; ++r) out.push_back({g.first + r, {g.texts[r % 4]}});
}

// The pre-match introduction's lines (any match) and the lines heard only
// in a competition match.
const DEMOSPEECHLINE kCompetitionLines[] = {
    // The introduction's bridge to the two sides' lines, in a friendly or a
    // season match, and the rivalry fact of a pair of rivals that has no
    // fact of its own.
    {2344, {"Let's have a look at the two sides."}},
    {782, {"Both will want a good start here."}},
    {744, {"These two know each other well, and there is always an edge to this one."}},
    // A tournament's introduction: its main line by the round (two
    // knock-out rounds and the final), the bridge, and the round's fact:
    // the final, or for each of the two rounds the first leg, then the
    // second leg after a first leg the speech side won, lost, drew one all,
    // drew with more goals, or drew nil nil.
    {2362, {"Welcome to this knock-out tie."}},
    {2363, {"Welcome to this cup tie, with a great deal at stake."}},
    {2361, {"Welcome to the final!"}},
    {2343, {"Let's see how things stand."}},
    {693, {"This is the final, the biggest game of all."}},
    {694, {"The first leg of this tie, and neither side will want to give much away."}},
    {695, {"They lead from the first leg, so the others must come at them."}},
    {696, {"They trail from the first leg, so they have work to do."}},
    {697, {"It was one all in the first leg, so this is wide open."}},
    {698, {"Level after a high scoring first leg: everything to play for."}},
    {699, {"Goalless in the first leg, so it all comes down to tonight."}},
    {700, {"The first leg of this round, and a lead to take away would be welcome."}},
    {701, {"They won the first leg, and they will want to finish the job."}},
    {702, {"They lost the first leg, so they must attack tonight."}},
    {703, {"One all from the first leg: this one is finely balanced."}},
    {704, {"Level after the first leg, and plenty of goals in it."}},
    {705, {"Nil nil in the first leg, so the first goal could decide it."}},
    // The time check near the end of a cup tie's second leg, with the
    // aggregate level: the away goals not level, or level too.
    {1947, {"Into the closing minutes, and the tie is level on aggregate."}},
    {1948, {"Into the closing minutes, and nothing at all between them over the two legs."}},
    // At full time: a side through with the aggregate level, a league side
    // made sure of a place near the top, and a cup side through after a
    // win.
    {152, {"Level on aggregate, but they are the ones going through."}},
    {161, {"That result makes sure of a place near the top of the table."}},
    {1721, {"They win, and they are through to the next round."}},
    // After a goal, what it means for the competition (the goal call's
    // second line).  A cup group: through whatever happens, out whatever
    // happens, the result as it stands keeps the side's hopes alive, or
    // takes it through.
    {347, {"They are through to the next round, whatever happens now."}},
    {348, {"It will not be enough, though: they cannot go through."}},
    {345, {"That goal keeps their hopes of going through alive."}},
    {346, {"Hold on to this, and they are through to the next round."}},
    // The first half of a second leg: a 1-0 lead that brings a side back
    // into the tie, one that puts it ahead in a tie level from the first
    // leg, and a goal for the side that won the first leg.
    {349, {"That goal brings them back into the tie."}},
    {350, {"And that puts them ahead in the tie."}},
    {351, {"That strengthens their hold on the tie."}},
    // A knock-out tie, by the goals the side needs to go through: one more
    // (behind on the day, or not), the goal they needed (behind on the day,
    // or in a second leg), more than one still needed, and a tie now level
    // on away goals (behind on the day, or not).
    {340, {"They are still behind, but one more goal would take them through."}},
    {344, {"One more goal, and they are through."}},
    {339, {"They are behind on the day, but as it stands that goal takes them through."}},
    {342, {"That goal puts them through, as things stand."}},
    {343, {"They still need more goals to go through."}},
    {338, {"They are behind on the day, but the tie is level now."}},
    {341, {"And the tie is all square now."}},
    // A league: champions, second or bottom whatever happens; a win that
    // would make sure of the title or of a top two place; a win that keeps
    // the title or a top two place in reach; a win that would lift the side
    // clear of the relegation places.
    {353, {"They will be champions whatever happens now."}},
    {354, {"Second place is theirs, whatever happens."}},
    {352, {"Even so, they will finish bottom whatever happens."}},
    {361, {"If they hold on to this, the title is theirs!"}},
    {360, {"If they hold on to this, a top two finish is theirs."}},
    {358, {"Hold on to this, and they can still win the title."}},
    {356, {"Hold on to this, and a top two finish is still possible."}},
    {355, {"That goal could keep them out of the relegation places."}},
    // After a save, what it keeps for the keeper's side: in a cup group
    // (hopes kept alive, the result that takes it through, through or out
    // whatever happens), in a knock-out tie (the side a goal from going
    // through, going through as it stands, the tie kept alive), in the
    // first half of a second leg (after a first leg lost, drawn or won).
    {1248, {"That save keeps their hopes of going through alive."}},
    {1249, {"A vital save: as it stands, they are going through."}},
    {1250, {"They are through whatever happens, but he wants his clean sheet."}},
    {1251, {"They cannot go through now, but he is still doing his job."}},
    {1252, {"He keeps them in it: one more goal would take them through."}},
    {1253, {"A crucial save: as it stands, they are going through."}},
    {1254, {"That save keeps the tie alive."}},
    {1255, {"They lost the first leg, so they needed that save."}},
    {1256, {"With the first leg drawn, every save counts."}},
    {1257, {"A save that protects what they won in the first leg."}},
    // In a league: bottom, champions or second whatever happens; a result
    // that keeps the side out of the relegation places, or its hopes of a
    // top two place or of the title; one that would make sure of them.
    {1258, {"They are bottom whatever happens, but that is a fine save."}},
    {1259, {"Already champions, and he keeps them in front."}},
    {1260, {"Second place is already theirs, but he is taking nothing for granted."}},
    {1261, {"That save could keep them out of the relegation places."}},
    {1262, {"A save that keeps them in the race for a top two finish."}},
    {1263, {"That save keeps their title hopes alive."}},
    {1266, {"A save that could make sure of a top two finish."}},
    {1267, {"That save could win them the title!"}},
    // After a shot against the woodwork, what a goal would have meant: in a
    // knock-out tie (one goal nearer, through, the tie level), in a cup
    // group (hopes kept alive, through; through or out anyway), in the
    // first half of a second leg (back into the tie, ahead in it, the tie
    // all but settled), in a league (out of danger, second place or the
    // title in reach or made sure of; bottom, champions or second anyway).
    {1016, {"A goal there and they would have needed just one more."}},
    {1017, {"A goal there would have taken them through!"}},
    {1018, {"A goal there would have levelled the tie."}},
    {1019, {"They needed that to go in to keep their hopes alive."}},
    {1020, {"A goal there would have put them through."}},
    {1021, {"They are through anyway, but that was close."}},
    {1022, {"They are out whatever happens, but that was so nearly a goal."}},
    {1023, {"A goal there would have brought them back into the tie."}},
    {1024, {"A goal there would have put them ahead in the tie."}},
    {1025, {"A goal there would all but have settled the tie."}},
    {1026, {"A goal there could have lifted them out of danger."}},
    {1027, {"That would have kept them in the race for second place."}},
    {1029, {"That would have kept their title hopes alive."}},
    {1031, {"A goal there would have made sure of a top two finish."}},
    {1032, {"A goal there would have won them the title!"}},
    {1033, {"They will finish bottom whatever happens, but that was close."}},
    {1034, {"The champions so nearly add another."}},
    {1035, {"So close, from a side already sure of second place."}},
    // After a goal by the side in front, last season's honours: the league,
    // the cup and a continental cup; the league and a continental cup; the
    // league and cup double; the cup and a continental cup; the league; a
    // continental cup.
    {948, {"Last season they won the league, the cup and a continental cup, and it shows."}},
    {947, {"League champions and continental cup winners last season, and playing like it."}},
    {946, {"They did the league and cup double last season."}},
    {942, {"Last season they won the cup and a continental cup as well."}},
    {945, {"The league champions are showing why."}},
    {944, {"They won a continental cup last season, remember."}},
    // After a goal that puts a league side two clear, its place in the
    // table: bottom, top, the top third, the bottom third, the middle.
    {953, {"They are bottom of the table, but you would not know it today."}},
    {959, {"The league leaders are showing why they are top."}},
    {961, {"A side from the top of the table, and playing like one."}},
    {955, {"They are down near the bottom of the table, but not today."}},
    {957, {"A mid table side, but they look better than that today."}},
    // Of a league side that is behind, late on, its place in the table:
    // bottom, top, the top third, the middle, the bottom third.
    {952, {"Bottom of the table, and it is not getting any better for them."}},
    {958, {"The league leaders are behind here."}},
    {960, {"A side from near the top of the table, and they are behind."}},
    {956, {"A mid table side, and they are finding this hard today."}},
    {954, {"Down near the bottom of the table, and it shows today."}},
};

// The result lines of competition matches.  "They" is the side the
// commentary speaks for.
const DEMOSPEECHLINE kResultLines[] = {
    // Half time of a cup tie's second leg, the aggregate level: the away
    // goals not level, or level too.
    {395, {"At half time, the tie is level on aggregate."}},
    {396, {"At half time, there is nothing at all between them over the two legs."}},
    // Full time of a one-off cup match, by the result and whether the tie is
    // theirs or still open.
    {1774, {"They win, and they are into the next round."}},
    {1769, {"A win for them, but this tie is not over yet."}},
    {1763, {"A draw, and that is enough to take them through."}},
    {1761, {"A draw, and it is all still to play for in this tie."}},
    {1760, {"They lose on the day, but they are still going through."}},
    {1755, {"A defeat, but the tie is not over yet."}},
    // Full time of a cup group game: through (already, or now), out
    // (already, or now), or the group still open with few games left, by
    // the result.
    {1674, {"Another win, for a side already through."}},
    {1682, {"And that win takes them through to the next round!"}},
    {1669, {"A draw, and they were already through."}},
    {1673, {"That draw is enough to take them through!"}},
    {1660, {"They lose, but they were already through."}},
    {1668, {"They lose, but they go through all the same."}},
    {1681, {"A win, but they were already out."}},
    {1675, {"They win, but it is not enough: they are out."}},
    {1672, {"A draw, for a side already out."}},
    {1670, {"A draw, and that means they are out."}},
    {1667, {"Another defeat, for a side already out."}},
    {1661, {"That defeat puts them out."}},
    {1676, {"A win, and it all comes down to the last games of the group."}},
    {1671, {"A draw, and the group is still wide open."}},
    {1662, {"A defeat, but they can still go through."}},
    // A cup group game awarded against them or to them: already through,
    // out now, already out, through all the same; for them: already
    // through, out all the same, already out, through now.
    {1663, {"The match is given against them, but they were already through."}},
    {1664, {"The match is given against them, and they are out."}},
    {1665, {"The match is given against them, and they were already out."}},
    {1666, {"The match is given against them, but they go through all the same."}},
    {1677, {"The match is awarded to them, and they were already through."}},
    {1678, {"The match is awarded to them, but it is not enough to go through."}},
    {1679, {"The match is awarded to them, but they were already out."}},
    {1680, {"The match is awarded to them, and that takes them through!"}},
    // Full time of a knock-out tie's game, the semi final's (through to the
    // final) and the other rounds': lost, drawn or won with the tie theirs,
    // and with the tie still open.
    {1741, {"Beaten on the day, but they are through to the final!"}},
    {1742, {"A draw, and that takes them through to the final!"}},
    {1749, {"They win, and they are through to the final!"}},
    {1707, {"They lose on the day, but they are through."}},
    {1710, {"A draw, and they are through."}},
    {1702, {"They lose this one, but the tie goes on."}},
    {1708, {"A draw, and the tie is still to be decided."}},
    {1716, {"A win, but the tie is still to be decided."}},
    // The trophy won: the final, the last stage of a tour, the ladder.
    {1731, {"And they are the champions! The trophy is theirs!"}},
    // A shoot-out ended by a save, lost or won: a one-off tie, the final,
    // the semi final, any other round.
    {1759, {"Saved! And they are out on penalties."}},
    {1773, {"Saved! And they win it on penalties!"}},
    {1729, {"Saved, and the cup slips away from them on penalties."}},
    {1739, {"Saved! They win the cup on penalties!"}},
    {1748, {"Saved! They are through to the final on penalties!"}},
    {1706, {"Saved, and they go out on penalties."}},
    {1720, {"Saved! They go through on penalties!"}},
    // A knock-out game awarded against them or to them: through, the tie
    // still open; in the semi final, in the final, in any other round.
    {1754, {"The match is given against them, but they still go through."}},
    {1752, {"The match is given against them, and the tie goes on."}},
    {1768, {"The match is awarded to them, and they go through."}},
    {1766, {"The match is awarded to them, but the tie is not over yet."}},
    {1740, {"The match is given against them, but they are still in the final."}},
    {1745, {"The match is awarded to them, and they are into the final."}},
    {1734, {"The match is awarded to them, and the cup is theirs."}},
    {1699, {"The match is given against them, and the tie is still undecided."}},
    {1713, {"The match is awarded to them, and the tie is still undecided."}},
    {1701, {"The match is given against them, but they go through."}},
    {1715, {"The match is awarded to them, and they go through."}},
    // A goal in extra time against them or for them: a one-off tie, the
    // semi final, the final, any other round.
    {1750, {"A goal in extra time, and it knocks them out."}},
    {1764, {"A goal in extra time, and it takes them through!"}},
    {1743, {"A goal in extra time takes them into the final!"}},
    {1723, {"Beaten in extra time, in the final."}},
    {1732, {"A goal in extra time wins them the cup!"}},
    {1697, {"Beaten by a goal in extra time, and they are out."}},
    {1711, {"A goal in extra time, and they are through!"}},
    // Full time of a league game: the title made sure of by a win, a draw
    // or even a defeat; the champions' draw; a first game of the season won
    // or drawn; a win that keeps them top; the last game of the season won,
    // drawn or lost with them in the top third, the bottom third or between.
    {1893, {"And that win makes them the champions!"}},
    {1886, {"That draw is enough: they are the champions!"}},
    {1856, {"They lose, but they are the champions all the same!"}},
    {1887, {"A draw, for the champions."}},
    {1895, {"A winning start to the season."}},
    {1888, {"A draw to start the season."}},
    {1897, {"A win that keeps them top of the table."}},
    {1885, {"They finish the season with a win, and in the top places."}},
    {1882, {"A win to end the season, but they finish in the bottom places."}},
    {1883, {"They end the season with a win, in the middle of the table."}},
    {1875, {"A draw to end the season, and they finish in the top places."}},
    {1870, {"They lose the last game, but they finish in the top places."}},
    {1867, {"A defeat to end the season, in the bottom places."}},
    // A league game awarded to them or against them: the title theirs now
    // or already; the last game with them in the top third, bottom, in the
    // bottom third or between.
    {1891, {"The match is awarded to them, and they are the champions!"}},
    {1892, {"The match is awarded to the champions."}},
    {1854, {"The match is given against them, but they are the champions all the same."}},
    {1855, {"The match is given against the champions."}},
    {1880, {"The match is awarded to them, and they finish in the top places."}},
    {1865, {"The match is given against them, but they finish in the top places."}},
    {1876, {"The match is awarded to them, but they finish bottom."}},
    {1877, {"The match is awarded to them, but they finish in the bottom places."}},
    {1862, {"The match is given against them, and they finish in the bottom places."}},
    {1863, {"The match is given against them, and they finish in mid table."}},
    // After the full-time result of a cup game: the group's last game
    // (open, out, through), and a knock-out tie lost (in the semi final, in
    // an earlier round, level on aggregate, well beaten, in a one-off tie,
    // narrowly) or won (the same, the other way).
    {138, {"It all depends on the other results in the group now."}},
    {139, {"And that result puts them out of the group."}},
    {140, {"They are through from the group!"}},
    {144, {"It is the end of the road for them, one step short of the final."}},
    {143, {"They are out of the cup."}},
    {148, {"Level on aggregate, but they are the ones going out."}},
    {147, {"They are out, and well beaten."}},
    {146, {"And they are out of the cup."}},
    {145, {"They are out, but it was close."}},
    {153, {"They are through to the final!"}},
    {154, {"They are through, and closer to the final."}},
    {151, {"They are through, and in style."}},
    {150, {"And they are through to the next round."}},
    {149, {"They are through, but only just."}},
    // After the full-time result of a league game: the last game (the end
    // of the season; near the bottom; near the top), champions with last
    // season's marks, and what the result has settled: a top two, a top
    // place, the top third, clear of the bottom third, mid table made sure
    // of; a top two or top three or top third finish out of reach; the
    // bottom third or the bottom place for certain; relegation; safety.
    {178, {"And that is the end of their season."}},
    {179, {"The season ends with them near the bottom."}},
    {180, {"They end the season near the top."}},
    {182, {"Champions, and what a season it has been."}},
    {183, {"Champions, and they have earned it."}},
    {184, {"Champions, and a season they will never forget."}},
    {160, {"That result makes sure of a top two finish."}},
    {163, {"That result makes sure of a place in the top third."}},
    {162, {"That result lifts them clear of the bottom of the table."}},
    {168, {"A mid table finish is theirs now."}},
    {164, {"That result ends their hopes of a top two finish."}},
    {165, {"That result ends their hopes of a top three finish."}},
    {167, {"That result ends their hopes of a top third finish."}},
    {166, {"That result leaves them in the bottom third for good."}},
    {159, {"That result means they will finish bottom."}},
    {169, {"And that result sends them down."}},
    {170, {"That result makes them safe from relegation!"}},
    // After a second leg decided by a shoot-out or by a goal in extra time:
    // lost or won.
    {142, {"After two legs and a shoot out, their cup run is over."}},
    {156, {"Two legs were not enough to separate them, but the shoot out was."}},
    {141, {"After two long legs and extra time, they are out."}},
    {155, {"Over two legs and extra time, they have done it."}},
    // How many games are left after this one: one, two, three, a few; or,
    // with many left, the result.
    {171, {"Only one game left now."}},
    {172, {"Two games to go."}},
    {173, {"Three games left."}},
    {174, {"Not many games left now."}},
    {175, {"A defeat, but there is a long way to go."}},
    {176, {"A draw, and there is still a long way to go."}},
    {177, {"A win, with a long way still to go."}},
};

std::vector<DEMOSPEECHLINE> build() {
    std::vector<DEMOSPEECHLINE> out(std::begin(kLines), std::end(kLines));
    out.insert(out.end(), std::begin(kCompetitionLines), std::end(kCompetitionLines));
    out.insert(out.end(), std::begin(kResultLines), std::end(kResultLines));
    addScoreLines(out);
    addTableLines(out);
    DEMOSPEECH_addCaseLines(out);
    return out;
}

}  // namespace

const std::vector<DEMOSPEECHLINE> &DEMOSPEECH_lines() {
    static const std::vector<DEMOSPEECHLINE> lines = build();
    return lines;
}
