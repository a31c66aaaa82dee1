/*
 * Slides the store panel and its tab selector in and out and switches between three tabs.
 * Configure has to come before Start, which hooks the tab buttons and puts panel and selector at
 * their closed positions. OpenShop and the tab buttons both go through OpenTab, which swaps the
 * visible content, moves the selector to the button and starts the scrollbar reset that acts a
 * frame later. Targets that are missing are skipped.
 */
#include "game/shops/store.h"

#include "engine/core/game_object.h"
#include "engine/services/log.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/ui_tweens.h"
#include "game/progression/player_data.h"

namespace MenuShop {

void Store::Configure(const Setup& setup) {
  _anchor = setup.anchor;
  _closedPosition = setup.closedPosition;
  _openPosition = setup.openPosition;
  _damageButton = setup.damageButton;
  _defenceButton = setup.defenceButton;
  _incomeButton = setup.incomeButton;
  _selector = setup.selector;
  _selectorOpenPosition = setup.selectorOpenPosition;
  _selectorClosedPosition = setup.selectorClosedPosition;
  _damageTab = setup.damageTab;
  _defenceTab = setup.defenceTab;
  _incomeTab = setup.incomeTab;
  _damageScrollbar = setup.damageScrollbar;
  _defenceScrollbar = setup.defenceScrollbar;
  _incomeScrollbar = setup.incomeScrollbar;
}

void Store::Construct(SaveSystem::PlayerData& playerData) { _playerData = &playerData; }

void Store::Start() {
  SubscribeButtons();
  if (engine::RectTransform* anchor = _anchor.Get()) anchor->SetAnchoredPosition({0.f, _closedPosition});
  // The closed value goes into the horizontal coordinate here, as the scenes are laid out for.
  if (engine::RectTransform* selector = _selector.Get()) selector->SetAnchoredPosition({_selectorClosedPosition, 0.f});
}

// Pairs each button with its tab; a pair with either half missing gets no handler. The handler
// keeps plain pointers, so a tab must live as long as its button can be clicked.
void Store::SubscribeButtons() {
  const std::pair<engine::Ref<engine::Button>, engine::Ref<engine::GameObject>> tabs[] = {
      {_damageButton, _damageTab}, {_defenceButton, _defenceTab}, {_incomeButton, _incomeTab}};
  for (const auto& [buttonRef, tabRef] : tabs) {
    engine::Button* button = buttonRef.Get();
    engine::GameObject* tab = tabRef.Get();
    if (button && tab) button->OnClick.Add([this, button, tab] { OpenTab(*button, *tab); }, this);
  }
}

void Store::OpenShop() {
  engine::Log::Debug("Open Shop");
  if (engine::RectTransform* anchor = _anchor.Get()) engine::TweenAnchorY(*anchor, _openPosition, kSlideSeconds);
  if (engine::RectTransform* selector = _selector.Get())
    engine::TweenAnchorY(*selector, _selectorOpenPosition, kSlideSeconds);
  // The selector now gets a sideways tween on top of the vertical one started above; the two drive
  // different axes.
  if (_damageButton && _damageTab) OpenTab(*_damageButton, *_damageTab);
}

void Store::CloseShop() {
  if (engine::RectTransform* anchor = _anchor.Get()) engine::TweenAnchorY(*anchor, _closedPosition, kSlideSeconds);
  if (engine::RectTransform* selector = _selector.Get())
    engine::TweenAnchorY(*selector, _selectorClosedPosition, kSlideSeconds);
}

void Store::SetScrollbarToOne() { StartTask(ScrollbarReset()); }

void Store::OpenTab(engine::Button& button, engine::GameObject& tab) {
  // All contents are hidden before one is shown, so the previous tab need not be remembered, and
  // opening the current tab again simply shows it again.
  for (engine::GameObject* content : {_damageTab.Get(), _defenceTab.Get(), _incomeTab.Get()})
    if (content) content->SetActive(false);
  tab.SetActive(true);
  if (engine::RectTransform* selector = _selector.Get())
    if (auto* rect = button.GetComponent<engine::RectTransform>())
      engine::TweenAnchorX(*selector, rect->AnchoredPosition().x, kSelectorSeconds).SetEase(engine::Ease::InQuad);
  StartTask(ScrollbarReset());
}

engine::Task Store::ScrollbarReset() {
  co_await engine::NextFrame();
  // The Refs are read after the wait, so a scrollbar destroyed in the meantime comes back null and
  // is skipped.
  for (engine::Scrollbar* scrollbar : {_damageScrollbar.Get(), _defenceScrollbar.Get(), _incomeScrollbar.Get()})
    if (scrollbar) scrollbar->SetValue(1.f);
}

}  // namespace MenuShop
