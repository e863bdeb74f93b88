#include "support/TemporaryDirectory.h"

#include <UIKit/DesktopURLOpener.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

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

// Stands in for xdg-open: a script that writes each argument it gets on a line into a pipe, which
// the test reads, so the test waits for the opener without sleeping.
class RecordingOpener {
public:
    RecordingOpener()
    {
        mkfifo(pipe_.c_str(), 0600);
        std::ofstream(script_) << "#!/bin/sh\nfor argument in \"$@\"; do printf '%s\\n' \"$argument\"; done > '" << pipe_ << "'\n";
        std::filesystem::permissions(script_, std::filesystem::perms::owner_all);
        previous_ = DesktopURLOpener::command();
        DesktopURLOpener::setCommand(script_);
    }
    ~RecordingOpener() { DesktopURLOpener::setCommand(previous_); }

    // Everything the opener wrote, once it has closed the pipe (or after ten seconds).
    std::string arguments() const
    {
        int fd = open(pipe_.c_str(), O_RDONLY | O_NONBLOCK);
        std::string text;
        bool writerSeen = false;
        for (;;) {
            pollfd waiting { fd, POLLIN, 0 };
            if (poll(&waiting, 1, 10000) <= 0)
                break;
            char buffer[256];
            ssize_t got = read(fd, buffer, sizeof buffer);
            if (got > 0) {
                writerSeen = true;
                text.append(buffer, static_cast<size_t>(got));
            } else if (writerSeen || got < 0) {
                break;
            }
        }
        close(fd);
        return text;
    }

    std::string directory() const { return directory_.path().string(); }

private:
    TemporaryDirectory directory_;
    std::string pipe_ { directory_.file("arguments") };
    std::string script_ { directory_.file("opener") };
    std::string previous_;
};

TEST(DesktopURLOpenerTest, TheLinkIsOneArgumentThatNoShellReads)
{
    RecordingOpener opener;
    std::string marker = opener.directory() + "/touched";
    std::string link = "https://example.com/a?q=$(touch${IFS}" + marker + ")&b='c'`touch${IFS}" + marker + "`;x|y";
    ASSERT_TRUE(DesktopURLOpener::open(link));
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
    DesktopURLOpener::setCommand(previous);
    EXPECT_NE(log.find("openURL: could not start /nonexistent/opener"), std::string::npos) << log;
}

}
