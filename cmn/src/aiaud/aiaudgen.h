// The commentary generators the director's update and handlers call, each
// in its own module.
#pragma once
#include <cstdint>

#include "cmn/src/aiaud/aiaudend.h"
#include "cmn/src/aiaud/aiaudflow.h"
#include "cmn/src/aiaud/aiaudfoul.h"
#include "cmn/src/aiaud/aiaudgno.h"
#include "cmn/src/aiaud/aiaudfull.h"
#include "cmn/src/aiaud/aiaudgoal.h"
#include "cmn/src/aiaud/aiaudhalf.h"
#include "cmn/src/aiaud/aiaudkick.h"
#include "cmn/src/aiaud/aiaudname.h"
#include "cmn/src/aiaud/aiaudpass.h"
#include "cmn/src/aiaud/aiaudposs.h"
#include "cmn/src/aiaud/aiaudres.h"
#include "cmn/src/aiaud/aiaudrod.h"
#include "cmn/src/aiaud/aiaudsave.h"
#include "cmn/src/aiaud/aiaudsit.h"
#include "cmn/src/aiaud/aiaudstake.h"
#include "cmn/src/aiaud/aiaudtkl.h"
#include "cmn/src/aiaud/aiaudwood.h"
