#pragma once
// The drinks tutorial: shows the flagged drinks station once the store has
// served enough customers, and ends when a drinks station is open.
#include "restaurant/flow/Tutorial.h"

class WaterTutorial : public Tutorial {
  public:
    // The stored "water_tutorial".
    static bool isDone() { return Storage::TutorialWater(); }
    static void isDone(bool value) { Storage::TutorialWater(value); }

    void Start() override;
    void Update() override;

  private:
    void CheckDone();
};
