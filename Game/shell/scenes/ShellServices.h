#pragma once

// What the game scenes ask of the shell around them.

// Starts the in-game playlist (the configuration's `in_game_music_xml`); stops it again.
void StartInGameMusic();
void StopInGameMusic();
// Leaves the game for the title scene.
void ReturnToTitle();
// The final comic after the last level of the library, then the title.
void PlayFinalComic();
