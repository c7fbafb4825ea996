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

void AnimationDirector::PlayBowlerAnimation(BowlerEnum bowlernenum) {
  if (Bowlerobj != nullptr) {
    Bowlerobj->SetActive(true);
  }
  if (playeranimmanager == nullptr || bowler == nullptr) {
    return;
  }
  for (const auto& entry : playeranimmanager->bowlersAnims) {
    if (entry.bowlerenum == bowlernenum) {
      bowler->ResetToDefault();
      bowler->Play(kBowlerState);
    }
  }
}

void AnimationDirector::PlayBatsmenAnimation(BatsmanEnums BatsmenState) {
  batsmenanimcounter = batsmenanimcounter + 1 >= kShotVariants ? 0 : batsmenanimcounter + 1;
  if (playeranimmanager != nullptr) {
    for (const auto& entry : playeranimmanager->batsmenanims) {
      if (BatsmenState == BatsmanEnums::Out) {
        PlayWicket(entry);  // whatever outcome the first entry serves
        break;
      }
      if (entry.batsmenenum == BatsmenState) {
        PlayShot(entry, batsmenanimcounter);
        break;
      }
    }
  }
  PlayUmpireAnimation(ToString(BatsmenState));
  if (BatsmenState == BatsmanEnums::Four || BatsmenState == BatsmanEnums::Six) {
    PlayOnce(BatsmenSourceMusic, Crowd);
  }
}

void AnimationDirector::PlayShot(const PlayersAnimationsManager::BatsmenAnims& entry, int variant) {
  const auto c = static_cast<std::size_t>(variant);
  BallPhysics::BatHitPosition = entry.Ballhitposition[c];
  PlayState(Batsmen, entry.AnimName[c]);
  if (Projectile* p = Projectile::Instance) {
    p->shootPoint = entry.Ballhitposition[c];
    p->EndPoint = entry.BallLandposition[c];
    p->flightTime = entry.ProjectileCurve;
  }
  PlayOnce(BatsmenSourceMusic, entry.audioclip);
}

void AnimationDirector::PlayWicket(const PlayersAnimationsManager::BatsmenAnims& entry) {
  PlayState(Batsmen, entry.AnimName[0]);
  PlayOnce(BatsmenSourceMusic, entry.audioclip);
  StartRoutine(StumpsAnimation());
}

void AnimationDirector::PlayUmpireAnimation(std::string umpirestate) {
  if (playeranimmanager == nullptr) {
    return;
  }
  for (const auto& entry : playeranimmanager->umpireAnims) {
    if (entry.UmpireState == umpirestate) {
      PlayState(Umpire, entry.AnimName);
      PlayOnce(UmpireSourceMusic, entry.audioclip);
    }
  }
}

Routine AnimationDirector::StumpsAnimation() {
  PlayOnce(BowlerSourceMusic, WicketFalen);
  const auto r = static_cast<std::size_t>(Random::Range(0, kStumpsVariants - 1));
  if (playeranimmanager != nullptr) {
    const Vec3 atStumps = playeranimmanager->stumpswickets.BallLandposition[r];
    BallPhysics::BatHitPosition = atStumps;
    if (Projectile* p = Projectile::Instance) {
      p->EndPoint = atStumps;
    }
  }
  co_await WaitSeconds(kStumpsDelay);
  if (playeranimmanager != nullptr) {
    PlayState(Stumps, playeranimmanager->stumpswickets.AnimName[r]);
  }
  Invoke("ResetStumpAnim", kStumpsResetDelay, [this] { ResetStumpAnim(); });
}

void AnimationDirector::ResetStumpAnim() {
  if (Stumps != nullptr) {
    Stumps->ResetToDefault();
  }
}

void AnimationDirector::resetPositionBatsmen() {
  if (Batsmen != nullptr) {
    Batsmen->ResetToDefault();
  }
}

}  // namespace crease
