#include "restaurant/characters/Wallet.h"

#include "data/Storage.h"
#include "engine/Sqlite.h"

float Wallet::Balance() {
    return Storage::PlayerCoins();
}

bool Wallet::Set(float balance) {
    // A balance the store could not take is no change at all; while the
    // stores refuse writes no payment is taken, so what memory holds ahead
    // of the disk never grows past the frame that failed.
    if (engine::SqliteKv::InFrame() && !engine::SqliteKv::Saving()) return false;
    return Storage::PlayerCoins(balance);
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
