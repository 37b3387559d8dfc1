#include "core/Log.h"
#include "resources/EditionsMap.h"
#include "resources/FileSystem.h"
#include "resources/Localization.h"
#include "resources/ResourcesManager.h"

#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

std::string Cell(const std::string& text) { return "<Cell><Data>" + text + "</Data></Cell>"; }

std::string Row(std::initializer_list<std::string> cells) {
    std::string row = "<Row>";
    for (const auto& c : cells)
        row += Cell(c);
    return row + "</Row>";
}

class Localization : public testing::Test {
protected:
    void SetUp() override {
        ORX::Log().SetConsoleEnabled(false);
        std::filesystem::create_directories(folder.Path() / "localization/en");
        std::filesystem::create_directories(folder.Path() / "localization/ru");
        std::filesystem::create_directories(folder.Path() / "localization/de");
    }
    void TearDown() override { ORX::Log().SetConsoleEnabled(true); }

    void WriteSheet(const std::string& rows) {
        folder.Write("xml/strings.xml", "<Workbook><Worksheet><Table>" + Row({"title"}) +
                                            Row({"key", "note", "en", "ru"}) + rows +
                                            "</Table></Worksheet></Workbook>");
    }
    void Load(const std::string& preferred, const std::string& configured = "") {
        texts.Load(resources, files, "xml/strings.xml", preferred, configured);
    }

    TempFolder folder;
    ORX::CEditionsMap editions;
    ORX::CFileSystem files{folder.Str() + "/", editions};
    ORX::CResourcesManager resources{files};
    ORX::CLocalization texts;
};

} // namespace

TEST_F(Localization, SpreadsheetRowsHeadingsAndRepeatedKeys) {
    WriteSheet(Row({"hello", "", "Hello", "Привет"}) +
               "<Row><Cell ss:MergeAcross=\"3\"><Data>Section</Data></Cell></Row>" +
               Row({"", "", "skipped", "skipped"}) + Row({"bye", "a note", "Bye", ""}) +
               Row({"hello", "", "Hello again", "Снова"}) + Row({"short", "", "Short"}) +
               Row({"after", "", "After", "После"}));
    Load("ru");
    EXPECT_EQ(texts.GetText("hello"), u"Снова") << "a key defined twice takes its later row";
    EXPECT_EQ(texts.GetText("bye"), u"!no_text!");
    EXPECT_EQ(texts.GetText("short"), u"!no_text!") << "a row missing trailing cells";
    EXPECT_EQ(texts.GetText("after"), u"После") << "keys after short rows stay aligned";
    EXPECT_EQ(texts.GetText("Section"), u"default_text");
    EXPECT_EQ(texts.GetText("missing"), u"default_text");
}

TEST_F(Localization, ReferencesResolveOnceAndLoopsStop) {
    WriteSheet(Row({"target", "", "Target", "Цель"}) + Row({"ref", "", "#target", "#target"}) +
               Row({"loop_a", "", "#loop_b", "#loop_b"}) + Row({"loop_b", "", "#loop_a", "#loop_a"}) +
               Row({"self", "", "#self", "#self"}));
    Load("en");
    const std::u16string& first = texts.GetText("ref");
    EXPECT_EQ(first, u"Target");
    EXPECT_EQ(&texts.GetText("ref"), &first) << "stored in place: the same entry answers directly";
    EXPECT_EQ(texts.GetText("loop_a"), u"default_text");
    EXPECT_EQ(texts.GetText("self"), u"default_text");
}

TEST_F(Localization, LocaleChoice) {
    WriteSheet(Row({"k", "", "en text", "ru text"}));
    struct Case {
        const char* preferred;
        const char* configured;
        const char* environment;
        const char* expected;
    } cases[] = {
        {"ru", "de", "", "ru"},        {"", "ru", "", "ru"}, {"fr", "", "", "en"}, // no localization/fr folder
        {"", "", "de_DE.UTF-8", "de"}, // empty locale: the user's environment
        {"", "", "pt_BR.UTF-8", "en"}, // environment language not shipped
        {"", "", "C", "en"},
    };
    for (const auto& c : cases) {
        setenv("LC_ALL", c.environment, 1);
        Load(c.preferred, c.configured);
        EXPECT_EQ(texts.GetLocale(), c.expected) << c.preferred << "/" << c.configured << "/" << c.environment;
    }
    unsetenv("LC_ALL");
    Load("de");
    EXPECT_EQ(texts.GetText("k"), u"en text") << "a language without a column reads English";
    EXPECT_EQ(texts.GetText("unknown"), u"default_text");
}

