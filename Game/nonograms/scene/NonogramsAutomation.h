#pragma once

// orx.nonograms.cell, palette, state, progress and use_player for automation scripts
// (docs/scripting.md).
void RegisterNonogramsAutomation();
