#pragma once
// Sound and vibration of the floor's hand-overs: sound k is clip k of the
// clip table, played once with limit 1; vibrate n is n milliseconds.
class Feedback {
  public:
    Feedback() = delete;
    static void Sound(int clip);
    static void Vibrate(int milliseconds);
};
