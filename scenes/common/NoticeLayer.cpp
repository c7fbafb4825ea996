/*
 * Builds the notice box once and keeps it across scene loads; later calls find the layer by name
 * and return. The toast component sits on the layer, holds the box and its label, and is called
 * back when the box is tapped.
 */
#include "scenes/common/NoticeLayer.h"

#include "game/frontend/NoticeToast.h"
#include "scenes/common/UiBuilder.h"
#include "scenes/common/UprightLayout.h"

namespace crease {

void EnsureNoticeLayer(Engine& engine) {
  if (engine.Find("NoticeLayer") != nullptr) {
    return;
  }
  using namespace ui;
  GameObject* layer = Node(engine, nullptr, "NoticeLayer", Layout::Fill());
  engine.DontDestroyOnLoad(layer);
  auto* toast = layer->AddComponent<NoticeToast>();
  // Under the header strip, clear of the score and of the die.
  const Layout place{{0.5f, 1}, {0.5f, 1}, {0, -style::kHeaderHeight - 20}, {1240, 150}, {0.5f, 1}};
  Image* box = MakeImage(engine, layer, "NoticeBox", place, palette::kCard);
  box->cornerRadius = style::kCardRadius;
  auto* dismiss = box->gameObject()->AddComponent<Button>();
  dismiss->targetGraphic = box;
  // The text spans 30 to 1150 of the box's 1240 units and the close mark 1170 to 1230, so they
  // stay apart.
  Text* label = MakeText(engine, box->gameObject(), "Notice", Layout::Centered({-30, 0}, {1120, 130}), "",
                         style::kSmallText, TextAnchor::MiddleLeft, palette::kText);
  MakeText(engine, box->gameObject(), "NoticeClose",
           Layout{{1, 0.5f}, {1, 0.5f}, {-40, 0}, {60, 60}, {0.5f, 0.5f}}, "x", style::kBodyText,
           TextAnchor::MiddleCenter, palette::kMuted);
  dismiss->onClick.AddListener([toast] { toast->Dismiss(); });
  toast->box = box->gameObject();
  toast->label = label;
  // Only the box is hidden; the toast's own object, the layer, stays active.
  box->gameObject()->SetActive(false);
  ArrangeNoticesUpright(layer);
}

}  // namespace crease
