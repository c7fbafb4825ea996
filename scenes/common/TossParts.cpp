/*
 * Makes the pieces of a coin toss and wires them to the toss's shared state. The coin and the
 * buttons each carry a TossHandler pointing at the caller's TossData, so that data must outlive
 * them. The coin and its faces start hidden, and the toss controller is given the coin and its
 * animator.
 */
#include "scenes/common/TossParts.h"

#include "engine/anim/Animator.h"
#include "game/season/TossHandler.h"

namespace crease::ui {

Image* TossCoin(Engine& engine, GameObject* panel, const Layout& layout, const char* state, float seconds,
                TossController& toss, TossData& data) {
  Image* coin = MakeImage(engine, panel, "CoinAnim", layout, Color::White(), CoinSprite());
  coin->raycastTarget = false;
  GameObject* object = coin->gameObject();
  object->AddComponent<TossHandler>()->tossData = &data;
  auto* animator = object->AddComponent<Animator>();
  // The event is placed at `seconds`, the clip's own length: with 1.5 it fires at 1.5, as the
  // flight ends.
  AnimationClip clip{state, seconds, false, {{seconds, "Toss_Event"}}};
  animator->SetController(AnimatorController{{{state, std::move(clip)}}, state});
  toss.CoinAnim = object;
  toss.coinAnimator = animator;
  object->SetActive(false);  // shown only while the coin is in the air
  return coin;
}

GameObject* CoinFace(Engine& engine, GameObject* panel, const char* name, const char* face,
                     const Layout& layout) {
  Image* image = MakeImage(engine, panel, name, layout, Color::White(), CoinSprite());
  image->raycastTarget = false;
  MakeText(engine, image->gameObject(), "Face", Layout::Fill(), face, 40, TextAnchor::MiddleCenter,
           palette::kInk)
      ->bold = true;
  image->gameObject()->SetActive(false);
  return image->gameObject();
}

Button* TossButton(Engine& engine, GameObject* parent, const char* name, const char* label,
                   const Layout& layout, TossType call, UserElect elect, TossData& data) {
  Button* button = MakeButton(engine, parent, name, layout, label, palette::kButton, 48);
  auto* handler = button->gameObject()->AddComponent<TossHandler>();
  handler->calledSide = call;
  handler->userElect = elect;
  handler->tossData = &data;
  // `call` alone picks the action: with any side set, a click calls the toss and `elect` is merely
  // stored; with none, it decides between batting and bowling.
  if (call != TossType::none) {
    button->onClick.AddListener([handler] { handler->CallToss(); });
  } else {
    button->onClick.AddListener([handler] { handler->DecideBatOrBowl(); });
  }
  return button;
}

}  // namespace crease::ui
