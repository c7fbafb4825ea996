/*
 * Converts the authored animation content into the director's tables: numbers become enums, Euler
 * angles become quaternions and sound names become clip pointers. FromContent looks up each sound
 * through FindClip, which registers the generated clips when a lookup misses and then tries once
 * more.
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
  if (clip == nullptr) {
    // The clips are generated on first use, so a scene needs no start-up step for them.
    RegisterGeneratedClips();
    // A name still unknown is logged and yields null, which callers store as silence; each later
    // miss runs the registration again.
    clip = AudioClips::Load(name);
    if (clip == nullptr) {
      Log("No sound named '", name, "'; it stays silent");
    }
  }
  return clip;
}

PlayersAnimationsManager PlayersAnimationsManager::FromContent(const AnimationContent& content) {
  PlayersAnimationsManager m;
  for (const ShotContent& s : content.batsmenanims) {
    BatsmenAnims e;
    e.AnimName = s.AnimName;
    // The cast checks no range, so the authored number has to be the value of an enumerator.
    e.batsmenenum = static_cast<BatsmanEnums>(s.batsmenenum);
    e.Ballhitposition = s.Ballhitposition;
    e.BallLandposition = s.BallLandposition;
    e.audioclip = FindClip(s.audioclip);
    e.ProjectileCurve = s.ProjectileCurve;
    for (int v = 0; v < kShotVariants; ++v) {
      e.forceenum[v] = static_cast<BallForceEnum>(s.forceenum[v]);
      e.rotation[v] = Quat::Euler(s.rotation[v].x, s.rotation[v].y, s.rotation[v].z);
    }
    // Appending keeps the authored order, which matters because the first entry has a role of its
    // own.
    m.batsmenanims.push_back(std::move(e));
  }
  for (const BowlerContent& b : content.bowlersAnims) {
    m.bowlersAnims.push_back({static_cast<BowlerEnum>(b.bowlerenum), b.AnimName, FindClip(b.audioclip)});
  }
  for (const UmpireContent& u : content.umpireAnims) {
    m.umpireAnims.push_back({u.UmpireState, u.AnimName, FindClip(u.audioclip)});
  }
  m.stumpswickets.AnimName = content.stumpswickets.AnimName;
  m.stumpswickets.BallLandposition = content.stumpswickets.BallLandposition;
  m.stumpswickets.audioclip = FindClip(content.stumpswickets.audioclip);
  return m;
}

}  // namespace crease
