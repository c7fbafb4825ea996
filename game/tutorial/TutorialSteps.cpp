/*
 * Turns the authored tutorial content into the controller's script and keeps one copy for the
 * whole process.
 */
#include "game/tutorial/TutorialSteps.h"

#include <memory>

#include "content/Content.h"

namespace crease {

TutorialSteps TutorialSteps::FromContent(const TutorialContent& content) {
  TutorialSteps script;
  for (const TutorialStep& step : content.tutorials) {
    // The values fill Tutorial by position, so reordering its fields would silently swap, for
    // example, the two dice faces.
    script.tutorials.push_back({step.Name, step.Guide_text, step.Dicenum, step.AIDiceNum,
                                static_cast<BatsmanEnums>(step.BatsmenState),
                                static_cast<BowlerEnum>(step.bowlernenum)});
  }
  return script;
}

const TutorialSteps* TutorialScript(std::string* error) {
  struct Loaded {
    std::unique_ptr<TutorialSteps> script;
    std::string error;
  };
  // Initialised once, failure included: a failed read is not tried again, and later callers get
  // the same null and error text. The static owns the script, so callers must not delete it.
  static const Loaded loaded = [] {
    Loaded out;
    TutorialContentResult read = LoadTutorialContent(DefaultContentDir());
    if (read.content) {
      out.script = std::make_unique<TutorialSteps>(TutorialSteps::FromContent(*read.content));
    } else {
      out.error = std::move(read.error);
    }
    return out;
  }();
  if (error != nullptr) {
    *error = loaded.error;
  }
  return loaded.script.get();
}

}  // namespace crease
