/*
 * Keeps a list of named factories, each with a number and an asset pointer, searched front to
 * back; registering a known name swaps its factory in place, and forgetting assets only nulls
 * pointers, destroying nothing.
 */
#include "engine/Templates.h"

#include "engine/Log.h"

namespace engine {

Templates::Entry& Templates::Register(std::string name, TemplateFactory factory,
                                      GameObject*& replacedAsset) {
    replacedAsset = nullptr;
    if (Entry* t = Find(name)) {
        Log::Warning("template '" + name + "' registered again; the new factory replaces it");
        t->factory = std::move(factory);
        // The entry drops its pointer next, so the old asset is handed to the caller here; null
        // means there was none.
        replacedAsset = t->asset;
        t->asset = nullptr;
        return *t;
    }
    // Identity numbers are unique for the run, across worlds.
    static int nextTemplateId = 1'000'000;
    // The first new name gets 1000000, the next 1000001; a name registered again keeps its number.
    int id = nextTemplateId++;
    entries_.push_back({std::move(name), id, std::move(factory), nullptr, {}});
    return entries_.back();
}

Templates::Entry* Templates::Find(std::string_view name) {
    for (auto& t : entries_)
        if (t.name == name) return &t;
    return nullptr;
}

const Templates::Entry* Templates::Find(std::string_view name) const {
    for (const auto& t : entries_)
        if (t.name == name) return &t;
    return nullptr;
}

Templates::Entry* Templates::Find(int id) {
    for (auto& t : entries_)
        if (t.id == id) return &t;
    return nullptr;
}

// Entries whose assetRef still tests true keep their asset pointer.
void Templates::ForgetDestroyedAssets() {
    for (auto& t : entries_)
        if (t.asset && !t.assetRef) t.asset = nullptr;
}

void Templates::ForgetAssets() {
    for (auto& t : entries_) t.asset = nullptr;
}

}  // namespace engine
