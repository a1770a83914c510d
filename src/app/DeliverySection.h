#pragma once
// The snapshot's "delivery" section: the run's state, the bike and its load.
#include <nlohmann/json.hpp>

#include "engine/World.h"

nlohmann::ordered_json DeliverySection(engine::World& world);
