#pragma once

#include "nonograms/NonogramNumbering.h"

#include <pugixml.hpp>

// The packs the Nonograms edition offers: its configuration's levels_count in packs of
// levels_in_pack (the library tests check that each of them is built and complete).
inline int ShippedNonogramPacks() {
    pugi::xml_document config;
    if (!config.load_file(ORX_NONOGRAM_CONFIG))
        return 0;
    int levels = 0, inPack = kDefaultLevelsInPack;
    for (pugi::xml_node element : config.document_element().children("element")) {
        const std::string id = element.attribute("id").as_string();
        if (id == "levels_count")
            levels = element.attribute("value").as_int();
        else if (id == "levels_in_pack")
            inPack = element.attribute("value").as_int();
    }
    return inPack > 0 ? levels / inPack : 0;
}