TEST_F(Localization, NativeFormatFillsMissingTranslations) {
    folder.Write("xml/strings.xml",
                 R"(<root version="QVT"><languages><language name="en"/><language name="ru"/></languages>
        <strings><s key="a" en="A" ru="А"/><s key="b" en="B"/></strings></root>)");
    Load("ru");
    EXPECT_EQ(texts.GetText("a"), u"А");
    EXPECT_EQ(texts.GetText("b"), u"!!!TRANSLATE ME - b!!!");
}

// A language listed twice once shifted every text of that language from the second key on.
TEST_F(Localization, ALanguageListedTwiceKeepsItsFirstColumnInBothFormats) {
    const std::string sheet = "<Workbook><Worksheet><Table>" + Row({"title"}) +
                              Row({"key", "note", "ru", "en", "ru"}) + Row({"a", "", "А", "A", "x"}) +
                              Row({"b", "", "Б", "B", "y"}) + "</Table></Worksheet></Workbook>";
    const std::string native = R"(<root version="QVT"><languages><language name="ru"/><language name="en"/>
        <language name="ru"/></languages><strings><s key="a" en="A" ru="А"/><s key="b" en="B" ru="Б"/></strings></root>)";
    for (const auto& [path, table] : {std::pair{"xml/sheet.xml", sheet}, std::pair{"xml/native.xml", native}}) {
        folder.Write(path, table);
        ORX::test::CLogCapture capture;
        texts.Load(resources, files, path, "ru", "");
        EXPECT_EQ(texts.GetText("a"), u"А") << path;
        EXPECT_EQ(texts.GetText("b"), u"Б") << path;
        EXPECT_NE(capture.Text().find(std::string(path) + ": the language \"ru\" is listed more than once"),
                  std::string::npos)
            << path;
        texts.Load(resources, files, path, "en", "");
        EXPECT_EQ(texts.GetText("b"), u"B") << path;
    }
}

// A table that cannot be read once put "default_text" on every label; each key made readable
// at least tells the player what the label is for, and the message names the file and why.
TEST_F(Localization, UnreadableTableShowsReadableKeys) {
    const struct {
        const char* content; // nullptr: no file
        const char* why;
    } cases[] = {
        {nullptr, "(no such file)"},
        {"<Workbook><Worksheet><Table><Row><Cell><Da", "(not well-formed XML ("},
        {"<Workbook/>", "(no texts in it)"},
    };
    for (const auto& c : cases) {
        resources.Purge();
        std::filesystem::remove(folder.Path() / "xml/strings.xml");
        if (c.content)
            folder.Write("xml/strings.xml", c.content);
        ORX::test::CLogCapture capture;
        Load("ru");
        EXPECT_EQ(texts.GetText("button_ok"), u"Button ok") << c.why;
        EXPECT_EQ(texts.GetText("level_name_1_3"), u"Level name 1 3");
        EXPECT_EQ(&texts.GetText("button_ok"), &texts.GetText("button_ok")) << "one text per key, kept";
        EXPECT_FALSE(texts.HasText("button_ok")) << "a stand-in is no text of the table (window titles ask)";
        EXPECT_NE(capture.Text().find("The texts in xml/strings.xml cannot be read " + std::string(c.why)),
                  std::string::npos)
            << capture.Text();
    }
    resources.Purge();
    WriteSheet(Row({"button_ok", "", "OK", "ОК"}));
    Load("ru");
    EXPECT_EQ(texts.GetText("button_ok"), u"ОК") << "a table read again is used again";
    EXPECT_TRUE(texts.HasText("button_ok"));
    EXPECT_EQ(texts.GetText("missing"), u"default_text");
    EXPECT_FALSE(texts.HasText("missing"));
}
