/*
 * Sets the engine's time scale to zero when TimeStop is called.
 */
#include "game/core/time_manager.h"

#include "engine/core/time.h"
#include "engine/scene/registry.h"

void TimeManager::TimeStop() { engine::Time::SetTimeScale(0); }

PWH_REGISTER(TimeManager) { c.Method("TimeStop", &TimeManager::TimeStop); }
