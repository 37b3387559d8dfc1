#pragma once

namespace ORX::vesper::ui {
class CBaseWidget;
}

// Tells the player once what became of the files imported at start-up: one line per file,
// naming it and either its place in "My levels" or why it was refused. Waits for a later
// call while another dialog is open.
void ShowImportReports(ORX::vesper::ui::CBaseWidget* parent);
