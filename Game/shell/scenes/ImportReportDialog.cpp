#include "shell/scenes/ImportReportDialog.h"

#include "core/Utf.h"
#include "shell/MyLevels.h"
#include "shell/scenes/ShellUi.h"
#include "ui/ConfirmWindow.h"

void ShowImportReports(ORX::vesper::ui::CBaseWidget* parent) {
    std::vector<SImportReport>& reports = ImportReportsToShow();
    if (reports.empty() || ORX::vesper::ui::CConfirmWindow::Shared()->IsOpen())
        return;
    std::u16string message;
    for (const SImportReport& report : reports) {
        if (!message.empty())
            message += u"\n";
        message += ORX::Utf8ToUtf16(report.message);
    }
    reports.clear();
    ShellUi::ShowDialog(parent, "dialog_import_title", message);
}
