// The state digest of the match simulation: a 64-bit FNV-1a hash over a
// canonical little-endian serialisation of the match records (Game,
// GameTime, GameHalf and the frame's module state), the simulation
// generator's state, the ball (its record, the possessor chain as player
// indices and the forecast ring by values), the Voronoi diagrams (each site
// in use with its cell's ring of points, lines and neighbours as the queries
// walk it, not where the builder keeps them) with the players' site indices,
// every actor's 16.16 position, facing, sequence id, sequence time and move
// direction, the eight controllers' frame buffers with the index of the
// current one, the pads and their controllers' button records, and the state of every other module that decides play, each
// folded by its own SIMDIGEST_add function below.  Pointers enter as indices
// (player, actor, pad or edge index, or a code for a pitch point; -1 for
// none), never as addresses, so equal matches give equal digests in every
// build.  Two runs of the same command stream and seed give the same digest
// after every tick.
#pragma once
#include <cstdint>

uint64_t SIMDIGEST_compute();
// Folds every actor's position, facing, sequence, sequence time and move
// direction into a digest.
void SIMDIGEST_addActors(uint64_t &hash);
// Folds every actor's locomotion: the move-branch block, the smooth blip,
// the path warp (active flag, parameter, origin) and the prescription.
void SIMDIGEST_addLocomotion(uint64_t &hash);
// Folds both sides' records (pointers as player indices) and every player's
// task fields, role, flags and energy into a digest.
void SIMDIGEST_addTeams(uint64_t &hash);
// Folds the match statistics (scores, lists, counters, the shoot-out and
// the last kicks, kickers as player indices) and both sides' substitutions
// left into a digest.
void SIMDIGEST_addStats(uint64_t &hash);
// Folds the zone rows in play (CZones), the turned flags, the formation
// targets (g_formationPositions) and every player's zone row into a digest.
void SIMDIGEST_addFormations(uint64_t &hash);
// Folds the last shapes of the pass-lane, draw and side-tackle subdivisions
// (counts, state, vertices, edges and faces in use) into a digest.
void SIMDIGEST_addSubdivisions(uint64_t &hash);
// Folds the rules state (mode, task, step, timer, pending kind and flags)
// and the last foul (pointers as player and pad indices) into a digest.
void SIMDIGEST_addReferee(uint64_t &hash);
// Each player's run request: the off-ball run the tactics sent him on.
void SIMDIGEST_addRunRequests(uint64_t &hash);
// Folds both goalkeeper records (names as their text, players and pads as
// indices) and the shared prediction into a digest.
void SIMDIGEST_addGoalies(uint64_t &hash);
// The computer carrier's decision: the search phase, the round's best option
// and whether it has one, the bad-dribble and pass-tuning flags, the dribble
// direction and the shot quality.
void SIMDIGEST_addTactics(uint64_t &hash);
// Folds what player control steers by: every player actor's primary and
// secondary destinations, the destination in force, required and maximum
// speeds, acceleration and run fatigue (not the per-tick hints, which the
// presentation may change), and every player's stick offset,
// control hold, kick pending, offside mark and run call, into a digest.
void SIMDIGEST_addMovement(uint64_t &hash);
// Folds the linesmen's signals and where they look into a digest.
void SIMDIGEST_addLinesmen(uint64_t &hash);
// Folds the run table (counts, each run's points, locations and flag, its
// conditions as pool indices) and the condition pool in use into a digest.
void SIMDIGEST_addRuns(uint64_t &hash);
// Folds the computer managers' attack biases, strengths, substitution flags
// and reason, default formation names and every player's substitution
// request into a digest.
void SIMDIGEST_addManager(uint64_t &hash);
// Folds each pad's mode, magnitude, angles, digital angle, lock and player,
// each controller's button records (handler by table index, held ticks,
// sums) and the sides' published shot power into a digest.
void SIMDIGEST_addPads(uint64_t &hash);
// Folds every player's kick request, each dribbler's record (sequences as
// ids, players as indices), the ball-focus mark and the branch table's hash
// into a digest.
void SIMDIGEST_addDribbling(uint64_t &hash);
// Folds each player's tackle words: tacklee by index, kind, row, the slide's
// flags, recovery point, tick and ball flight, contact tick, cooldown,
// injury state, ball motion mark, kick lockout and neutral-stick count.
void SIMDIGEST_addTackles(uint64_t &hash);
// Folds the tactical information: the attacking side, the three focus
// pairs, the smoothed certainty (its bits), the focus player and the last
// role assignment's side, tick and player, and every player's marking
// target, marker (players as indices) and marking timer.
void SIMDIGEST_addTacticalInfo(uint64_t &hash);
// Folds the positioning's input records (players as indices, floats as
// bits), the global record and the team records into a digest.
void SIMDIGEST_addPositioningInputs(uint64_t &hash);
// Folds the positioning's outputs (targets, facing points, speed classes,
// tackle and turn flags) and the place to mark the ball carrier, the threat
// to the ball and the breakaway flag into a digest.
void SIMDIGEST_addPositioning(uint64_t &hash);
// The free-kick meters, the aiming arrow, the ball target, the cursor's
// pad, the breakaway flag and the out-of-play reaction records.
void SIMDIGEST_addSetPieces(uint64_t &hash);
// Folds the sliding tackles' shared contact record, word by word.
void SIMDIGEST_addTackleContact(uint64_t &hash);
// Folds every player's side-tackle warning and the records of the charge
// tackles (task 44) and side tackles (task 35) being run.
void SIMDIGEST_addStandingTackles(uint64_t &hash);
// Folds the free-kick wall (size, members found, members as indices, ends),
// the free-kick routes and the run signal into a digest.
void SIMDIGEST_addRestarts(uint64_t &hash);
// Folds the wall's exit tick, the kick's direction, sequence (its id),
// wall crossing and foot flag, the penalty pulse and each penalty taker's
// choice into a digest.
void SIMDIGEST_addWallAndPenalty(uint64_t &hash);
// Folds the free-kick taker's shared record, word by word (the sequence as
// its id, the taker as his index).
void SIMDIGEST_addFreeKick(uint64_t &hash);
// Folds each player's run request and, while he waits for a pass (tasks
// 49, 58, 59), his receiving state (the trap as its id).
void SIMDIGEST_addReceiving(uint64_t &hash);
// Folds the records of the contested header (task 57), the cross's
// finisher and runner (tasks 60, 61) and the shield run (task 54).
void SIMDIGEST_addCrossesAndHeaders(uint64_t &hash);
// Folds the receive-ball record: its receiver as an index and its point.
void SIMDIGEST_addRecvBall(uint64_t &hash);
// Folds the record of each player chasing a dribbler (task 46) or
// collecting a blocked ball (task 53), sequences as ids.
void SIMDIGEST_addChaseTackles(uint64_t &hash);
// Folds the record of each jostler (task 47) and shield defender (task 52):
// floats by their bits, players as indices.
void SIMDIGEST_addShieldTasks(uint64_t &hash);
