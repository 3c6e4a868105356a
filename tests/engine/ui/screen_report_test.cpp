// The "screen" report over real glyphs: texts drawn over each other, a text partly under a
// later opaque panel or past the screen's edge are faults; a text wholly behind a panel (a
// modal screen over the menu) or under a see-through one is not. Skipped without the fonts.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <ostream>

#include "engine/core/time.h"
#include "engine/render/font_locator.h"
#include "engine/render/screen_capture.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/screen_report.h"
#include "engine/ui/shadow.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace {

using uitest::Place;

struct Case {
  const char* name;
  glm::vec2 second;       // the second text's position from the screen's centre
  glm::vec2 panel;        // a panel drawn after both texts, at this position...
  glm::vec2 panelSize;    // ...and size (zero: no panel)
  float panelAlpha;
  const char* fault;      // a piece of the one expected problem line, or null for none
  float panelBlur = 0;    // the panel is a rounded card with a soft shadow this wide
};

// Names the case in test listings instead of its bytes (which hold a pointer).
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class ScreenReport : public uitest::UiFixture, public ::testing::WithParamInterface<Case> {
 protected:
  void SetUp() override {
    if (!eng::findFontFile(eng::kLatinFontFamily)) GTEST_SKIP() << "the UI font is not installed";
  }

  nlohmann::json report(const Case& c) {
    eng::SceneObject& canvas = makeCanvas("Canvas", false);
    text(canvas, "First", {0, 0});
    text(canvas, "Second", c.second);
    if (c.panelSize.x > 0) {
      eng::SceneObject& panel = ui(canvas, "Panel", Place{.position = c.panel, .size = c.panelSize});
      auto& image = panel.addComponent<eng::Image>();
      image.color(eng::Color(0.1f, 0.1f, 0.1f, c.panelAlpha));
      if (c.panelBlur > 0) {
        image.cornerRadius(12);
        image.outlineWidth(2);
        auto& shadow = panel.addComponent<eng::Shadow>();
        shadow.effectDistance({0, -6});
        shadow.blur(c.panelBlur);
      }
    }
    frame();
    nlohmann::json out = nlohmann::json::object();
    eng::writeScreenReport(out);
    return out;
  }

  void text(eng::SceneObject& canvas, const std::string& words, glm::vec2 at) {
    eng::SceneObject& o = ui(canvas, words, Place{.position = at, .size = {300, 60}});
    auto& t = o.addComponent<eng::Text>();
    t.fontSize(40);
    t.text(words);
  }
};

TEST_P(ScreenReport, FindsWhatAPlayerWouldSee) {
  const Case& c = GetParam();
  const nlohmann::json out = report(c);
  ASSERT_EQ(out["texts"].size(), 2u);
  EXPECT_TRUE(out["texts"][0]["ink"].is_array()) << "glyphs were drawn";
  const auto& problems = out["problems"];
  if (!c.fault) {
    EXPECT_TRUE(problems.empty()) << problems.dump();
  } else {
    ASSERT_EQ(problems.size(), 1u) << problems.dump();
    EXPECT_NE(problems[0].get<std::string>().find(c.fault), std::string::npos) << problems.dump();
  }
}

const Case kCases[] = {
    {"Apart", {0, 200}, {}, {}, 1, nullptr},
    {"OverEachOther", {20, 10}, {}, {}, 1, "overlap"},
    {"PartlyUnderAPanel", {0, 200}, {0, 230}, {400, 40}, 1, "partly under /Canvas/Panel"},
    {"WhollyBehindAModalPanel", {0, 100}, {0, 0}, {1900, 1060}, 1, nullptr},
    {"UnderASeeThroughPanel", {0, 200}, {0, 230}, {400, 40}, 0.4f, nullptr},
    {"OverEachOtherBehindAModalsDimming", {20, 10}, {0, 0}, {1900, 1060}, 0.6f, nullptr},
    {"PastTheRightEdge", {1100, 0}, {}, {}, 1, "cut off"},
    // A card's soft shadow reaching over a text beside it darkens, it does not hide.
    {"UnderTheSoftShadowOfACard", {0, 200}, {0, 335}, {400, 200}, 1, nullptr, 24},
    {"PartlyUnderARoundedCard", {0, 200}, {0, 230}, {400, 40}, 1, "partly under /Canvas/Panel", 10},
};

