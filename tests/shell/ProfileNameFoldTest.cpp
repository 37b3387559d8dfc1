#include "shell/ProfileNameFold.h"

#include <gtest/gtest.h>

TEST(ProfileNameFold, FoldsEveryShippedAlphabet) {
    struct Case {
        const char* upper;
        const char* lower;
    };
    const Case same[] = {
        {"PLAYER One", "player one"},
        {"ÀÉÎÕÜ ÇÑ Ÿ", "àéîõü çñ ÿ"}, // Latin-1, French and Spanish
        {"STRASSE", "straße"},        // German sharp s
        {"ẞ", "ss"},
        {"ĀĒĪŌŪ ŁŚŹŻ ŇŘ", "āēīōū łśźż ňř"}, // Latin Extended-A
        {"ЁЖИК Ї Ў", "ёжик ї ў"},           // Cyrillic, with the Ѐ..Џ block
        {"ΣΟΦΊΑ", "σοφία"},
        {"ΟΔΥΣΣΕΥΣ", "οδυσσευς"}, // final sigma folds with sigma
    };
    for (const Case& c : same)
        EXPECT_EQ(FoldNameCase(c.upper), FoldNameCase(c.lower)) << c.upper;

    const Case different[] = {{"Anna", "Anne"}, {"Ё", "Е"}, {"É", "E"}, {"Ø", "O"}};
    for (const Case& c : different)
        EXPECT_NE(FoldNameCase(c.upper), FoldNameCase(c.lower)) << c.upper;
}

TEST(ProfileNameFold, InvalidBytesPassThroughWithoutHarm) {
    const std::string broken = std::string("A\xC3") + "B\xFF" + "\xE2\x82";
    EXPECT_EQ(FoldNameCase(broken), std::string("a\xC3") + "b\xFF" + "\xE2\x82");
    EXPECT_EQ(FoldNameCase(""), "");
    EXPECT_EQ(FoldNameCase("😀X"), "😀x");
}
