#pragma once

// What the files of CSceneMahjong share: the tags of its screens and small helpers.

#include "mahjong/scene/SceneMahjong.h"
#include "shell/scenes/ShellUi.h"

#include <string>

class CGamePlayer;
namespace ORX::vesper::ui {
class CBaseWidget;
}

namespace MahjongScreen {

enum Tags {
    TAG_PAUSE = 100,
    TAG_SHUFFLE = 101,
    TAG_DARKEN = 102,
    TAG_UNDO = 103,
    TAG_BACKGROUND = 200,
    TAG_FADE = 201,
    TAG_STEPS = 202,
    TAG_GOLD = 203,
    TAG_CHARGE_FRAME = 204,
    TAG_CHARGE_FILL = 205,
    TAG_TUTORIAL = 206,
    TAG_UNDO_PANEL = 207,
    TAG_POINTER_DARKEN = 210,
    TAG_POINTER_SHUFFLE = 211,
    TAG_BOARD = 300,
    TAG_WINDOWS = 301,
    TAG_PAUSE_HOST = 302,
    TAG_QUEUES = 303,
    TAG_TEXT = 1,
};
// Window children.
enum WindowTags {
    GOALS_CLOSE = 100,
    TEXT_GOLD = 400,
    TEXT_SILVER = 401,
    TEXT_THREE = 402,
    TEXT_CAPTION = 450,
};

// 0..1 from std::rand, for animations only: the rules draw from RuleRandom().
float RandomUnit();
using ShellUi::Replace;
std::u16string Number(int value);
// The label `tag` under `parent` with its "%s" replaced by `text`.
void SetTemplate(ORX::vesper::ui::CBaseWidget* parent, int tag, const std::u16string& text);
// The current player; a level started without one (a script, a developer start) makes one with
// the default name, so its result is kept.
CGamePlayer* CurrentPlayer();

} // namespace MahjongScreen
