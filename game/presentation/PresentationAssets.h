// The match presentation's data assets, shared by every stage for the life of the process: the
// director's tables, the kits and the two kit materials (a model's material is an asset, so a kit
// put on stays on until the next one).
#pragma once

#include "engine/stage/Material.h"
#include "game/presentation/ClothesAvatar.h"
#include "game/presentation/PlayersAnimationsManager.h"

namespace crease {

struct PresentationAssets {
  PlayersAnimationsManager playersAnimationsManager;
  ClothesAvatar clothesAvatar;
  Material batsmanClothes{"Batsmenclothesmaterial"};
  Material bowlerClothes{"Bowlerclothesmaterial"};
};

PresentationAssets& StageAssets();

}  // namespace crease
