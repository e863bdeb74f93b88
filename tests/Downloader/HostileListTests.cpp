/*
 * Serves broken or unexpected promotion lists from a loopback server and checks what the launched
 * app shows, logs, opens and flags on disk. A list that cannot be read as a dictionary must leave
 * no trace, while a bad entry inside a good list must cost only that entry. Where a local file
 * must be refused, the test first loads it directly, so that the refusal is the only explanation
 * for the missing result. Routes are set before the launch, which starts the fetch.
 */
#include "PromotionLaunch.h"

#include <Foundation/NSBundle.h>
#include <Foundation/NSData.h>
#include <Foundation/NSDictionary.h>
#include <Foundation/NSURL.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using Dictionary = PropertyList::Dictionary;
using Flags = std::map<std::string, bool>;
using Titles = std::vector<std::string>;
using Response = LoopbackHttpServer::Response;

class HostileListTest : public PromotionLaunch {
protected:
    // A file in the bundle's own resources, the one place besides the web that file URLs may
    // reach: its URL, which the loader itself would read.
    std::string bundledFile(const std::string& name, const std::string& contents)
    {
        std::filesystem::create_directories(directory_.path() / "Resources");
        std::string path = directory_.file("Resources/" + name);
        std::ofstream(path, std::ios::binary) << contents;
        // Only the first call saves the path; a second one would otherwise save the test's own
        // directory and TearDown would restore the wrong place.
        if (savedResources_.empty())
            savedResources_ = NSBundle::mainBundle()->resourcePath();
        NSBundle::mainBundle()->setResourcePath(directory_.file("Resources"));
        return "file://" + path;
    }
    void TearDown() override
    {
        // An empty string means that no bundled file was made and the path was left alone. The
        // restore comes before the base class's TearDown.
        if (!savedResources_.empty())
            NSBundle::mainBundle()->setResourcePath(savedResources_);
        PromotionLaunch::TearDown();
    }
    std::string savedResources_;
};

struct HostileCase {
    const char* name;
    Response answer;
};

// Whatever the server answers, a list that is not a dictionary of promotions shows nothing, flags
// nothing, and holds up no one but the worker.
TEST_F(HostileListTest, AListThatCannotBeReadShowsAndFlagsNothing)
{
    std::string bundled = bundledFile("WJPromo.plist", PropertyList(Dictionary { { "1", Dictionary { { "title", "T" } } } }).toXML());
    // Shows that the loader can read this file, so the redirect case below comes out empty because
    // of the redirect and not because of a bad list.
    ASSERT_TRUE(NSDictionary::dictionaryWithContentsOfURL(NSURL::URLWithString(bundled).get()));
    // The large bodies are 100 << 20 = 104857600 bytes. The chunked one announces no length in
    // advance, so a limit has to count bytes as they arrive. The endless redirect points the route
    // at itself.
    const HostileCase cases[] = {
        { "not a property list", Response::ok("<html><body>Moved</body></html>") },
        { "a truncated list", Response::ok(PropertyList(Dictionary { { "1", Dictionary { { "title", "T" } } } }).toXML().substr(0, 120)) },
        { "an array root", Response::ok(PropertyList(PropertyList::Array { Dictionary { { "title", "T" } } }).toXML()) },
        { "a string root", Response::ok(PropertyList("title").toBinary()) },
        { "a server error", Response::withStatus(500) },
        { "a 100 MB body", Response { .streamBytes = size_t { 100 } << 20 } },
        { "a 100 MB chunked body", Response { .streamBytes = size_t { 100 } << 20, .chunked = true } },
        { "an answer that never comes", Response { .neverAnswer = true } },
        { "a redirect to a system file", Response::redirect("file:///etc/passwd") },
        { "a redirect to a list in the bundle", Response::redirect(bundled) },
        { "endless redirects", Response::redirect("/WJPromo.plist") },
    };
    for (const HostileCase& test : cases) {
        SCOPED_TRACE(test.name);
        // Replaces the previous case's answer, and has to come before launch().
        server_.route("/WJPromo.plist", test.answer);
        launch();
        EXPECT_EQ(bannerTitles(), Titles {});
        EXPECT_EQ(alertTitles(), Titles {});
        EXPECT_EQ(flagsOnDisk(), Flags {});
        relaunch();
    }
}

