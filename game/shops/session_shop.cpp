/*
 * Slides the in-game shop open and closed and switches between its three tabs. The state lives in
 * the buttons' click handlers: a button either opens its tab or, while that tab is open, closes
 * the shop. OpenTab first sets all buttons back to opening and then makes the pressed one close,
 * so that order matters. Scrollbars are reset by a task one frame later.
 */
#include "game/shops/session_shop.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/ui_tweens.h"

namespace UI::SessionShop {

void SessionShop::Configure(const Setup& setup) {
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

void SessionShop::Start() {
  SubscribeButtons();
  // The closed value goes into the horizontal coordinate here, as the scenes are laid out for.
  if (engine::RectTransform* anchor = _anchor.Get()) anchor->SetAnchoredPosition({_closedPosition, 0.f});
  if (engine::RectTransform* selector = _selector.Get()) selector->SetAnchoredPosition({_selectorClosedPosition, 0.f});
}

void SessionShop::SetScrollbarToOne() { StartTask(ScrollbarReset()); }

// Only the shop's own handlers go: others on the same buttons (the first-time guide's) stay.
void SessionShop::UnsubscribeButtons() {
  for (engine::Button* button : {_damageButton.Get(), _defenceButton.Get(), _incomeButton.Get()})
    if (button) button->OnClick.RemoveOwner(this);
}

void SessionShop::SubscribeButtons() {
  // Clearing first leaves each button with at most one handler of the shop, however often this
  // runs.
  UnsubscribeButtons();
  const std::pair<engine::Ref<engine::Button>, engine::Ref<engine::GameObject>> tabs[] = {
      {_damageButton, _damageTab}, {_defenceButton, _defenceTab}, {_incomeButton, _incomeTab}};
  for (const auto& [buttonRef, tabRef] : tabs) {
    engine::Button* button = buttonRef.Get();
    engine::GameObject* tab = tabRef.Get();
    // A button without its tab, or a tab without its button, gets no handler.
    if (button && tab) button->OnClick.Add([this, button, tab] { OpenTab(*button, *tab); }, this);
  }
}

void SessionShop::OpenShop() {
  if (engine::RectTransform* anchor = _anchor.Get())
    engine::TweenAnchorY(*anchor, _openPosition, kSlideSeconds).SetEase(engine::Ease::OutBack);
  if (engine::RectTransform* selector = _selector.Get()) engine::TweenAnchorY(*selector, _selectorOpenPosition, kSlideSeconds);
}

void SessionShop::CloseShop() {
  if (engine::RectTransform* anchor = _anchor.Get())
    engine::TweenAnchorY(*anchor, _closedPosition, kSlideSeconds).SetEase(engine::Ease::OutBack);
  if (engine::RectTransform* selector = _selector.Get())
    engine::TweenAnchorY(*selector, _selectorClosedPosition, kSlideSeconds);
}

void SessionShop::OpenTab(engine::Button& button, engine::GameObject& tab) {
  // This also undoes the closing handler of the tab shown before: after Damage and then Defence, a
  // press on Damage opens it again.
  SubscribeButtons();
  OpenShop();
  // Hiding all three, the chosen one included, saves tracking which was open.
  for (engine::GameObject* content : {_damageTab.Get(), _defenceTab.Get(), _incomeTab.Get()})
    if (content) content->SetActive(false);
  tab.SetActive(true);
  // Only the horizontal position is moved here, to the pressed button's; OpenShop moves the
  // vertical one.
  if (engine::RectTransform* selector = _selector.Get())
    if (auto* rect = button.GetComponent<engine::RectTransform>())
      engine::TweenAnchorX(*selector, rect->AnchoredPosition().x, kSelectorSeconds).SetEase(engine::Ease::InQuad);
  // Must come after SubscribeButtons, which would replace this handler with an opening one.
  CloseOnNextClick(button, tab);
  StartTask(ScrollbarReset());
}

// The current tab's button closes the shop; after that it opens its tab again.
void SessionShop::CloseOnNextClick(engine::Button& button, engine::GameObject& tab) {
  // The lambdas capture these pointers by value; capturing the reference parameters by value would
  // try to copy the objects themselves.
  engine::Button* b = &button;
  engine::GameObject* t = &tab;
  button.OnClick.RemoveOwner(this);
  button.OnClick.Add(
      [this, b, t] {
        // The tab stays active while the shop slides away. In presses of one button, the first
        // opens, the second closes and the third goes through OpenTab again.
        CloseShop();
        b->OnClick.RemoveOwner(this);
        b->OnClick.Add([this, b, t] { OpenTab(*b, *t); }, this);
      },
      this);
}

engine::Task SessionShop::ScrollbarReset() {
  // The wait lets the tab switch of the current frame finish first. All three scrollbars are then
  // set, including those of hidden tabs.
  co_await engine::NextFrame();
  for (engine::Scrollbar* scrollbar : {_damageScrollbar.Get(), _defenceScrollbar.Get(), _incomeScrollbar.Get()})
    if (scrollbar) scrollbar->SetValue(1.f);
}

}  // namespace UI::SessionShop
