/*
 * Keeps a chosen index inside a list of option texts and builds the pop-up list by copying a
 * template object. A pick or a value() call goes through set(), which clamps, updates the caption
 * and may raise the event. show() works out name paths to the item and its label in the template,
 * follows them in the copy and clones the item per option; each row's toggle leads to choose(),
 * which sets the value and closes the list. list_ doubles as the open flag.
 */
#include "engine/ui/dropdown.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/scene/type_registry.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace eng {
namespace {

// Names from `ancestor` (exclusive) down to `object`, joined by '/'; empty when equal.
bool relativePath(const SceneObject& ancestor, const SceneObject& object, std::string& out) {
  // Climbs from `object` and fails, leaving `out` untouched, if it passes the root without meeting
  // `ancestor`. The chain is bottom-up, so it is joined in reverse: Item inside Content inside the
  // ancestor gives "Content/Item".
  std::vector<const SceneObject*> chain;
  for (const SceneObject* o = &object; o != &ancestor; o = o->parent()) {
    if (!o) return false;
    chain.push_back(o);
  }
  out.clear();
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (!out.empty()) out += '/';
    out += (*it)->name();
  }
  return true;
}

// An empty path is relativePath()'s answer for the root itself, so it is resolved here and not by
// find().
SceneObject* findRelative(SceneObject& root, const std::string& path) {
  return path.empty() ? &root : root.find(path);
}

}  // namespace

int Dropdown::clampIndex(int index) const {
  // An empty list would make the upper bound -1, below the lower one, which std::clamp does not
  // allow.
  if (options_.empty()) return 0;
  return std::clamp(index, 0, static_cast<int>(options_.size()) - 1);
}

// A shorter list can move the choice without raising onValueChanged: value 4 with three new
// options becomes 2.
void Dropdown::options(std::vector<std::string> list) {
  options_ = std::move(list);
  value_ = clampIndex(value_);
  refreshShownValue();
}

void Dropdown::addOptions(const std::vector<std::string>& list) {
  options_.insert(options_.end(), list.begin(), list.end());
  refreshShownValue();
}

void Dropdown::clearOptions() {
  options_.clear();
  value_ = 0;
  refreshShownValue();
}

// Compares after clamping, so asking for index 9 while the last of three options is chosen changes
// nothing and raises nothing. value_ is stored before the event, so listeners reading value() get
// the new index.
void Dropdown::set(int index, bool notify) {
  const int next = clampIndex(index);
  if (next == value_) return;
  value_ = next;
  refreshShownValue();
  if (notify) onValueChanged.raise(value_);
}

void Dropdown::value(int index) { set(index, true); }
void Dropdown::setValueWithoutNotify(int index) { set(index, false); }

void Dropdown::refreshShownValue() {
  if (Text* t = captionText_.get())
    t->text(options_.empty() ? std::string() : options_[static_cast<std::size_t>(clampIndex(value_))]);
}

void Dropdown::captionText(Text* t) {
  captionText_ = t;
  refreshShownValue();
}

void Dropdown::show() {
  if (list_ || !isInteractable()) return;
  // Logs the first failure only; reported_ is not reset, so repeated clicks do not fill the log.
  auto fail = [&](const char* why) {
    if (!reported_) log::error("Dropdown on '", sceneObject().path(), "': ", why, "; the list cannot open");
    reported_ = true;
  };
  RectTransform* tpl = listTemplate_.get();
  if (!tpl) return fail("no listTemplate");
  SceneObject& tplObject = tpl->sceneObject();
  const Text* label = itemText_.get();
  const Toggle* itemToggle = label ? label->sceneObject().getComponentInParent<Toggle>() : nullptr;
  std::string itemPath, labelPath;
  if (!label || !itemToggle || !relativePath(tplObject, itemToggle->sceneObject(), itemPath) ||
      !relativePath(itemToggle->sceneObject(), label->sceneObject(), labelPath))
    return fail("itemText must be a Text at or below a Toggle inside the listTemplate");

  World& world = World::current();
  SceneObject* copy = world.instantiate(tplObject, &transform());
  if (!copy) return fail("the listTemplate could not be copied");
  copy->name("Dropdown List");
  copy->setActive(true);
  // Set before the item lookup, so that hide() on the next failure has the copy to destroy.
  list_ = copy;
  SceneObject* item = findRelative(*copy, itemPath);
  if (!item || !item->parent()) return hide();
  const RectTransform* itemRect = item->getComponent<RectTransform>();
  // Row i is moved down by i item heights: at height 20, row 3 has 60 taken off its y.
  const float step = itemRect ? itemRect->rect().height : 0.0f;
  for (std::size_t i = 0; i < options_.size(); ++i) {
    SceneObject* row = world.instantiate(*item, &item->parent()->transform());
    if (!row) continue;
    row->name("Item " + std::to_string(i) + ": " + options_[i]);
    row->setActive(true);
    if (SceneObject* l = findRelative(*row, labelPath))
      if (Text* t = l->getComponent<Text>()) t->text(options_[i]);
    if (RectTransform* r = row->getComponent<RectTransform>())
      r->anchoredPosition(r->anchoredPosition() - glm::vec2(0, step * static_cast<float>(i)));
    if (Toggle* tg = row->getComponent<Toggle>()) {
      // The state is set silently and before the listener is added, so opening the list cannot
      // choose anything. The listener ignores the bool: a row picks its index whichever way it
      // flips, and for the current row set() finds no change and the list just closes.
      tg->group(nullptr);
      tg->setIsOnWithoutNotify(static_cast<int>(i) == value_);
      const int index = static_cast<int>(i);
      tg->onValueChanged.add(this, [this, index](bool) { choose(index); });
    }
  }
  // The pattern item is switched off only after the rows have been cloned from it.
  item->setActive(false);
}

void Dropdown::choose(int index) {
  value(index);
  hide();
}

void Dropdown::hide() {
  if (SceneObject* l = list_.get()) World::current().destroy(*l);
  list_ = nullptr;
}

void Dropdown::onPointerClick(const PointerEventData&) {
  if (!isInteractable()) return;
  if (list_)
    hide();
  else
    show();
}

void Dropdown::onCreate() {
  Selectable::onCreate();
  // Registered fields are bound to the members, not to the setters, so a loaded value may lie
  // outside the options until it is clamped here.
  value_ = clampIndex(value_);
  refreshShownValue();
}

void Dropdown::onDisable() {
  Selectable::onDisable();
  hide();
}

void Dropdown::registerType() {
  auto b = registerComponent<Dropdown>("Dropdown");
  Selectable::addFields(b);
  b.field("options", &Dropdown::options_)
      .field("value", &Dropdown::value_)
      .field("captionText", &Dropdown::captionText_)
      .field("listTemplate", &Dropdown::listTemplate_)
      .field("itemText", &Dropdown::itemText_);
}

FARSHOT_REGISTER(Dropdown) { Dropdown::registerType(); }

}  // namespace eng
