#include "restaurant/stations/BuildObject.h"

#include <string>

#include "engine/Log.h"
#include "framework/AllPoolContainer.h"
#include "restaurant/items/ObjectSpawn.h"

engine::Vector3 BuildObject::StackSpot(const std::vector<engine::Ref<engine::GameObject>>& spots,
                                       int index, const PileLayout& layout) {
    if (spots.empty() && !warnedNoSpots_) {
        warnedNoSpots_ = true;
        engine::Log::Warning("'" + name() + "': no stack spots; items stack on the station");
    }
    return PileSpot(layout, spots, index, transform().position());
}

ObjectSpawn* BuildObject::MakeStackItem(const engine::Ref<ObjectSpawn>& prefab,
                                        const engine::Vector3& at) {
    AllPoolContainer* pools = AllPoolContainer::Instance();
    ObjectSpawn* item =
        pools && prefab ? pools->Spawn(prefab.get(), at, transform().rotation()) : nullptr;
    if (!item && !warnedNoItem_) {
        warnedNoItem_ = true;
        engine::Log::Warning("'" + name() + "': no item to make; nothing is stacked");
    }
    return item;
}
