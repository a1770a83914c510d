/*
 * Keeps two waiting lines filled with pooled customers and replaces those who leave to eat.
 * SpawnCus releases the old lines and deals new customers to the two lines in turn; GotoEat takes
 * one out, adds a newcomer at the back and sends the line to its spots. A waiting customer is both
 * in customerList and in one of the lines, so the lists have to change together.
 */
#include "restaurant/flow/CustomerManager.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/Log.h"
#include "engine/Transform.h"
#include "framework/AllPoolContainer.h"
#include "restaurant/characters/Customer.h"

namespace {

engine::Vector3 PointOf(const engine::Ref<engine::GameObject>& point) {
    return point ? point->transform().position() : engine::vec3::zero;
}

bool Remove(std::vector<engine::Ref<Customer>>& list, const Customer* c) {
    auto it = std::find(list.begin(), list.end(), c);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

}  // namespace

// `out` is written only on success. Row 0 is the front point itself, and row 2 lies 2 x kSpacing
// behind it.
bool CustomerManager::LineSpot(int line, int row, engine::Vector3& out) const {
    if (line < 0 || line >= static_cast<int>(transformList.size()) || !transformList[line])
        return false;
    out = transformList[line]->transform().position() +
          engine::Vector3(0.f, 0.f, -kSpacing * static_cast<float>(row));
    return true;
}

Customer* CustomerManager::SpawnAt(const engine::Vector3& position) {
    AllPoolContainer* pools = AllPoolContainer::Instance();
    if (!pools) {
        engine::Log::Error("CustomerManager '" + name() +
                           "': no pool registry; no customer spawned");
        return nullptr;
    }
    if (!customerPrefab) {
        engine::Log::Error("CustomerManager '" + name() +
                           "': no customer template; no customer spawned");
        return nullptr;
    }
    Customer* c = pools->Spawn(customerPrefab.get(), position, engine::IdentityRotation());
    if (!c) return nullptr;
    // Set at every spawn, as a pooled customer may still hold the points of an earlier use.
    c->transExit = PointOf(exitPos);
    c->transCheckIn = PointOf(checkInPos);
    return c;
}

void CustomerManager::ReleaseWaiting() {
    // Only customerList hands customers back: the two lines refer to the same ones, and going
    // through them as well would return each twice.
    for (auto& c : customerList)
        if (c) c->ReturnToPool();
    customerList.clear();
    customersLeft.clear();
    customersRight.clear();
}

void CustomerManager::SpawnCus() {
    ReleaseWaiting();
    // Missing points fall back to the world origin; worth a line at each store start.
    for (auto [point, what] : {std::pair{&exitPos, "exit"}, std::pair{&startPos, "spawn point"},
                               std::pair{&checkInPos, "check-in point"}})
        if (!*point)
            engine::Log::Error("CustomerManager '" + name() + "': no " + what +
                               "; the world origin is used");
    if (indexCus < 0) {
        engine::Log::Error("CustomerManager '" + name() + "': indexCus " +
                           std::to_string(indexCus) + " is negative; the lines stay empty");
        return;
    }
    // Sized once so that refills during play never grow the lists.
    customerList.reserve(static_cast<std::size_t>(indexCus));
    customersLeft.reserve(static_cast<std::size_t>(indexCus / 2 + 1));
    customersRight.reserve(static_cast<std::size_t>(indexCus / 2 + 1));
    for (int k = 0; k < indexCus; ++k) SpawnCusFromPool(k);
}

void CustomerManager::ResetCur() {
    ReleaseWaiting();
}

void CustomerManager::SpawnCusFromPool(int index) {
    const int line = index % 2;
    engine::Vector3 spot;
    if (index < 0 || !LineSpot(line, index / 2, spot)) {
        if (!warnedLines_)
            engine::Log::Error("CustomerManager '" + name() + "': no front spot for line " +
                               std::to_string(line) + "; its customers are not spawned");
        warnedLines_ = true;
        return;
    }
    Customer* c = SpawnAt(spot);
    if (!c) return;
    customerList.emplace_back(c);
    c->ResetCus();
    Line(line).emplace_back(c);
}

// The newcomer is on no list yet; GotoEat adds it. Null when the spawn failed.
Customer* CustomerManager::ShortCus() {
    Customer* c = SpawnAt(PointOf(startPos));
    if (c) c->UpdateState(Customer::IDLE_STATE);
    return c;
}

// The row is the position in the list, so everyone behind a customer who left moves up by one.
void CustomerManager::LayOut(int line) {
    auto& list = Line(line);
    for (std::size_t i = 0; i < list.size(); ++i) {
        engine::Vector3 spot;
        if (list[i] && LineSpot(line, static_cast<int>(i), spot)) list[i]->StartUnlock(spot);
    }
}

void CustomerManager::GotoEat(Customer* c) {
    if (!c) return;
    Remove(customerList, c);
    for (int line = 0; line < 2; ++line) {
        if (!Remove(Line(line), c)) continue;
        // Added after the removal, so the line keeps its length: when the front of three leaves,
        // rows 1 and 2 become 0 and 1 and the newcomer walks to row 2. If the spawn fails, the
        // shorter line still closes up.
        if (Customer* newcomer = ShortCus()) {
            Line(line).emplace_back(newcomer);
            customerList.emplace_back(newcomer);
        }
        LayOut(line);
    }
}
