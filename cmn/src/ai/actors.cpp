// The foul record.
#include "cmn/src/ai/actors.h"

FAULT Fault;
