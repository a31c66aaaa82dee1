#pragma once
// The autoplay player's plan: which widgets it looks for and what it wants, in priority order.
// Read from data/autoplay_plan.json, so a designer can change how the bot plays without code.
#include <string>
#include <vector>

namespace autoplay {

struct Plan {
  // Frames between two looks at the screen; a finger needs time too.
  int thinkFrames = 6;

  struct Names {
    std::string startButton, playTab, storeTab, skillsTab;
    std::vector<std::string> storeTabs;      // damage, defence, income tab buttons of the store
    std::string storePanel;                  // a name on the path of the store's entries
    std::string buyButton;                   // the buy buttons of upgrade entries start with it
    std::string unlockRowButton;             // and the unlock buttons of rows
    std::string buySkillPrefix, upgradeSkillPrefix, equipSkillPrefix;  // followed by the skill's name
    std::string buySlotButton;
    std::string skillCellPrefix;             // the skill's shop cell, followed by the skill's name
    std::string skillCostLabel;              // the end of the path of a price label within a skill's cell
    std::string slotCostLabel;               // the end of the path of the next slot's price
    std::string skillsScrollbar;             // the skills list's scrollbar
    std::string scrollbar;                   // the scrollbar of each store or shop tab's list
    std::vector<std::string> storeLists;     // the list of each store tab, a name on its entries' paths
    std::vector<std::string> shopLists;      // the same in the in-game shop
    std::string coinsLabel;                  // the end of the path of the coins shown in the menu
    std::string ingotsLabel;                 // the end of the path of the ingots shown in a play
    std::string skillButtonPrefix;           // in play, followed by the skill's name
    std::vector<std::string> shopTabs;       // in-game shop tab buttons
    std::string shopPanel;
    std::string speedUpButton, speedLabel;
    std::string pauseButton, resumeButton, leaveButton, leaveYesButton;
    std::string waveLabel;
    std::string restartButton, gameOverMenuButton;
    std::vector<std::string> tabNames;       // "Damage", "Defence", "Income": how purchases of rows are named
  } names;

  // How the next purchase is chosen among the affordable wanted offers: the one ranked first,
  // or the cheapest (ties to the ranked first).
  enum class Choice { Ranked, Cheapest };

  struct Menu {
    // Groups of offers, most wanted first: "equip", "slots" (only while a bought skill waits for
    // one), "skills", "skillLevels", "rows", "upgrades"; a group left out is never bought.
    std::vector<std::string> order;
    Choice choose = Choice::Ranked;
    int saveForSkillsFromPlay = 0;  // from this play on, coins are kept back for the next skill
    std::vector<std::string> upgrades;  // upgrade kinds, most wanted first
    std::vector<std::string> skills;
    std::vector<std::string> rows;      // store tabs (tabNames) whose rows are unlocked, most wanted first
  } menu;

  struct Play {
    float speed = 2.f;
    bool fireSkills = true;
    std::vector<std::string> upgrades;  // empty: the in-game shop is left alone
    Choice choose = Choice::Ranked;
    float shopEverySeconds = 3.f;  // how often it looks into the in-game shop
    int leaveEvery = 0;            // leave every n-th play (0: never)
    int leaveAtWave = 4;
    int restartEvery = 0;          // after every n-th game over restart at once (0: always the menu)
  } play;
};

// The name of the plan as the file's top level has it; other profiles are named under "profiles".
inline constexpr const char* kShippedProfile = "shipped";

// The plan of one profile: the file's top level with that profile's members laid over it (an
// object member merges, any other value replaces). JsonError naming the file and the field when
// the plan is malformed or names no such profile.
Plan LoadPlan(const std::string& path, const std::string& profile = kShippedProfile);
// The same for the text of a plan; `source` names it in errors.
Plan ParsePlan(const std::string& text, const std::string& source, const std::string& profile = kShippedProfile);
// "shipped" and the profiles under "profiles", in the file's order.
std::vector<std::string> PlanProfiles(const std::string& path);

}  // namespace autoplay
