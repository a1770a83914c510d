#include "restaurant/stations/MoneyBuild.h"

void MoneyBuild::StartInGame() {
    // The generator keeps its count and count-down across loads; only the
    // base binding runs here.
    BaseBuild::StartInGame();
}
