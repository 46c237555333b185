#include "frame/FadeBlack.h"

#include "platform/Describe.h"
#include "platform/RawImage.h"
#include "platform/Time.h"

namespace {
float StartAlpha(bool toBlack) { return toBlack ? 0.f : 1.f; }
} // namespace

// The image keeps its authored colour until the first fading frame writes it.
void FadeBlack::OnCreate() {
    NewColor = {0.f, 0.f, 0.f, NewAlphaValue};
    NewAlphaValue = StartAlpha(FadeToBlack);
}

void FadeBlack::OnStart() {
    if (StartDelay > 0.f)
        Invoke("DelayedStart", StartDelay);
    else
        FadeIsDone = false;
}

void FadeBlack::DelayedStart() { FadeIsDone = false; }

void FadeBlack::Reset() {
    NewAlphaValue = StartAlpha(FadeToBlack);
    FadeIsDone = false;
}

// The last step may carry the alpha a little past its end; it is not clamped.
void FadeBlack::OnFrame() {
    if (FadeIsDone) return;
    const bool reachedEnd = FadeToBlack ? NewAlphaValue >= 1.f : NewAlphaValue <= 0.f;
    if (reachedEnd) {
        FadeIsDone = true;
        return;
    }
    NewAlphaValue += (FadeToBlack ? FadeSpeed : -FadeSpeed) * Time::DeltaTime();
    NewColor = {0.f, 0.f, 0.f, NewAlphaValue};
    if (RawImage* image = GetComponent<RawImage>()) image->Color = NewColor;
}

void FadeBlack::Describe(TypeInfo<FadeBlack>& t) {
    t.Field("FadeToBlack", &FadeBlack::FadeToBlack)
        .Field("FadeSpeed", &FadeBlack::FadeSpeed)
        .Field("StartDelay", &FadeBlack::StartDelay)
        .Field("NewAlphaValue", &FadeBlack::NewAlphaValue)
        .Field("FadeIsDone", &FadeBlack::FadeIsDone)
        .Field("NewColor", &FadeBlack::NewColor);
    t.Method("Reset", &FadeBlack::Reset).Method("DelayedStart", &FadeBlack::DelayedStart);
}

REGISTER_COMPONENT(FadeBlack);
