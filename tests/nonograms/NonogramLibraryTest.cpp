#include "nonograms/NonogramBalance.h"
#include "nonograms/NonogramColors.h"
#include "nonograms/NonogramLevelFile.h"
#include "nonograms/NonogramNumbering.h"
#include "nonograms/NonogramPaletteLayout.h"
#include "nonograms/NonogramTutorial.h"
#include "nonograms/import/NonogramImport.h"
#include "nonograms/import/NonogramTextFormats.h"
#include "ShippedPacks.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace {

const std::string kLibrary = ORX_NONOGRAM_LIBRARY;

pugi::xml_document LoadXml(const std::string& relative) {
    pugi::xml_document document;
    EXPECT_TRUE(document.load_file((kLibrary + "/" + relative).c_str())) << relative;
    return document;
}

SNonogramLevel LoadShipped(int pack, int level) {
    SNonogramLevel loaded;
    const std::string name = NonogramLevelFileName({pack, level}).substr(std::string("xml/levels_nonograms/").size());
    ReadLevelFile(LoadXml(name), ReadLevelBalance(LoadXml("balance.xml"), pack, level), loaded);
    return loaded;
}

int ReadPackCount() {
    const pugi::xml_document balance = LoadXml("balance.xml");
    const auto packs = balance.child("packs").children("pack");
    return int(std::distance(packs.begin(), packs.end()));
}

} // namespace

// The tutorial lets the player open exactly its steps' cells: painted in the step's colour, or
// empty where the step marks empty.
TEST(NonogramLibrary, FirstThreeLevelsFitTheTutorialSteps) {
    for (int index = 0; index < CNonogramTutorial::kStepCount; ++index) {
        const CNonogramTutorial::SStep& step = CNonogramTutorial::Step(index);
        if (step.cells.empty())
            continue;
        const int number = index < 12 ? 1 : index < 18 ? 2 : 3;
        const SNonogramLevel level = LoadShipped(1, number);
        ASSERT_LT(step.colour, int(level.palette.size())) << "step " << index;
        for (auto [x, y] : step.cells) {
            ASSERT_TRUE(level.Contains(x, y)) << "step " << index << " cell " << x << "," << y;
            EXPECT_EQ(level.solution[x][y], step.fill ? level.palette[std::size_t(step.colour)] : -1)
                << "step " << index << " cell " << x << "," << y;
        }
    }
}

