/*
 * Holds the one GameAssets of the process and fills it from the loaded content. The flags are
 * collected last because LoadAll returns only sprites registered by then.
 */
#include "game/GameAssets.h"

#include "content/sprites/ContentSprites.h"
#include "content/sprites/DiceFaces.h"
#include "engine/ui/Sprite.h"
#include "game/hub/AuthoredContent.h"

namespace crease {

GameAssets& Assets() {
  static GameAssets assets;
  return assets;
}

void InitGameAssets(const GameContent& content) {
  GameAssets& a = Assets();
  // Assigning over the same object resets it but keeps its address, so pointers to its members
  // survive a repeat call.
  a = GameAssets{};
  a.content = &content;
  AuthoredContent::content = &content;
  a.currentModeData.Psl = content.Mode(1);
  a.currentModeData.Ipl = content.Mode(2);
  a.currentModeData.QuickMode = content.Mode(3);
  a.playerRecords.pslStats = content.Career(1);
  a.playerRecords.iplStats = content.Career(2);
  a.playerRecords.quickPlayStats = content.Career(3);
  a.trophyRecords.teamsTrophies = content.trophies;

  GenerateContentSprites(content);
  RegisterDiceFaces();
  a.teamsFlagFetch.FlagSprite = Resources::LoadAll("Flags/");
}

}  // namespace crease
