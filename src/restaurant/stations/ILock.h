#pragma once
// What an unlock pad reads of its station: lock state, full price, price left
// and the unlock itself. Lockable kinds implement it on their own fields
// through Lockable<Base>.
#include <type_traits>

class BaseBuild;

class ILock {
  public:
    virtual ~ILock() = default;
    virtual bool IsLock() const = 0;
    virtual void IsLock(bool value) = 0;
    virtual void UnLock() = 0;
    virtual float DefaultCoin() const = 0;
    virtual float CurrentCoin() const = 0;
    virtual void CurrentCoin(float value) = 0;
};

// ILock over the station fields isLock, defaultCoin and coinUnlock; the
// start and the unlock are the shared sequences, shaped by the kind's Look
// and hooks.
template <class Base>
class Lockable : public Base, public ILock {
    static_assert(std::is_base_of_v<BaseBuild, Base>, "stations derive from BaseBuild");

  public:
    bool IsLock() const override { return this->isLock; }
    void IsLock(bool value) override { this->isLock = value; }
    float DefaultCoin() const override { return this->defaultCoin; }
    float CurrentCoin() const override { return this->coinUnlock; }
    void CurrentCoin(float value) override { this->coinUnlock = value; }
    void StartInGame() override { this->StartByLock(); }
    void UnLock() override { this->RunUnlock(); }
};
