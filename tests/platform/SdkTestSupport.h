/*
 * Gives each test its own temporary directory and world, built in SetUp and taken down in
 * TearDown. Time moves by hand: nothing advances until Step or StepUntil calls World::Step, so a
 * test can say on which frame an answer is due. ReadLines and WriteAll let tests inspect or
 * prepare files on disk.
 */
#pragma once
// A fresh world with an SdkDispatcher and a private data directory, for the
// SDK stand-in tests.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/World.h"
#include "platform/SdkMainLoop.h"
#include "support/Files.h"
#include "support/ProcessState.h"

namespace sdk_test {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

using testing_support::ReadAll;

inline void WriteAll(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
}

inline std::vector<Json> ReadLines(const fs::path& p) {
    std::vector<Json> out;
    std::ifstream in(p, std::ios::binary);
    // Json::parse throws on a malformed line, so a half-written record fails the test instead of
    // being skipped.
    for (std::string line; std::getline(in, line);) out.push_back(Json::parse(line));
    return out;
}

class SdkTest : public testing::Test {
  protected:
    // At 0.02 s a frame, 50 frames make one second; the frame counts in the tests depend on this
    // value.
    static constexpr float kDt = 0.02f;

    void SetUp() override {
        root_ = testing_support::MakeTempDir("sdktest");
        ASSERT_FALSE(root_.empty());
        dataDir_ = root_ / "data";
        engine::SetDataDir(dataDir_);
        world_ = std::make_unique<engine::World>();
        world_->CreateGameObject("sdk")->AddComponent<platform::SdkDispatcher>();
    }

    void TearDown() override {
        // The world goes first, so its components end while the directory still exists.
        world_.reset();
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    engine::World& world() { return *world_; }
    void Step(int frames = 1, float dt = kDt) {
        for (int i = 0; i < frames; ++i) world_->Step(dt);
    }
    // Steps until `done` holds, at most `maxFrames` frames; true if it held.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 500) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            world_->Step(kDt);
        }
        // Looks once more, because the last frame may have made the condition true.
        return done();
    }

    testing_support::ProcessState state_;
    fs::path root_;
    fs::path dataDir_;
    std::unique_ptr<engine::World> world_;
};

}  // namespace sdk_test
