#include "shell/scenes/LevelResume.h"

#include "ui/UiContext.h"
#include "core/Console.h"
#include "shell/ProfileStoreSetup.h"

CLevelResume::CLevelResume(std::string game, int pack, int level, int mode)
    : m_game(std::move(game)), m_pack(pack), m_level(level), m_mode(mode) {}

std::string CLevelResume::Path() const {
    CProfileStore* store = GetProfileStore();
    if (!store || store->GetCurrentIndex() < 0 || store->GetSaveFolder().empty() || m_game.empty())
        return {};
    return ResumeFilePath(store->GetSaveFolder(), store->GetCurrent().GetId(), Key());
}

SResumeKey CLevelResume::Key() const { return {m_game, m_pack, m_level, m_mode}; }

CLevelResume::Found CLevelResume::Load() {
    m_loaded.clear();
    const std::string path = Path();
    if (path.empty() || !ORX::vesper::ui::Ui())
        return RESUME_NONE;
    const CGamePlayer& player = GetProfileStore()->GetCurrent();
    const SResumeOwner owner{player.GetId(), player.GetName(), GetProfileStore()->GetCurrentIndex()};
    const SResumeRead read =
        LoadPlayerResume(ORX::vesper::ui::Ui()->Files(), GetProfileStore()->GetSaveFolder(), owner, Key());
    if (!read.record) {
        if (read.error.empty())
            return RESUME_NONE;
        const std::string message = "The kept state of level " + std::to_string(m_pack) + "-" +
                                    std::to_string(m_level) + " (" + path + ") is ignored: " + read.error;
        ORX::ConsoleError(message);
        return RESUME_DAMAGED;
    }
    m_loaded = read.record->state;
    return RESUME_FOUND;
}

bool CLevelResume::Save(const CNumberLists& state) {
    const std::string path = Path();
    if (path.empty() || !ORX::vesper::ui::Ui())
        return false;
    SResumeRecord record;
    record.game = m_game;
    record.playerId = GetProfileStore()->GetCurrent().GetId();
    record.player = GetProfileStore()->GetCurrent().GetName();
    record.pack = m_pack;
    record.level = m_level;
    record.mode = m_mode;
    record.state = state;
    if (SaveResumeFile(ORX::vesper::ui::Ui()->Files(), path, record))
        return true;
    if (!m_saveFailed)
        ORX::ConsoleError("Could not write " + path);
    m_saveFailed = true;
    return false;
}

void CLevelResume::Clear() {
    const std::string path = Path();
    if (!path.empty() && ORX::vesper::ui::Ui())
        ORX::vesper::ui::Ui()->Files().RemoveFile(path);
}
