/*
 * Moves an object's stored fields to and from the preferences store, each under the key its
 * registration gave it. Loading, saving and listing the keys share one walk over the type's field
 * table, so they cover the same fields in the same order. The walk passes records on to the
 * caller, which calls itself with the record's own table and address.
 */
#include "engine/scene/field_store.h"

#include "engine/store/prefs_store.h"

namespace eng {
namespace {

// The record a field holds, when it is one the walk steps into.
const TypeInfo* recordOf(const TypeInfo& owner, const FieldInfo& f) {
  const TypeInfo* rec = TypeRegistry::find(f.type());
  // A field of the owner's own type is refused, as the walk would otherwise enter the same table
  // again. Components are not stepped into either.
  return rec && rec != &owner && !rec->isComponent() ? rec : nullptr;
}

template <class Visit, class Record>
void walk(const TypeInfo& type, Visit&& visit, Record&& record) {
  for (const auto& f : type.fields) {
    // A key wins over the record test: a keyed field is visited as one value and never stepped
    // into.
    if (!f->storeKey().empty())
      visit(*f);
    else if (const TypeInfo* rec = recordOf(type, *f))
      record(*f, *rec);
  }
}

}  // namespace

void loadStoredFields(const TypeInfo& type, void* obj, const PrefsStore& store) {
  walk(
      type,
      [&](const FieldInfo& f) {
        void* at = f.address(obj);
        const std::string& key = f.storeKey();
        // The type must match exactly before the cast. A field of another type, such as an enum or
        // unsigned, matches no branch and keeps its value.
        if (f.type() == typeid(int))
          *static_cast<int*>(at) = store.getInt(key, 0);
        else if (f.type() == typeid(bool))
          *static_cast<bool*>(at) = store.getInt(key, 0) != 0;
        else if (f.type() == typeid(float))
          *static_cast<float*>(at) = store.getFloat(key, 0);
        else if (f.type() == typeid(std::string))
          *static_cast<std::string*>(at) = store.getString(key, "");
      },
      [&](const FieldInfo& f, const TypeInfo& rec) { loadStoredFields(rec, f.address(obj), store); });
}

// The branches must mirror those of loadStoredFields, since the store is read back with the same
// calls. A bool goes in as 1 or 0, and any number but 0 loads as true.
void saveStoredFields(const TypeInfo& type, const void* obj, PrefsStore& store) {
  walk(
      type,
      [&](const FieldInfo& f) {
        const void* at = f.address(obj);
        const std::string& key = f.storeKey();
        if (f.type() == typeid(int))
          store.setInt(key, *static_cast<const int*>(at));
        else if (f.type() == typeid(bool))
          store.setInt(key, *static_cast<const bool*>(at) ? 1 : 0);
        else if (f.type() == typeid(float))
          store.setFloat(key, *static_cast<const float*>(at));
        else if (f.type() == typeid(std::string))
          store.setString(key, *static_cast<const std::string*>(at));
      },
      [&](const FieldInfo& f, const TypeInfo& rec) { saveStoredFields(rec, f.address(obj), store); });
}

std::vector<std::string> storedKeys(const TypeInfo& type) {
  std::vector<std::string> keys;
  // Nested keys are added as they stand, with no prefix from the field that holds the record.
  walk(
      type, [&](const FieldInfo& f) { keys.push_back(f.storeKey()); },
      [&](const FieldInfo&, const TypeInfo& rec) {
        for (std::string& k : storedKeys(rec)) keys.push_back(std::move(k));
      });
  return keys;
}

}  // namespace eng
