/*
 * Copies a small template tree into a world and checks what the copy holds and when its hooks run.
 * SetUp gives the template one reference to its own child and one to an object outside it, which
 * covers both cases of reference remapping. The recorder's journal shows whether lifecycle hooks
 * ran, so it is cleared before the template is built.
 */
#include <gtest/gtest.h>

#include "recorder.h"

namespace {

using test::journal;
using test::Recorder;

class InstantiateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::registerRecorder();
    journal().clear();
    // A template: a detached tree whose lifecycle never runs.
    tmpl_ = std::make_unique<eng::SceneObject>("Enemy");
    auto& head = tmpl_->attachDetachedChild(std::make_unique<eng::SceneObject>("Head"));
    auto& r = tmpl_->addComponent<Recorder>();
    r.tag = "enemy";
    r.target = eng::Ref<eng::SceneObject>(&head);
    outside_ = &world.createObject("Outside");
    head.addComponent<Recorder>().target = eng::Ref<eng::SceneObject>(outside_);
  }
  // Declared before tmpl_ and so destroyed after it; the template's head refers to an object in
  // this world.
  eng::World world;
  std::unique_ptr<eng::SceneObject> tmpl_;
  eng::SceneObject* outside_ = nullptr;
};

TEST_F(InstantiateTest, TemplateLifecycleNeverRunsCopyRunsWithFieldsInPlace) {
  // SetUp added components to the template after clearing the journal, so an empty journal proves
  // that no hook ran there.
  EXPECT_TRUE(journal().empty());
  auto* copy = world.instantiate(*tmpl_);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(journal().front(), "enemy.create");  // the copied tag is already there at creation
}

TEST_F(InstantiateTest, ReferencesInsideTheCopyPointIntoTheCopyOthersStay) {
  auto* copy = world.instantiate(*tmpl_);
  auto* r = copy->getComponent<Recorder>();
  ASSERT_TRUE(r->target);
  EXPECT_EQ(r->target.get(), copy->find("Head"));
  EXPECT_NE(r->target.get(), tmpl_->find("Head"));
  auto* headRec = copy->find("Head")->getComponent<Recorder>();
  EXPECT_EQ(headRec->target.get(), outside_);
}

TEST_F(InstantiateTest, InactiveTemplateCopiesInactiveAndUnderAParentKeepsLocalPlacement) {
  tmpl_->setActive(false);
  tmpl_->transform().localPosition({1, 2, 3});
  auto& parent = world.createObject("Parent");
  parent.transform().position({10, 0, 0});
  auto* copy = world.instantiate(*tmpl_, &parent.transform());
  EXPECT_FALSE(copy->activeSelf());
  EXPECT_TRUE(journal().empty());
  // The local offset (1, 2, 3) is kept under the parent at (10, 0, 0), giving (11, 2, 3) in world
  // space.
  EXPECT_EQ(copy->transform().position(), glm::vec3(11, 2, 3));
  copy->setActive(true);
  EXPECT_EQ(journal().front(), "enemy.create");
}

TEST_F(InstantiateTest, CopyOfALiveObjectIsIndependent) {
  auto* first = world.instantiate(*tmpl_);
  auto* second = world.instantiate(*first);
  // If the second copy still pointed at the first one's head, its target would now read as absent.
  world.destroyNow(*first);
  auto* r = second->getComponent<Recorder>();
  EXPECT_TRUE(r->target);
  EXPECT_EQ(r->target.get(), second->find("Head"));
}

}  // namespace
