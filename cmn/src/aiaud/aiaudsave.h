// Save commentary: the main line of a goalkeeper's save chosen by how he
// saved (punch, catch, foot, chest, gather), how hard the shot was, where
// it came from and where the ball went; colour, score-situation and stakes
// lines; the crowd's reaction and the save's sounds.  Penalty and shoot-out
// saves get a short line of their own.
//
// Save classes: 0, 1, 3, 5 punches; 2, 4 catches; 6 the foot; 7 the chest;
// 8 to 12 traps and gathers.  The difficulty class D is 0, 1 or 2 (the shot
// difficulty below 64, below 192, else), as the save event carries it;
// larger values count as 2.  The save's performance points
// follow from the match facts alone, before any chance is drawn.
#pragma once
#include <cstdint>

struct PLAYER;

// Match start: the save run of the previous match is forgotten.
void AiAUDIOGEN_initSave();
void AiAUDIOGEN_goalieSave(const PLAYER *keeper, int32_t saveClass, int32_t difficulty);
void AiAUDIOGEN_saveSFX(int32_t saveClass);
void AiAUDIOGEN_saveAnimSFX(const PLAYER *keeper, int32_t saveClass);
void AiAUDIOGEN_shootoutSave(const PLAYER *keeper, int32_t difficulty, int32_t saveClass);
