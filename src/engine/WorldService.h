#pragma once

namespace engine {

// A per-world subsystem (physics, tweens, agents...). Made on first use by
// World::Service, kept until the world ends, and destroyed after every object.
class WorldService {
  public:
    virtual ~WorldService() = default;
};

}  // namespace engine
