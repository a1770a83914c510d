#pragma once
// The named template factories of one world and the identity number of each.
// Building from them is the world's job (World::Instantiate, TemplateAsset);
// this is the registry it builds from.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Object.h"

namespace engine {

class GameObject;
class World;

using TemplateFactory = std::function<GameObject*(World&)>;

class Templates {
  public:
    struct Entry {
        std::string name;
        int id;
        TemplateFactory factory;
        GameObject* asset = nullptr;  // the template's own tree, once built
        Ref<GameObject> assetRef;
    };

    // Adds a template, or gives an existing one of that name the new factory
    // (logged); `replacedAsset` is then the old built tree, for the caller to destroy.
    Entry& Register(std::string name, TemplateFactory factory, GameObject*& replacedAsset);
    Entry* Find(std::string_view name);
    Entry* Find(int id);
    const Entry* Find(std::string_view name) const;
    // Forgets built trees that were destroyed (or all of them).
    void ForgetDestroyedAssets();
    void ForgetAssets();

  private:
    std::vector<Entry> entries_;
};

}  // namespace engine
