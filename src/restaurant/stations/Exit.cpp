#include "restaurant/stations/Exit.h"

#include "engine/Physics.h"
#include "framework/AllPoolContainer.h"
#include "restaurant/characters/Customer.h"

void Exit::OnTriggerEnter(engine::Collider& other) {
    auto* customer = other.GetComponent<Customer>();
    if (!customer) return;
    if (AllPoolContainer* pools = AllPoolContainer::Instance())
        pools->Release(customer);
    else
        customer->gameObject().SetActive(false);
}
