// Draw arrays of the render layer.
//
// PLACEHOLDER (until draw arrays are built): the purge does nothing.
#pragma once

void sgrda_purge();
