#pragma once
// Base of the thieves: a seven-state machine whose states call one
// overridable operation, three of them each frame and four once on entry.
// Seats, money zones and the fight ask for a state by name with UpdateState.
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "framework/AllPool.h"
#include "framework/FsmSystem.h"

namespace engine {
class LineRenderer;
}
class Coin;
class CoinBuild;
class MoneySpawnThief;

class BaseThief : public AllPool {
  public:
    static inline const std::string IDLE_STATE = "idle_state";
    static inline const std::string EXIT_STATE = "exit_state";
    static inline const std::string LOOT_STATE = "loot_state";
    static inline const std::string THIEF_STATE = "thief_state";
    static inline const std::string FIGHT_STATE = "fight_state";
    static inline const std::string WIN_STATE = "win_state";
    static inline const std::string DIE_STATE = "die_state";
    static constexpr int kStateCount = 7;

    engine::Ref<engine::GameObject> line;  // the ground line's object
    bool isDie = false;
    bool isWin = false;
    bool isFight = false;
    engine::Ref<engine::GameObject> backPos;  // stolen coins ride here
    float indexMoney = 0.f;
    std::vector<engine::Ref<Coin>> coinList;
    engine::Ref<MoneySpawnThief> moneyThiefPrefabs;
    engine::Ref<CoinBuild> coinToThief;  // the table it heads for
    bool canCatch = false;               // the looting gate
    float timeToThieve = 20.f;
    FsmSystem fsm;
    std::string STATE_THIEF;  // the state last asked for

    void UpdateState(const std::string& state);

    virtual void Idle() {}
    virtual void Thieve() {}
    virtual void MoveToExit() {}
    virtual void Loot() {}
    virtual void Win() {}
    virtual void Fight() {}
    virtual void Die() {}

  protected:
    // Fills the machine with the seven states and steps it once.
    void SetUpMachine();
};
