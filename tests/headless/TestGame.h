#pragma once
// A tiny stand-in game for runner tests: a joystick, a player that walks by
// it, a button, a marker object and a probe that records what the app and the
// pointer did. Everything it needs is in memory.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "data/Storage.h"
#include "engine/Input.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "headless/GameHooks.h"
#include "headless/Runner.h"
#include "headless/Script.h"
#include "platform/Joystick.h"
#include "platform/KeyValueStore.h"
#include "support/ProcessState.h"

namespace headless_test {

using Json = nlohmann::ordered_json;

// Walks on the ground plane as the joystick points: X to world x, Y to world z.
class Walker : public engine::Component {
  public:
    float speed = 5.f;
    engine::Ref<platform::Joystick> stick;
    void Update() override {
        if (!stick) return;
        engine::Vector2 d = stick->Direction() * speed * engine::Time::deltaTime();
        transform().Translate({d.x, 0.f, d.y});
    }
};

// What the app and the pointer did, and a random draw every frame.
class Probe : public engine::Component {
  public:
    std::vector<std::string> journal;
    int downs = 0, ups = 0, heldFrames = 0;
    float lastDraw = 0;
    void Update() override {
        if (engine::Input::GetMouseButtonDown(0)) ++downs;
        if (engine::Input::GetMouseButton(0)) ++heldFrames;
        if (engine::Input::GetMouseButtonUp(0)) ++ups;
        lastDraw = engine::Random::Range(0.f, 100.f);
        if (engine::Time::frameCount() % 10 == 0)
            engine::Log::Info("probe drew " + std::to_string(lastDraw));
    }
    void OnApplicationPause(bool paused) override {
        journal.push_back(paused ? "pause" : "resume");
    }
    void OnApplicationQuit() override { journal.push_back("quit"); }
};

struct TestGame {
    Probe* probe = nullptr;
    platform::Joystick* stick = nullptr;
    engine::GameObject* player = nullptr;
    int clicks = 0;
    int coinsSeenAtBuild = -1;
    std::vector<std::string> adOutcomes;
    // App-open outcomes, with whether the game had been built when they came.
    std::vector<std::pair<std::string, bool>> appOpenOutcomes;
    bool built = false;
    std::vector<std::pair<std::string, Json>> remoteValues;

    void Build(engine::World& w) {
        coinsSeenAtBuild = static_cast<int>(Storage::PlayerCoins());
        auto* sj = w.CreateGameObject("Joystick");
        stick = sj->AddComponent<platform::Joystick>();
        player = w.CreateGameObject("Player");
        player->AddComponent<Walker>()->stick = engine::Ref<platform::Joystick>(stick);
        auto* button = w.CreateGameObject("Play")->AddComponent<engine::Button>();
        button->onClick.AddListener([this] { ++clicks; });
        auto* off = w.CreateGameObject("Locked")->AddComponent<engine::Button>();
        off->interactable(false);
        w.CreateGameObject("Flag")->transform().position({3.f, 0.f, 4.f});
        probe = w.CreateGameObject("Probe")->AddComponent<Probe>();
    }

    headless::GameHooks Hooks() {
        headless::GameHooks h;
        h.buildGame = [this](engine::World& w) {
            built = true;
            Build(w);
        };
        h.playerPosition = [](engine::World& w) -> std::optional<engine::Vector3> {
            engine::GameObject* p = w.Find("Player");
            if (!p) return std::nullopt;
            return p->transform().position();
        };
        h.resolveTarget = [](engine::World&, const std::string& kind,
                             const std::string& arg) -> std::optional<engine::Vector3> {
            if (kind == "point" && arg == "desk") return engine::Vector3(-2.f, 0.f, 1.f);
            if (kind == "station" && arg == "0") return engine::Vector3(1.f, 0.f, -1.f);
            if (kind == "station" && arg == "0/Pad") return engine::Vector3(1.f, 0.f, -2.f);
            return std::nullopt;
        };
        h.setAdOutcome = [this](engine::World&, const std::string& o) { adOutcomes.push_back(o); };
        h.setAppOpenOutcome = [this](engine::World&, const std::string& o, double) {
            appOpenOutcomes.emplace_back(o, built);
        };
        h.setRemoteValue = [this](engine::World&, const std::string& k, const Json& v) {
            remoteValues.emplace_back(k, v);
        };
        h.player = [](engine::World& w) -> Json {
            engine::GameObject* p = w.Find("Player");
            return p ? Json{{"position", p->transform().position()}} : Json();
        };
        return h;
    }
};

inline headless::Script Parse(const std::string& text) {
    auto parsed = headless::ParseScript(text);
    if (auto* bad = std::get_if<headless::ParseError>(&parsed)) {
        ADD_FAILURE() << "line " << bad->line << ": " << bad->message;
        return {};
    }
    return std::get<headless::Script>(parsed);
}

// Fresh in-memory stores and a quiet log for each test.
class HeadlessTest : public testing::Test {
  protected:
    testing_support::ProcessState state_;
};

}  // namespace headless_test
