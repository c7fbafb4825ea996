#include "app/App.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "ads/PlatformAdapter.h"
#include "app/Driver.h"
#include "app/Options.h"
#include "app/Settings.h"
#include "app/WindowLoop.h"
#include "content/AnimationContent.h"
#include "content/Content.h"
#include "content/MenuContent.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/store/OpenPrefStore.h"
#include "game/GameAssets.h"
#include "game/frontend/NetworkStatus.h"
#include "game/season/RewardedAdRequest.h"
#include "scenes/SceneTable.h"

namespace crease {

namespace {

std::atomic<bool> gStopSignal{false};

extern "C" void OnStopSignal(int) {
  gStopSignal.store(true);
}

void InstallSignalHandlers() {
  std::signal(SIGINT, OnStopSignal);
  std::signal(SIGTERM, OnStopSignal);
}

// Reads driver commands until `quit`, end of input or a stop signal. Each answer is flushed as
// soon as it is written, so a script can wait for it.
int RunDriver(Engine& engine, Driver& driver) {
  std::string line;
  // The game may quit itself (the quit panel) as well as on the driver's `quit`.
  while (!gStopSignal.load() && !driver.quitRequested() && !engine.quitRequested() &&
         std::getline(std::cin, line)) {
    const std::string answer = driver.Execute(line);
    std::fwrite(answer.data(), 1, answer.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
  }
  engine.Shutdown();
  return 0;
}

// Headless play without a driver: frames at the wall clock's pace until a stop signal or quit.
int RunHeadless(Engine& engine) {
  using Clock = std::chrono::steady_clock;
  FixedStepClock clock;
  auto next = Clock::now();
  while (!gStopSignal.load() && !engine.quitRequested()) {
    const std::int64_t step = clock.NextStepUs();
    engine.Frame(step);
    next += std::chrono::microseconds(step);
    std::this_thread::sleep_until(next);
  }
  engine.Shutdown();
  return 0;
}

}  // namespace

int RunApp(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const ParsedOptions parsed = ParseOptions(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "crease: %s\n", parsed.error.c_str());
    return 2;
  }
  const Options& options = parsed.options;
  if (options.help) {
    std::fputs(UsageText().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("crease %s\n", CREASE_VERSION);
    return 0;
  }

  const Settings settings =
      LoadSettings(options.configFile.empty() ? DefaultConfigFile() : options.configFile);
  const std::filesystem::path dataDir = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
  StoreOpenResult opened = OpenSqlitePrefStore(dataDir);
  if (!opened.store) {
    std::fprintf(stderr, "crease: %s\n", opened.error.c_str());
    return 1;
  }

  // Bad content stops start-up with one message naming the file and the field.
  const ContentResult content = LoadContent(DefaultContentDir());
  if (!content.content) {
    std::fprintf(stderr, "crease: %s\n", content.error.c_str());
    return 1;
  }
  if (std::string menuError; !InitMenuContent(DefaultContentDir(), &menuError)) {
    std::fprintf(stderr, "crease: %s\n", menuError.c_str());
    return 1;
  }
  if (AuthoredAnimations(); !AuthoredAnimationsError().empty()) {
    std::fprintf(stderr, "crease: %s\n", AuthoredAnimationsError().c_str());
    return 1;
  }
  InitGameAssets(*content.content);
  NetworkStatus::SetOffline(options.offline);

  const std::uint64_t seed = options.seed ? *options.seed : std::random_device{}();
  Engine engine(std::move(opened.store), seed);
  RegisterScenes(engine);
  InstallSignalHandlers();
  // The ad account comes from the settings file (the local network's defaults otherwise).
  PlatformAdapter::Configure(settings.ads);
  // Offline, no ad can load: the ad buttons say so and interstitials are skipped.
  PlatformAdapter::SetNetworkCheck(&NetworkStatus::Reachable);
  RewardedAdRequest::Show = RequestRewardedAd;

  if (!options.headless) {
    return RunWindowed(engine, {.drive = options.drive, .sound = settings.sound}, gStopSignal);
  }
  engine.LoadSceneNow(0);

  if (options.drive) {
    Driver driver(engine, [&engine] { engine.RunFrames(1); });
    return RunDriver(engine, driver);
  }
  return RunHeadless(engine);
}

}  // namespace crease
