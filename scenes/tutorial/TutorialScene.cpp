#include "scenes/tutorial/TutorialScene.h"

#include <string>

#include "content/sprites/DiceFaces.h"
#include "content/sprites/Kits.h"
#include "engine/Log.h"
#include "engine/anim/Tween.h"
#include "engine/ui/Sprite.h"
#include "game/GameAssets.h"
#include "game/hub/Scenes.h"
#include "game/presentation/PresentationAssets.h"
#include "game/presentation/Projectile.h"
#include "game/tutorial/TutorialController.h"
#include "game/tutorial/TutorialSteps.h"
#include "scenes/common/UiBuilder.h"
#include "scenes/common/UprightLayout.h"
#include "scenes/gameplay/MatchScene.h"
#include "scenes/gameplay/Stage.h"

namespace crease {

namespace {

using ui::At;
using ui::Layout;
namespace palette = ui::palette;

// The panels over the stage: nearly solid, so text reads over a bright sky or field.
constexpr Color kHud = Color::Rgb(12, 44, 30, 240);

// Moves on to the menu on the first frame: the tutorial cannot be played.
class SkipTutorial : public Component {
 public:
  void Start() override { engine().LoadScene(kMenuScene); }
};

// The tutorial plays no season, so no side is chosen: the first two quick-play teams lend their
// kits, so the players are not left in plain white.
void DressTutorialSides() {
  const GameContent* content = Assets().content;
  if (content == nullptr) {
    return;
  }
  const std::vector<std::string>& teams = content->ModeTeams(3);
  PresentationAssets& stage = StageAssets();
  Material* materials[] = {&stage.batsmanClothes, &stage.bowlerClothes};
  for (std::size_t i = 0; i < 2 && i < teams.size(); ++i) {
    if (const TeamContent* team = content->FindTeam(teams[i])) {
      materials[i]->mainTexture = RegisterKit(*team);
    }
  }
}

}  // namespace

TutorialController* BuildTutorialScene(Engine& engine, const TutorialSteps& script) {
  const Stage stage = BuildStage(engine, nullptr);
  DressTutorialSides();

  GameObject* canvas = ui::Node(engine, nullptr, "Canvas", Layout::Fill());
  auto* tutorial = engine.CreateObject("Tutorial_Game_Manager")->AddComponent<TutorialController>();
  tutorial->script = &script;
  // The die comes back once the shot has been played, not before.
  if (stage.projectile != nullptr) {
    tutorial->waitForTheShot = true;
    stage.projectile->DiceButtonBack.AddListener([tutorial] { tutorial->BallActedOut(); });
  }

  // The guide line along the top, solid so the stands behind never show through its words.
  Image* banner = ui::MakeCard(engine, canvas, "Guide", At({0.5f, 1}, {0, -20}, {1560, 180}),
                               Color::Rgb(12, 44, 30, 248));
  ui::MakeText(engine, banner->gameObject(), "Caption", At({0.5f, 1}, {0, -14}, {900, 46}), "TUTORIAL", 34,
               TextAnchor::MiddleCenter, palette::kAccent)
      ->bold = true;
  tutorial->GuideText =
      ui::MakeText(engine, banner->gameObject(), "GuideText", At({0.5f, 0}, {0, 20}, {1480, 100}),
                   "You bat first: tap ROLL for your first ball.", 44);

  // Both dice and the die button, bottom right, as in a match.
  tutorial->diceSides = RegisterDiceFaces();
  const Sprite* resting = tutorial->diceSides.empty() ? nullptr : tutorial->diceSides.back();
  Image* panel = ui::MakeCard(engine, canvas, "Dice", At({1, 0}, {-20, 20}, {460, 400}), kHud);
  GameObject* p = panel->gameObject();
  ui::MakeText(engine, p, "UserCaption", Layout::Centered({-110, 170}, {190, 40}), "You", 32,
               TextAnchor::MiddleCenter, palette::kMuted)
      ->bold = true;
  ui::MakeText(engine, p, "ComputerCaption", Layout::Centered({110, 170}, {190, 40}), "Computer", 32,
               TextAnchor::MiddleCenter, palette::kMuted)
      ->bold = true;
  tutorial->DiceImageSprite = ui::MakeImage(
      engine, p, "Diceimagesprite", Layout::Centered({-110, 60}, {170, 170}), Color::White(), resting);
  tutorial->AIDiceSprite = ui::MakeImage(engine, p, "AIDiceSprite", Layout::Centered({110, 60}, {170, 170}),
                                         Color::White(), resting);
  Button* button = ui::MakeButton(engine, p, "dicebutton", Layout::Centered({0, -125}, {400, 100}), "ROLL",
                                  palette::kButton, 48);
  button->onClick.AddListener([tutorial] { tutorial->DiceClicked(); });
  auto* pulse = button->gameObject()->AddComponent<Tween>();
  pulse->SetScale({1, 1, 1}, {1.08f, 1.08f, 1});
  pulse->duration = 0.6;
  pulse->loops = -1;
  pulse->loopType = LoopType::Yoyo;
  pulse->ease = Ease::InOutSine;
  pulse->autoPlay = true;
  tutorial->diceButton = button;

  // The way on: the die button becomes the button to the menu.
  tutorial->ButtonsChanged.AddListener([tutorial, button] {
    if (GameObject* label = button->gameObject()->Child("Text")) {
      label->GetComponent<Text>()->text = "CONTINUE";
    }
    if (tutorial->GuideText != nullptr) {
      tutorial->GuideText->text =
          "When you bowl, the computer's die bats and yours bowls. Tap CONTINUE for the menu.";
    }
    tutorial->RestoreButton();
  });
  BuildMomentBanner(engine, canvas);
  ui::PlaceUpright(canvas, Layout::Fill());
  ui::ArrangeTutorialUpright(canvas);
  return tutorial;
}

void BuildTutorialScene(Engine& engine) {
  std::string error;
  const TutorialSteps* script = TutorialScript(&error);
  if (script == nullptr) {
    Log("tutorial: ", error, "; the tutorial is skipped");
    engine.CreateObject("SkipTutorial")->AddComponent<SkipTutorial>();
    return;
  }
  BuildTutorialScene(engine, *script);
}

}  // namespace crease
