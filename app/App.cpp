/*
 * Brings the game up step by step and returns the process's exit code. Options are parsed first,
 * then the store, the content and the engine are set up, and the ad hooks are installed before the
 * first scene loads. Bad options give 2, a failed store, content or window gives 1, help and
 * version give 0, and otherwise the frame source's Run decides.
 */
#include "app/App.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "ads/PlatformAdapter.h"
#include "app/CommandInput.h"
#include "app/FrameSource.h"
#include "app/Help.h"
#include "app/MainLoop.h"
#include "app/Options.h"
#include "app/Settings.h"
#include "app/WindowFrameSource.h"
#include "content/AnimationContent.h"
#include "content/Content.h"
#include "content/MenuContent.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/store/OpenPrefStore.h"
#include "game/GameAssets.h"
#include "game/frontend/NetworkStatus.h"
#include "game/hub/RewardedAdRequest.h"
#include "scenes/SceneTable.h"

namespace crease {

namespace {

// The signal handler does nothing but set this flag, since little else is allowed inside one;
// MainLoop is given the flag to act on.
std::atomic<bool> gStopSignal{false};

extern "C" void OnStopSignal(int) {
  gStopSignal.store(true);
}

void InstallSignalHandlers() {
  std::signal(SIGINT, OnStopSignal);
  std::signal(SIGTERM, OnStopSignal);
}

}  // namespace

int RunApp(int argc, char** argv, WindowOpener openWindow) {
  // Skips the program's name, so argc must be at least 1.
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

  SetVerboseLog(options.verbose);
  const Settings settings =
      LoadSettings(options.configFile.empty() ? DefaultConfigFile() : options.configFile);
  const std::filesystem::path dataDir = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
#if defined(__EMSCRIPTEN__)
  // The page has one thread, and copies the store to the browser's storage after the frame.
  constexpr StoreWrites kWrites = StoreWrites::kOnCommit;
#else
  // The disk is written on the store's own thread, so no frame waits for its syncs.
  constexpr StoreWrites kWrites = StoreWrites::kInBackground;
#endif
  StoreOpenResult opened = OpenSqlitePrefStore(dataDir, kWrites);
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
  // The first call is made for its effect, before the error text is read.
  if (AuthoredAnimations(); !AuthoredAnimationsError().empty()) {
    std::fprintf(stderr, "crease: %s\n", AuthoredAnimationsError().c_str());
    return 1;
  }
  InitGameAssets(*content.content);
  NetworkStatus::SetOffline(options.offline);

  // Without a seed option, one unsigned int from random_device is widened to 64 bits.
  const std::uint64_t seed = options.seed ? *options.seed : std::random_device{}();
  Engine engine(std::move(opened.store), seed);
  RegisterScenes(engine);
  InstallSignalHandlers();
  // The ad account comes from the settings file (the local network's defaults otherwise).
  PlatformAdapter::Configure(settings.ads);
  // Offline, no ad can load: the ad buttons say so and interstitials are skipped.
  PlatformAdapter::SetNetworkCheck(&NetworkStatus::Reachable);
  RewardedAdRequest::Show = RequestRewardedAd;

  // Declared after the engine, so it is destroyed first; the window's source is opened with a
  // reference to that engine.
  std::unique_ptr<FrameSource> source;
  if (options.headless) {
    source = std::make_unique<HeadlessFrameSource>();
  } else {
    std::string error;
    source = openWindow(engine,
                        {.drive = options.drive,
                         .sound = settings.sound,
                         .cacheDir = dataDir / "cache",
                         .width = options.windowWidth,
                         .height = options.windowHeight},
                        error);
    if (!source) {
      std::fprintf(stderr, "crease: %s\n", error.c_str());
      return 1;
    }
  }
  // Comes after the ad set-up, because an adapter copies the configuration when it starts.
  engine.LoadSceneNow(0);

  std::unique_ptr<CommandInput> commands;
  if (options.drive) {
    // The bare pointer holds because commands is declared after source and so destroyed before it,
    // and its destructor clears the wake-up under the reader's lock.
    commands = std::make_unique<StdinCommands>([frames = source.get()] { frames->Wake(); });
  }
  // Without the drive option commands is empty and the loop gets a null pointer.
  MainLoop loop(engine, *source, commands.get(), gStopSignal);
  return source->Run(loop);
}

}  // namespace crease
