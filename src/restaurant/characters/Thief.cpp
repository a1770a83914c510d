/*
 * Drives a thief from table to table until it leaves, and stages the fight when the player touches
 * it. Thieve picks a target and walks there, MoveToExit walks out, and Catch chains the player's
 * turn, the camera move and the start of the fight through callbacks. Win sends the thief to the
 * exit; Die turns the loot into a money bag and returns the thief to its pool after a delay. The
 * flags isFight, isDie and isWin block further catches until StartToThieve clears them.
 */
#include "restaurant/characters/Thief.h"

#include <cmath>

#include "data/StoreKeeper.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Transform.h"
#include "engine/UI.h"
#include "framework/AllPoolContainer.h"
#include "framework/CounterHelper.h"
#include "platform/TransformTweens.h"
#include "restaurant/characters/AnimCharacter.h"
#include "restaurant/characters/CameraFollow.h"
#include "restaurant/characters/Player.h"
#include "restaurant/characters/Wallet.h"
#include "restaurant/flow/FightManager.h"
#include "restaurant/flow/GameManager.h"
#include "restaurant/flow/LevelManager.h"
#include "restaurant/items/Coin.h"
#include "restaurant/items/MoneySpawnThief.h"
#include "restaurant/stations/CoinBuild.h"
#include "restaurant/stations/CollectCoins.h"

namespace {
LevelManager* Store() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->CurrentLevelManager() : nullptr;
}
Player* ThePlayer() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->player.get() : nullptr;
}
engine::Vector3 Where(const engine::Ref<engine::GameObject>& go, engine::Vector3 fallback) {
    return go ? go->transform().position() : fallback;
}
}  // namespace

// The measured velocity, not the limit that SetSpeed writes, so a thief that is held up reads as
// standing.
float Thief::speed() const {
    return agent ? engine::Magnitude(agent->velocity()) : 0.f;
}

void Thief::SetSpeed(float value) {
    if (agent) agent->speed = value;
}

void Thief::CapsuleEnabled(bool enabled) {
    if (auto* capsule = GetComponent<engine::CapsuleCollider>()) capsule->enabled(enabled);
}

void Thief::StartToThieve() {
    t = 0.f;
    if (line) line->SetActive(true);
    SetSpeed(kWalkSpeed);
    coinToThief = nullptr;
    indexMoney = 0.f;
    isFight = false;
    isDie = false;
    isWin = false;
}

bool Thief::CheckThiefState() const {
    return !isDie && !isFight && !isWin;
}

void Thief::DelayCatch(float time) {
    auto arm = ForThisUse([this] { canCatch = true; });
    if (CounterHelper* queue = CounterHelper::Instance()) queue->QueueAction(time, arm, 1);
}

void Thief::DropCoins() {
    for (auto& coin : coinList)
        if (coin) coin->ReturnToPool();
    coinList.clear();
}

void Thief::CheckTableToThieve() {
    // A target is kept as long as it has coins, even if another table is nearer by now.
    if (coinToThief && coinToThief->coins.empty()) coinToThief = nullptr;
    if (coinToThief) return;
    LevelManager* store = Store();
    if (!store) return;
    const engine::Vector3 here = transform().position();
    auto zoneDistance = [&here](const CoinBuild& table) {
        const CollectCoins* zone = table.MoneyZone();
        const engine::Vector3 at =
            zone ? zone->transform().position() : table.transform().position();
        return engine::Distance(here, at);
    };
    // The last candidate nearer than the one before it in the list.
    const CoinBuild* previous = nullptr;
    CoinBuild* choice = nullptr;
    for (auto& ref : store->coinBuildsActive) {
        CoinBuild* table = ref.get();
        if (!table || table->coins.empty()) continue;
        // Distances 5, 2, 4, 3 choose the first, then the second, pass over the third and end on
        // the table at 3, because each is measured against the one listed before it. Tables
        // without coins are skipped and never become that previous one. `previous` is set whenever
        // `choice` is, so it can be dereferenced here.
        if (!choice || zoneDistance(*table) < zoneDistance(*previous)) choice = table;
        previous = table;
    }
    coinToThief = choice;
}

void Thief::Thieve() {
    t += engine::Time::deltaTime();
    CheckTableToThieve();
    SetSpeed(kSeekSpeed);
    if (coinToThief && agent) {
        agent->stoppingDistance = 0.f;
        agent->SetDestination(
            Where(coinToThief->placeToThief, coinToThief->transform().position()));
    }
    // Tested after the search, so a thief that finds no coins asks for the exit in the same frame
    // instead of waiting out its time.
    if (t > timeToThieve || !coinToThief) UpdateState(EXIT_STATE);
}

void Thief::MoveToExit() {
    if (isDie) {
        SetSpeed(0.f);
        return;
    }
    // Without a store or an exit point the last known exit is kept.
    if (LevelManager* store = Store(); store && store->exitPos)
        transExit = store->exitPos->transform().position();
    SetSpeed(kWalkSpeed);
    transform().LookAt(transExit);
    if (!agent) return;
    agent->stoppingDistance = kExitStoppingDistance;
    agent->SetDestination(transExit);
}

void Thief::Fight() {
    SetSpeed(0.f);
    if (agent) agent->ResetPath();
    isFight = true;
    // The opposite of the 90 degrees the player is turned to in Catch.
    transform().rotation(engine::Euler(0.f, -90.f, 0.f));
}

void Thief::Win() {
    // Catch switched the capsule off for the fight.
    CapsuleEnabled(true);
    // Keeps CheckThiefState false, so touching the player on the way out starts no second fight.
    isWin = true;
    UpdateState(EXIT_STATE);
    SetSpeed(kWalkSpeed);
}

