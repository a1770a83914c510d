#pragma once
// What an unlock pad reads of whoever stands on it. Only the player pays.
class IUnlock {
  public:
    virtual ~IUnlock() = default;
    // Takes `coin` from the balance, down to 0 at most; nothing at 0 or less.
    // Returns what was taken: 0 when the balance could not be stored.
    virtual float UnlockMap(float coin) = 0;
    virtual float CoinValue() const = 0;
};
