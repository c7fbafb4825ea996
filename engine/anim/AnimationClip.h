// A clip as the animator plays it: a length, looping or not, and events at given times. Clips
// carry no poses: the renderer poses its figures from the state name and the time into the clip.
#pragma once

#include <string>
#include <vector>

namespace crease {

struct AnimationEvent {
  float time = 0;        // seconds from the clip's start; held to 0..length when played
  std::string function;  // the operation the event calls (see AnimationEventReceiver)
};

struct AnimationClip {
  std::string name;
  float length = 1;  // seconds; a clip of no length plays once even when marked looping
  bool loop = false;
  std::vector<AnimationEvent> events;
};

}  // namespace crease
