#pragma once
// Stand-in for the social SDK. Nothing leaves the machine: every call the game
// makes, and every callback the SDK delivers, is appended as one JSON line to
// <dataDir>/social.jsonl,
//   {"seq":1,"frame":1,"time":0.02,"call":"init"}
//   {"seq":2,"frame":2,"time":0.04,"callback":"init_complete","initialized":true}
//   {"seq":3,"frame":2,"time":0.04,"call":"activate_app"}
// and kept in memory (Calls()). The lines count from 1 in each world.
//
// Init answers at the next pump (or after SetInitDelay seconds of unscaled
// time) with the result set by SetInitSucceeds (default true). Tests cover
// and uncover the game with CoverGame, which delivers the hide callback at
// the next pump. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/World.h"
#include "platform/JsonLinesFile.h"
#include "platform/SdkMainLoop.h"

namespace platform {

class SocialSdk : public SdkService {
  public:
    using InitCallback = std::function<void()>;
    using HideCallback = std::function<void(bool isGameShown)>;

    explicit SocialSdk(engine::World& world);
    static SocialSdk& Get();  // of the current world

    // ---- the SDK's calls ----
    bool IsInitialized() const { return initialized_; }
    // A second Init while one is under way is ignored (recorded).
    void Init(InitCallback onInitComplete, HideCallback onHide);
    void ActivateApp();
    bool IsLoggedIn() const { return loggedIn_; }

    // ---- script / test controls ----
    void SetInitSucceeds(bool succeeds) { initSucceeds_ = succeeds; }
    void SetInitDelay(double seconds) { initDelay_ = seconds; }
    void SetLoggedIn(bool loggedIn) { loggedIn_ = loggedIn; }
    // The SDK's own screen covers the game (true) or goes away (false).
    void CoverGame(bool covered);

    // ---- what tests and the headless dump read ----
    // The JSON lines written so far, in order.
    const std::vector<nlohmann::ordered_json>& Calls() const { return calls_; }
    int activations() const { return activations_; }
    std::filesystem::path CallFile() const { return file_.Path(); }

  private:
    void Record(const nlohmann::ordered_json& line);

    JsonLinesFile file_{"social.jsonl"};
    std::vector<nlohmann::ordered_json> calls_;
    std::int64_t nextSeq_ = 1;
    bool initialized_ = false;
    bool initializing_ = false;
    bool initSucceeds_ = true;
    double initDelay_ = 0;
    bool loggedIn_ = false;
    int activations_ = 0;
    HideCallback onHide_;
};

}  // namespace platform
