// What the list's two halves share (not for other modules).
#pragma once
#include <cstdint>

#include "cmn/src/feeng/objects/feolist.h"

// Reserves the cells for max items x format columns (again when either grew).
void FEOLISTINT_reserveCells(FEOBJ_LIST *list);
// Offers a typed character to the cell being edited; true when it was taken
// (the item is then rebuilt).
bool FEOLISTINT_editKey(FEOBJ_LIST *list, uint32_t key);
// The start of item i's slot, null when there is none.
const uint16_t *FEOLISTINT_itemText(const FEOBJ_LIST *list, int32_t item);
// Copies the cell (copy row, copy column) into buffer (item length
// characters at most).
void FEOLISTINT_copyCell(const FEOBJ_LIST *list, uint16_t *buffer);
