/*
 * Turns data/tutorial.json into the tutorial's list of steps, or into one message saying what is
 * wrong. Each step is first read whole as a record and then checked for text length and number
 * ranges. The `ok` flag carries the outcome through LoadTutorialContent: once it is false no
 * further step is read, and the reader's first fault becomes the result's error.
 */
#include "content/TutorialContent.h"

#include <exception>

#include "content/ContentReader.h"

namespace crease {

namespace {

constexpr int kLastOutcome = 5;  // BatsmanEnums::None
constexpr int kLastBowler = 3;   // BowlerEnum::LegSpin
constexpr std::size_t kLongestGuide = 120;

// Both bounds are allowed: for 1..6 a 6 passes, and a 7 gives "must lie in 1..6, found 7".
bool InRange(ContentReader& r, const std::string& path, int value, int lo, int hi) {
  if (value < lo || value > hi) {
    return r.Fail(path, "must lie in " + std::to_string(lo) + ".." + std::to_string(hi) + ", found " +
                            std::to_string(value));
  }
  return true;
}

bool ReadStep(ContentReader& r, const ContentReader::Json& value, const std::string& path,
              TutorialStep& step) {
  // Record requires every member, so the checks below see authored values and not the defaults of
  // TutorialStep.
  if (!r.Record(value, path, step)) {
    return false;
  }
  if (step.Guide_text.empty()) {
    return r.Fail(MemberPath(path, "Guide_text"), "must not be empty");
  }
  // Counts bytes, unlike the name limits, which count characters: an "é" takes two of the 120.
  if (step.Guide_text.size() > kLongestGuide) {
    return r.Fail(MemberPath(path, "Guide_text"),
                  "longer than " + std::to_string(kLongestGuide) + " bytes, too long for the guide line");
  }
  return InRange(r, MemberPath(path, "Dicenum"), step.Dicenum, 1, 6) &&
         InRange(r, MemberPath(path, "AIDiceNum"), step.AIDiceNum, 1, 6) &&
         InRange(r, MemberPath(path, "BatsmenState"), step.BatsmenState, 0, kLastOutcome) &&
         InRange(r, MemberPath(path, "bowlernenum"), step.bowlernenum, 0, kLastBowler);
}

}  // namespace

TutorialContentResult LoadTutorialContent(const std::filesystem::path& dir) {
  TutorialContentResult result;
  try {
    ContentReader r(dir / "data" / "tutorial.json");
    ContentReader::Json doc;
    auto content = std::make_unique<TutorialContent>();
    bool ok = r.Load(doc) && r.Members(doc, "", {"tutorials"}) && r.Array(doc.at("tutorials"), "tutorials");
    if (ok) {
      const ContentReader::Json& steps = doc.at("tutorials");
      // A wrong count is reported before any step is read, even if the steps have faults of their
      // own.
      if (steps.size() != static_cast<std::size_t>(kTutorialBalls)) {
        ok = r.Fail("tutorials", std::to_string(steps.size()) + " steps, the tutorial plays exactly " +
                                     std::to_string(kTutorialBalls));
      }
      for (std::size_t i = 0; ok && i < steps.size(); ++i) {
        TutorialStep step;
        ok = ReadStep(r, steps[i], IndexPath("tutorials", i), step);
        // A step that failed is appended as well, but the loop then ends and the whole content is
        // dropped below.
        content->tutorials.push_back(std::move(step));
      }
    }
    if (!ok) {
      result.error = r.Error();
      return result;
    }
    result.content = std::move(content);
  } catch (const std::exception& e) {
    result.error = (dir / "data" / "tutorial.json").string() + ": could not be loaded: " + e.what();
  } catch (...) {
    result.error = (dir / "data" / "tutorial.json").string() + ": could not be loaded";
  }
  return result;
}

}  // namespace crease
