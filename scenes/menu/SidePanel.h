// What the menu's side screens share. Each builder fills a panel the menu scene owns: the host
// panel (named after its panel kind, with its backdrop, title and back button) is the parent, and
// the screen's content goes in a child of the same name that fills it. Content keeps clear of the
// host's title strip along the top (kTitleStrip) and its back button in the top-left corner.
#pragma once

#include <string>

#include "scenes/common/UiBuilder.h"

namespace crease::ui {

inline constexpr float kTitleStrip = 180;

// The screen's content root under the host panel: named `kind`, filling it, drawing nothing, so
// taps reach the host's own buttons.
GameObject* SideScreenContent(Engine& engine, GameObject* parent, std::string kind);

// A button whose label child is named `labelName` rather than "Text".
Button* MakeLabelledButton(Engine& engine, GameObject* parent, std::string name, const Layout& layout,
                           std::string labelName, std::string label, Color color = palette::kButton,
                           int fontSize = 36);

}  // namespace crease::ui
