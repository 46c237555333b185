/*
 * Sets a single number on the canvas, the blend between fitting by width (0) and by height (1).
 * Creation works it out from the screen's shape, and the slider can overwrite it later; whichever
 * ran last holds.
 */
#include "frame/ScreenResolutionUI.h"

#include "platform/Application.h"
#include "platform/Canvas.h"
#include "platform/Describe.h"
#include "platform/Log.h"
#include "platform/Slider.h"

void ScreenResolutionUI::OnCreate() { SetScreenResScaling(); }

// Up to 3:2 the layout is narrow enough to fit by the width; wider screens fit by the height so
// nothing runs off the top and bottom.
void ScreenResolutionUI::SetScreenResScaling() {
    Canvas* canvas = canvascaler.Get();
    if (!canvas) return;
    // Both sides are cast to float before the division, so 1920 x 1080 gives about 1.78 and not 1.
    // The factor 100 cancels out.
    ResolutionRatio = static_cast<float>(Application::ScreenWidth() * 100) /
                      static_cast<float>(Application::ScreenHeight() * 100);
    // Exactly 1.5, as at 1920 x 1280, still fits by the width.
    canvas->MatchWidthOrHeight = ResolutionRatio > 1.5f ? 1.f : 0.f;
}

void ScreenResolutionUI::ResolutionSliderUpdate() {
    Canvas* canvas = canvascaler.Get();
    const Slider* slider = ScreenResSlider.Get();
    if (!canvas || !slider) return;
    // The slider's value goes in unchanged, and ResolutionRatio keeps its last result.
    canvas->MatchWidthOrHeight = slider->Value;
    Log::Write("screen scaling: match width or height ", slider->Value, " at ", Application::ScreenWidth(), " x ",
               Application::ScreenHeight());
}

void ScreenResolutionUI::Describe(TypeInfo<ScreenResolutionUI>& t) {
    t.Field("canvascaler", &ScreenResolutionUI::canvascaler)
        .Field("ScreenResSlider", &ScreenResolutionUI::ScreenResSlider)
        .Field("ResolutionRatio", &ScreenResolutionUI::ResolutionRatio);
    t.Method("SetScreenResScaling", &ScreenResolutionUI::SetScreenResScaling)
        .Method("ResolutionSliderUpdate", &ScreenResolutionUI::ResolutionSliderUpdate);
}

REGISTER_COMPONENT(ScreenResolutionUI);
