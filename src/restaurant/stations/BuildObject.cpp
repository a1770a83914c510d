/*
 * Makes items one at a time through the pools and stands each on the spot its stack index gives
 * under the kind's layout.
 */
#include "restaurant/stations/BuildObject.h"

#include <string>

#include "engine/Log.h"
#include "framework/AllPoolContainer.h"
#include "restaurant/items/ObjectSpawn.h"

engine::Vector3 BuildObject::SpawnObjectOnComplete(int index) {
    if (listTrans.empty() && !warnedNoSpots_) {
        warnedNoSpots_ = true;
        engine::Log::Warning("'" + name() + "': no stack spots; items stack on the station");
    }
    PileLayout layout = StackLayout();
    layout.layer = objectPrefabs ? objectPrefabs->posToShort : 0.f;
    current = PileSpot(layout, listTrans, index, transform().position());
    return current;
}

void BuildObject::SpawnObject() {
    AllPoolContainer* pools = AllPoolContainer::Instance();
    const engine::Vector3 at = SpawnObjectOnComplete(valueObject);
    ObjectSpawn* item = pools && objectPrefabs
                            ? pools->Spawn(objectPrefabs.get(), at, transform().rotation())
                            : nullptr;
    // The count and the list grow only after a successful spawn, so a failure leaves them in step
    // and the next call aims at the same spot.
    if (!item) {
        if (!warnedNoItem_)
            engine::Log::Warning("'" + name() + "': no item to make; nothing is stacked");
        warnedNoItem_ = true;
        return;
    }
    listSpawn.emplace_back(item);
    valueObject += 1;
    // Equality shows the marker as the stack reaches the cap; this method itself does not stop
    // there.
    if (valueObject == maxObjectOnList) Show(maxUI, true);
}
