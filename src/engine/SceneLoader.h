#pragma once
// The named scene builders of one world and its background loads. Building a
// scene (replacing the loaded ones) is the world's job; this says which
// scene, and when a background load is ready to be built.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Scene.h"

namespace engine {

class World;

using SceneBuilder = std::function<void(World&)>;

class SceneLoader {
  public:
    void Register(std::string name, SceneBuilder builder);
    // Null (logged) for an unknown scene.
    const SceneBuilder* Find(const std::string& name) const;
    // A queued background load; done at once (logged) for an unknown scene.
    std::shared_ptr<AsyncOperation> LoadAsync(std::string_view name);
    // Moves the oldest background load on by one frame; returns it once it may
    // be built now (it has reached 0.9 and its activation is allowed).
    std::shared_ptr<AsyncOperation> Advance();
    // Frames a background load takes to reach 0.9.
    void SetLoadFrames(int frames) { loadFrames_ = frames < 1 ? 1 : frames; }

  private:
    std::unordered_map<std::string, SceneBuilder> builders_;
    std::vector<std::shared_ptr<AsyncOperation>> loads_;
    int loadFrames_ = 10;
};

}  // namespace engine
