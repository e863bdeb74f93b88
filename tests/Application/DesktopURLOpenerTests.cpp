/*
 * Checks which links may be handed to the desktop's opener command and what reaches that command.
 * Links are first judged as text alone; then a recording opener shows the arguments a started
 * command received. The command is a process-wide setting, so a test that changes it puts the old
 * one back.
 */
#include "RecordingOpener.h"

#include <UIKit/DesktopURLOpener.h>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(DesktopURLOpenerTest, OnlyHttpAndHttpsLinksWithAHostAreOpenable)
{
    for (const char* good : { "http://example.com", "https://example.com/a?b=c#d", "HTTPS://Example.com/", "http://127.0.0.1:8080/x" })
        EXPECT_TRUE(DesktopURLOpener::isOpenableLink(good)) << good;
    for (const char* bad : { "", "ftp://example.com/", "file:///etc/passwd", "javascript:alert(1)", "mailto:a@b.c", "http://",
             "http:///path", "http:example.com", "example.com", "-http://example.com", "https://exa mple.com",
             "https://example.com/\nsecond", "https://example.com/\x7f", "https://ex\xc3\xa4mple.com" })
        EXPECT_FALSE(DesktopURLOpener::isOpenableLink(bad)) << bad;
}

TEST(DesktopURLOpenerTest, TheLinkIsOneArgumentThatNoShellReads)
{
    RecordingOpener opener;
    std::string marker = opener.directory() + "/touched";
    // ${IFS} stands for a space, because a real space would make the link unopenable. A shell
    // reading this text would run touch and create the marker file.
    std::string link = "https://example.com/a?q=$(touch${IFS}" + marker + ")&b='c'`touch${IFS}" + marker + "`;x|y";
    ASSERT_TRUE(DesktopURLOpener::open(link));
    // One line holding the whole link shows that it arrived as a single argument, unsplit and
    // unexpanded.
    EXPECT_EQ(opener.arguments(), link + "\n");
    EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST(DesktopURLOpenerTest, ALinkThatIsNotOpenableStartsNothing)
{
    RecordingOpener opener;
    EXPECT_FALSE(DesktopURLOpener::open("file:///etc/passwd"));
}

TEST(DesktopURLOpenerTest, AnOpenerThatCannotStartIsReported)
{
    std::string previous = DesktopURLOpener::command();
    DesktopURLOpener::setCommand("/nonexistent/opener");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(DesktopURLOpener::open("https://example.com/"));
    std::string log = testing::internal::GetCapturedStderr();
    // Restored before the log is checked, so the old command is back whatever the outcome.
    DesktopURLOpener::setCommand(previous);
    EXPECT_NE(log.find("openURL: could not start /nonexistent/opener"), std::string::npos) << log;
}

}
