// The tutorial's script as a data asset: one entry per scripted ball, made from the authored
// content.
#pragma once

#include <string>
#include <vector>

#include "content/TutorialContent.h"
#include "game/tutorial/Tutorial.h"

namespace crease {

struct TutorialSteps {
  std::vector<Tutorial> tutorials;

  static TutorialSteps FromContent(const TutorialContent& content);
};

// The process's script, read from the content folder the first time it is asked for. Null when
// the file cannot be used; `error` then names the file and the field.
const TutorialSteps* TutorialScript(std::string* error = nullptr);

}  // namespace crease
