#include "shell/scenes/ShellUi.h"

#include "resources/Config.h"
#include "resources/Localization.h"
#include "shell/scenes/GameContext.h"
#include "shell/scenes/GameDescriptor.h"
#include "ui/UiContext.h"
#include "shell/ProfileStoreSetup.h"
#include "sound/SoundManager.h"
#include "ui/ButtonWidget.h"
#include "ui/ConfirmWindow.h"
#include "ui/TextButtonWidget.h"
#include "ui/TextWidget.h"
#include "ui/actions/ActionQueue.h"
#include "ui/actions/InstantActions.h"

#include <algorithm>
#include <memory>

using namespace ORX::vesper;

namespace ShellUi {

std::u16string Text(const std::string& key) {
    const ui::CUiContext* context = ui::Ui();
    return context ? context->Localization().GetText(key) : std::u16string(key.begin(), key.end());
}

bool HasText(const std::string& key) {
    const ui::CUiContext* context = ui::Ui();
    return context && context->Localization().HasText(key);
}

std::u16string Replace(std::u16string text, const std::u16string& what, const std::u16string& with) {
    for (std::size_t at = text.find(what); at != std::u16string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

bool SetText(CBaseWidget* root, int tag, const std::u16string& text) {
    CBaseWidget* found = root ? root->GetChildByTag(tag, true) : nullptr;
    if (auto* label = dynamic_cast<ui::CTextWidget*>(found)) {
        label->SetText(text);
        return true;
    }
    if (auto* button = dynamic_cast<ui::CTextButtonWidget*>(found)) {
        button->SetText(text);
        return true;
    }
    return false;
}

bool OnClick(CBaseWidget* root, int tag, std::function<void()> action) {
    CBaseWidget* found = root ? root->GetChildByTag(tag, true) : nullptr;
    if (auto* button = dynamic_cast<ui::CButtonWidget*>(found)) {
        button->SetClickCallback([action](CBaseWidget*, ui::CButtonWidget_EventType type) {
            if (type == ui::BE_CLICK)
                action();
        });
        return true;
    }
    if (auto* button = dynamic_cast<ui::CTextButtonWidget*>(found)) {
        button->SetClickCallback([action](CBaseWidget*, ui::CTextButtonWidget_EventType type) {
            if (type == ui::TBE_CLICK)
                action();
        });
        return true;
    }
    return false;
}

void PlaySound(const std::string& name) {
    if (const ui::CUiContext* context = ui::Ui())
        context->Sound().Play(name);
}

void StopSound(const std::string& name) {
    if (const ui::CUiContext* context = ui::Ui())
        context->Sound().Stop(name);
}

namespace {
const ORX::CConfig* Config() {
    const CGameContext* game = RunningGame();
    return game ? game->config : nullptr;
}
} // namespace

std::string ConfigString(const std::string& key, const std::string& fallback) {
    return Config() ? Config()->String(key, fallback) : fallback;
}

int ConfigInt(const std::string& key, int fallback) { return Config() ? Config()->Int(key, fallback) : fallback; }

bool ConfigBool(const std::string& key, bool fallback) { return Config() ? Config()->Bool(key, fallback) : fallback; }

const CGameDescriptor* Game() {
    const CGameContext* game = RunningGame();
    return game ? game->game : nullptr;
}

std::u16string PackName(int pack) {
    const CGameDescriptor* game = Game();
    return Text((game ? game->packNames : std::string("select_pack_")) + std::to_string(pack));
}

CGamePlayer* CurrentProfile() {
    CProfileStore* store = GetProfileStore();
    return store ? &store->GetCurrent() : nullptr;
}

void SaveCurrentProfile() {
    if (CProfileStore* store = GetProfileStore())
        store->SaveCurrent();
}

void ShowOn(ui::CWindowWidget* window, CBaseWidget* parent) {
    if (!window || !parent)
        return;
    if (window->GetParent() != parent) {
        if (CBaseWidget* old = window->GetParent())
            old->RemoveChild(window);
        parent->AddChild(window);
    } else {
        parent->BringChildToFront(window);
    }
    window->Show();
}

helpers::CActionQueue* Sequence(CBaseWidget* owner) {
    helpers::CActionQueue* queue = helpers::CActionQueue::Create();
    owner->AddChild(queue);
    return queue;
}

void AddCallback(helpers::CActionQueue* queue, std::function<void()> call) {
    // A callback action also fires when its queue is skipped or stopped; the step runs once.
    auto done = std::make_shared<bool>(false);
    queue->AddAction(new helpers::CCallbackAction([done, call = std::move(call)] {
        if (*done)
            return;
        *done = true;
        call();
    }));
}

ORX::Vector VisibleArea() {
    if (ui::Ui() && ui::Ui()->Screen().visibleArea.x > 0.0f)
        return ui::Ui()->Screen().visibleArea;
    return ORX::Vector(1366.0f, 768.0f, 0.0f);
}

void CoverArea(CBaseWidget* picture, ORX::Vector area) {
    const ORX::Vector size = picture ? picture->GetSize() : ORX::Vector();
    if (size.x <= 0.0f || size.y <= 0.0f)
        return;
    picture->SetScaleOne(std::max(area.x / size.x, area.y / size.y));
}

void ShowDialog(CBaseWidget* parent, const std::string& titleKey, const std::u16string& message,
                std::function<void()> accept, bool yesNo) {
    ui::CConfirmWindow* dialog = ui::CConfirmWindow::Shared();
    dialog->Setup(yesNo ? ui::CConfirmWindow::MODE_YES_NO : ui::CConfirmWindow::MODE_OK, std::move(accept), {});
    dialog->SetRawTexts(Text(titleKey), message);
    ShowOn(dialog, parent);
}

} // namespace ShellUi
