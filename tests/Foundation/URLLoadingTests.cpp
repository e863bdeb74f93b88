/*
 * Checks which texts make a URL and whether loading one gives its bytes or nothing. Most tests set
 * up canned answers on a local HTTP server, load them through NSData or NSDictionary, then look at
 * the result and at the requests the server counted. Time limits and size caps are settings shared
 * by the whole process, so the fixture shortens the times before each of its tests and restores
 * everything afterwards. A failed load tells its caller no reason, which is why some tests read
 * the log line from stderr.
 */
#include "support/LoopbackHttpServer.h"
#include "support/TemporaryDirectory.h"

#include <Foundation/NSBundle.h>
#include <Foundation/NSData.h>
#include <Foundation/NSDictionary.h>
#include <Foundation/NSURL.h>
#include <Foundation/URLLoader.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

using Response = LoopbackHttpServer::Response;

struct URLCase {
    const char* text;
    bool valid;
    const char* scheme;
    // nullptr means that host() must hold no value, as for mailto:. Rows that are not valid stop
    // before scheme and host are compared.
    const char* host;
};

TEST(NSURLTest, MadeOnlyFromAbsoluteURLs)
{
    // Scheme and host come back in lower case, so Example.COM gives example.com. The host leaves
    // out user, password, port and the brackets of an IPv6 address: [::1]:80 gives ::1.
    const URLCase cases[] = {
        { "http://Example.COM/WJPromo.plist", true, "http", "example.com" },
        { "HTTPS://user:pw@host:8443/a?b=c#d", true, "https", "host" },
        { "http://[::1]:80/", true, "http", "::1" },
        { "file:///usr/share/x.plist", true, "file", "" },
        { "mailto:someone@example.com", true, "mailto", nullptr },
        { "itms-apps://itunes.example/app/id1", true, "itms-apps", "itunes.example" },
        { "", false, nullptr, nullptr },
        { "WJPromo.plist", false, nullptr, nullptr },
        { "/absolute/path", false, nullptr, nullptr },
        { "://no-scheme", false, nullptr, nullptr },
        { "1http://digit-first", false, nullptr, nullptr },
        { "http://", false, nullptr, nullptr },
        { "http:", false, nullptr, nullptr },
        { "http://host/with space", false, nullptr, nullptr },
        { "http://host/\n", false, nullptr, nullptr },
        { "http://host/%zz", false, nullptr, nullptr },
        { "http://h\xC3\xA9st/", false, nullptr, nullptr },
    };
    for (const URLCase& test : cases) {
        Ref<NSURL> url = NSURL::URLWithString(test.text);
        ASSERT_EQ(bool(url), test.valid) << test.text;
        if (!url)
            continue;
        EXPECT_EQ(url->absoluteString(), test.text);
        EXPECT_EQ(url->scheme(), test.scheme) << test.text;
        EXPECT_EQ(url->host().has_value(), test.host != nullptr) << test.text;
        if (test.host) {
            EXPECT_EQ(*url->host(), test.host) << test.text;
        }
    }
    // path() decodes percent escapes, here %20 to a space.
    EXPECT_EQ(NSURL::URLWithString("file:///a%20b/c")->path(), "/a b/c");
    EXPECT_TRUE(NSURL::URLWithString("http://a/b")->isEqual(NSURL::URLWithString("http://a/b").get()));
}

class URLLoadingTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Saved before anything changes, as a test may alter the settings further and TearDown()
        // must still find the first ones.
        saved_ = URLLoader::settings();
        URLLoader::Settings quick = saved_;
        quick.connectTimeout = 2.0;
        quick.totalTimeout = 2.0;
        URLLoader::setSettings(quick);
    }
    // GoogleTest calls this after a failed ASSERT too, so one test's limits do not leak into the
    // next.
    void TearDown() override { URLLoader::setSettings(saved_); }

    // Gives an empty Ref when the load fails. The kind selects which size cap applies.
    Ref<NSData> load(const std::string& path, URLLoader::Kind kind = URLLoader::Kind::Image)
    {
        return NSData::dataWithContentsOfURL(NSURL::URLWithString(server_.url(path)).get(), kind);
    }

    // Each test gets a new fixture object and so its own server, with no routes or requests left
    // from another test.
    LoopbackHttpServer server_;
    URLLoader::Settings saved_;
};

TEST_F(URLLoadingTest, A200AnswerGivesTheBody)
{
    server_.route("/image.png", Response::ok("PNG bytes"));
    // Routes match on the path alone: "/image.png" answers this request, and the query is recorded
    // apart, without its question mark.
    Ref<NSData> data = load("/image.png?size=2");
    ASSERT_TRUE(data);
    EXPECT_EQ(std::string(data->bytes().begin(), data->bytes().end()), "PNG bytes");
    ASSERT_EQ(server_.requests().size(), 1u);
    EXPECT_EQ(server_.requests()[0].query, "size=2");
}

