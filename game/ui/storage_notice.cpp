/*
 * Fills the label on enabling: the warning, or blank.
 */
#include "game/ui/storage_notice.h"

#include "engine/core/world.h"
#include "engine/ui/text.h"

void StorageNotice::OnEnable() {
  _label->SetText(GetWorld().Get<StorageStatus>().keepsNothing ? kText : "");
}
