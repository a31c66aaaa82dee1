/*
 * Reads the two catalogue files whole and parses them into one constant object that its users
 * share. Upgrades are read and parsed first, so if both files are bad, theirs is the error thrown.
 */
#include "game/progression/kinds.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/storage/json.h"

namespace SaveSystem {

namespace {

std::string ReadText(const std::string& path, const char* what) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw engine::JsonError(path + ": cannot be opened (expected " + what + ")");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

std::shared_ptr<const Kinds> LoadKinds(const std::string& dir) {
  const std::string upgrades = (std::filesystem::path(dir) / kUpgradesFile).string();
  const std::string skills = (std::filesystem::path(dir) / kSkillsFile).string();
  // The path goes to the parser along with the text, which alone does not tell where it came from.
  return std::make_shared<const Kinds>(
      Kinds{ParseUpgradeCatalogue(ReadText(upgrades, "the kinds of upgrade"), upgrades),
            ParseSkillCatalogue(ReadText(skills, "the kinds of skill"), skills)});
}

}  // namespace SaveSystem
