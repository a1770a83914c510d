#pragma once
// The item base price from the remote configuration ("key_remote_income_price"),
// held here so the item templates can read it without knowing about analytics.
// Empty until a valid remote value has been applied: then the editor price
// stays.
#include <optional>

class ItemPrice {
  public:
    ItemPrice() = delete;

    // The applied remote price (1 or more), or empty when none was applied.
    static std::optional<int> Remote() { return remote_; }
    // The price an item template carries: the remote one when applied,
    // otherwise its own editor value.
    static int BasePrice(int editorValue) { return remote_ ? *remote_ : editorValue; }

    // Written by the remote configuration; prices below 1 are refused.
    static bool Apply(int price) {
        if (price < 1) return false;
        remote_ = price;
        return true;
    }
    // Back to "not set" (a new world, a test).
    static void Reset() { remote_.reset(); }

  private:
    static inline std::optional<int> remote_;
};
