#include "mahjong/scene/SceneMahjongParts.h"

#include "ui/TextWidget.h"
#include "ui/UiContext.h"
#include "core/Utf.h"
#include "shell/ProfileStoreSetup.h"

#include <cstdlib>

namespace MahjongScreen {

float RandomUnit() { return float(std::rand()) / float(RAND_MAX); }

std::u16string Number(int value) { return ORX::Utf8ToUtf16(std::to_string(value)); }

void SetTemplate(ORX::vesper::ui::CBaseWidget* parent, int tag, const std::u16string& text) {
    auto* label = parent ? parent->GetChildByTagAs<ORX::vesper::ui::CTextWidget>(tag) : nullptr;
    if (label)
        label->SetText(Replace(label->GetText(), u"%s", text));
}

CGamePlayer* CurrentPlayer() {
    CProfileStore* store = GetProfileStore();
    if (!store)
        return nullptr;
    if (store->GetCurrentIndex() < 0 && ORX::vesper::ui::Ui())
        store->AddPlayer(
            ORX::Utf16ToUtf8(ORX::vesper::ui::Ui()->Localization().GetText("common_default_player_name")));
    return store->GetCurrentIndex() >= 0 ? &store->GetCurrent() : nullptr;
}

} // namespace MahjongScreen
