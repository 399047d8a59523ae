// Every action, for callers that use several kinds.
#pragma once

#include "engine/Action.h"
#include "engine/ActionManager.h"
#include "engine/Animate.h"
#include "engine/CompositeActions.h"
#include "engine/EaseActions.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
