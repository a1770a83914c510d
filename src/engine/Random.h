#pragma once
// The game's one source of randomness. Every draw goes through here so that a
// run with a given seed repeats exactly. The generator is std::mt19937, whose
// output is fixed by the standard; the mapping to ranges is ours, so results
// do not depend on which standard library built the game.
#include <cstdint>
#include <random>

namespace engine {

class Random {
  public:
    // Restarts the sequence. Before any call the seed is 5489 (mt19937's own).
    static void InitState(uint32_t seed);

    // Uniform whole number in [minInclusive, maxExclusive); min when the range is empty.
    static int Range(int minInclusive, int maxExclusive);

    // Uniform float with both ends included. Reversed bounds work the same way.
    static float Range(float min, float max);

    // Uniform in [0, 1], both ends included.
    static float value();

    // Puts the sequence back as it was when made, on leaving its scope: work
    // that must not change the game's draws (hidden objects made in advance
    // roll their looks as they wake) runs inside one.
    class Kept {
      public:
        Kept();
        ~Kept();
        Kept(const Kept&) = delete;
        Kept& operator=(const Kept&) = delete;

      private:
        std::mt19937 saved_;
    };
};

}  // namespace engine