TEST_F(HostileListTest, EntriesOfTheWrongTypesAreSkippedWithALogLineAndTheRestShown)
{
    // Only the title decides whether an entry counts. Entry 6 is shown although its description is
    // a number and its urgent value a dictionary, and it comes up as a banner, not an alert. The
    // key of entry 7 holds a raw escape byte, which the log must print as the text \x1B so that a
    // terminal does not act on it.
    serveList({
        { "1 string", "Boost" },
        { "2 array", PropertyList::Array { Dictionary { { "title", "In an array" } } } },
        { "3 number", 7 },
        { "4 untitled", Dictionary { { "description", "No title" }, { "link", "https://maker.example/x" } } },
        { "5 numbered", Dictionary { { "title", 5 } } },
        { "6 good", Dictionary { { "title", "Good" }, { "description", 12 }, { "urgent", Dictionary {} } } },
        { "7 \x1b[2J", Dictionary { { "title", PropertyList::Array {} } } },
    });
    // Capturing starts before the launch because the skip lines are written to stderr while the
    // list is processed.
    testing::internal::CaptureStderr();
    launch();
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(bannerTitles(), Titles { "Good" });
    // Flags are stored by title and only for what was shown, so skipped entries leave none.
    EXPECT_EQ(flagsOnDisk(), (Flags { { "Good", true } }));
    for (const char* line : {
             "skipped the entry \"1 string\", since it is not a dictionary",
             "skipped the entry \"2 array\", since it is not a dictionary",
             "skipped the entry \"3 number\", since it is not a dictionary",
             "skipped the entry \"4 untitled\", since it has no \"title\" string",
             "skipped the entry \"5 numbered\", since it has no \"title\" string",
             "skipped the entry \"7 \\x1B[2J\", since it has no \"title\" string",
         })
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
}

TEST_F(HostileListTest, AnImageOrLinkThatIsNoWebAddressFetchesAndOpensNothing)
{
    std::string picture = bundledFile("boost.png", pngBytes());
    // The picture loads when asked for directly, so the banner without an image below shows that
    // the downloader turned the file URL down.
    ASSERT_TRUE(NSData::dataWithContentsOfURL(NSURL::URLWithString(picture).get()));
    // The first three become banners and the one marked urgent an alert. Between them the links
    // cover a file, a script, a value of the wrong type and a mail address.
    serveList({
        { "1", Dictionary { { "title", "File" }, { "image", picture }, { "link", "file:///etc/passwd" } } },
        { "2", Dictionary { { "title", "Script" }, { "image", 3 }, { "link", "javascript:alert(1)" } } },
        { "3", Dictionary { { "title", "Relative" }, { "image", "/boost.png" }, { "link", PropertyList::Array {} } } },
        { "4", Dictionary { { "title", "Urgent" }, { "urgent", true }, { "link", "mailto:maker@example.com" } } },
    });
    launch();
    EXPECT_EQ(bannerTitles(), (Titles { "File", "Script", "Relative" }));
    EXPECT_FALSE(bannerImage("File"));
    for (const char* title : { "File", "Script", "Relative" })
        tapBanner(title);
    tapAlertButton("Urgent", 1);
    EXPECT_EQ(openedLinks(), Titles {});
    // The relative path is not completed with the list's own server, so no request for it arrives.
    EXPECT_EQ(server_.requestCount("/boost.png"), 0u);
    // A refused image or link does not hold back the promotion: all four were shown, and so all
    // four are flagged.
    EXPECT_EQ(flagsOnDisk().size(), 4u);
}

}
