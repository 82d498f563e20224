#include "platform/headless/FixedStepClock.hpp"
