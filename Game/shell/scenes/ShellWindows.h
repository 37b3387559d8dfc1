#pragma once

class CAddPlayerWindow;
class CGameModeWindow;
class CSelectLevelWindow;
class CSelectPackWindow;
class CPlayersWindow;
class CTrophiesWindow;
class CTrophyWindow;
class CCreditsWindow;
class COptionsWindow;

// The shell's persistent windows: one each for the whole run, built by the preloader or on
// first use.
namespace ShellWindows {

CAddPlayerWindow* AddPlayer();
CGameModeWindow* GameMode();
CSelectLevelWindow* SelectLevel();
CSelectPackWindow* SelectPack();
CPlayersWindow* Players();
CTrophiesWindow* Trophies();
CTrophyWindow* TrophyPopup();
CCreditsWindow* Credits();
COptionsWindow* Options();

// The current profile's music and sound volumes on the sound groups.
void ApplyProfileVolumes();
// The game's own cursor picture shows when the current profile wants it.
void ApplyCursor();

} // namespace ShellWindows
