// Process entry: one running copy of each game per user, then the application main.

#include "GameStart.h"
#include "Games.h"

#include "application/GameApplication.h"
#include "core/Log.h"
#include "core/Utf.h"
#include "core/StartupTimeline.h"
#include "platform/OperatingSystem.h"
#include "platform/Platform.h"
#include "rules/RuleRandom.h"
#include "script/ScriptRunner.h"
#include "ApplicationProfiles.h"
#include "shell/MyLevels.h"
#include "shell/scenes/GameDescriptor.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kSecondInstance = -1;
constexpr int kCannotStart = 3; // 1 ends every run, 2 is a wrong command line

void RequestQuit(int) { ORX::CGameApplication::RequestQuitFromSignal(); }

// "--resources FOLDER": the installed launchers name their edition's data folder (its
// edition.xml, with game.pack in the folder above). Without it the game finds Resources beside
// itself, as in a run folder. "--import FILE" (any number) adds a puzzle or layout from another
// program to the player's "My levels". Returns false on arguments it does not know.
bool ReadArguments(int argc, char** argv, std::string& resourceRoot, std::vector<std::string>& imports) {
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--import" && i + 1 < argc) {
            std::error_code ec;
            imports.push_back(std::filesystem::absolute(argv[++i], ec).lexically_normal().string());
            continue;
        }
        if (std::string(argv[i]) == "--resources" && i + 1 < argc) {
            std::error_code ec;
            // Absolute, so nothing later depends on the working folder it was started from.
            resourceRoot = std::filesystem::absolute(argv[++i], ec).lexically_normal().string();
            if (!resourceRoot.empty() && resourceRoot.back() != '/')
                resourceRoot += '/';
        } else {
            return false;
        }
    }
    return true;
}

// The game's title in the player's language, or its product name where the texts have none.
std::u16string WindowTitle(ORX::CGameApplication& app, const CGameDescriptor& game) {
    const std::u16string title = app.Localization().GetText(game.windowTitleKey);
    return title.empty() || !app.Localization().HasText(game.windowTitleKey) ? ORX::Utf8ToUtf16(game.editionName)
                                                                              : title;
}

// The files of the save folder's import folder, then those named on the command line, go to
// the game's "My levels"; what became of each is logged and shown on the title screen.
void ImportLevels(ORX::CGameApplication& app, const CGameDescriptor& game, const std::string& saveFolder,
                  const std::vector<std::string>& files) {
    if (!game.importLevel || saveFolder.empty())
        return;
    CMyLevels store(app.Files(), saveFolder);
    store.Load();
    const LevelImporter importer = [&app, &game](const std::string& name, const std::string& bytes) {
        return game.importLevel(app.Resources(), name, bytes);
    };
    std::vector<SImportReport> reports = ImportFolder(store, importer);
    for (const std::string& file : files)
        reports.push_back(ImportIntoMyLevels(store, importer, file));
    for (const SImportReport& report : reports)
        std::fprintf(report.accepted ? stdout : stderr, "%s\n", report.message.c_str());
    ImportReportsToShow().insert(ImportReportsToShow().end(), reports.begin(), reports.end());
}

// The system's message box does not wrap its text.
std::string WrapLines(const std::string& text, std::size_t width) {
    std::string out;
    std::size_t lineLength = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos)
            end = text.size();
        const std::size_t word = end - start;
        if (lineLength > 0 && lineLength + 1 + word > width) {
            out += '\n';
            lineLength = 0;
        } else if (lineLength > 0) {
            out += ' ';
            ++lineLength;
        }
        out.append(text, start, word);
        lineLength += word;
        start = end + 1;
    }
    return out;
}

// Said on the console, in the log and, with a display, in the system's own message box: a
// window of the game would stay black without the files it failed to read.
int CannotStart(ORX::CGameApplication& app, const std::string& why) {
    const std::string text = "The game cannot start: " + why +
                             " Installing the game again mends its files; the players' saves are not touched.";
    ORX::Log().Error(text);
    std::fprintf(stderr, "%s\n", text.c_str());
    if (!ORX::HeadlessRequested())
        app.OS().ShowStartupError("The game cannot start", WrapLines(text, 72));
    return kCannotStart;
}

