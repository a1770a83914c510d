#pragma once
// The item base price from the remote configuration ("key_remote_income_price"),
// by item template, for the templates the analytics manager lists. An item
// template takes it when it builds an item, so items already made keep their
// price and templates outside the list keep their editor price. One per
// world: a new world (a new launch) starts from the editor prices.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/World.h"

class ItemPrice : public engine::WorldService {
  public:
    explicit ItemPrice(engine::World&) {}

    // The remote price applied to `templateName`, or empty when none was.
    std::optional<int> Remote(std::string_view templateName) const {
        for (const auto& [name, price] : prices_)
            if (name == templateName) return price;
        return std::nullopt;
    }

    // Gives every listed template `price`; prices below 1 are refused.
    bool Apply(const std::vector<std::string>& templates, int price) {
        if (price < 1) return false;
        for (const std::string& name : templates) {
            bool found = false;
            for (auto& entry : prices_)
                if (entry.first == name) {
                    entry.second = price;
                    found = true;
                }
            if (!found) prices_.emplace_back(name, price);
        }
        return true;
    }

    // The base price an item built now from `templateName` carries in
    // `world`: the remote one when applied to it, otherwise `editorValue`.
    static int BasePrice(const engine::World& world, std::string_view templateName,
                         int editorValue) {
        const ItemPrice* prices = world.FindService<ItemPrice>();
        const std::optional<int> remote = prices ? prices->Remote(templateName) : std::nullopt;
        return remote ? *remote : editorValue;
    }

  private:
    std::vector<std::pair<std::string, int>> prices_;
};
