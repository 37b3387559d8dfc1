#include "sound/SoundList.h"

#include <gtest/gtest.h>

TEST(SoundList, ReadsAttributesWithDefaultsAndKeepsTheFirstOfEachName) {
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(R"(
        <list>
          <sound name="click" path="sounds/click.ogg" volume="0.7" group="sounds"/>
          <sound name="theme" path="music/theme.ogg" streamed="true" looped="Yes" group="music"/>
          <other name="ignored" path="x.ogg"/>
          <sound name="click" path="sounds/other.ogg" volume="0.2"/>
          <sound name="bare"/>
        </list>)"));
    const auto list = ORX::ParseSoundList(document);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].name, "click");
    EXPECT_EQ(list[0].path, "sounds/click.ogg") << "the first definition wins";
    EXPECT_FLOAT_EQ(list[0].volume, 0.7f);
    EXPECT_FALSE(list[0].streamed);
    EXPECT_EQ(list[1].group, "music");
    EXPECT_TRUE(list[1].streamed);
    EXPECT_TRUE(list[1].looped);
    EXPECT_EQ(list[2].name, "bare");
    EXPECT_EQ(list[2].path, "");
    EXPECT_FLOAT_EQ(list[2].volume, 1.0f);
    EXPECT_FALSE(list[2].looped);
    EXPECT_EQ(list[2].group, "");
}

TEST(SoundList, FlagsLookOnlyAtTheFirstCharacter) {
    const std::pair<const char*, bool> cases[] = {
        {"1", true},  {"true", true},   {"True", true}, {"yes", true}, {"Y", true},      {"10", true},
        {"0", false}, {"false", false}, {"no", false},  {"", false},   {" true", false}, {"on", false},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(ORX::ParseSoundFlag(text), expected) << '"' << text << '"';
    EXPECT_FALSE(ORX::ParseSoundFlag(nullptr));
}
