#pragma once
// Records as JSON text in the key-value store. Text that cannot be read as the record counts
// as no stored record; it is kept aside first, so a later save loses nothing: the first damaged
// text under "<key>.unreadable", each different one after it under "<key>.unreadable-2", "-3"...
#include <exception>
#include <memory>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/storage/json.h"
#include "engine/storage/key_value_store.h"

namespace SaveSystem {

// Reads and writes the one store it was handed.
class SaveSystem {
 public:
  explicit SaveSystem(engine::KeyValueStore& store) : _store(&store) {}

  engine::KeyValueStore& Store() const { return *_store; }

  template <class T>
  void Save(const T& obj, const std::string& key) const {
    _store->SetString(key, Dump(obj.ToJson()));
  }

  // Null when nothing is stored, the text is "null", or the text is not a T. A value that is
  // not text at all (written by some other tool) is moved aside the same way.
  // `args` follow the text to T::FromJson.
  template <class T, class... A>
  std::unique_ptr<T> Load(const std::string& key, A&&... args) const {
    if (!HoldsTextOrNothing(key)) return nullptr;
    const std::string text = _store->GetString(key, "null");
    try {
      const auto json = engine::ParseJson(text, key);
      if (json.is_null()) return nullptr;
      return T::FromJson(json, std::forward<A>(args)...);
    } catch (const std::exception& e) {
      KeepUnreadable(key, text, e.what());
      return nullptr;
    }
  }

  void Clear() const;

  // Where the `n`-th different damaged text of `key` is kept (n from 1).
  static std::string UnreadableKey(const std::string& key, int n = 1) {
    return n <= 1 ? key + ".unreadable" : key + ".unreadable-" + std::to_string(n);
  }

 private:
  static std::string Dump(const nlohmann::ordered_json& json);
  void KeepUnreadable(const std::string& key, const std::string& text, const std::string& reason) const;
  bool HoldsTextOrNothing(const std::string& key) const;

  engine::KeyValueStore* _store;
};

}  // namespace SaveSystem
