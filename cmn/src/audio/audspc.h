// The commentary speech stream.
#pragma once

void AUDSPC_stop();
void AUDSPC_resume();
