/*
 * Defines the one zero-initialised world-view record that wvworld.h declares.
 */
#include "cmn/src/wv/wvworld.h"

WVWORLD gWVWorld = {};
