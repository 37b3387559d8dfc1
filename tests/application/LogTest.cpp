/*
 * Compares what the log writes to its file, prints on the console and passes to its listeners.
 * Tests with their own CLog check the file format, reopening and a failed open; the others go
 * through the global ORX::Log(). All run inside a temporary working folder, because the logs are
 * opened by relative names. The global log outlives each test, so its console setting has to be
 * put back.
 */
#include "application/GameApplication.h"
#include "core/Log.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// The page head is compared byte for byte, so any change to the log's styles or title has to be
// repeated here.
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
        // The old folder has to be saved before the switch. TearDown goes back to it before the
        // members are destroyed, so the process is no longer inside the temp folder when that
        // object goes.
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
    // Keeps the sample lines out of the test run's own output; the file is written all the same.
    log.SetConsoleEnabled(false);
    ASSERT_TRUE(log.Open("log.html"));
    log.Message("plain <b>");
    log.Error("broken");
    log.Info("note");
    log.Success("done");
    // The log is still open while the file is read, so each line must reach the file as it is
    // written, not when the log closes.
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
    // Opening a second name switches the output: "late" must not appear in the first file. The
    // .txt file gets the same HTML head.
    log.Open("log.txt");
    log.Message("late");
    EXPECT_EQ(TempFolder::Read("log.html"), std::string(kHead) + "<div class='normal'>\tearly</div>\n");
    EXPECT_EQ(TempFolder::Read("log.txt"), std::string(kHead) + "<div class='normal'>\tlate</div>\n");
}

TEST_F(LogFiles, UnwritableFileKeepsLoggingToConsoleOnly) {
    ORX::CLog log;
    log.SetConsoleEnabled(false);
    EXPECT_FALSE(log.Open("no/such/folder/log.html"));
    // After a failed open there is no file to write to, and logging must still go through without
    // a crash.
    log.Error("still fine");
}

TEST_F(LogFiles, UseLogOpensHtmlLogDuringInit) {
    folder.Write("res/xml/config.xml", R"(<elements><element id="use_log" type="bool" value="true"/></elements>)");
    ORX::Log().SetConsoleEnabled(false);
    {
        ORX::CGameApplication app;
        // The root has to be set before Init, which reads use_log from the config below it.
        app.Screen().resourceRoot = folder.Str() + "/res/";
        app.Init();
        ORX::Log().Message("after init");
    }
    ORX::Log().SetConsoleEnabled(true);
    std::string html = TempFolder::Read("log.html");
    // Init may log lines of its own, so the test checks the beginning and searches for the message
    // instead of comparing the whole file.
    EXPECT_EQ(html.rfind(kHead, 0), 0u);
    EXPECT_NE(html.find("after init"), std::string::npos);
}

// Developer notices are lines of the log like any other: filed, heard at their level, and printed
// once in the console's form, even while the log's own console output is silenced.
TEST_F(LogFiles, ConsoleNoticesReachTheFileAndTheListenersOnce) {
    struct Case {
        const char* name;
        std::function<void()> write;
        ORX::LogLevel level;
        const char* text;    // as listeners receive it
        const char* printed; // as the console shows it
        const char* filed;
        bool notice; // printed while the log is silenced
    };
    // Three forms of one message: listeners get the bare text, the console puts "ERROR: " before
    // errors, and the file adds its own label and class. ConsolePrint reports LOG_CONSOLE whatever
    // the colour, but the colour picks the class in the file: green becomes success and red error.
    const Case cases[] = {
        {"ConsoleError", [] { ORX::ConsoleError("no such file"); }, ORX::LOG_ERROR, "no such file",
         "ERROR: no such file", "<div class='error'>Error:\tno such file</div>\n", true},
        {"ConsoleNotice", [] { ORX::ConsoleNotice("entry skipped"); }, ORX::LOG_NORMAL, "entry skipped",
         "entry skipped", "<div class='normal'>\tentry skipped</div>\n", true},
        {"ConsolePrint green", [] { ORX::ConsolePrint(ORX::CONSOLE_GREEN, "Pair to win : 3"); }, ORX::LOG_CONSOLE,
         "Pair to win : 3", "Pair to win : 3", "<div class='success'>Success:\tPair to win : 3</div>\n", true},
        {"ConsolePrint red", [] { ORX::ConsolePrint(ORX::CONSOLE_RED, "odd tile count"); }, ORX::LOG_CONSOLE,
         "odd tile count", "odd tile count", "<div class='error'>Error:\todd tile count</div>\n", true},
        {"Log().Error", [] { ORX::Log().Error("broken"); }, ORX::LOG_ERROR, "broken", "ERROR: broken",
         "<div class='error'>Error:\tbroken</div>\n", false},
    };
    for (bool silenced : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (silenced ? ", log silenced" : ""));
            // Opening log.txt again for every pass starts it afresh, so the file holds the head
            // and exactly one line.
            ASSERT_TRUE(ORX::Log().Open("log.txt"));
            ORX::Log().SetConsoleEnabled(!silenced);
            std::vector<ORX::SLogLine> heard;
            // The listener refers to the local vector, so it must be removed before that vector
            // goes out of scope.
            const int listener = ORX::Log().AddListener([&heard](const ORX::SLogLine& line) { heard.push_back(line); });
            testing::internal::CaptureStdout();
            c.write();
            const std::string console = testing::internal::GetCapturedStdout();
            // Clean-up comes before the checks, because a failing ASSERT below leaves the test at
            // once and would otherwise keep the listener registered and the console silenced.
            ORX::Log().RemoveListener(listener);
            ORX::Log().SetConsoleEnabled(true);

            // Developer notices print in both passes. A plain Log().Error prints just in the
            // first, when the console is enabled.
            const bool shown = c.notice || !silenced;
            EXPECT_EQ(console, shown ? std::string(c.printed) + "\n" : std::string()) << "printed once at most";
            ASSERT_EQ(heard.size(), 1u);
            EXPECT_EQ(heard[0].level, c.level);
            EXPECT_EQ(heard[0].text, c.text);
            // The line also tells listeners what was printed; the value is empty when nothing
            // reached the console.
            EXPECT_EQ(heard[0].printed, shown ? std::optional<std::string>(c.printed) : std::nullopt);
            EXPECT_EQ(TempFolder::Read("log.txt"), std::string(kHead) + c.filed);
        }
    }
}
