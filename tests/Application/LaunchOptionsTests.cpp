/*
 * Checks how command line arguments are matched to declared options, and the usage text made from
 * the same declarations. Declaring a LaunchOption adds it to one shared list for as long as the
 * object lives. Parsing against that list sets the options and returns an outcome: launch, help,
 * or a usage error with its problem. Values are then read from the option objects themselves.
 */
#include <UIKit/LaunchOption.h>
#include <UIKit/LaunchOptions.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Arguments = std::vector<std::string>;
using Outcome = LaunchOptions::Outcome;

// A check returns nothing to accept a value, or the reason to refuse it. The reason ends the
// problem text, as in "--test-colour green: not red or blue".
std::optional<std::string> mustBeColour(const std::string& value)
{
    if (value == "red" || value == "blue")
        return std::nullopt;
    return "not red or blue";
}

// Options of the test's own, declared the way any part of the program declares its options.
class LaunchOptionsTest : public testing::Test {
protected:
    // With just a name and a description an option is a switch. A value name, here NAME or PATH,
    // makes it take a value, and a check may follow. The test framework builds a new fixture for
    // each test, so these three are declared afresh each time.
    LaunchOption verbose_ { "test-verbose", "talk more" };
    LaunchOption colour_ { "test-colour", "NAME", "the colour to use", mustBeColour };
    LaunchOption file_ { "test-file", "PATH", "a file to read" };
};

TEST_F(LaunchOptionsTest, SwitchesAndValuesAreReadInEitherForm)
{
    // A value can be the next argument or follow an equals sign. The space in "a b.txt" belongs to
    // the value, since arguments arrive already split.
    Outcome outcome = LaunchOptions::shared().parse(Arguments { "--test-verbose", "--test-colour", "red", "--test-file=a b.txt" });
    ASSERT_EQ(outcome.kind, Outcome::Launch) << outcome.problem;
    EXPECT_TRUE(verbose_.isSet());
    // A switch that was given is set but has no value, so isSet is the question to ask of it.
    EXPECT_FALSE(verbose_.value());
    EXPECT_EQ(colour_.value(), "red");
    EXPECT_EQ(file_.value(), "a b.txt");
}

TEST_F(LaunchOptionsTest, EachParseStartsFromNothing)
{
    ASSERT_EQ(LaunchOptions::shared().parse(Arguments { "--test-verbose", "--test-colour=blue" }).kind, Outcome::Launch);
    // Parsing no arguments clears what the parse before had set, for the switch and the value
    // option alike.
    ASSERT_EQ(LaunchOptions::shared().parse(Arguments {}).kind, Outcome::Launch);
    EXPECT_FALSE(verbose_.isSet());
    EXPECT_FALSE(colour_.isSet());
    EXPECT_FALSE(colour_.value());
}

TEST_F(LaunchOptionsTest, TheLastOfARepeatedOptionWins)
{
    ASSERT_EQ(LaunchOptions::shared().parse(Arguments { "--test-colour=red", "--test-colour", "blue" }).kind, Outcome::Launch);
    EXPECT_EQ(colour_.value(), "blue");
}

TEST_F(LaunchOptionsTest, BadArgumentsAreUsageErrorsThatSayWhatIsWrong)
{
    struct Case {
        Arguments arguments;
        std::string problem;
    };
    // An unknown option is named without its value, so "--test-nonsense=1" gives the same problem
    // as the bare form. A single dash or a bare "--" is a stray argument, not an option.
    const Case cases[] = {
        { { "--test-nonsense" }, "unknown option '--test-nonsense'" },
        { { "--test-nonsense=1" }, "unknown option '--test-nonsense'" },
        { { "stray" }, "unexpected argument 'stray'" },
        { { "-v" }, "unexpected argument '-v'" },
        { { "--" }, "unexpected argument '--'" },
        { { "--test-file" }, "--test-file needs a value: PATH" },
        { { "--test-verbose=yes" }, "--test-verbose takes no value" },
        { { "--test-colour", "green" }, "--test-colour green: not red or blue" },
    };
    for (const Case& bad : cases) {
        SCOPED_TRACE(bad.problem);
        Outcome outcome = LaunchOptions::shared().parse(bad.arguments);
        EXPECT_EQ(outcome.kind, Outcome::UsageError);
        EXPECT_EQ(outcome.problem, bad.problem);
    }
    EXPECT_EQ(LaunchOptions::usageErrorStatus, 2);
}

TEST_F(LaunchOptionsTest, HelpWinsOverWhateverFollows)
{
    // The unknown option after --help would be a usage error by itself, but help has already
    // decided the outcome. The valid switch before it changes nothing.
    EXPECT_EQ(LaunchOptions::shared().parse(Arguments { "--test-verbose", "--help", "--test-nonsense" }).kind, Outcome::Help);
}

TEST_F(LaunchOptionsTest, TheUsageListsEveryDeclaredOptionInNameOrder)
{
    std::string usage = LaunchOptions::shared().usage("quorvane");
    EXPECT_TRUE(usage.starts_with("Usage: quorvane [OPTION]...\n")) << usage;
    // The two leading spaces and the one after the name match an entry of the list, not a mention
    // of the option elsewhere. The positions found are then compared to prove the order.
    size_t help = usage.find("  --help ");
    size_t colour = usage.find("  --test-colour NAME ");
    size_t file = usage.find("  --test-file PATH ");
    size_t verbose = usage.find("  --test-verbose ");
    // These must hold before the comparisons below, since npos is the largest size_t and would
    // sort after any real position.
    ASSERT_NE(help, std::string::npos) << usage;
    ASSERT_NE(colour, std::string::npos) << usage;
    ASSERT_NE(file, std::string::npos) << usage;
    ASSERT_NE(verbose, std::string::npos) << usage;
    EXPECT_LT(help, colour);
    EXPECT_LT(colour, file);
    EXPECT_LT(file, verbose);
    EXPECT_NE(usage.find("the colour to use\n"), std::string::npos);
}

TEST_F(LaunchOptionsTest, AnOptionLeavesTheListWhenItGoes)
{
    {
        // The option is on the shared list only inside this block. After its destructor has run,
        // both the usage text and the parser must have forgotten it.
        LaunchOption passing { "test-passing", "here for a moment" };
        EXPECT_NE(LaunchOptions::shared().usage("q").find("--test-passing"), std::string::npos);
    }
    EXPECT_EQ(LaunchOptions::shared().usage("q").find("--test-passing"), std::string::npos);
    EXPECT_EQ(LaunchOptions::shared().parse(Arguments { "--test-passing" }).kind, Outcome::UsageError);
}

}
