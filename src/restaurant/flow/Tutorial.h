#pragma once
// Base of the guided tutorials. Each lives on a scene object of its own that
// stays hidden until the tutorial manager shows it; a tutorial ends by hiding
// its object.
#include "data/Storage.h"
#include "engine/Component.h"
#include "engine/GameObject.h"

class Tutorial : public engine::Component {
  public:
    int maxTut = 6;      // editor: the opening tutorial's steps (above 5)
    int currentTut = 0;  // the opening tutorial's step; never stored

    // The stored "tutorial" and "current_tutorial".
    static bool isTutorial() { return Storage::Tutorial(); }
    static void isTutorial(bool value) { Storage::Tutorial(value); }
    static int currentTutInGame() { return Storage::CurrentTut(); }
    static void currentTutInGame(int value) { Storage::CurrentTut(value); }

  protected:
    // Ends this tutorial (its object hidden).
    void End() { gameObject().SetActive(false); }
};
