#include "engine/device/url.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "engine/core/log.h"

namespace eng {
namespace {

TEST(SanitizeUrlTest, OrdinaryLinksPassRebuilt) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"https://example.com", "https://example.com"},
      {"http://example.com/", "http://example.com/"},
      {"https://www.example.com/games/sniper?ref=menu&lang=en#top",
       "https://www.example.com/games/sniper?ref=menu&lang=en#top"},
      {"HTTPS://Shop.Example.COM/Path/Case", "https://shop.example.com/Path/Case"},
      {"https://example.com:8443/a", "https://example.com:8443/a"},
      {"https://example.com:0443/a", "https://example.com:443/a"},
      {"http://192.168.1.10/status", "http://192.168.1.10/status"},
      {"https://[2001:db8::1]/x", "https://[2001:db8::1]/x"},
      {"https://[2001:DB8::1]:8080", "https://[2001:db8::1]:8080"},
      {"https://my-site.example/%E4%B8%AD?q=a%20b", "https://my-site.example/%E4%B8%AD?q=a%20b"},
      {"https://example.com?only=query", "https://example.com?only=query"},
      {"https://example.com#frag", "https://example.com#frag"},
      // Printable but unsafe for helpers and browsers: encoded, not refused.
      {"https://example.com/a\"b<c>d", "https://example.com/a%22b%3Cc%3Ed"},
      {"https://example.com/x\\y{z}|^`", "https://example.com/x%5Cy%7Bz%7D%7C%5E%60"},
      // '@' after the host is only path text.
      {"https://example.com/users/@me", "https://example.com/users/@me"},
  };
  for (const Case& c : cases) {
    const auto clean = sanitizeUrl(c.in);
    ASSERT_TRUE(clean.has_value()) << c.in;
    EXPECT_EQ(*clean, c.out) << c.in;
    // Rebuilding is stable: a clean link passes through unchanged.
    EXPECT_EQ(sanitizeUrl(*clean), clean) << c.in;
  }
}

TEST(SanitizeUrlTest, RejectionTable) {
  const std::vector<std::string> rejected = {
      "",
      "javascript:alert(1)",
      "JavaScript://example.com/%0Aalert(1)",
      "file:///etc/passwd",
      "file://localhost/etc/passwd",
      "data:text/html,<script>alert(1)</script>",
      "ftp://example.com/",
      "mailto:someone@example.com",
      "example.com",
      "//example.com/x",
      "http:/x",
      "http:example.com",
      "https://",
      "https:///path",
      "https://?q=1",
      "https://:443/",
      "https://a.example@evil.example",
      "https://user:pass@example.com/",
      "https://@example.com",
      "https://example.com\r\nX-Injected: 1",
      "https://example.com/\n",
      "https://example.com/a\tb",
      std::string("https://example.com/\0evil", 25),
      " https://example.com",
      "https://example.com ",
      "https://exa mple.com",
      "https://example.com/a b",
      "https://ex\xC3\xA4mple.com",
      "https://example.com/\xE4\xB8\xAD",
      "https://exa_mple.com",
      "https://example..com",
      "https://.example.com",
      "https://example.com.",
      "https://-example.com",
      "https://example-.com",
      "https://example.com:",
      "https://example.com:0",
      "https://example.com:65536",
      "https://example.com:123456",
      "https://example.com:8a",
      "https://example.com:80:80",
      "https://[2001:db8::1",
      "https://[not-ipv6]/",
      "https://[]/",
      "https://[2001:db8::1]x/",
      "https://[fe80::1%25eth0]/",
      "https://example.com\\@evil.example",
      "https://" + std::string(300, 'a') + ".example",
      "https://example.com/" + std::string(5000, 'a'),
  };
  for (const std::string& url : rejected) {
    std::string why;
    EXPECT_EQ(sanitizeUrl(url, &why), std::nullopt) << '"' << url << '"';
    EXPECT_FALSE(why.empty()) << url;
  }
}

