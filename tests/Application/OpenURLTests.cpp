/*
 * Checks which links the application hands to the desktop, and what it logs and records for each.
 * Every request is recorded, even a refused one; handing on needs an http or https link as well as
 * the desktop setting. A RecordingOpener takes the place of the desktop command, so no real
 * browser starts.
 */
#include "RecordingOpener.h"

#include <Foundation/NSURL.h>
#include <UIKit/UIApplication.h>

#include <gtest/gtest.h>

namespace {

class OpenURLTest : public testing::Test {
protected:
    void TearDown() override { application_->resetForTesting(); }

    // What openURL answered, and what it logged.
    std::pair<bool, std::string> open(const std::string& link)
    {
        testing::internal::CaptureStderr();
        // Text that is no URL yields a null pointer here, and openURL is called with it all the
        // same.
        bool handedOn = application_->openURL(NSURL::URLWithString(link).get());
        return { handedOn, testing::internal::GetCapturedStderr() };
    }

    UIApplication* application_ { UIApplication::sharedApplication() };
};

TEST_F(OpenURLTest, ANonHttpSchemeIsRefusedWithALogLineAndStillRecorded)
{
    // Handing on is switched on, so the scheme alone can be the reason for the refusal.
    application_->setOpensLinksOnDesktop(true);
    RecordingOpener opener;
    for (const char* link : { "mailto:maker@example.com", "file:///etc/passwd", "ftp://example.com/app", "javascript:alert(1)" }) {
        SCOPED_TRACE(link);
        auto [handedOn, log] = open(link);
        EXPECT_FALSE(handedOn);
        EXPECT_NE(log.find(std::string("openURL: ") + link + "\n"), std::string::npos) << log;
        EXPECT_NE(log.find("openURL: refused: only http and https links are opened"), std::string::npos) << log;
    }
    EXPECT_EQ(application_->openURLRequests(),
        (std::vector<std::string> { "mailto:maker@example.com", "file:///etc/passwd", "ftp://example.com/app", "javascript:alert(1)" }));
}

TEST_F(OpenURLTest, AnHttpLinkIsRecordedAndLoggedButOnlyADesktopSessionHandsItOn)
{
    // The desktop setting has not been turned on yet. The link is recorded and not handed on, but
    // the log must not call that a refusal.
    auto [handedOn, log] = open("http://quorvane.example/apps/boost");
    EXPECT_FALSE(handedOn);
    EXPECT_NE(log.find("openURL: http://quorvane.example/apps/boost\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("refused"), std::string::npos) << log;
    EXPECT_EQ(application_->openURLRequests(), std::vector<std::string> { "http://quorvane.example/apps/boost" });

    application_->setOpensLinksOnDesktop(true);
    RecordingOpener opener;
    EXPECT_TRUE(open("https://quorvane.example/apps/lap-timer?from=quorvane&x=1").first);
    // The opener ends each argument with a newline, so one single line shows that the link arrived
    // as one argument, with its & and ? untouched.
    EXPECT_EQ(opener.arguments(), "https://quorvane.example/apps/lap-timer?from=quorvane&x=1\n");
    EXPECT_EQ(application_->openURLRequests().size(), 2u);
}

TEST_F(OpenURLTest, NoURLIsRecordedAsEmptyAndRefused)
{
    auto [handedOn, log] = open("not a url");
    EXPECT_FALSE(handedOn);
    // The same missing URL appears as (null) in the log and as an empty string in the list of
    // requests.
    EXPECT_NE(log.find("openURL: (null)\n"), std::string::npos) << log;
    EXPECT_EQ(application_->openURLRequests(), std::vector<std::string> { "" });
}

}
