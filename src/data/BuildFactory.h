#pragma once
// An older factory manager with no members of its own.
#include "framework/PersistentSingleton.h"

class BuildFactory : public PersistentSingleton<BuildFactory> {};
