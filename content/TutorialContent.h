// The tutorial's script: three scripted balls, each with the guide text shown while it is rolled,
// the faces both dice stop on, the outcome the batsman acts out and the bowler's style. Read from
// data/tutorial.json and checked in full, so the tutorial scene can rely on it.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/json/Record.h"

namespace crease {

inline constexpr int kTutorialBalls = 3;

struct TutorialStep {
  std::string Name;        // the step's label in the file; not shown
  std::string Guide_text;  // shown while this ball is rolled
  int Dicenum = 1;         // the user's die, 1 to 6
  int AIDiceNum = 1;       // the computer's die, 1 to 6
  int BatsmenState = 0;    // a BatsmanEnums value, 0 to 5
  int bowlernenum = 0;     // a BowlerEnum value, 0 to 3

  CREASE_RECORD(TutorialStep, Name, Guide_text, Dicenum, AIDiceNum, BatsmenState, bowlernenum)
};

struct TutorialContent {
  std::vector<TutorialStep> tutorials;  // exactly kTutorialBalls steps, in playing order
};

struct TutorialContentResult {
  std::unique_ptr<TutorialContent> content;  // null when loading failed
  std::string error;                         // "<file>: <field>: <what is wrong>"
};

// Reads and checks dir/data/tutorial.json. Never throws.
TutorialContentResult LoadTutorialContent(const std::filesystem::path& dir);

}  // namespace crease
