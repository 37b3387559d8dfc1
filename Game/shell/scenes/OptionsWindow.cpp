#include "shell/scenes/OptionsWindow.h"

#include "ui/UiContext.h"
#include "ui/ScenesManager.h"
#include "platform/OperatingSystem.h"
#include "shell/ProfileGamePlayer.h"
#include "shell/scenes/CreditsWindow.h"
#include "shell/scenes/GameContext.h"
#include "shell/scenes/GameDescriptor.h"
#include "shell/scenes/ShellUi.h"
#include "shell/scenes/ShellWindows.h"
#include "sound/SoundManager.h"
#include "ui/CheckboxWidget.h"
#include "ui/ConfirmWindow.h"
#include "ui/SliderWidget.h"

using namespace ORX::vesper;

namespace {

constexpr float kDimmedChoice = 120.0f;

void SetGroupVolume(float value, const char* group) {
    if (ORX::vesper::ui::Ui())
        ORX::vesper::ui::Ui()->Sound().SetGroupVolume(value, group);
}

} // namespace

void COptionsWindow::Build() {
    ShellUi::OnClick(this, TAG_CLOSE, [this] { Hide(); });
    ShellUi::OnClick(this, TAG_CREDITS, [this] { ShellUi::ShowOn(ShellWindows::Credits(), this); });

    if (auto* fullscreen = GetChildByTagAs<ui::CCheckboxWidget>(TAG_FULLSCREEN)) {
        fullscreen->SetToggleCallback([this, fullscreen](CBaseWidget*, ui::CCheckboxWidget_EventType type) {
            CGamePlayer* profile = ShellUi::CurrentProfile();
            IGameHost* host = RunningGame() ? RunningGame()->host : nullptr;
            if (!profile || !host)
                return;
            if (type == ui::CE_CHECKED) {
                profile->SetFullscreen(true);
                host->SetFullscreen(true);
            } else if (host->HasWindowedSize()) {
                profile->SetFullscreen(false);
                host->SetFullscreen(false);
            } else {
                // No windowed size fits this desktop: the game stays fullscreen and says why.
                fullscreen->SetChecked(true);
                ui::CConfirmWindow* dialog = ui::CConfirmWindow::Shared();
                dialog->Setup(ui::CConfirmWindow::MODE_OK, {}, {});
                dialog->SetTexts("dialog_low_resolution_title", "dialog_low_resolution_text");
                ShellUi::ShowOn(dialog, this);
            }
        });
    }
    if (auto* cursor = GetChildByTagAs<ui::CCheckboxWidget>(TAG_CURSOR)) {
        cursor->SetToggleCallback([](CBaseWidget*, ui::CCheckboxWidget_EventType type) {
            if (CGamePlayer* profile = ShellUi::CurrentProfile())
                profile->SetCustomCursor(type == ui::CE_CHECKED);
            ShellWindows::ApplyCursor();
        });
    }
    // Only the Nonograms layout has the colour symbols box.
    if (auto* symbols = GetChildByTagAs<ui::CCheckboxWidget>(TAG_COLOR_SYMBOLS)) {
        symbols->SetToggleCallback([](CBaseWidget*, ui::CCheckboxWidget_EventType type) {
            if (CGamePlayer* profile = ShellUi::CurrentProfile())
                profile->SetColorSymbols(type == ui::CE_CHECKED);
        });
    }
    if (auto* music = GetChildByTagAs<ui::CSliderWidget>(TAG_MUSIC)) {
        music->SetSliderCallback([](ui::CSliderWidget*, ui::CSliderWidget_EventType type, float value) {
            if (type != ui::SE_CHANGED)
                return;
            if (CGamePlayer* profile = ShellUi::CurrentProfile())
                profile->SetMusicVolume(value * 100.0f);
            SetGroupVolume(value, "music");
        });
    }
    if (auto* sound = GetChildByTagAs<ui::CSliderWidget>(TAG_SOUND)) {
        sound->SetSliderCallback([](ui::CSliderWidget* slider, ui::CSliderWidget_EventType type, float) {
            if (type != ui::SE_RELEASED)
                return;
            const float value = slider->GetPercent();
            if (CGamePlayer* profile = ShellUi::CurrentProfile())
                profile->SetSoundVolume(value * 100.0f);
            SetGroupVolume(value, "sounds");
            ShellUi::PlaySound("button_click");
        });
    }

    m_choices.clear();
    CBaseWidget* sets = GetChildByTag(TAG_TILE_SETS, true);
    const bool mahjong = ShellUi::Game() && ShellUi::Game()->hasTileSets;
    if (sets) {
        sets->SetVisible(mahjong);
        sets->SetCatchTouch(mahjong); // the walk reaches the choices only through their container
        if (CBaseWidget* label = GetChildByTag(TAG_TILE_SET_LABEL, true))
            label->SetVisible(mahjong);
        for (CBaseWidget* choice : sets->GetChildren()) {
            choice->SetCatchTouch(mahjong);
            choice->SetEventHandler(
                [this](CBaseWidget* self, ui::CBaseWidget_EventType type, ui::CBaseWidget_EventData) {
                    const CGamePlayer* profile = ShellUi::CurrentProfile();
                    switch (type) {
                    case ui::ET_MOUSE_ENTER: self->SetOpacity(255); return ui::RC_HANDLED;
                    case ui::ET_MOUSE_LEAVE:
                        if (!profile || self->GetTag() != profile->GetCurrentSet())
                            self->SetOpacity(kDimmedChoice);
                        return ui::RC_HANDLED;
                    case ui::ET_MOUSE_UP: ChooseTileSet(self); return ui::RC_HANDLED;
                    default: return ui::RC_PASS;
                    }
                });
            m_choices.push_back(choice);
        }
    }
}

