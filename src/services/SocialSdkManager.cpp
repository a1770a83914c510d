/*
 * Brings the SDK up once per process and reports the app as active on either path. OnCreated
 * secures the dispatcher before Start calls Init, whose callbacks lead to OnInitComplete and
 * OnHide.
 */
#include "services/SocialSdkManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "platform/SdkMainLoop.h"
#include "platform/SocialSdk.h"

using engine::Log;

void SocialSdkManager::OnCreated() {
    engine::DontDestroyOnLoad(&gameObject());
    // The SDK's callbacks arrive through the main loop; make sure it is pumped.
    if (!GetComponent<platform::SdkDispatcher>())
        gameObject().AddComponent<platform::SdkDispatcher>();
}

void SocialSdkManager::Start() {
    platform::SocialSdk& sdk = platform::SocialSdk::Get();
    // An SDK that is already up gets no second Init, so the activation that OnInitComplete would
    // do happens here.
    if (sdk.IsInitialized()) {
        sdk.ActivateApp();
        return;
    }
    // Initialisation can finish after this component is destroyed; the tested Ref turns such a
    // late callback into a no-op.
    engine::Ref<SocialSdkManager> self(this);
    sdk.Init(
        [self] {
            if (self) self->OnInitComplete();
        },
        OnHide);
}

void SocialSdkManager::OnInitComplete() {
    platform::SocialSdk& sdk = platform::SocialSdk::Get();
    if (!sdk.IsInitialized()) {
        Log::Warning("Social SDK failed to initialise");
        return;
    }
    sdk.ActivateApp();
    Log::Info("INIT success");
    if (sdk.IsLoggedIn()) Log::Info("Social SDK: a user is logged in");
}

void SocialSdkManager::OnHide(bool isGameShown) {
    engine::Time::timeScale(isGameShown ? 1.f : 0.f);
}
