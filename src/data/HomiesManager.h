#pragma once
// An older manager with no members of its own.
#include "framework/SceneSingleton.h"

class HomiesManager : public SceneSingleton<HomiesManager> {};
