/*
 * Checks the mapping from keys and mouse buttons to desktop actions: the text form of an input,
 * rebinding, storage and live polling. KeyBindings::Load builds a set from the store, with
 * defaults where nothing usable is stored, and bind writes changes back. Each action has two
 * slots, and the last test feeds injected input through them frame by frame.
 */
#include "profile/key_bindings.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "profile/profile_fixture.h"

namespace {

using namespace farshot;
using eng::Key;
using eng::MouseButton;
using Bindings = profile_test::ProfileFixture;
using B = InputBinding;

TEST(InputBindings, NamesReadBackAndLabelsAreWhatTheKeysSay) {
  struct Case {
    InputBinding input;
    const char* name;
    const char* label;
  } cases[] = {
      {B::ofMouse(MouseButton::Right), "mouse_right", "Right button"},
      {B::ofMouse(MouseButton::Middle), "mouse_middle", "Middle button"},
      {B::ofKey(Key::E), "e", "E"},
      {B::ofKey(Key::F11), "f11", "F11"},
      {B::ofKey(Key::Space), "space", "Space"},
      {B::ofKey(Key::Escape), "escape", "Esc"},
      {B::ofKey(Key::LeftShift), "leftshift", "Left Shift"},
      {B::ofKey(Key::Num1), "1", "1"},
      {B{}, "", "-"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.input.name(), c.name);
    EXPECT_EQ(c.input.label(), c.label) << c.name;
    // Starts as Z so that a parse that succeeds without writing its result is caught, above all
    // for the empty name, which must give an empty binding.
    InputBinding back = B::ofKey(Key::Z);
    ASSERT_TRUE(InputBinding::parse(c.name, back)) << c.name;
    EXPECT_EQ(back, c.input) << c.name;
  }
  InputBinding out;
  EXPECT_FALSE(InputBinding::parse("mouse_back", out));
  EXPECT_FALSE(InputBinding::parse("hyper", out));
}

TEST_F(Bindings, AnInputDoesOneActionAndEveryChangeIsStored) {
  KeyBindings keys = KeyBindings::Load();
  EXPECT_EQ(keys.of(DesktopAction::Aim)[0], B::ofMouse(MouseButton::Right));
  // Space moves from Fire to Aim: Fire keeps its mouse button and loses the key.
  keys.bind(DesktopAction::Aim, 1, B::ofKey(Key::Space));
  EXPECT_EQ(keys.of(DesktopAction::Aim)[1], B::ofKey(Key::Space));
  EXPECT_EQ(keys.of(DesktopAction::Fire)[1], B{});
  // Loaded afresh, so these checks see what bind wrote to the store and not the object in memory.
  const KeyBindings again = KeyBindings::Load();
  EXPECT_EQ(again.of(DesktopAction::Aim)[1], B::ofKey(Key::Space));
  EXPECT_EQ(again.of(DesktopAction::Fire)[0], B::ofMouse(MouseButton::Left));
  EXPECT_EQ(again.of(DesktopAction::Fire)[1], B{});
  // The two slots are joined by a comma, and an empty second slot leaves the comma at the end.
  // Fire is stored too, although only Aim was bound, because it lost its key.
  EXPECT_EQ(store().getString("Desktop_Keys_Fire", ""), "mouse_left,");

  KeyBindings::RestoreDefaults();
  const KeyBindings fresh = KeyBindings::Load();
  EXPECT_EQ(fresh.of(DesktopAction::Fire)[1], B::ofKey(Key::Space));
  EXPECT_EQ(fresh.of(DesktopAction::Aim)[1], B::ofKey(Key::E));
  // Restoring removes the stored keys, so a later load falls back to the defaults.
  EXPECT_FALSE(store().hasKey("Desktop_Keys_Aim"));
}

TEST_F(Bindings, ABrokenStoredBindingKeepsThatActionsDefaults) {
  // One entry, three entries, an unknown name and empty text are all refused as a whole. With
  // "q,nokey" the valid q is dropped too, so the first slot stays the right mouse button.
  for (const char* bad : {"mouse_left", "q,w,e", "q,nokey", ""}) {
    store().deleteAll();
    store().setString("Desktop_Keys_Aim", bad);
    store().setString("Desktop_Keys_Fire", "q,");
    eng::LogCapture cap;
    const KeyBindings keys = KeyBindings::Load();
    EXPECT_EQ(cap.errors().size(), 1u) << bad;
    EXPECT_EQ(keys.of(DesktopAction::Aim)[0], B::ofMouse(MouseButton::Right)) << bad;
    EXPECT_EQ(keys.of(DesktopAction::Fire)[0], B::ofKey(Key::Q)) << "the good one still counts";
  }
}

TEST_F(Bindings, EitherSlotDrivesTheAction) {
  eng::Input::reset();
  const KeyBindings keys = KeyBindings::Load();
  // A new frame ends the presses and releases of the last one, while held inputs stay held. The
  // press of E therefore no longer counts when the right button goes down below.
  eng::Input::beginFrame();
  eng::Input::injectKey(Key::E, true);
  EXPECT_TRUE(keys.down(DesktopAction::Aim));
  EXPECT_TRUE(keys.held(DesktopAction::Aim));
  EXPECT_FALSE(keys.down(DesktopAction::Fire));
  eng::Input::beginFrame();
  eng::Input::injectMouseButton(MouseButton::Right, true);
  EXPECT_TRUE(keys.down(DesktopAction::Aim)) << "the second input is a press of its own";
  eng::Input::beginFrame();
  eng::Input::injectKey(Key::E, false);
  // Up and held can be true in the same frame: a release in either slot reports up, and held lasts
  // until both slots are free.
  EXPECT_TRUE(keys.up(DesktopAction::Aim));
  EXPECT_TRUE(keys.held(DesktopAction::Aim)) << "the right button still holds it";
  eng::Input::reset();
}

}  // namespace
