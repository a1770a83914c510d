#pragma once
#include "headless/GameHooks.h"

// Wires the runner to the real game: building it, walk-to targets, and the
// player, store and character sections of the snapshot.
void AddGameHooks(headless::GameHooks& hooks);