// A launcher that records instead of starting a browser.
class OpenUrlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setUrlLauncher([this](const std::string& url) {
      launched.push_back(url);
      return true;
    });
  }
  void TearDown() override { setUrlLauncher(nullptr); }

  std::vector<std::string> launched;
};

TEST_F(OpenUrlTest, LaunchesTheRebuiltLink) {
  LogCapture cap;
  EXPECT_TRUE(openUrl("HTTPS://Example.com/a\"b"));
  EXPECT_EQ(launched, std::vector<std::string>{"https://example.com/a%22b"});
  EXPECT_TRUE(cap.errors().empty());
}

TEST_F(OpenUrlTest, RefusedLinkLogsOneEscapedLineAndLaunchesNothing) {
  LogCapture cap;
  EXPECT_FALSE(openUrl("https://a.example@evil.example"));
  EXPECT_FALSE(openUrl("https://example.com/\r\nSet-Cookie: x"));
  EXPECT_TRUE(launched.empty());
  ASSERT_EQ(cap.errors().size(), 2u);
  EXPECT_TRUE(cap.containsError("user info"));
  // The raw control bytes never reach the log.
  EXPECT_EQ(cap.errors()[1].find('\r'), std::string::npos);
  EXPECT_EQ(cap.errors()[1].find('\n'), std::string::npos);
  EXPECT_TRUE(cap.containsError("\\x0D\\x0A"));
}

TEST_F(OpenUrlTest, LauncherFailureIsReported) {
  setUrlLauncher([](const std::string&) { return false; });
  EXPECT_FALSE(openUrl("https://example.com"));
}

// The real launcher, with a stand-in xdg-open on PATH: the link must arrive as one
// argument, untouched by any shell, and openUrl must return while the stand-in still
// runs. The stand-in waits for a "go" file the test writes only after openUrl returned;
// had openUrl waited for it, it gives up after a while and reports that instead.
class XdgOpenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("farshot_xdg_" + std::to_string(getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    const char* path = std::getenv("PATH");
    savedPath_ = path ? path : "";
    setenv("PATH", dir_.c_str(), 1);
    setUrlLauncher(nullptr);
  }
  void TearDown() override {
    setenv("PATH", savedPath_.c_str(), 1);
    std::filesystem::remove_all(dir_);
  }

  std::string file(const char* name) const { return (dir_ / name).string(); }

  void installFakeXdgOpen() {
    const auto script = dir_ / "xdg-open";
    std::ofstream(script) << "#!/bin/sh\n"
                          << "PATH=/usr/bin:/bin\n"
                          << "i=0\n"
                          << "while [ ! -e '" << file("go")
                          << "' ] && [ $i -lt 100 ]; do sleep 0.1; i=$((i+1)); done\n"
                          << "if [ -e '" << file("go") << "' ]; then r=detached; else r=waited; fi\n"
                          << "printf '%s|%s|%s' \"$r\" \"$#\" \"$1\" > '" << file("got.tmp") << "'\n"
                          << "mv '" << file("got.tmp") << "' '" << file("got") << "'\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  }

  std::string waitForResult() {
    for (int i = 0; i < 400 && !std::filesystem::exists(file("got")); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::ifstream in(file("got"));
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  std::filesystem::path dir_;
  std::string savedPath_;
};

TEST_F(XdgOpenTest, PassesTheLinkAsOneArgumentWithoutWaiting) {
  installFakeXdgOpen();
  const std::string url = "https://example.com/$(touch$IFS" + file("pwned") + ");x='1'&y=`id`";
  ASSERT_TRUE(openUrl(url));
  std::ofstream(file("go")) << "go";
  EXPECT_EQ(waitForResult(),
            "detached|1|https://example.com/$(touch$IFS" + file("pwned") + ");x='1'&y=%60id%60");
  EXPECT_FALSE(std::filesystem::exists(file("pwned")));
}

TEST_F(XdgOpenTest, MissingXdgOpenIsAnErrorNotASuccess) {
  LogCapture cap;
  EXPECT_FALSE(openUrl("https://example.com"));
  EXPECT_TRUE(cap.containsError("xdg-open"));
}

}  // namespace
}  // namespace eng
