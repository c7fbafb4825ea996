// The animation director: answers the bowler's and the batsman's requests of the hub, plays the
// four animators and the three voices, and on each shot sets where the delivery meets the bat and
// where the struck ball flies (BallPhysics::BatHitPosition, the Projectile's launch settings).
//
// Shot variants cycle 1, 2, 0, 1, ... from the scene's start, advanced by every shot request
// whatever the outcome. A wicket plays the first table entry's first variant, sends the delivery
// into the stumps (one random pick of three) and knocks them over 0.5 s later; they stand again
// 2 s after that.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "game/hub/Enums.h"
#include "game/presentation/PlayersAnimationsManager.h"

namespace crease {

class AnimationDirector : public Component {
 public:
  static constexpr double kStumpsDelay = 0.5;
  static constexpr double kStumpsResetDelay = 2.0;

  // The scene's director from the moment it is created.
  static inline AnimationDirector* Instance = nullptr;

  AnimationDirector();
  ~AnimationDirector() override;

  Animator* Umpire = nullptr;
  Animator* Batsmen = nullptr;
  Animator* bowler = nullptr;
  Animator* Stumps = nullptr;
  const PlayersAnimationsManager* animations = nullptr;
  AudioSource* umpireVoice = nullptr;
  AudioSource* batsmanVoice = nullptr;
  AudioSource* bowlerVoice = nullptr;
  const AudioClip* Crowd = nullptr;
  const AudioClip* WicketFallen = nullptr;
  GameObject* bowlerObject = nullptr;  // shown when a delivery starts

  void OnEnable() override;
  void OnDisable() override;

  void PlayBowlerAnimation(BowlerEnum kind);
  void PlayBatsmenAnimation(BatsmanEnums BatsmenState);
  void PlayUmpireAnimation(std::string umpireState);
  Routine StumpsAnimation();
  void ResetStumpAnim();
  void ResetBatsmanPosition();

  int variant() const { return shotVariant_; }  // the last shot's variant, for tests

 private:
  void PlayShot(const PlayersAnimationsManager::BatsmenAnims& entry, int variant);
  void PlayWicket(const PlayersAnimationsManager::BatsmenAnims& entry);

  int shotVariant_ = 0;
};

}  // namespace crease