INSTANTIATE_TEST_SUITE_P(Cases, ScreenReport, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every graphic one can see is listed; a text wider than the button it sits on leaves it, and
// an image showing the stand-in of a picture that was never found is a fault.
class ScreenReportGraphics : public ScreenReport {
 protected:
  nlohmann::json show(float buttonWidth, bool missingPicture) {
    eng::SceneObject& canvas = makeCanvas("Canvas", false);
    eng::SceneObject& button = ui(canvas, "Button", Place{.position = {0, 0}, .size = {buttonWidth, 80}});
    button.addComponent<eng::Image>().color(eng::Color(0.2f, 0.3f, 0.4f, 1));
    eng::SceneObject& label = ui(button, "Label", Place{.position = {0, 0}, .size = {300, 60}});
    auto& text = label.addComponent<eng::Text>();
    text.fontSize(40);
    text.alignment(eng::TextAnchor::MiddleCenter);
    text.text("Continue");
    eng::SceneObject& icon = ui(canvas, "Icon", Place{.position = {0, 300}, .size = {64, 64}});
    // What the asset library hands out: the picture, or its magenta stand-in under the name asked.
    auto texture = missingPicture ? eng::missingTexture() : eng::makeTexture(eng::TextureData(4, 4), "Knob");
    icon.addComponent<eng::Image>().sprite(std::make_shared<eng::Sprite>(
        texture, eng::PixelRect{}, glm::vec2(0.5f), 100.0f, missingPicture ? "Textures/UI/NoSuchPicture" : "Knob"));
    frame();
    nlohmann::json out = nlohmann::json::object();
    eng::writeScreenReport(out);
    canvas.setActive(false);  // the next case draws on a canvas of its own
    return out;
  }
};

TEST_F(ScreenReportGraphics, ListsWhatIsSeenAndFindsTextsOffTheirButtonAndMissingPictures) {
  struct Row {
    const char* name;
    float buttonWidth;
    bool missingPicture;
    const char* fault;
  };
  const Row rows[] = {
      {"fits", 400, false, nullptr},
      {"label wider than its button", 120, false, "\"Continue\" (/Canvas/Button/Label) leaves /Canvas/Button"},
      {"missing picture", 400, true, "/Canvas/Icon shows a missing picture (Textures/UI/NoSuchPicture)"},
  };
  for (const Row& r : rows) {
    const nlohmann::json out = show(r.buttonWidth, r.missingPicture);
    const auto& problems = out["problems"];
    if (!r.fault) {
      EXPECT_TRUE(problems.empty()) << r.name << ": " << problems.dump();
    } else {
      ASSERT_EQ(problems.size(), 1u) << r.name << ": " << problems.dump();
      EXPECT_EQ(problems[0].get<std::string>(), r.fault) << r.name;
    }
    std::map<std::string, nlohmann::json> byPath;
    for (const auto& g : out["graphics"]) byPath[g["path"].get<std::string>()] = g;
    ASSERT_EQ(byPath.size(), 3u) << r.name << ": " << out["graphics"].dump();
    EXPECT_EQ(byPath["/Canvas/Button"]["kind"], "image");
    EXPECT_EQ(byPath["/Canvas/Button/Label"]["kind"], "text");
    EXPECT_EQ(byPath["/Canvas/Button/Label"]["text"], "Continue");
    EXPECT_TRUE(byPath["/Canvas/Icon"]["sprite"].is_string()) << r.name;
    EXPECT_EQ(byPath["/Canvas/Button"]["rect"][2].get<float>() - byPath["/Canvas/Button"]["rect"][0].get<float>(),
              r.buttonWidth);
  }
}

// With this frame's picture kept (a screenshot), a text is measured against what surrounds
// its ink: dark grey on a dark panel is unreadable, white on it is fine.
class ScreenReportContrast : public ScreenReport {};

TEST_F(ScreenReportContrast, FaintTextOnItsBackgroundIsAFault) {
  const Case apart{"Apart", {0, 300}, {}, {}, 1, nullptr};
  const nlohmann::json first = report(apart);
  const auto& ink = first["texts"][0]["ink"];
  ASSERT_TRUE(ink.is_array());
  for (const auto& [inkColor, faint] : {std::pair{eng::Color(0.25f, 0.25f, 0.27f, 1), true},
                                        std::pair{eng::Color(1, 1, 1, 1), false}}) {
    eng::TextureData picture(1920, 1080, eng::Color(0.15f, 0.16f, 0.2f, 1));
    for (int y = ink[1].get<int>() + 4; y < ink[3].get<int>() - 4; ++y)
      for (int x = ink[0].get<int>() + 4; x < ink[2].get<int>() - 4; x += 3) picture.setPixel(x, y, inkColor);
    eng::ScreenCapture::keep(std::move(picture), eng::Time::frameCount());
    nlohmann::json out = nlohmann::json::object();
    eng::writeScreenReport(out);
    eng::ScreenCapture::clear();
    bool flagged = false;
    for (const auto& p : out["problems"])
      flagged = flagged || p.get<std::string>().starts_with("\"First\" (/Canvas/First) is hard to read");
    EXPECT_EQ(flagged, faint) << out["problems"].dump();
  }
}

// A white text ringed in black over a light grey that is as far from black as from white: read
// against the grey alone it looks faint, but with its outline it reads by fill against ring.
TEST_F(ScreenReportContrast, AnOutlinedTextReadsAgainstItsOwnOutline) {
  const Case apart{"Apart", {0, 300}, {}, {}, 1, nullptr};
  const nlohmann::json first = report(apart);
  const auto& ink = first["texts"][0]["ink"];
  ASSERT_TRUE(ink.is_array());
  eng::SceneObject* text = nullptr;
  for (eng::Canvas* c : eng::Canvas::rootCanvases())
    if (eng::Transform* t = c->sceneObject().transform().find("First")) text = &t->sceneObject();
  ASSERT_NE(text, nullptr);
  for (bool outlined : {false, true}) {
    if (outlined) {
      text->addComponent<eng::Shadow>().outline(true);
      frame();
    }
    eng::TextureData picture(1920, 1080, eng::Color(0.73f, 0.73f, 0.73f, 1));
    for (int y = ink[1].get<int>() + 4; y < ink[3].get<int>() - 4; ++y)
      for (int x = ink[0].get<int>() + 4; x < ink[2].get<int>() - 4; x += 3)
        picture.setPixel(x, y, x % 2 ? eng::Color(1, 1, 1, 1) : eng::Color(0, 0, 0, 1));
    eng::ScreenCapture::keep(std::move(picture), eng::Time::frameCount());
    nlohmann::json out = nlohmann::json::object();
    eng::writeScreenReport(out);
    eng::ScreenCapture::clear();
    bool flagged = false;
    for (const auto& p : out["problems"])
      flagged = flagged || p.get<std::string>().starts_with("\"First\" (/Canvas/First) is hard to read");
    EXPECT_EQ(flagged, !outlined) << out["problems"].dump();
  }
}

}  // namespace
