/*
 * Makes the two pieces the side screens build on: an empty root that fills the host panel, and a
 * button whose label child carries a name the caller picks.
 */
#include "scenes/menu/SidePanel.h"

namespace crease::ui {

GameObject* SideScreenContent(Engine& engine, GameObject* parent, std::string kind) {
  return Node(engine, parent, std::move(kind), Layout::Fill());
}

Button* MakeLabelledButton(Engine& engine, GameObject* parent, std::string name, const Layout& layout,
                           std::string labelName, std::string label, Color color, int fontSize) {
  Image* image = MakeImage(engine, parent, std::move(name), layout, color);
  image->cornerRadius = style::kButtonRadius;
  auto* button = image->gameObject()->AddComponent<Button>();
  button->targetGraphic = image;
  // LabelOn takes the button's own colour, so the text follows whatever background is passed.
  MakeText(engine, image->gameObject(), std::move(labelName), Layout::Fill(), std::move(label), fontSize,
           TextAnchor::MiddleCenter, LabelOn(color))
      ->bold = true;
  return button;
}

}  // namespace crease::ui
