#include "restaurant/stations/UIPlaceToEat.h"

void UIPlaceToEat::ResetUI() {
    if (bg) bg->SetActive(false);
    for (auto& icon : foodUI)
        if (icon) icon->SetActive(false);
    if (waterUI) waterUI->SetActive(false);
}
