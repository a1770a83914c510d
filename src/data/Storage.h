#pragma once
// The stored settings: the one table of keys, types and defaults shared by the
// whole game. A getter keeps what it read until the key-value store's version
// moves (any write, by any caller); every write is stored at once (inside a
// frame, with the frame's commit).
// A setter returns whether the value was stored.
#include <string_view>
#include <vector>

class Storage {
  public:
    Storage() = delete;

#define STORAGE_KEY(Constant, key, Property, Type, defaultValue) \
    static constexpr std::string_view Constant = key;            \
    static constexpr Type Property##Default = defaultValue;      \
    static Type Property();                                      \
    static bool Property(Type value);

#include "data/StorageKeys.inc"
#undef STORAGE_KEY

    // What the player is told while the stores refuse writes (payments then
    // take nothing).
    static constexpr std::string_view kCannotSaveNotice =
        "Cannot save: payments are paused until progress can be stored";

    // Every key in declaration order, for tools (the headless snapshot, tests).
    enum class KeyType { Bool, Int, Float };
    struct KeyInfo {
        std::string_view key;
        KeyType type;
    };
    static const std::vector<KeyInfo>& Keys();
};
