// The animation director's tables (a data asset): per outcome the batsman's shot variants with
// where the ball meets the bat and lands, per bowler kind the delivery, the umpire's signals and
// the stumps. Made from the authored animation content; sounds are resolved to clips by name.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "content/AnimationContent.h"
#include "engine/Math.h"
#include "engine/audio/AudioClip.h"
#include "game/hub/Enums.h"

namespace crease {

struct PlayersAnimationsManager {
  struct BatsmenAnims {
    std::array<std::string, kShotVariants> AnimName;  // the batsman's states, variants 0..2
    BatsmanEnums outcome = BatsmanEnums::Four;        // the outcome this entry serves
    std::array<Vec3, kShotVariants> BallHitPosition{};
    std::array<Vec3, kShotVariants> BallLandPosition{};
    const AudioClip* audioClip = nullptr;  // the shot's sound; null: silent
    float ProjectileCurve = 1;             // the struck ball's flight time, seconds
    // Authored per variant; no shot consults them.
    std::array<BallForceEnum, kShotVariants> force{};
    std::array<Quat, kShotVariants> rotation{};
  };

  struct BowlersAnims {
    BowlerEnum bowlerKind = BowlerEnum::Spinner;  // the only field a delivery consults
    std::string AnimName;
    const AudioClip* audioClip = nullptr;
  };

  struct UmpireAnim {
    std::string UmpireState;  // compared with the outcome's name
    std::string AnimName;
    const AudioClip* audioClip = nullptr;
  };

  struct StumpsWickets {
    std::array<std::string, kStumpsVariants> AnimName;
    std::array<Vec3, kStumpsVariants> BallLandPosition{};  // paired with AnimName by index
    const AudioClip* audioClip = nullptr;                  // unused: the wicket plays WicketFallen
  };

  std::vector<BatsmenAnims> batsmanAnims;  // the first entry plays the wicket
  std::vector<BowlersAnims> bowlersAnims;
  std::vector<UmpireAnim> umpireAnims;
  StumpsWickets stumpsWickets;

  static PlayersAnimationsManager FromContent(const AnimationContent& content);
};

// The generated clip of that name; null for an empty name or one that is not generated.
const AudioClip* FindClip(const std::string& name);

}  // namespace crease