TEST_F(URLLoadingTest, AnErrorStatusGivesNone)
{
    server_.route("/broken", Response::withStatus(500));
    EXPECT_FALSE(load("/missing"));
    EXPECT_FALSE(load("/broken"));
    // One request shows that a failed load is not tried again.
    EXPECT_EQ(server_.requestCount("/missing"), 1u);
}

TEST_F(URLLoadingTest, AnAnswerSlowerThanTheTimeoutGivesNone)
{
    URLLoader::Settings settings = URLLoader::settings();
    // Far below the delay of 20 on "/slow". The server accepts both connections, so it is the
    // limit on the whole load that must end them, not the one on connecting.
    settings.totalTimeout = 0.2;
    URLLoader::setSettings(settings);
    server_.route("/slow", Response { .body = "late", .delay = 20.0 });
    server_.route("/hang", Response { .neverAnswer = true });
    EXPECT_FALSE(load("/slow"));
    EXPECT_FALSE(load("/hang"));
}

TEST_F(URLLoadingTest, ABodyPastTheCapGivesNoneWhetherItsLengthIsKnownOrNot)
{
    URLLoader::Settings settings = URLLoader::settings();
    // The sizes below are chosen around these caps: 1001 is one byte too many for a property list,
    // and 3000 lies between the two.
    settings.propertyListLimit = 1000;
    settings.imageLimit = 4000;
    URLLoader::setSettings(settings);
    server_.route("/announced", Response::ok(std::string(1001, 'x')));
    // 64 << 20 is 67108864 bytes. With no length known beforehand, the loader has to count what
    // arrives and give up on the way.
    server_.route("/closed", Response { .streamBytes = 64 << 20 });
    server_.route("/chunked", Response { .streamBytes = 64 << 20, .chunked = true });
    server_.route("/fits", Response::ok(std::string(3000, 'x')));
    for (const char* path : { "/announced", "/closed", "/chunked" })
        EXPECT_FALSE(load(path, URLLoader::Kind::PropertyList)) << path;
    // The cap is per kind: what is too large for a property list may be an image.
    EXPECT_FALSE(load("/fits", URLLoader::Kind::PropertyList));
    EXPECT_TRUE(load("/fits", URLLoader::Kind::Image));
}

TEST_F(URLLoadingTest, RedirectsAreFollowedABoundedNumberOfTimesAndOnlyToTheWeb)
{
    server_.route("/final", Response::ok("here"));
    server_.route("/hop", Response::redirect("/final"));
    // Leads back to itself, so only the limit on redirects can end the load.
    server_.route("/loop", Response::redirect("/loop"));
    // A file URL may be loaded when asked for directly, but a server's answer must not lead to
    // one.
    server_.route("/to-file", Response::redirect("file:///etc/passwd"));
    server_.route("/to-ftp", Response::redirect("ftp://127.0.0.1/x"));
    EXPECT_TRUE(load("/hop"));
    EXPECT_FALSE(load("/loop"));
    EXPECT_EQ(server_.requestCount("/loop"), 6u); // the request and five redirects
    EXPECT_FALSE(load("/to-file"));
    EXPECT_FALSE(load("/to-ftp"));
}

TEST_F(URLLoadingTest, OtherSchemesAreRefusedWithoutAnyTraffic)
{
    for (const char* text : { "ftp://127.0.0.1/list.plist", "gopher://127.0.0.1/", "mailto:a@b.c", "file:///etc/passwd" })
        EXPECT_FALSE(NSData::dataWithContentsOfURL(NSURL::URLWithString(text).get())) << text;
    // No URL gives no data, so the result of a failed URLWithString() can be passed straight on.
    EXPECT_FALSE(NSData::dataWithContentsOfURL(nullptr));
}

TEST_F(URLLoadingTest, FileURLsReadOnlyTheBundlesOwnResources)
{
    namespace fs = std::filesystem;
    TemporaryDirectory directory;
    const fs::path& root = directory.path();
    fs::create_directories(root / "Resources");
    std::ofstream(root / "Resources" / "houseAds.plist") << "<array/>";
    std::ofstream(root / "secret.txt") << "not for the network";
    // The link's own path lies inside Resources but its target does not, so comparing path texts
    // is not enough: links have to be resolved first.
    fs::create_symlink(root / "secret.txt", root / "Resources" / "link.txt");
    // The main bundle is shared by the whole process, so its path is put back at the end.
    std::string saved = NSBundle::mainBundle()->resourcePath();
    NSBundle::mainBundle()->setResourcePath((root / "Resources").string());
    auto file = [&](const std::string& path) {
        return NSData::dataWithContentsOfURL(NSURL::URLWithString("file://" + path).get(), URLLoader::Kind::PropertyList);
    };

    // Shows that the setup works, so the refusals that follow are not just due to a wrong path.
    EXPECT_TRUE(file((root / "Resources" / "houseAds.plist").string()));
    // This text begins with the Resources path, yet ".." leads to the file beside that directory.
    EXPECT_FALSE(file((root / "Resources" / ".." / "secret.txt").string()));
    EXPECT_FALSE(file((root / "Resources" / "link.txt").string()));
    EXPECT_FALSE(file((root / "secret.txt").string()));

    NSBundle::mainBundle()->setResourcePath(saved);
}

