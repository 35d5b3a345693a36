// The tree widget's building and scrolling calls: the competition screens
// add a column (group) per round and a tie (bracket) per match, fill the
// sides, size the tree and scroll it by whole cells.
#pragma once
#include <cstdint>

#include "cmn/src/feeng/objects/feobjects.h"

FEOTREEGROUP *FEOTREE_addGroup(FEOTREEGROUPS *groups);
FEOTREEBRACKET *FEOTREE_addBracket(FEOTREEGROUP *group);
// scores: three legs (null keeps them); user not 0 marks the side (2 when
// user & 2, else 3).
void FEOTREE_setHomeTeam(FEOTREEBRACKET *bracket, const uint16_t *name, const uint32_t *scores, int32_t user,
                         uint16_t teamId, int32_t extraMode, int32_t extra);
void FEOTREE_setAwayTeam(FEOTREEBRACKET *bracket, const uint16_t *name, const uint32_t *scores, int32_t user,
                         uint16_t teamId, int32_t extraMode, int32_t extra);
void FEOTREE_setNumLegs(FEOTREESIDE *side, int32_t legs);
void FEOTREE_setFinalKnockOut(FEOBJECT *tree, int32_t on);
int32_t FEOTREE_isFinalKnockOut(const FEOBJECT *tree);
void FEOTREE_setTreeDimension(FEOBJECT *tree, int32_t columns, int32_t rows);
float FEOTREE_getTreeMatrixH(const FEOBJECT *tree);
float FEOTREE_getTreeMatrixV(const FEOBJECT *tree);
void FEOTREE_setTrophy(FEOBJECT *tree, uint32_t id);
void FEOTREE_scroll(FEOBJECT *tree, uint32_t buttons);
void FEOTREE_addScrollX(FEOBJECT *tree, float d);
void FEOTREE_addScrollY(FEOBJECT *tree, float d);
