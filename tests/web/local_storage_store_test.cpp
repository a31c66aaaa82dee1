// The browser's store, compiled to wasm and run under node over a stand-in localStorage
// (local_storage_stand_in.js); the native test binary has no localStorage and skips it.
#ifdef __EMSCRIPTEN__
#include "engine/storage/local_storage_store.h"

#include <emscripten/emscripten.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// What localStorage holds under `key`, bypassing the store; null when absent.
EM_JS(char*, RawItem, (const char* key), {
  var v = window.localStorage.getItem(UTF8ToString(key));
  if (v === null) return 0;
  var n = lengthBytesUTF8(v) + 1;
  var p = _malloc(n);
  stringToUTF8(v, p, n);
  return p;
});

// Each test gets a new store and an empty list of notices, but localStorage itself is shared by
// the whole run. The store's callback writes to notices, which is declared first so that it is
// built before the store and destroyed after it.
class LocalStorageStoreTest : public ::testing::Test {
 protected:
  // Also lifts the size limit, which some tests lower and would otherwise pass on to the next one.
  void SetUp() override { EM_ASM(window.localStorage.clear(); window.localStorage.limit = Infinity;); }

  // Shows the stored text with its tag, which the store's getters hide. RawItem allocates the copy
  // with malloc, so it is freed here.
  static std::string Raw(const char* key) {
    char* raw = RawItem(key);
    if (!raw) return "<absent>";
    std::string s(raw);
    free(raw);
    return s;
  }

  std::vector<std::string> notices;
  engine::LocalStorageStore store{[this](const std::string& m) { notices.push_back(m); }};
};

// The number is -(2^53 + 1), which a JavaScript number cannot hold exactly, so it survives only if
// it is kept as text.
TEST_F(LocalStorageStoreTest, EntriesKeepTheirKindAndFallBackForTheOther) {
  store.SetString("name", "Ærch 🏹 \"quoted\"");
  store.SetInt("levels", -9007199254740993LL);
  EXPECT_EQ(store.GetString("name"), "Ærch 🏹 \"quoted\"");
  EXPECT_EQ(store.GetInt("levels"), -9007199254740993LL);
  EXPECT_EQ(store.GetInt("name", 7), 7);
  EXPECT_EQ(store.GetString("levels", "none"), "none");
  EXPECT_EQ(store.GetString("missing", "none"), "none");
  EXPECT_TRUE(store.HasKey("levels"));
  EXPECT_FALSE(store.HasKey("missing"));
  EXPECT_EQ(Raw("spirehold:levels"), "i-9007199254740993");
  // Writing the other kind replaces the entry, tag included, so the integer read falls back from
  // here on.
  store.SetString("levels", "now text");
  EXPECT_EQ(store.GetInt("levels", 3), 3);
}

// In turn: empty, a tag without digits, trailing text, an unknown tag, a space before the digits,
// and a number too large for 64 bits.
TEST_F(LocalStorageStoreTest, ValuesWrittenByOthersReadAsTheFallback) {
  const char* cases[] = {"", "i", "i12x", "x12", "i 12", "i99999999999999999999"};
  for (const char* raw : cases) {
    EM_ASM(window.localStorage.setItem('spirehold:odd', UTF8ToString($0)), raw);
    EXPECT_EQ(store.GetInt("odd", 5), 5) << raw;
  }
  // A lone "s" is a valid entry, the empty string, so the fallback must not be used.
  EM_ASM(window.localStorage.setItem('spirehold:odd', 's'));
  EXPECT_EQ(store.GetString("odd", "fallback"), "");
}

// Pages of one origin share localStorage, so DeleteAll has to keep to this store's key prefix.
TEST_F(LocalStorageStoreTest, DeletingTouchesOnlyThisStoresEntries) {
  EM_ASM(window.localStorage.setItem('other-page', 'keep'));
  store.SetInt("a", 1);
  store.SetString("b", "2");
  store.DeleteKey("a");
  EXPECT_FALSE(store.HasKey("a"));
  EXPECT_TRUE(store.HasKey("b"));
  store.DeleteAll();
  EXPECT_FALSE(store.HasKey("b"));
  EXPECT_EQ(Raw("other-page"), "keep");
}

TEST_F(LocalStorageStoreTest, ARefusedWriteIsReportedAndKeepsTheOldValue) {
  store.SetString("record", "old");
  // Lowered only after the first write, so that there is an old value to keep.
  EM_ASM(window.localStorage.limit = 8;);
  store.SetString("record", "a record far longer than the storage allows");
  EXPECT_EQ(store.GetString("record"), "old");
  // An assertion that ends the test, as the next line reads the first notice.
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_NE(notices[0].find("'record'"), std::string::npos) << notices[0];
}

TEST_F(LocalStorageStoreTest, AStorageThatTakesNoWriteIsToldAndProbedWithoutATrace) {
  EXPECT_TRUE(engine::LocalStorageStore::TakesWrites());
  // The probe has to remove whatever it wrote, or it would show up as an entry.
  EXPECT_EQ(EM_ASM_INT(return window.localStorage.length), 0);
  EM_ASM(window.localStorage.limit = 0;);
  EXPECT_FALSE(engine::LocalStorageStore::TakesWrites());
}

// The two foreign entries fail for different reasons: "untagged" has the prefix but no kind tag,
// while "other-page" holds a well-formed string value under a key without the prefix.
TEST_F(LocalStorageStoreTest, CopyingIntoMemoryTakesEveryReadableEntryOfThisStore) {
  store.SetString("record", "{\"money\":12}");
  store.SetInt("levels", 3);
  EM_ASM({
    window.localStorage.setItem('spirehold:untagged', '{}');
    window.localStorage.setItem('other-page', 'skeep');
  });
  engine::MemoryStore memory;
  store.CopyInto(memory);
  EXPECT_EQ(memory.GetString("record"), "{\"money\":12}");
  EXPECT_EQ(memory.GetInt("levels"), 3);
  EXPECT_FALSE(memory.HasKey("untagged"));
  EXPECT_FALSE(memory.HasKey("other-page"));
}

}  // namespace
#endif
