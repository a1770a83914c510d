#pragma once
// An event bus kept for tools: simple events by number and typed events by
// the type of their data. Connect returns the id that Disconnect takes. A
// typed handler may name an owner object; once the owner is destroyed the
// handler is dropped at the next send, with a warning.
#include <functional>
#include <string>
#include <typeindex>
#include <typeinfo>

#include "engine/Object.h"
#include "framework/TypeName.h"

// Simple event numbers; the game names none.
enum class Events : int {};

class EventManager {
  public:
    using HandlerId = int;

    static HandlerId Connect(Events simpleEvent, std::function<void()> action);
    static void Disconnect(Events simpleEvent, HandlerId action);
    static void SendSimpleEvent(Events simpleEvent);

    template <class T>
    static HandlerId Connect(std::function<void(const T&)> handler,
                             const engine::Object* owner = nullptr) {
        if (!handler) return 0;
        return ConnectTyped(
            typeid(T),
            [h = std::move(handler)](const void* data) { h(*static_cast<const T*>(data)); }, owner);
    }
    template <class T>
    static void Disconnect(HandlerId handler) {
        DisconnectTyped(typeid(T), PlainTypeName<T>(), handler);
    }
    template <class T>
    static void SendEvent(const T& data) {
        SendTyped(typeid(T), PlainTypeName<T>(), &data);
    }

    // Forgets every handler (tests, a fresh start).
    static void Clear();

  private:
    static HandlerId ConnectTyped(std::type_index type, std::function<void(const void*)> fn,
                                  const engine::Object* owner);
    static void DisconnectTyped(std::type_index type, const std::string& name, HandlerId id);
    static void SendTyped(std::type_index type, const std::string& name, const void* data);
};
