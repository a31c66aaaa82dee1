/*
 * Decides once, at Start, whether a shop tab shows its note, by comparing the rows opened in its
 * group with that group's limit. Without a note or a record it does nothing.
 */
#include "game/shops/locked_rows_note.h"

#include "engine/core/game_object.h"
#include "game/progression/player_data.h"

namespace UI::SessionShop {

using RowType = MenuShop::StoreRows::RowType;

void LockedRowsNote::Configure(const Setup& setup) {
  _note = setup.note;
  _group = setup.group;
}

void LockedRowsNote::Start() {
  engine::GameObject* note = _note.Get();
  if (!note || !_playerData) return;
  int unlocked = 0, limit = 0;
  switch (_group) {
    case RowType::Damage: unlocked = _playerData->damageUpgradesRowsOpened, limit = _playerData->maxDamageRows; break;
    case RowType::Defence: unlocked = _playerData->defenceUpgradesRowsOpened, limit = _playerData->maxDefenceRows; break;
    case RowType::Income: unlocked = _playerData->incomeUpgradesRowsOpened, limit = _playerData->maxIncomeRows; break;
  }
  // With 2 of 5 rows open the note shows; with 5 of 5 it is hidden.
  note->SetActive(unlocked < limit);
  note->GetTransform().SetAsLastSibling();
}

}  // namespace UI::SessionShop
