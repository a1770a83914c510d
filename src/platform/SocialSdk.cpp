/*
 * Simulates the social SDK and records Init, ActivateApp and the callbacks under one shared
 * numbering. Answers go through Post, so the game's callbacks run from a pump and not inside the
 * call.
 */
#include "platform/SocialSdk.h"

#include "platform/SdkMainLoop.h"

namespace platform {

using Json = nlohmann::ordered_json;

SocialSdk::SocialSdk(engine::World& world) : SdkService(world) {}

SocialSdk& SocialSdk::Get() {
    return engine::World::Current().Service<SocialSdk>();
}

void SocialSdk::Record(const Json& line) {
    Json out = StampedLine(nextSeq_++, world_, line);
    file_.Append(out);
    calls_.push_back(std::move(out));
}

void SocialSdk::Init(InitCallback onInitComplete, HideCallback onHide) {
    if (initializing_) {
        Record({{"call", "init"}, {"ignored", true}});
        return;
    }
    Record({{"call", "init"}});
    initializing_ = true;
    onHide_ = std::move(onHide);
    Post(
        [this, done = std::move(onInitComplete)] {
            // Cleared before done runs, so the game may call Init again from inside its callback.
            initializing_ = false;
            initialized_ = initSucceeds_;
            Record({{"callback", "init_complete"}, {"initialized", initialized_}});
            if (done) done();
        },
        initDelay_);
}

void SocialSdk::ActivateApp() {
    ++activations_;
    Record({{"call", "activate_app"}});
}

void SocialSdk::CoverGame(bool covered) {
    Post([this, shown = !covered] {
        Record({{"callback", "hide"}, {"isGameShown", shown}});
        // onHide_ is read at the pump, so the handler of the latest accepted Init gets the call.
        if (onHide_) onHide_(shown);
    });
}

}  // namespace platform
