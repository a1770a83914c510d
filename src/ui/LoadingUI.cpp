#include "ui/LoadingUI.h"

#include "framework/TweenEx.h"
#include "platform/UITweens.h"

void LoadingUI::OnPanelShown() {
    platform::Tween fill;
    if (progressBar) fill = platform::DOFillAmount(progressBar, 1.f, loadTime);
    platform::Tween count = TweenEx::DOTextInt(percentText.get(), 0, 100, loadTime);
    // Without its label the overlay still ends, with the bar (or at once).
    platform::Tween end = count ? count : fill;
    if (end)
        end.OnComplete([] { Hide(); });
    else
        Hide();
}