void Thief::Die() {
    // The loot leaves its table for good: the pile it came from is stored
    // before the bag can pay it out.
    if (indexMoney > 0.f) StoreKeeper::SavePile();
    isDie = true;
    CapsuleEnabled(true);
    SetSpeed(0.f);
    DropCoins();
    AllPoolContainer* pools = AllPoolContainer::Instance();
    MoneySpawnThief* bag = pools && moneyThiefPrefabs
                               ? pools->Spawn(moneyThiefPrefabs.get(), transform().position(),
                                              engine::IdentityRotation())
                               : nullptr;
    // A thief caught before it took anything still leaves a bag worth 5.
    const float worth = indexMoney > 0.f ? indexMoney : kMinBagWorth;
    if (bag) {
        engine::Vector3 at = bag->transform().position();
        // A bag that lands at x = -3 is moved to x = -1; y and z stay.
        if (at.x < kBagMinX) bag->transform().position({kBagMinX, at.y, at.z});
        bag->SpawnMoney(worth);
    } else {
        engine::Log::Error("Thief '" + name() +
                           "': no money bag to drop; the loot is paid at once");
        if (!Wallet::Earn(worth))
            engine::Log::Error("Thief '" + name() + "': the loot could not be stored");
    }
    indexMoney = 0.f;
    // The reset comes before the return, so the thief enters the pool with its flags clear. The
    // isDie test skips both if a new run has begun in the meantime.
    auto done = ForThisUse([this] {
        if (!isDie) return;
        StartToThieve();
        ReturnToPool();
    });
    if (CounterHelper* queue = CounterHelper::Instance()) queue->QueueAction(kPoolDelay, done, 1);
}

void Thief::OnTriggerEnter(engine::Collider& other) {
    if (!CheckThiefState()) return;
    if (!other.GetComponent<Player>()) return;
    Catch();
}

void Thief::Catch() {
    Player* player = ThePlayer();
    // Leaves before anything is changed, so without a player no half-started fight remains.
    if (!player) return;
    if (FightManager* fight = FightManager::Instance()) fight->ShowHud(false);
    CapsuleEnabled(false);
    if (LevelManager* store = Store()) store->indexThief -= 1;
    if (GameManager* gm = GameManager::Instance()) gm->CheckWarningThief();
    if (line) line->SetActive(false);
    UpdateState(FIGHT_STATE);
    player->isFight = true;
    if (auto* anim = player->GetComponent<AnimCharacter>()) anim->StunPlayer(false);
    if (auto* capsule = player->GetComponent<engine::CapsuleCollider>()) capsule->enabled(false);

    // The tweens finish later, so the player is held by a reference that can be tested again at
    // that time.
    engine::Ref<Player> who = player;
    // Runs after the 0.1 second turn. The camera move then takes 1.5 seconds, so the fight starts
    // about 1.6 seconds after the touch; without a camera it starts right after the turn.
    auto staged = ForThisUse([this, who] {
        if (!who) return;
        transform().position(Where(who->posEnemyFight, who->transform().position()));
        GameManager* gm = GameManager::Instance();
        CameraFollow* camera = gm ? gm->camMain.get() : nullptr;
        auto start = ForThisUse([this] {
            FightManager* fight = FightManager::Instance();
            if (!fight) return;
            fight->thief = this;
            if (fight->cameraExtra) fight->cameraExtra->enabled(true);
            fight->StartInGame();
        });
        if (!camera) return start();
        camera->DelayFollow = true;
        platform::DOMove(&camera->transform(),
                         Where(who->posCameraFight, camera->transform().position()),
                         kCameraMoveTime)
            .OnComplete(start);
    });
    platform::DORotate(&player->transform(), engine::Vector3(0.f, 90.f, 0.f), kTurnTime)
        .OnComplete(staged);
}

// The state outranks the speed: a looting thief shows "Loot" even while it moves. Otherwise, above
// a speed of 0.1, carried coins decide between running and sneaking.
std::string_view Thief::ChooseClip() const {
    if (STATE_THIEF == DIE_STATE) return "Falling";
    if (STATE_THIEF == LOOT_STATE) return "Loot";
    if (speed() > kStandingSpeed) return coinList.empty() ? "Sneaky" : "RunWithMoney";
    return "Idle";
}

void Thief::Start() {
    SetUpMachine();
    // The agent has to be found before StartToThieve, whose speed setting does nothing without
    // one.
    if (!agent) agent = GetComponent<engine::NavAgent>();
    if (!animator) animator = gameObject().GetComponentInChildren<engine::Animator>();
    if (LevelManager* store = Store(); store && store->exitPos)
        transExit = store->exitPos->transform().position();
    UpdateState(THIEF_STATE);
    StartToThieve();
}

void Thief::Update() {
    fsm.execute();
    if (animator) animator->Play(ChooseClip());
}

// A line and thief set beforehand are kept. Update draws nothing until line, thief and player are
// all there.
void Line::Start() {
    if (!line) line = GetComponent<engine::LineRenderer>();
    if (!thief) thief = GetComponentInParent<Thief>();
    if (GameManager* gm = GameManager::Instance()) player = gm->player;
}

void Line::Update() {
    if (!line || !thief || !player) return;
    line->SetPosition(0, player->transform().position());
    engine::Vector3 at = thief->transform().position();
    // Only the thief's end is put at height 0; the player's end keeps its own height.
    at.y = 0.f;
    line->SetPosition(1, at);
}
