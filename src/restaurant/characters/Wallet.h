#pragma once
// The one way to change the player's coin balance (the stored
// "player_coins"). Every change reports whether it was stored: a change that
// was not stored did not happen, and the caller must not hand out what it
// paid for.
class Wallet {
  public:
    Wallet() = delete;

    static float Balance();
    // Adds `amount`; false when it was not stored.
    static bool Earn(float amount);
    // Takes `amount` if the balance covers it; false when it does not or the
    // change was not stored.
    static bool TrySpend(float amount);
    // Takes `amount`, or what there is when the balance is lower; nothing at
    // a balance of 0 or less. Returns what was taken (0 when not stored).
    static float SpendUpTo(float amount);
    // The balance set outright (a fresh start); false when it was not stored.
    static bool Set(float balance);
};
