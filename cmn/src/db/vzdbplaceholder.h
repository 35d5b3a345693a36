// PLACEHOLDER for the database's match-mode switch, standing in until that
// part of the database is built.
#pragma once
#include <cstdint>

void VZDB_setDatabaseBackEnd();
void VZDB_setDatabaseFrontEnd();