TEST_F(URLLoadingTest, ADictionaryFromAURLIsNoneOnAnyFailure)
{
    PropertyList::Dictionary list { { "p", PropertyList::Dictionary { { "title", "T" } } } };
    server_.route("/WJPromo.plist", Response::ok(PropertyList(list).toXML()));
    // A well-formed property list, but its root is an array and so cannot become a dictionary.
    server_.route("/array.plist", Response::ok(PropertyList(PropertyList::Array { "a" }).toBinary()));
    server_.route("/garbage.plist", Response::ok("<html>oops</html>"));
    // Returns a Ref that lives until the end of the calling expression, long enough for the
    // pointer from get() to be used in the call.
    auto url = [&](const char* path) { return NSURL::URLWithString(server_.url(path)); };
    EXPECT_EQ(NSDictionary::dictionaryWithContentsOfURL(url("/WJPromo.plist").get()), list);
    EXPECT_FALSE(NSDictionary::dictionaryWithContentsOfURL(url("/array.plist").get()));
    EXPECT_FALSE(NSDictionary::dictionaryWithContentsOfURL(url("/garbage.plist").get()));
    EXPECT_FALSE(NSDictionary::dictionaryWithContentsOfURL(url("/missing.plist").get()));
    EXPECT_FALSE(NSDictionary::dictionaryWithContentsOfURL(nullptr));
}

TEST_F(URLLoadingTest, LoadsFromSeveralThreadsAtOnce)
{
    server_.route("/a", Response::ok("abc"));
    std::vector<std::thread> threads;
    // Atomic because the eight threads may add to it at the same time.
    std::atomic<int> loaded { 0 };
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&] {
            if (load("/a"))
                ++loaded;
        });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(loaded, 8);
}

TEST(URLLoadingSecurityTest, AnHttpsServerWithAnUntrustedCertificateIsRefused)
{
    LoopbackHttpServer server(LoopbackHttpServer::Transport::Https);
    server.route("/list.plist", Response::ok("<array/>"));
    testing::internal::CaptureStderr();
    EXPECT_FALSE(NSData::dataWithContentsOfURL(NSURL::URLWithString(server.url("/list.plist")).get()));
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("certificate"), std::string::npos) << log;
    EXPECT_NE(log.find(server.url("/list.plist")), std::string::npos) << log;
    // The load must end while the connection is being set up, before the request is sent.
    EXPECT_EQ(server.requestCount("/list.plist"), 0u);
}

TEST_F(URLLoadingTest, TheLogLineNamesTheURLWithoutItsPasswordAndTheReason)
{
    std::string url = server_.url("/missing?q=1");
    url.insert(url.find("//") + 2, "reader:secret@");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(NSData::dataWithContentsOfURL(NSURL::URLWithString(url).get()));
    // The path alone has 5000 characters, yet the whole log must stay below 1000, so long URLs
    // have to be shortened.
    EXPECT_FALSE(NSData::dataWithContentsOfURL(NSURL::URLWithString("ftp://host/" + std::string(5000, 'a')).get()));
    std::string log = testing::internal::GetCapturedStderr();
    // User name and password are replaced together by ***, while port, path and query stay
    // readable.
    EXPECT_NE(log.find("http://***@127.0.0.1:" + std::to_string(server_.port()) + "/missing?q=1: HTTP status 404"),
              std::string::npos)
        << log;
    EXPECT_EQ(log.find("secret"), std::string::npos) << log;
    EXPECT_NE(log.find("ftp://host/aaaa"), std::string::npos) << log;
    EXPECT_LT(log.size(), 1000u) << log;
    // Each of the two failed loads writes exactly one line.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2) << log;
}

TEST(LoopbackHttpServerTest, StopsPromptlyWithAnswersStillWaiting)
{
    // Held by pointer so that the test can destroy it while a request is still open.
    auto server = std::make_unique<LoopbackHttpServer>();
    server->route("/hang", Response { .neverAnswer = true });
    URLLoader::Settings saved = URLLoader::settings();
    std::thread client([url = server->url("/hang")] { NSData::dataWithContentsOfURL(NSURL::URLWithString(url).get()); });
    // Stopping earlier could find no request waiting, and the test would prove nothing.
    while (server->requestCount("/hang") == 0)
        std::this_thread::yield();
    auto started = std::chrono::steady_clock::now();
    // Destroying the server has to release the unanswered request, which lets the client's load
    // end and join() return. The time limit covers both.
    server.reset();
    client.join();
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    URLLoader::setSettings(saved);
}

}
