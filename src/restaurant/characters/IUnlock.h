#pragma once
// What an unlock pad reads of whoever stands on it. Only the player pays.
class IUnlock {
  public:
    virtual ~IUnlock() = default;
    // Takes `coin` from the balance, down to 0 at most; nothing at 0 or less.
    virtual void UnlockMap(float coin) = 0;
    virtual float CoinValue() const = 0;
};
