// The house colours, kept in the engine's UI model so that both the scene builders and the
// renderer (the letterbox bars) read the same ones.
#pragma once

#include "engine/ui/Color.h"

namespace crease::ui {

// The house colours, so every screen reads as one game: deep pitch greens, a gold accent, and a
// few button colours that each mean one thing.
namespace palette {
constexpr Color kBackground = Color::Rgb(14, 44, 30);
constexpr Color kPanel = Color::Rgb(22, 66, 46, 235);
constexpr Color kAccent = Color::Rgb(255, 196, 37);
constexpr Color kButton = Color::Rgb(33, 150, 83);  // the way on: play, next, claim
constexpr Color kText = Color::Rgb(248, 248, 240);
constexpr Color kMuted = Color::Rgb(170, 200, 180);

constexpr Color kBackdropTop = Color::Rgb(7, 28, 20);
constexpr Color kBackdropBottom = Color::Rgb(22, 80, 52);
constexpr Color kBar = Color::Rgb(5, 20, 14);         // the header and footer strips
constexpr Color kCard = Color::Rgb(19, 58, 41, 245);  // a group of related things
constexpr Color kCardEdge = Color::Rgb(110, 180, 138, 120);
constexpr Color kRow = Color::Rgb(29, 82, 58, 240);   // a line of a list on a card
constexpr Color kSecondary = Color::Rgb(52, 92, 76);  // back, settings, side screens
constexpr Color kInfo = Color::Rgb(46, 104, 168);     // a second choice beside the main one
constexpr Color kDanger = Color::Rgb(196, 62, 50);    // leaving the game
constexpr Color kInk = Color::Rgb(38, 28, 4);         // text on gold
constexpr Color kTrack = Color::Rgb(8, 30, 20, 235);  // the empty part of a bar
constexpr Color kShade = Color::Rgb(0, 0, 0, 170);    // over the stage behind a dialog
}  // namespace palette

}  // namespace crease::ui
