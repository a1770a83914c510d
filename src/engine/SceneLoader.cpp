/*
 * Keeps scene builders by name and a queue of background loads. LoadAsync appends an operation
 * that the caller shares, and Advance works on the front one, handing it over for building once it
 * is ready.
 */
#include "engine/SceneLoader.h"

#include <algorithm>

#include "engine/Log.h"

namespace engine {

void SceneLoader::Register(std::string name, SceneBuilder builder) {
    // Registering a name again replaces its builder.
    builders_[std::move(name)] = std::move(builder);
}

const SceneBuilder* SceneLoader::Find(const std::string& name) const {
    auto it = builders_.find(name);
    if (it == builders_.end()) {
        Log::Error("unknown scene '" + name + "'");
        return nullptr;
    }
    return &it->second;
}

std::shared_ptr<AsyncOperation> SceneLoader::LoadAsync(std::string_view name) {
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName = std::string(name);
    // An unknown name never enters the queue, so it cannot hold up later loads.
    if (!Find(op->sceneName)) {
        op->isDone = true;
        return op;
    }
    loads_.push_back(op);
    return op;
}

std::shared_ptr<AsyncOperation> SceneLoader::Advance() {
    if (loads_.empty()) return nullptr;
    // Only the oldest load progresses; later ones wait their turn.
    auto& op = loads_.front();
    if (op->progress < 0.9f) {
        op->progress = std::min(0.9f, op->progress + 0.9f / static_cast<float>(loadFrames_));
        return nullptr;
    }
    // A held load stays at the front, so those behind it wait too.
    if (!op->allowSceneActivation) return nullptr;
    auto ready = std::move(op);
    loads_.erase(loads_.begin());
    return ready;
}

}  // namespace engine
