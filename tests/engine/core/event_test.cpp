/*
 * Pins down how an event calls its subscribers: in the order added, with removal working from the
 * back and changes made during a raise held over to the next one. Listeners append to one shared
 * list, so a single comparison checks both who ran and in what order. The last test ties a
 * subscriber to a world object and destroys it.
 */
#include <gtest/gtest.h>

#include "engine/core/event.h"
#include "engine/core/world.h"

namespace {

struct Listener {
  std::vector<std::string>* out;
  std::string name;
  void hit(int v) { out->push_back(name + std::to_string(v)); }
};

TEST(EventTest, EmptyRaiseDoesNothingAndCallbacksRunInOrderOnce) {
  eng::Event<void(int)> e;
  e.raise(1);  // no subscribers: skipped
  std::vector<std::string> out;
  Listener a{&out, "a"}, b{&out, "b"}, c{&out, "c"};
  e.add(&a, &Listener::hit);
  e.add(&b, &Listener::hit);
  e.add(&c, &Listener::hit);
  e.raise(7);
  EXPECT_EQ(out, (std::vector<std::string>{"a7", "b7", "c7"}));
}

TEST(EventTest, RemoveDropsTheMostRecentEqualCallback) {
  eng::Event<void(int)> e;
  std::vector<std::string> out;
  Listener a{&out, "a"}, b{&out, "b"};
  e.add(&a, &Listener::hit);
  e.add(&b, &Listener::hit);
  e.add(&a, &Listener::hit);
  // The list is a, b, a. Dropping the last a leaves a, b; dropping the first would leave b, a and
  // fail the check below.
  e.remove(&a, &Listener::hit);
  e.raise(1);
  EXPECT_EQ(out, (std::vector<std::string>{"a1", "b1"}));
  e.remove(&b, &Listener::hit);
  e.remove(&b, &Listener::hit);  // nothing left to remove: no effect
  out.clear();
  e.raise(2);
  EXPECT_EQ(out, (std::vector<std::string>{"a2"}));
}

TEST(EventTest, ChangesDuringARaiseApplyFromTheNextRaise) {
  eng::Event<void()> e;
  int first = 0, late = 0;
  e.add([&] {
    ++first;
    e.add([&] { ++late; });
  });
  e.raise();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(late, 0);
  e.raise();
  // The second raise adds another late callback, but that one waits as well, so late is 1 and not
  // 2.
  EXPECT_EQ(late, 1);
}

TEST(EventTest, CallbackOfADestroyedComponentIsSkipped) {
  eng::World world;
  struct Sub : eng::Component {
    int* count;
    void on() { ++*count; }
  };
  int count = 0;
  eng::Event<void()> e;
  auto& o = world.createObject("S");
  auto& s = o.addComponent<Sub>();
  s.count = &count;
  e.add(&s, &Sub::on);
  e.raise();
  // The subscription is never removed; the event itself has to see that its target is gone.
  world.destroyNow(o);
  e.raise();
  EXPECT_EQ(count, 1);
}

}  // namespace
