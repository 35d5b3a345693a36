/*
 * Defines both hooks with empty bodies, so calls do nothing.
 */
#include "cmn/src/cmnprof/rmprof.h"

void RMPROFILE_initProfile() {}
void RMPROFILE_updateProfile() {}
