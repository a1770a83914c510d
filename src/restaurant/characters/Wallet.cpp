#include "restaurant/characters/Wallet.h"

#include "data/Storage.h"

float Wallet::Balance() {
    return Storage::PlayerCoins();
}

bool Wallet::Set(float balance) {
    // The settings store takes every write today; a durable store reports a
    // failed one here.
    Storage::PlayerCoins(balance);
    return true;
}

bool Wallet::Earn(float amount) {
    return Set(Balance() + amount);
}

bool Wallet::TrySpend(float amount) {
    const float balance = Balance();
    if (amount > balance) return false;
    return Set(balance - amount);
}

float Wallet::SpendUpTo(float amount) {
    const float balance = Balance();
    if (balance <= 0.f) return 0.f;
    const float left = balance > amount ? balance - amount : 0.f;
    return Set(left) ? balance - left : 0.f;
}
