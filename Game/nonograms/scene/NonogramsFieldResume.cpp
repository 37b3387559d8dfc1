// CNonogramsField: showing again a level left in the middle.
#include "nonograms/scene/NonogramsField.h"

bool CNonogramsField::RestoreState(const CNonogramPlay::SavedState& state) {
    if (!m_rules.RestoreState(state))
        return false;
    const CNonogramPlay& play = *m_rules.Play();
    m_view.ShowAllNow(play);
    ShowLives(false);
    ShowHint();
    m_panel.ShowSelection(play.Selected(), false);
    return true;
}
