/*
 * Runs one routine that waits for the bar and for the background load, so the change of scene
 * takes at least loadTime plus kActivationDelay however fast the scene loads.
 */
#include "ui/UILoading.h"

#include "engine/Log.h"
#include "engine/World.h"
#include "framework/CounterHelper.h"
#include "framework/TweenEx.h"
#include "platform/UITweens.h"
#include "services/AdsManager.h"

void UILoading::Start() {
    StartRoutine(Load());
}

engine::Routine UILoading::Load() {
    operation_ = world().LoadSceneAsync(nextScene);
    // Set right after the load starts; otherwise the scene could take over before the bar is full.
    operation_->allowSceneActivation = false;
    if (operation_->isDone) co_return;  // an unknown scene, already logged

    TweenEx::DOTextInt(percentText.get(), 0, 100, loadTime);
    if (progressBar) {
        co_await platform::DOFillAmount(progressBar, 1.f, loadTime).WaitForCompletion();
    } else {
        engine::Log::Warning("UILoading: no progress bar; waiting out the load time");
        co_await engine::WaitForSeconds{loadTime};
    }
    while (operation_->progress < kLoadedProgress) co_await engine::NextFrame{};

    if (panelLoading) panelLoading->SetActive(true);
    // The queued action holds its own share of the operation and does not touch this component.
    std::shared_ptr<engine::AsyncOperation> op = operation_;
    CounterHelper::Instance()->QueueAction(
        kActivationDelay,
        [op] {
            if (AdsManager::Ins) AdsManager::Ins->isLoadDone = true;
            op->allowSceneActivation = true;
        },
        1);
}
