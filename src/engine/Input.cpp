/*
 * Keeps a short history of pointer samples, each stamped with the frame it takes effect in, and
 * answers press, hold and release by looking up this frame and the one before. SetPointer() writes
 * for the next frame, so all readers within a frame see the same state. The static calls forward
 * to the current world's InputState and report an idle pointer when there is no world.
 */
#include "engine/Input.h"

#include "engine/Log.h"

namespace engine {

void InputState::SetPointer(bool down, const Vector2& position, PointerKind kind) {
    const std::int64_t effective = world_->GetClock().frameCount + 1;
    Sample s{effective, down, kind == PointerKind::Touch, position};
    if (samples_[static_cast<std::size_t>(count_ - 1)].frame == effective) {
        samples_[static_cast<std::size_t>(count_ - 1)] = s;  // last feed before a frame wins
        return;
    }
    // When full, the oldest sample is shifted out. Frames stay in ascending order, which At()
    // relies on.
    if (count_ == static_cast<int>(samples_.size())) {
        for (std::size_t i = 1; i < samples_.size(); ++i) samples_[i - 1] = samples_[i];
        --count_;
    }
    samples_[static_cast<std::size_t>(count_++)] = s;
}

InputState::Sample InputState::At(std::int64_t frame) const {
    // Searches newest first: with samples at frames 3 and 7, frame 5 gets the one from 3. A frame
    // before them all gets the oldest.
    for (int i = count_ - 1; i >= 0; --i)
        if (samples_[static_cast<std::size_t>(i)].frame <= frame)
            return samples_[static_cast<std::size_t>(i)];
    return samples_[0];
}

bool InputState::ButtonDown() const {
    const std::int64_t f = world_->GetClock().frameCount;
    // A press fed during frame 10 counts from 11, so this is true in 11 and false in 12, when both
    // lookups are down.
    return At(f).down && !At(f - 1).down;
}

bool InputState::Button() const {
    return At(world_->GetClock().frameCount).down;
}

bool InputState::ButtonUp() const {
    const std::int64_t f = world_->GetClock().frameCount;
    return !At(f).down && At(f - 1).down;
}

Vector2 InputState::Position() const {
    return At(world_->GetClock().frameCount).position;
}

int InputState::TouchCount() const {
    Sample s = At(world_->GetClock().frameCount);
    // A pressed mouse is not a touch, and one pointer means at most one touch.
    return s.down && s.touch ? 1 : 0;
}

// ---------------------------------------------------------------- facade

namespace {
InputState* Current() {
    World* w = World::CurrentOrNull();
    return w ? &w->Service<InputState>() : nullptr;
}
}  // namespace

bool Input::GetMouseButtonDown(int button) {
    InputState* s = Current();
    // Only button 0 is backed by the pointer; other buttons are never down.
    return button == 0 && s && s->ButtonDown();
}

bool Input::GetMouseButton(int button) {
    InputState* s = Current();
    return button == 0 && s && s->Button();
}

bool Input::GetMouseButtonUp(int button) {
    InputState* s = Current();
    return button == 0 && s && s->ButtonUp();
}

Vector2 Input::mousePosition() {
    InputState* s = Current();
    return s ? s->Position() : Vector2(0.f);
}

int Input::touchCount() {
    InputState* s = Current();
    return s ? s->TouchCount() : 0;
}

void Input::SetPointer(bool down, const Vector2& position, PointerKind kind) {
    if (InputState* s = Current())
        s->SetPointer(down, position, kind);
    else
        Log::Warning("Input.SetPointer: no world, input dropped");
}

}  // namespace engine
