// The shared test main's promises, each shown failing a subject test and, beside it, passing the
// same subject done right: a failed assert in a helper stops the test, a caught exception fails
// it, scripted values must all be drawn within range, and a screenshot test fails without a
// display where one is required.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace crease {
namespace {

struct SubjectRun {
  int status = -1;
  std::string output;
};

// Runs one subject test of the subjects program, with `env` (NAME=VALUE words) in its
// environment; a subject that hangs is stopped after two minutes.
SubjectRun RunSubject(const std::string& filter, const std::string& env = "") {
  const std::string command = "timeout -s KILL 120 env " + env + " '" + std::string(CREASE_STRICT_SUBJECTS) +
                              "' --gtest_filter='" + filter + "' 2>&1";
  SubjectRun run;
  FILE* out = popen(command.c_str(), "r");
  if (out == nullptr) {
    ADD_FAILURE() << "cannot start " << command;
    return run;
  }
  char buf[4096];
  std::size_t n = 0;
  while ((n = fread(buf, 1, sizeof buf, out)) > 0) {
    run.output.append(buf, n);
  }
  const int status = pclose(out);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

struct Case {
  const char* subject;
  const char* env;
  bool passes;
  const char* outputHas;    // "" for nothing in particular
  const char* outputLacks;  // "" for nothing in particular
};

TEST(StrictTests, SubjectsFailOrPassAsTheyShould) {
  const Case cases[] = {
      {"Subject.AFailedAssertInAHelperStopsTheTest", "", false, "no such object", "REACHED AFTER THE HELPER"},
      {"Subject.APassingHelperLetsTheTestGoOn", "", true, "REACHED AFTER THE HELPER", ""},
      {"EngineTest.SubjectAnExceptionCaughtInAFrameFailsTheTest", "", false, "exceptions were caught", ""},
      {"EngineTest.SubjectAnExceptionTheTestExpectsPasses", "", true, "thrown in a frame", ""},
      {"EngineTest.SubjectAScriptedValueNeverDrawnFailsTheTest", "", false,
       "scripted values were never drawn", ""},
      {"EngineTest.SubjectAScriptedValueOutOfItsRangeFailsTheTest", "", false,
       "a scripted value missed its draw", ""},
      {"EngineTest.SubjectScriptedValuesAllDrawnPass", "", true, "", "[  FAILED  ]"},
      {"Subject.AScreenshotSessionWithoutADisplay", "CREASE_REQUIRE_DISPLAY=1 PATH=/nonexistent", false,
       "CREASE_REQUIRE_DISPLAY is set", ""},
      {"Subject.AScreenshotSessionWithoutADisplay", "CREASE_REQUIRE_DISPLAY= PATH=/nonexistent", true,
       "[  SKIPPED ]", "[  FAILED  ]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.subject) + " " + c.env);
    const SubjectRun run = RunSubject(c.subject, c.env);
    EXPECT_NE(run.output.find("[ RUN      ] " + std::string(c.subject)), std::string::npos) << run.output;
    EXPECT_EQ(run.status == 0, c.passes) << run.output;
    if (*c.outputHas != '\0') {
      EXPECT_NE(run.output.find(c.outputHas), std::string::npos) << run.output;
    }
    if (*c.outputLacks != '\0') {
      EXPECT_EQ(run.output.find(c.outputLacks), std::string::npos) << run.output;
    }
  }
}

}  // namespace
}  // namespace crease
