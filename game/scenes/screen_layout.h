#pragma once
// Where the panels of the game screen sit (canvas units from the centre of the 1080 × 1920
// portrait canvas, y up), so that they leave the play area between them clear.
namespace Scenes::ScreenLayout {

inline constexpr float kCanvasWidth = 1080.f;
inline constexpr float kCanvasHeight = 1920.f;

// Top HUD: currencies, the tower's bars, then the row of the wave bar, pause and speed.
inline constexpr float kCurrencyRowY = 860.f;
inline constexpr float kHealthBarY = 720.f;
inline constexpr float kManaBarY = 645.f;
inline constexpr float kControlRowY = 560.f;
inline constexpr float kControlRowHeight = 110.f;

// Nothing but the play is drawn between these; the camera keeps the mobs' paths inside.
inline constexpr float kPlayAreaTop = 500.f;
inline constexpr float kPlayAreaBottom = -300.f;
// On a narrow phone the skill bar's titles take two lines, and the bar, the play area's floor
// with it, stands one line higher.
inline constexpr float kNarrowSkillBarRaise = 56.f;

// Bottom third: the skill bar, and the shop's tabs with the panel that slides up between them.
inline constexpr float kSkillBarY = -400.f;
inline constexpr float kShopTabsY = -880.f;
// The open shop panel's top edge, clear of the skill bar's titles under its buttons.
inline constexpr float kShopPanelTop = -562.f;

}  // namespace Scenes::ScreenLayout
