#include "core/Utf.h"

#include <gtest/gtest.h>

TEST(Utf, RoundTripsEveryPlane) {
    const std::string text = "Aé Ж 中 😀";
    std::u16string wide = ORX::Utf8ToUtf16(text);
    EXPECT_EQ(wide, u"Aé Ж 中 😀");
    EXPECT_EQ(wide.size(), 9u) << "the emoji is a surrogate pair";
    EXPECT_EQ(ORX::Utf16ToUtf8(wide), text);
}

TEST(Utf, MalformedInputBecomesReplacementCharacters) {
    EXPECT_EQ(ORX::Utf8ToUtf16("a\xC3"), u"a\uFFFD") << "truncated sequence";
    EXPECT_EQ(ORX::Utf8ToUtf16("\xC0\xAF"), u"\uFFFD") << "overlong form";
    EXPECT_EQ(ORX::Utf8ToUtf16("\xFF"), u"\uFFFD");
    EXPECT_EQ(ORX::Utf16ToUtf8(u"\xD800x"), "\xEF\xBF\xBDx") << "lone surrogate";
}
