/*
 * Shows the weight kind named by the current level's row, then passes the duel's outcome on. The
 * opening event brings the win flag, which is kept until the close handler posts it with
 * OnShowUIEndGameSlap; open_ ties each such post to one showing.
 */
#include "game/screens/UINewWeight.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/core/DataManager.h"
#include "game/core/EventDispatcher.h"
#include "game/screens/BaseUI.h"

using Observer::Callback;
using Observer::EventDispatcher;
using Observer::EventDispatcherExtension;

void UINewWeight::Start() {
    popup = gameObject().GetComponent<BaseUI>();
}

void UINewWeight::OnEnable() {
    EventDispatcherExtension::RegisterListener(this, EventID::OnShowUINewWeight,
                                               Callback::Of(this, &UINewWeight::OnShowUINewWeight));
}

void UINewWeight::OnDisable() {
    EventDispatcher::Instance().RemoveListener(EventID::OnShowUINewWeight,
                                               Callback::Of(this, &UINewWeight::OnShowUINewWeight));
}

void UINewWeight::OnShowUINewWeight(bool win) {
    isWin = win;
    const DataManager* data = DataManager::instance;
    if (!data) return;
    idNewWeight = data->CurrentLevelRow().idNewWeight;
    iconWeight->SetSprite(data->DataWeight[static_cast<std::size_t>(idNewWeight)].icon);
    // The native size comes from the sprite, so the sprite has to be set first.
    iconWeight->SetNativeSize();
    if (txtName) {
        const auto kind = static_cast<std::size_t>(idNewWeight);
        txtName->SetText(kind < weightNames.size() ? weightNames[kind] : std::string());
    }
    open_ = true;
    if (popup) popup->ShowPopup(true);
}

void UINewWeight::OnClosePopup() {
    if (!open_) return;
    // Lowered before the post, so a close call made from inside a handler already stops at the
    // check above.
    open_ = false;
    if (popup) popup->HidePopup(true);
    EventDispatcherExtension::PostEvent(this, EventID::OnShowUIEndGameSlap, isWin);
}
