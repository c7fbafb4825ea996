// `crease --help` and the README say the same: the rules, the controls, the options and the
// driver's commands are written once in the code, and the README must carry each word for word.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/Driver.h"
#include "app/Help.h"
#include "engine/store/MemoryPrefStore.h"

namespace crease {
namespace {

std::string Readme() {
  const auto file = std::filesystem::path(CREASE_TEST_DATA).parent_path().parent_path() / "README.md";
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(HelpTest, TheReadmeCarriesTheRulesControlsOptionsAndCommandsAsTheHelpGivesThem) {
  const std::string readme = Readme();
  ASSERT_FALSE(readme.empty());
  // Each block is followed by a blank line, so a README row the code does not have fails too.
  for (const std::string& block :
       {RulesMarkdown(), ControlsMarkdown(), OptionsMarkdown(), Driver::MarkdownTable()}) {
    EXPECT_NE(readme.find(block + "\n"), std::string::npos) << "README.md should have, then a blank line:\n"
                                                            << block;
  }
}

TEST(HelpTest, TheHelpListsEveryCommandAndNamesTheRulesAndControls) {
  const std::string help = UsageText();
  for (const Driver::Command& c : Driver::Commands()) {
    EXPECT_NE(help.find("\n  " + std::string(c.name) + " "), std::string::npos) << c.name;
    EXPECT_NE(help.find(std::string(c.help)), std::string::npos) << c.name;
  }
  for (const char* words : {"Equal dice are out, except two 5s, a dot ball.", "A batting 5 is a dot ball",
                            "the computer's die bats and yours bowls", "Space", "Escape", "F11"}) {
    EXPECT_NE(help.find(words), std::string::npos) << words;
  }
}

TEST(HelpTest, EveryCommandInTheTableIsAnsweredAndNothingElseIs) {
  testing::internal::CaptureStderr();  // the ad commands may log that no network runs
  Engine engine(std::make_unique<MemoryPrefStore>());
  Driver driver(engine, [&engine] { engine.RunFrames(1); });
  for (const Driver::Command& c : Driver::Commands()) {
    if (c.name == "quit") {
      continue;
    }
    EXPECT_EQ(driver.Execute(c.name).find("err unknown command"), std::string::npos) << c.name;
  }
  EXPECT_EQ(driver.Execute("pref-frob"), "err unknown command 'pref-frob'");
  EXPECT_EQ(driver.Execute("ads-nonsense on"), "err unknown command 'ads-nonsense'");
  testing::internal::GetCapturedStderr();
}

}  // namespace
}  // namespace crease
