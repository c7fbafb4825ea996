/*
 * Answers BowlerFunc and BatsmenFunc while enabled, looking up each request in the authored
 * animation tables. A batting request picks a shot or a wicket, then passes the same outcome, as
 * text, to the umpire. Shots and wickets also write the ball's positions into BallPhysics and the
 * Projectile, where one exists. Missing animators, voices or tables skip only their own part.
 */
#include "game/presentation/AnimationDirector.h"

#include "engine/Random.h"
#include "game/hub/EventSystem.h"
#include "game/presentation/BallPhysics.h"
#include "game/presentation/Projectile.h"

namespace crease {

namespace {

void PlayOnce(AudioSource* source, const AudioClip* clip) {
  if (source != nullptr && clip != nullptr) {
    source->PlayOneShot(clip);
  }
}

void PlayState(Animator* animator, const std::string& state) {
  if (animator != nullptr) {
    animator->Play(state);
  }
}

}  // namespace

AnimationDirector::AnimationDirector() {
  Instance = this;
}

AnimationDirector::~AnimationDirector() {
  // A newer director may already have taken Instance; destroying the older one must not clear it.
  if (Instance == this) {
    Instance = nullptr;
  }
}

void AnimationDirector::OnEnable() {
  EventSystem::BatsmenFunc.Subscribe(this, &AnimationDirector::PlayBatsmenAnimation);
  EventSystem::BowlerFunc.Subscribe(this, &AnimationDirector::PlayBowlerAnimation);
}

void AnimationDirector::OnDisable() {
  EventSystem::BatsmenFunc.Unsubscribe(this, &AnimationDirector::PlayBatsmenAnimation);
  EventSystem::BowlerFunc.Unsubscribe(this, &AnimationDirector::PlayBowlerAnimation);
}

void AnimationDirector::PlayBowlerAnimation(BowlerEnum kind) {
  // The figure is shown before the table and animator are checked, so it appears even when no
  // delivery can be played.
  if (bowlerObject != nullptr) {
    bowlerObject->SetActive(true);
  }
  if (animations == nullptr || bowler == nullptr) {
    return;
  }
  for (const auto& entry : animations->bowlersAnims) {
    if (entry.bowlerKind == kind) {
      bowler->ResetToDefault();
      bowler->Play(kBowlerState);
    }
  }
}

void AnimationDirector::PlayBatsmenAnimation(BatsmanEnums BatsmenState) {
  // Advances before any lookup, so a wicket or an outcome without an entry uses up a variant too.
  // With three variants, 2 + 1 reaches the limit and wraps to 0.
  shotVariant_ = shotVariant_ + 1 >= kShotVariants ? 0 : shotVariant_ + 1;
  if (animations != nullptr) {
    for (const auto& entry : animations->batsmanAnims) {
      if (BatsmenState == BatsmanEnums::Out) {
        PlayWicket(entry);  // whatever outcome the first entry serves
        break;
      }
      if (entry.outcome == BatsmenState) {
        PlayShot(entry, shotVariant_);
        break;
      }
    }
  }
  // Runs even when no batting entry matched. The table's UmpireState must equal the ToString text
  // exactly, or the umpire does nothing.
  PlayUmpireAnimation(ToString(BatsmenState));
  if (BatsmenState == BatsmanEnums::Four || BatsmenState == BatsmanEnums::Six) {
    PlayOnce(batsmanVoice, Crowd);
  }
}

void AnimationDirector::PlayShot(const PlayersAnimationsManager::BatsmenAnims& entry, int variant) {
  const auto c = static_cast<std::size_t>(variant);
  // One index picks the hit point, clip and landing point, so the three arrays of an entry must
  // keep the same variant order.
  BallPhysics::BatHitPosition = entry.BallHitPosition[c];
  PlayState(Batsmen, entry.AnimName[c]);
  if (Projectile* p = Projectile::Instance) {
    p->shootPoint = entry.BallHitPosition[c];
    p->EndPoint = entry.BallLandPosition[c];
    p->flightTime = entry.ProjectileCurve;
  }
  PlayOnce(batsmanVoice, entry.audioClip);
}

void AnimationDirector::PlayWicket(const PlayersAnimationsManager::BatsmenAnims& entry) {
  PlayState(Batsmen, entry.AnimName[0]);
  PlayOnce(batsmanVoice, entry.audioClip);
  StartRoutine(StumpsAnimation());
}

void AnimationDirector::PlayUmpireAnimation(std::string umpireState) {
  if (animations == nullptr) {
    return;
  }
  for (const auto& entry : animations->umpireAnims) {
    if (entry.UmpireState == umpireState) {
      PlayState(Umpire, entry.AnimName);
      PlayOnce(umpireVoice, entry.audioClip);
    }
  }
}

Routine AnimationDirector::StumpsAnimation() {
  PlayOnce(bowlerVoice, WicketFallen);
  // Picked once and kept across the wait, so the stumps clip played later belongs to the spot the
  // ball was sent to.
  const auto r = static_cast<std::size_t>(Random::Range(0, kStumpsVariants - 1));
  if (animations != nullptr) {
    const Vec3 atStumps = animations->stumpsWickets.BallLandPosition[r];
    BallPhysics::BatHitPosition = atStumps;
    if (Projectile* p = Projectile::Instance) {
      p->EndPoint = atStumps;
    }
  }
  co_await WaitSeconds(kStumpsDelay);
  // Checked again because the table pointer is public and can change during the wait.
  if (animations != nullptr) {
    PlayState(Stumps, animations->stumpsWickets.AnimName[r]);
  }
  Invoke("ResetStumpAnim", kStumpsResetDelay, [this] { ResetStumpAnim(); });
}

void AnimationDirector::ResetStumpAnim() {
  if (Stumps != nullptr) {
    Stumps->ResetToDefault();
  }
}

void AnimationDirector::ResetBatsmanPosition() {
  if (Batsmen != nullptr) {
    Batsmen->ResetToDefault();
  }
}

}  // namespace crease