void COptionsWindow::ChooseTileSet(CBaseWidget* choice) {
    if (CGamePlayer* profile = ShellUi::CurrentProfile()) {
        profile->SetCurrentSet(choice->GetTag());
        ShellUi::SaveCurrentProfile();
    }
    UpdateTileSetChoices();
    ShellUi::PlaySound("tile_select");
}

void COptionsWindow::OnShow() {
    const CGamePlayer* profile = ShellUi::CurrentProfile();
    if (!profile)
        return;
    if (auto* music = GetChildByTagAs<ui::CSliderWidget>(TAG_MUSIC))
        music->SetPercent(profile->GetMusicVolume() / 100.0f, false);
    if (auto* sound = GetChildByTagAs<ui::CSliderWidget>(TAG_SOUND))
        sound->SetPercent(profile->GetSoundVolume() / 100.0f, false);
    if (auto* fullscreen = GetChildByTagAs<ui::CCheckboxWidget>(TAG_FULLSCREEN))
        fullscreen->SetChecked(profile->IsFullscreen());
    if (auto* cursor = GetChildByTagAs<ui::CCheckboxWidget>(TAG_CURSOR))
        cursor->SetChecked(profile->IsCustomCursor());
    if (auto* symbols = GetChildByTagAs<ui::CCheckboxWidget>(TAG_COLOR_SYMBOLS))
        symbols->SetChecked(profile->IsColorSymbols());
    UpdateTileSetChoices();
}

void COptionsWindow::UpdateTileSetChoices() {
    const CGamePlayer* profile = ShellUi::CurrentProfile();
    const int current = profile ? profile->GetCurrentSet() : 1;
    for (CBaseWidget* choice : m_choices)
        choice->SetOpacity(choice->GetTag() == current ? 255.0f : kDimmedChoice);
}

void COptionsWindow::OnHidden() {
    ShellUi::SaveCurrentProfile();
    CShellWindow::OnHidden();
    if (auto closed = std::move(m_closed)) {
        m_closed = nullptr;
        closed();
    }
}

void COptionsWindow::OnRenderChange(ORX::RenderChangeType type) {
    CShellWindow::OnRenderChange(type);
    const CGameContext* game = RunningGame();
    if (type != ORX::RENDER_RESET_END || !game || !game->host)
        return;
    if (auto* fullscreen = GetChildByTagAs<ui::CCheckboxWidget>(TAG_FULLSCREEN))
        fullscreen->SetChecked(game->host->IsFullscreen());
}
