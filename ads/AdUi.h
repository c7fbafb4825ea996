// Small helpers that build the ad layer's own screens (the message box, the local network's ad and
// consent screens) from the engine's UI classes. Objects are named after what they are, so driver
// paths read well ("LocalAdNetwork/RewardedAd/AdClose").
#pragma once

#include <string>

#include "engine/Engine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace crease::adui {

// Fully opaque: an ad covers the screen beneath, and no text of it shows through.
constexpr Color kShade = Color::Rgb(6, 20, 13, 255);
constexpr Color kCard = Color::Rgb(22, 66, 46);
constexpr Color kAccent = Color::Rgb(255, 196, 37);
constexpr Color kButton = Color::Rgb(33, 150, 83);
constexpr Color kText = Color::Rgb(248, 248, 240);

// A UI object filling its parent (a screen's root).
GameObject* FullScreen(Engine& engine, GameObject* parent, std::string name);
// A UI object of `size` centred at `position` from its parent's centre.
GameObject* Box(Engine& engine, GameObject* parent, std::string name, Vec2 position, Vec2 size);
Image* MakeImage(Engine& engine, GameObject* parent, std::string name, Vec2 position, Vec2 size, Color color);
Text* MakeText(Engine& engine, GameObject* parent, std::string name, Vec2 position, Vec2 size,
               std::string text, int fontSize, Color color = kText);
// A button with its label in a child named "Text".
Button* MakeButton(Engine& engine, GameObject* parent, std::string name, Vec2 position, Vec2 size,
                   std::string label, Color color = kButton);

}  // namespace crease::adui
