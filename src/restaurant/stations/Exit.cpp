#include "restaurant/stations/Exit.h"

#include "engine/Physics.h"
#include "restaurant/characters/Customer.h"

void Exit::OnTriggerEnter(engine::Collider& other) {
    auto* customer = other.GetComponent<Customer>();
    if (customer) customer->ReturnToPool();
}
