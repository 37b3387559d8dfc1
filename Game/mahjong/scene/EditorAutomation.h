#pragma once

// orx.mahjong.editor(), orx.mahjong.tester() and orx.mahjong.level_file(pack, level) for
// automation scripts (docs/scripting.md).
void RegisterEditorAutomation();
