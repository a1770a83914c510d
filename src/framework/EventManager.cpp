/*
 * Stores handlers in one process-wide bus, with one table keyed by event number and another by
 * data type. Typed handlers arrive wrapped to take an untyped pointer, and the type key guarantees
 * that the pointer matches what the wrapper casts it to. Both send paths call a copy of the
 * handler list, and a key is dropped when a disconnect or purge empties its list.
 */
#include "framework/EventManager.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Log.h"

namespace {

struct Simple {
    EventManager::HandlerId id;
    std::function<void()> fn;
};
struct Typed {
    EventManager::HandlerId id;
    std::function<void(const void*)> fn;
    engine::Ref<engine::Object> owner;
    // Tells a handler that never had an owner from one whose owner is gone; the reference is empty
    // in both cases.
    bool owned;
};

struct Bus {
    // Shared by both tables. Starting at 1 leaves 0 free as the answer for an empty handler.
    EventManager::HandlerId nextId = 1;
    std::unordered_map<int, std::vector<Simple>> simple;
    std::unordered_map<std::type_index, std::vector<Typed>> typed;
};

Bus& bus() {
    // Built on first use, so connecting works even during static initialisation.
    static Bus b;
    return b;
}

}  // namespace

EventManager::HandlerId EventManager::Connect(Events simpleEvent, std::function<void()> action) {
    if (!action) return 0;
    HandlerId id = bus().nextId++;
    bus().simple[static_cast<int>(simpleEvent)].push_back({id, std::move(action)});
    return id;
}

void EventManager::Disconnect(Events simpleEvent, HandlerId action) {
    auto& map = bus().simple;
    auto it = map.find(static_cast<int>(simpleEvent));
    if (it == map.end()) {
        engine::Log::Warning("Fail to Disconnect handler for event: " +
                             std::to_string(static_cast<int>(simpleEvent)));
        return;
    }
    // An id that is not in the list removes nothing and logs nothing; only an event without
    // handlers gives the warning above.
    std::erase_if(it->second, [action](const Simple& s) { return s.id == action; });
    if (it->second.empty()) map.erase(it);
}

void EventManager::SendSimpleEvent(Events simpleEvent) {
    auto it = bus().simple.find(static_cast<int>(simpleEvent));
    if (it == bus().simple.end()) return;
    // A copy: handlers may connect or disconnect while it runs.
    std::vector<Simple> handlers = it->second;
    // A handler disconnected during this loop is still called in this round, and one connected now
    // waits for the next send.
    for (auto& h : handlers) h.fn();
}

EventManager::HandlerId EventManager::ConnectTyped(std::type_index type,
                                                   std::function<void(const void*)> fn,
                                                   const engine::Object* owner) {
    HandlerId id = bus().nextId++;
    bus().typed[type].push_back({id, std::move(fn),
                                 engine::Ref<engine::Object>(const_cast<engine::Object*>(owner)),
                                 owner != nullptr});
    return id;
}

void EventManager::DisconnectTyped(std::type_index type, const std::string& name, HandlerId id) {
    auto& map = bus().typed;
    auto it = map.find(type);
    if (it == map.end()) {
        engine::Log::Warning("Fail to Disconnect handler! Can't find event handler for type " +
                             name);
        return;
    }
    std::erase_if(it->second, [id](const Typed& t) { return t.id == id; });
    if (it->second.empty()) map.erase(it);
}

void EventManager::SendTyped(std::type_index type, const std::string& name, const void* data) {
    auto& map = bus().typed;
    auto it = map.find(type);
    if (it == map.end()) return;
    // Handlers without an owner stay until they are disconnected.
    std::erase_if(it->second, [](const Typed& t) { return t.owned && !t.owner; });
    // Stored lists are not left empty, so this means the purge took the last handler. While others
    // remain, dead ones are dropped without a warning.
    if (it->second.empty()) {
        map.erase(it);
        engine::Log::Warning("Event handler of " + name +
                             " was destroyed without removing from EventManager!");
        return;
    }
    // Copied after the purge, because a handler may change or erase this list and make the
    // iterator invalid.
    std::vector<Typed> handlers = it->second;
    // The data belongs to the sender and is only lent for the call; a handler that needs it later
    // must copy it.
    for (auto& h : handlers) h.fn(data);
}

void EventManager::Clear() {
    bus().simple.clear();
    bus().typed.clear();
}
