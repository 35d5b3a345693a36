// The shared list provider of the front-end flows.
// PLACEHOLDER until the list provider is built: records its calls.
#pragma once

void LTPLIST_init();
void LTPLIST_purge();