// The build tool writes through the game's writer: each shipped file is exactly what the writer
// makes of the record read from it, and a record read with its balance entry reads back the same.
TEST(NonogramLibrary, FilesAreWhatTheWriterMakesOfTheirRecords) {
    for (int pack = 1; pack <= ShippedNonogramPacks(); ++pack)
        for (int number = 1; number <= kDefaultLevelsInPack; ++number) {
            SCOPED_TRACE("pack " + std::to_string(pack) + " level " + std::to_string(number));
            const std::string name =
                NonogramLevelFileName({pack, number}).substr(std::string("xml/levels_nonograms/").size());
            std::ifstream in(kLibrary + "/" + name, std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            SNonogramLevel plain;
            ASSERT_TRUE(ReadLevelFile(LoadXml(name), {}, plain));
            EXPECT_EQ(WriteLevelFile(plain), bytes.str());

            const SNonogramLevel shipped = LoadShipped(pack, number);
            pugi::xml_document written;
            ASSERT_TRUE(written.load_string(WriteLevelFile(shipped).c_str()));
            SNonogramLevel again;
            ReadLevelFile(written, ReadLevelBalance(LoadXml("balance.xml"), pack, number), again);
            EXPECT_EQ(again, shipped);
        }
}

TEST(NonogramLibrary, EveryPackOfTheEditionHasTwentyPlayableNamedPictures) {
    const int packs = ShippedNonogramPacks();
    EXPECT_GE(packs, 3);
    EXPECT_EQ(ReadPackCount(), packs) << "the built library holds exactly the packs the edition counts";
    std::set<std::string> names;
    std::ifstream table(ORX_NONOGRAM_NAMES);
    for (std::string line; std::getline(table, line);) {
        const std::string key = line.substr(0, line.find('\t'));
        int columns = 1;
        for (char c : line)
            columns += c == '\t';
        if (!key.empty() && key[0] != '#') {
            EXPECT_EQ(columns, 7) << key << ": a note and five translations";
            names.insert(key);
        }
    }

    const std::vector<ORX::Color> colors = ReadColorTable(LoadXml("colors.xml"));
    int previousCells = 0;
    for (int pack = 1; pack <= packs; ++pack) {
        int largest = 0;
        for (int number = 1; number <= kDefaultLevelsInPack; ++number) {
            SCOPED_TRACE("pack " + std::to_string(pack) + " level " + std::to_string(number));
            const SNonogramLevel level = LoadShipped(pack, number);
            EXPECT_GT(level.width, 0);
            EXPECT_EQ(level.width % 5, 0);
            EXPECT_EQ(level.height % 5, 0);
            EXPECT_GE(level.palette.size(), 1u);
            EXPECT_LE(level.palette.size(), std::size_t(kNonogramMaxColors)) << "one colour button per colour";
            for (int id : level.palette)
                EXPECT_LT(id, int(colors.size()));
            EXPECT_LT(level.backColor, int(colors.size()));
            EXPECT_EQ(level.startLives, LivesForSize(level.width, level.height)) << "one rule for the lives";
            EXPECT_TRUE(names.count(NonogramLevelNameKey({pack, number})));
            largest = std::max(largest, level.width * level.height);
        }
        EXPECT_GT(largest, previousCells) << "pictures grow from pack to pack";
        previousCells = largest;
    }
}

// Colours grow with the packs: the first four keep to three, pack 5 goes up to four and pack 6
// up to five, each with a good share of its pictures at the new maximum.
TEST(NonogramLibrary, LaterPacksPaintWithMoreColours) {
    struct Pack {
        int number;
        std::size_t most;
        int atMost; // pictures that use `most` colours, at least
    };
    for (const Pack pack : {Pack{1, 3, 0}, Pack{4, 3, 0}, Pack{5, 4, 8}, Pack{6, 5, 8}}) {
        if (pack.number > ShippedNonogramPacks())
            continue;
        int atMost = 0;
        for (int number = 1; number <= kDefaultLevelsInPack; ++number) {
            const SNonogramLevel level = LoadShipped(pack.number, number);
            EXPECT_LE(level.palette.size(), pack.most) << "pack " << pack.number << " level " << number;
            atMost += level.palette.size() == pack.most;
        }
        EXPECT_GE(atMost, pack.atMost) << "pack " << pack.number;
    }
}

// Every shipped picture exported as webpbn XML comes back through the import as the same level:
// its colours are shipped colours already, so each maps onto itself.
TEST(NonogramLibrary, EveryPictureExportedAsWebpbnImportsAsTheSameLevel) {
    SShippedColors shipped;
    shipped.table = ReadColorTable(LoadXml("colors.xml"));
    shipped.names.assign(shipped.table.size(), "colour");
    const int packs = ShippedNonogramPacks();
    ASSERT_GT(packs, 0);
    for (int pack = 1; pack <= packs; ++pack)
        for (int number = 1; number <= kDefaultLevelsInPack; ++number) {
            SCOPED_TRACE("pack " + std::to_string(pack) + " level " + std::to_string(number));
            SNonogramLevel level = LoadShipped(pack, number);
            level.colorTable = shipped.table;
            SImportedPuzzle read;
            std::string reason;
            ASSERT_TRUE(ReadWebpbn(WriteWebpbn(PuzzleFromLevel(level)), read, reason)) << reason;
            const SNonogramImport imported = ImportNonogram(read, shipped);
            ASSERT_TRUE(imported.ok) << imported.reason;
            EXPECT_EQ(imported.level.palette, level.palette);
            EXPECT_EQ(imported.level.solution, level.solution);
        }
}
