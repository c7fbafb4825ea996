/*
 * Converts the authored animation content into the tables used in play, resolving each sound name
 * to a clip pointer through FindClip. Entries keep their authored order, and a sound that cannot
 * be found becomes null without stopping the conversion.
 */
#include "game/presentation/PlayersAnimationsManager.h"

#include "engine/Log.h"
#include "engine/audio/ClipSynth.h"

namespace crease {

const AudioClip* FindClip(const std::string& name) {
  if (name.empty()) {
    return nullptr;
  }
  const AudioClip* clip = AudioClips::Load(name);
  // A miss triggers generation and one second lookup. Only a name that is still unknown after that
  // is logged, so an authored typing slip costs a log line and a silent entry.
  if (clip == nullptr) {
    // The clips are generated on first use, so a scene needs no start-up step for them.
    RegisterGeneratedClips();
    clip = AudioClips::Load(name);
    if (clip == nullptr) {
      Log("No sound named '", name, "'; it stays silent");
    }
  }
  return clip;
}

PlayersAnimationsManager PlayersAnimationsManager::FromContent(const AnimationContent& content) {
  PlayersAnimationsManager m;
  for (const ShotContent& s : content.batsmanAnims) {
    BatsmenAnims e;
    e.AnimName = s.AnimName;
    // The authored number is cast without a range check, so the content must use the numbering of
    // BatsmanEnums; the force and bowler kind casts below rely on the same agreement.
    e.outcome = static_cast<BatsmanEnums>(s.outcome);
    e.BallHitPosition = s.BallHitPosition;
    e.BallLandPosition = s.BallLandPosition;
    e.audioClip = FindClip(s.audioClip);
    e.ProjectileCurve = s.ProjectileCurve;
    for (int v = 0; v < kShotVariants; ++v) {
      e.force[v] = static_cast<BallForceEnum>(s.force[v]);
      e.rotation[v] = Quat::Euler(s.rotation[v].x, s.rotation[v].y, s.rotation[v].z);
    }
    // Order matters here, since the first entry is the one that plays the wicket.
    m.batsmanAnims.push_back(std::move(e));
  }
  for (const BowlerContent& b : content.bowlersAnims) {
    m.bowlersAnims.push_back({static_cast<BowlerEnum>(b.bowlerKind), b.AnimName, FindClip(b.audioClip)});
  }
  for (const UmpireContent& u : content.umpireAnims) {
    m.umpireAnims.push_back({u.UmpireState, u.AnimName, FindClip(u.audioClip)});
  }
  m.stumpsWickets.AnimName = content.stumpsWickets.AnimName;
  m.stumpsWickets.BallLandPosition = content.stumpsWickets.BallLandPosition;
  m.stumpsWickets.audioClip = FindClip(content.stumpsWickets.audioClip);
  return m;
}

}  // namespace crease
