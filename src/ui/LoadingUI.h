#pragma once
// The timed overlay that covers a store switch (and the start of the delivery
// run): the bar fills from where it stands to full and the percentage counts
// 0 to 100 over `loadTime`; then the overlay hides itself. It waits for
// nothing: what it covers is already complete when it opens.
#include "engine/Object.h"
#include "engine/UI.h"
#include "platform/PanelStack.h"

class LoadingUI : public platform::PanelBase<LoadingUI> {
  public:
    // ---- editor ----
    engine::Ref<engine::Image> progressBar;
    float loadTime = 1.f;
    engine::Ref<engine::Text> percentText;

    void OnPanelShown() override;
};
