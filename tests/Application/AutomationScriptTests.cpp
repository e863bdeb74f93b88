/*
 * Checks how the text of an automation script becomes a list of timed actions, and how a script
 * with a mistake is turned down. A good script yields its actions in order, each with its seconds,
 * kind, point or path, and line number. A bad one yields no script at all and fills in a problem
 * text instead. The last test goes through real files, where the path takes the place of the name
 * given to the parser.
 */
#include "support/TemporaryDirectory.h"

#include <UIKit/AutomationScript.h>

#include <gtest/gtest.h>

#include <fstream>

namespace {

using Kind = AutomationAction::Kind;

// The fixed name run.txt is what the parser puts in front of a problem, so expected texts can be
// written as "run.txt:3: ...".
std::optional<AutomationScript> parse(const std::string& text, std::string& problem)
{
    return AutomationScript::parse(text, "run.txt", problem);
}

TEST(AutomationScriptTest, ReadsEveryActionWithItsSecondsArgumentsAndLine)
{
    std::string problem;
    auto script = parse("# a comment\n"
                        "\n"
                        "0.5 tap 10 20\n"
                        "1 press 1.5 -2\n"
                        "  1.25\tmove 3 4  \n"
                        "2 release 5 6\n"
                        "3 screenshot out/shot one.png\n"
                        "3 dump views.json\n"
                        "4 memory-warning\n"
                        "5 background\r\n"
                        "6 foreground\n"
                        "   # indented comment\n"
                        "7 quit\n",
        problem);
    ASSERT_TRUE(script) << problem;
    const auto& actions = script->actions();
    // Thirteen lines less two comments and one blank leave ten. The count must hold before the
    // loop below, which uses an action's index to read the fixed table of ten.
    ASSERT_EQ(actions.size(), 10u);

    struct Expected {
        double seconds;
        Kind kind;
        CGPoint point;
        std::string path;
        int line;
    };
    const Expected expected[] = {
        { 0.5, Kind::Tap, { 10, 20 }, "", 3 },
        { 1, Kind::Press, { 1.5, -2 }, "", 4 },
        { 1.25, Kind::Move, { 3, 4 }, "", 5 },
        { 2, Kind::Release, { 5, 6 }, "", 6 },
        { 3, Kind::Screenshot, {}, "out/shot one.png", 7 },
        { 3, Kind::Dump, {}, "views.json", 8 },
        { 4, Kind::MemoryWarning, {}, "", 9 },
        { 5, Kind::Background, {}, "", 10 },
        { 6, Kind::Foreground, {}, "", 11 },
        { 7, Kind::Quit, {}, "", 13 },
    };
    for (size_t i = 0; i < actions.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(actions[i].seconds, expected[i].seconds);
        EXPECT_EQ(actions[i].kind, expected[i].kind);
        EXPECT_EQ(actions[i].point, expected[i].point);
        EXPECT_EQ(actions[i].path, expected[i].path);
        EXPECT_EQ(actions[i].line, expected[i].line);
    }
}

TEST(AutomationScriptTest, ABadLineRefusesTheScriptWithItsLineNumber)
{
    struct Case {
        std::string badLine;
        std::string problem;
    };
    const Case cases[] = {
        { "1 tapp 1 2", "unknown action 'tapp'" },
        { "soon tap 1 2", "'soon' is not a number of seconds" },
        { "-1 quit", "'-1' is not a number of seconds" },
        { "nan quit", "'nan' is not a number of seconds" },
        { "2", "no action after the seconds" },
        { "1 tap 1", "tap takes two numbers, X Y" },
        { "1 move 1 2 3", "move takes two numbers, X Y" },
        { "1 press x 2", "press takes two numbers, X Y" },
        { "1 screenshot", "screenshot takes a PATH" },
        { "1 quit now", "quit takes no arguments" },
        { "1 memory-warning 3", "memory-warning takes no arguments" },
    };
    for (const Case& bad : cases) {
        SCOPED_TRACE(bad.badLine);
        std::string problem;
        // The bad line is third, between good ones, so the number in the problem has to be 3, and
        // the good lines do not save the script.
        auto script = parse("# fine\n0 tap 1 1\n" + bad.badLine + "\n9 quit\n", problem);
        EXPECT_FALSE(script);
        EXPECT_EQ(problem, "run.txt:3: " + bad.problem);
    }
}

TEST(AutomationScriptTest, AnEmptyScriptHasNoActions)
{
    std::string problem;
    auto script = parse("\n# nothing to do\n", problem);
    ASSERT_TRUE(script);
    EXPECT_TRUE(script->actions().empty());
}

TEST(AutomationScriptTest, LoadsFromAFileAndNamesAMissingOne)
{
    TemporaryDirectory directory;
    std::string path = directory.file("script.txt");
    std::ofstream(path) << "1 quit\n2 bogus\n";

    std::string problem;
    EXPECT_FALSE(AutomationScript::load(path, problem));
    EXPECT_EQ(problem, path + ":2: unknown action 'bogus'");

    EXPECT_FALSE(AutomationScript::load(directory.file("missing.txt"), problem));
    EXPECT_EQ(problem, directory.file("missing.txt") + ": cannot be read");
    // A directory exists but has no text to read, and it gets the same answer as a missing file,
    // with no line number.
    EXPECT_FALSE(AutomationScript::load(directory.path().string(), problem));
    EXPECT_EQ(problem, directory.path().string() + ": cannot be read");
}

}
