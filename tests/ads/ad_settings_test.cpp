/*
 * Checks AdSettings at three levels: the shipped content file, the built-in defaults, and parsing
 * of small JSON texts that each carry at most one problem. Log capture is part of the contract,
 * since a bad setting must name its place in one error line while the default stays in force.
 */
#include "ads/ad_settings.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"

namespace {

using namespace farshot;

TEST(AdSettingsTest, TheShippedFileGivesEveryNetworkWhatItNeeds) {
  eng::LogCapture cap;
  const AdSettings s = AdSettings::load(AdSettings::kDefaultFile);
  // The streamed message is evaluated only when the check fails, so front() is not reached on an
  // empty list.
  EXPECT_TRUE(cap.errors().empty()) << cap.errors().front();
  EXPECT_FALSE(s[AdNet::A].interstitial.empty());
  // B is the one network here that needs four identifiers; E is checked for its label alone, in
  // the loop below.
  for (const std::string* id :
       {&s[AdNet::B].appKey, &s[AdNet::B].interstitial, &s[AdNet::B].banner, &s[AdNet::B].rewarded})
    EXPECT_FALSE(id->empty());
  EXPECT_FALSE(s[AdNet::C].interstitial.empty());
  EXPECT_FALSE(s[AdNet::D].appKey.empty());
  for (AdNet net : kAllAdNets) EXPECT_FALSE(s[net].label.empty()) << adNetName(net);
  EXPECT_TRUE(s[AdNet::D].simulation.autoLoad);
}

TEST(AdSettingsTest, DefaultsHoldLabelsAndNoIdentifier) {
  const AdSettings s = AdSettings::defaults();
  EXPECT_EQ(s[AdNet::B].label, "NetworkB");
  EXPECT_EQ(s[AdNet::D].label, "NetworkD");
  for (AdNet net : kAllAdNets) {
    EXPECT_TRUE(s[net].appKey.empty());
    EXPECT_TRUE(s[net].interstitial.empty());
  }
}

// The broken settings mostly sit under E, which needs no identifier, so a case can add an E block
// to the complete set without causing a second error.
TEST(AdSettingsTest, EachProblemLogsOneLineAndKeepsTheDefault) {
  // Every required identifier is given, so only the problem under test is reported.
  const std::string ids = R"("A": {"interstitial": "a"},
      "B": {"appKey": "b", "interstitial": "b", "banner": "b", "rewarded": "b"},
      "C": {"interstitial": "Home"}, "D": {"appKey": "d"})";
  struct Case {
    const char* what;
    std::string text;
    const char* error;  // nullptr: no error
  } cases[] = {
      {"complete", "{\"networks\": {" + ids + "}}", nullptr},
      {"not JSON", "{\"networks\": ", "not valid JSON (parse error at line 1, column 14"},
      {"empty", "", "not a JSON object"},
      {"a list", "[1, 2]", "a JSON array, not an object"},
      {"misspelt key", "{\"networks\": {" + ids + ", \"E\": {\"lable\": \"x\"}}}",
       "/networks/E/lable: unknown key"},
      {"unknown network", "{\"networks\": {" + ids + ", \"F\": {}}}", "/networks/F: unknown network"},
      {"label not text", "{\"networks\": {" + ids + ", \"E\": {\"label\": 5}}}",
       "/networks/E/label: expected text"},
      {"negative delay", "{\"networks\": {" + ids + ", \"E\": {\"simulation\": {\"loadDelay\": -1}}}}",
       "/networks/E/simulation/loadDelay: expected a number of 0 or more"},
      {"flag not bool", "{\"networks\": {" + ids + ", \"E\": {\"simulation\": {\"failLoads\": 1}}}}",
       "/networks/E/simulation/failLoads: expected true or false"},
      {"missing id", R"({"networks": {"A": {"interstitial": "a"},
          "B": {"appKey": "b", "interstitial": "b", "rewarded": "b"},
          "C": {"interstitial": "Home"}, "D": {"appKey": "d"}}})",
       "/networks/B/banner: missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh capture for each case keeps earlier errors out of the count.
    eng::LogCapture cap;
    const AdSettings s = AdSettings::parse(c.text, "test.json");
    EXPECT_LE(cap.errors().size(), 1u) << "one problem, one line: " << cap.errors().back();
    if (!c.error) {
      EXPECT_TRUE(cap.errors().empty()) << cap.errors().front();
      // Shows that the text was really read, not just accepted without an error.
      EXPECT_EQ(s[AdNet::B].banner, "b");
      continue;
    }
    // Unlike the checks above, this one can fail with no error logged, so the message tests for an
    // empty list first.
    EXPECT_TRUE(cap.containsError(c.error)) << (cap.errors().empty() ? "no error" : cap.errors().front());
    EXPECT_TRUE(cap.containsError("test.json"));
    // E must still hold its defaults: the label 5, the delay -1 and the flag 1 from the cases
    // above may not get through.
    EXPECT_EQ(s[AdNet::E].label, "NetworkE");
    EXPECT_EQ(s[AdNet::E].simulation.loadDelay, 1.0);
    EXPECT_FALSE(s[AdNet::E].simulation.failLoads);
  }
}

TEST(AdSettingsTest, AFileOutsideTheContentFolderOrMissingFallsBack) {
  for (const char* path : {"../secrets.json", "/etc/passwd", "settings/none.json", ""}) {
    SCOPED_TRACE(path);
    eng::LogCapture cap;
    const AdSettings s = AdSettings::load(path);
    // Exactly one error for each path, and the defaults come back. B's empty app key shows that
    // the shipped file, which has one, was not loaded instead.
    EXPECT_EQ(cap.errors().size(), 1u);
    EXPECT_EQ(s[AdNet::B].label, "NetworkB");
    EXPECT_TRUE(s[AdNet::B].appKey.empty());
  }
}

}  // namespace
