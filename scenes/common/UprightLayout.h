// Where screens sit on a portrait canvas (a phone held upright, a tall window): the match's board,
// dice and buttons, the tutorial's guide, the main menu, the innings summary, the notices, and
// the helpers with which the side screens' builders stand their panels upright.
// Whatever is not arranged keeps its landscape arrangement, fitted to the canvas's width (see
// engine/ui/RectTransform.h). Objects are found by name; a missing one is left alone.
#pragma once

#include "engine/GameObject.h"
#include "scenes/common/UiBuilder.h"

namespace crease::ui {

// Gives `object` (when there is one) its place on a portrait canvas.
void PlaceUpright(GameObject* object, const Layout& layout);

// An upright screen is laid out on the least portrait canvas (1080x1920) and spread over a taller
// one: `size` with its `pivot` (its centre unless given) `x` from the middle and `fromTop` units
// below the top edge, moving down in proportion on a taller canvas, so nothing grows and the gaps
// only widen.
Layout UprightAt(float x, float fromTop, Vec2 size, Vec2 pivot = {0.5f, 0.5f});

// A full panel laid out anew upright: it fills the canvas on `backdrop` painted for the upright
// canvas (a header strip by default), its title in the header strip (beside the way back when
// that sits in the top-left corner, which keeps that corner), and the header's right end kept
// free as kFullScreenSpot for the browser page's full-screen button. What else it holds its
// builder places; a child without an upright place keeps its landscape one, relative to the panel.
void StandUpright(GameObject* panel, Backdrop backdrop = {});

// The empty object that marks where a screen lets the browser page put its full-screen button
// when upright; a screen without one leaves the page's button where the page puts it.
inline constexpr const char* kFullScreenSpot = "FullScreenSpot";

// A match's board under `hud` (the gameplay node, or the tutorial's canvas): the scoreboard strip
// along the top, the stage in the upper part, the batsmen, the over and the dice panel with a
// wide die button along the bottom, within a thumb's reach.
void ArrangeMatchUpright(GameObject* hud);
// The tutorial's guide strip along the top.
void ArrangeTutorialUpright(GameObject* canvas);
// The main menu panel: wallet and settings in the header, the title, the modes stacked, the side
// screens in two rows along the bottom.
void ArrangeMenuUpright(GameObject* menuPanel);
// A fitted panel whose content all lies on its child "Card" (and the title strip above it) keeps
// that card in view upright, as a dialog painted on its backdrop does; its BackButton, if any,
// moves in from the landscape corner to stay on the screen.
void FocusOnCard(GameObject* panel);
// The innings summary: the batting card over the bowling card, each the canvas's width, the
// innings' total and a wide CONTINUE at the bottom.
void ArrangeSummaryUpright(GameObject* summary);
// The notice box under the board's strip.
void ArrangeNoticesUpright(GameObject* layer);

}  // namespace crease::ui
