// The edition file and its resources map: the input holds edition.xml and the map of the
// edition it names, cut at the file marker (the map is written for every edition name the
// first part could give: its own, and the default).
#include "FuzzFolder.h"
#include "FuzzTarget.h"

#include "resources/Config.h"
#include "resources/EditionsMap.h"

ORX_FUZZ_TARGET(editions) {
    static ORX::fuzz::CFuzzFolder folder;
    ORX::fuzz::SilenceLog();
    folder.Clear();
    const auto parts = ORX::fuzz::SplitFiles(data, size, 2);
    folder.Write("edition.xml", parts[0]);
    folder.Write("xml/editions/desktop_paid/resources_map.xml", parts[1]);
    ORX::CConfig edition;
    edition.Load(folder.Resources(), "edition.xml");
    const std::string name = edition.String("edition");
    if (!name.empty() && name.find("..") == std::string::npos && name.size() < 64)
        folder.Write("xml/editions/" + name + "/resources_map.xml", parts[1]);
    folder.Resources().Purge();
    ORX::CEditionsMap editions;
    editions.Load(folder.Resources(), "edition.xml", "xml/editions");
    editions.Resolve("xml/config.xml");
    return 0;
}