int StepAside(const ORX::CSingleInstance& instance, const std::vector<std::string>& imports) {
    if (!imports.empty())
        std::fprintf(instance.HandedOver() ? stdout : stderr, "%s\n",
                     instance.HandedOver() ? "The game is already running; it imports the files given."
                                           : "The game is already running and did not take the files given; "
                                             "drop them on its window.");
    return kSecondInstance;
}

int ApplicationMain(const std::string& resourceRoot, const std::vector<std::string>& imports) {
    auto app = std::make_unique<ORX::CGameApplication>();
    if (!resourceRoot.empty())
        app->Screen().resourceRoot = resourceRoot;
    ORX::SetCurrentApplication(app.get());
    // The SDL window when a display is there; headless otherwise or with ORX_HEADLESS=1.
    app->SetOperatingSystem(ORX::CreateOperatingSystem());
    app->fullscreenSize = ORX::Vector(1366.0f, 768.0f);
    app->windowedSize = ORX::Vector(1366.0f, 768.0f);

    app->Init();
    if (const std::string& why = app->Config().LoadError(); !why.empty())
        return CannotStart(*app, "its configuration " + app->Config().FileName() + " cannot be used: " + why +
                                     ". In an installed game it comes from game.pack, which may be cut off.");
    const std::string gameType = app->Config().String("game_type");
    const CGameDescriptor* game = FindGame(gameType);
    // One running copy of each game: both games of an install can run side by side.
    ORX::CSingleInstance instance(game ? game->instanceName : "ORX_UNKNOWN_GAME");
    // A second start gives its files to the running copy, which imports them as dropped files.
    instance.HandOver(imports);
    if (!instance.Acquire())
        return StepAside(instance, imports); // the running game was asked to come to the front
    // Taken in any case: two starts can hold runtime locks in different folders, and only the
    // save folder tells that they would overwrite each other's players.
    const ORX::CConfig& config = app->Config();
    const std::string saveFolder = app->Files().BuildSaveFolder(
        config.String("company_name"), config.String("product_name"), config.String("publisher_name"));
    if (!instance.AcquireFolder(saveFolder))
        return StepAside(instance, imports);
    app->SetSingleInstance(&instance);
    if (app->Config().Bool("use_log"))
        ORX::Log().Open("log.txt");
    // Logged, so a reported deal can be played again with ORX_RULES_SEED.
    RuleRandom().Reseed(StartupRuleSeed(std::getenv("ORX_RULES_SEED")));
    ORX::Log().Info("Rules seed " + std::to_string(RuleRandom().Seed()));

    if (!game)
        ORX::Log().Error("Unknown game_type \"" + gameType + "\" in the configuration; no player profiles exist.");
    else
        app->SetWindowTitle(WindowTitle(*app, *game));
    if (game)
        ImportLevels(*app, *game, saveFolder, imports);
    CreateApplicationProfileStore(*app, game);
    InstallGameStart(*app, game);

    app->Run();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    ORX::MarkStartup("main");
    std::string resourceRoot;
    std::vector<std::string> imports;
    if (!ReadArguments(argc, argv, resourceRoot, imports)) {
        std::fprintf(stderr, "usage: %s [--resources FOLDER] [--import FILE]...\n", argv[0]);
        return 2;
    }
    if (!resourceRoot.empty() && !std::filesystem::is_directory(resourceRoot)) {
        std::fprintf(stderr, "%s: no game data in %s\n", argv[0], resourceRoot.c_str());
        return 2;
    }
    ORX::ReturnFreedMemoryToSystem();
    ORX::ProcessMutex(); // exists before anything else can want it

    // Closing from the terminal or the session saves like closing the window.
    std::signal(SIGINT, RequestQuit);
    std::signal(SIGTERM, RequestQuit);
    std::signal(SIGHUP, RequestQuit);
    const int result = ApplicationMain(resourceRoot, imports);
    if (result == kSecondInstance)
        return 0;
    if (result == kCannotStart)
        return result;
    // A finished run ends with 1, as launchers of this game expect; an automation script's
    // own quit code wins over it.
    return ORX::script::CScriptRunner::Instance().RequestedExitCode().value_or(1);
}
