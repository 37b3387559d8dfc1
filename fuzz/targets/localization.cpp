// A text table, either format (spreadsheet XML or the native "QVT" table), then look-ups that
// follow references.
#include "FuzzFolder.h"
#include "FuzzTarget.h"

#include "resources/Localization.h"

ORX_FUZZ_TARGET(localization) {
    static ORX::fuzz::CFuzzFolder folder;
    ORX::fuzz::SilenceLog();
    folder.Clear();
    folder.Write("xml/strings.xml", std::string(reinterpret_cast<const char*>(data), size));
    for (const char* language : {"en", "ru"})
        folder.Write(std::string("localization/") + language + "/.keep", "");
    ORX::CLocalization texts;
    texts.Load(folder.Resources(), folder.Files(), "xml/strings.xml", size % 2 ? "ru" : "en", "");
    for (const char* key : {"title", "ok", "a", "b", "loop", "#", ""})
        texts.GetText(key);
    return 0;
}
