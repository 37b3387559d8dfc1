#include "application/GameApplication.h"
#include "core/Log.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

const char* kHead = "<html><head><title>Orxen Games - Log File</title><style TYPE='text/css'>\n"
                    ".normal{color: #000000; font-size: 16px;} \n"
                    ".info{color: #014e9b; font-size: 16px;} \n"
                    ".error{color: #9b2201; font-size: 18px; font-weight: bold;} \n"
                    ".success{color: #327e04; font-size: 18px; font-weight: bold;} \n"
                    "</style></head><body>\n";

// Runs the test inside a temp working folder, where the log files are written.
class LogFiles : public testing::Test {
protected:
    void SetUp() override {
        previous = std::filesystem::current_path();
        std::filesystem::current_path(folder.Path());
    }
    void TearDown() override { std::filesystem::current_path(previous); }

    TempFolder folder;
    std::filesystem::path previous;
};

} // namespace

TEST_F(LogFiles, WritesHeadAndEachLevelUnescaped) {
    ORX::CLog log;
    log.SetConsoleEnabled(false);
    ASSERT_TRUE(log.Open("log.html"));
    log.Message("plain <b>");
    log.Error("broken");
    log.Info("note");
    log.Success("done");
    EXPECT_EQ(TempFolder::Read("log.html"), std::string(kHead) + "<div class='normal'>\tplain <b></div>\n"
                                                                 "<div class='error'>Error:\tbroken</div>\n"
                                                                 "<div class='info'>Info:\tnote</div>\n"
                                                                 "<div class='success'>Success:\tdone</div>\n");
}

TEST_F(LogFiles, ReopeningLeavesTheFirstFileAsWritten) {
    ORX::CLog log;
    log.SetConsoleEnabled(false);
    log.Open("log.html");
    log.Message("early");
    log.Open("log.txt");
    log.Message("late");
    EXPECT_EQ(TempFolder::Read("log.html"), std::string(kHead) + "<div class='normal'>\tearly</div>\n");
    EXPECT_EQ(TempFolder::Read("log.txt"), std::string(kHead) + "<div class='normal'>\tlate</div>\n");
}

TEST_F(LogFiles, UnwritableFileKeepsLoggingToConsoleOnly) {
    ORX::CLog log;
    log.SetConsoleEnabled(false);
    EXPECT_FALSE(log.Open("no/such/folder/log.html"));
    log.Error("still fine");
}

TEST_F(LogFiles, UseLogOpensHtmlLogDuringInit) {
    folder.Write("res/xml/config.xml", R"(<elements><element id="use_log" type="bool" value="true"/></elements>)");
    ORX::Log().SetConsoleEnabled(false);
    {
        ORX::CGameApplication app;
        app.Screen().resourceRoot = folder.Str() + "/res/";
        app.Init();
        ORX::Log().Message("after init");
    }
    ORX::Log().SetConsoleEnabled(true);
    std::string html = TempFolder::Read("log.html");
    EXPECT_EQ(html.rfind(kHead, 0), 0u);
    EXPECT_NE(html.find("after init"), std::string::npos);
}
