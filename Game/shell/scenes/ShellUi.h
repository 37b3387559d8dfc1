#pragma once

#include "ui/BaseWidget.h"

#include <functional>
#include <string>

namespace ORX::vesper::ui {
class CWindowWidget;
}
namespace ORX::vesper::helpers {
class CActionQueue;
}
class CGamePlayer;
struct CGameDescriptor;

// Small helpers every shell screen uses: texts, clicks, sounds and the configuration.
namespace ShellUi {

using ORX::vesper::ui::CBaseWidget;

std::u16string Text(const std::string& key);
// Whether the texts give the key a text of its own.
bool HasText(const std::string& key);
// Every "what" in text replaced by "with" (texts are patterns such as "Pack %s").
std::u16string Replace(std::u16string text, const std::u16string& what, const std::u16string& with);
// Sets the text of a text widget (or text button) found by tag; false when there is none.
bool SetText(CBaseWidget* root, int tag, const std::u16string& text);
// Calls action when the button (picture or text button) tagged tag is clicked; false when missing.
bool OnClick(CBaseWidget* root, int tag, std::function<void()> action);
void PlaySound(const std::string& name);
void StopSound(const std::string& name);
std::string ConfigString(const std::string& key, const std::string& fallback = "");
int ConfigInt(const std::string& key, int fallback);
bool ConfigBool(const std::string& key, bool fallback);
// The game that runs; null before start-up.
const CGameDescriptor* Game();
// The running game's name of a pack (counted from 1).
std::u16string PackName(int pack);
// The current profile; null only before the profile store exists.
CGamePlayer* CurrentProfile();
void SaveCurrentProfile();
// Puts the window on top of parent (detaching it from a former parent) and shows it.
void ShowOn(ORX::vesper::ui::CWindowWidget* window, CBaseWidget* parent);
// An action queue child of owner that runs the steps; the callbacks run once each.
ORX::vesper::helpers::CActionQueue* Sequence(CBaseWidget* owner);
void AddCallback(ORX::vesper::helpers::CActionQueue* queue, std::function<void()> call);
// The part of the design space the window shows now (1366 x 768 before there is a window).
ORX::Vector VisibleArea();
// Scales a picture, keeping its proportions, so that it just covers the area around its centre.
void CoverArea(CBaseWidget* picture, ORX::Vector area);
// The one-button (accept == nullptr, mode 0) or yes/no dialog over parent.
void ShowDialog(CBaseWidget* parent, const std::string& titleKey, const std::u16string& message,
                std::function<void()> accept = {}, bool yesNo = false);

} // namespace ShellUi
