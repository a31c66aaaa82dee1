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
    std::string skillCostLabel;              // the price label of a skill not yet bought, within its cell
    std::string coinsLabel;                  // the end of the path of the coins shown in the menu
    std::string skillButtonPrefix;           // in play, followed by the skill's name
    std::vector<std::string> shopTabs;       // in-game shop tab buttons
    std::string shopPanel;
    std::string speedUpButton, speedLabel;
    std::string pauseButton, resumeButton, leaveButton, leaveYesButton;
    std::string waveLabel;
    std::string restartButton, gameOverMenuButton;
    std::vector<std::string> tabNames;       // "Damage", "Defence", "Income": how purchases of rows are named
  } names;

  struct Menu {
    bool unlockRows = true;
    bool buySlots = true;
    int saveForSkillsFromPlay = 0;  // from this play on, coins are kept back for the next skill
    std::vector<std::string> upgrades;  // upgrade kinds, most wanted first
    std::vector<std::string> skills;
  } menu;

  struct Play {
    float speed = 2.f;
    bool fireSkills = true;
    std::vector<std::string> upgrades;
    float shopEverySeconds = 3.f;  // how often it looks into the in-game shop
    int leaveEvery = 0;            // leave every n-th play (0: never)
    int leaveAtWave = 4;
    int restartEvery = 0;          // after every n-th game over restart at once (0: always the menu)
  } play;
};

// JsonError naming the file and the field when the plan is malformed.
Plan LoadPlan(const std::string& path);
// The same for the text of a plan; `source` names it in errors.
Plan ParsePlan(const std::string& text, const std::string& source);

}  // namespace autoplay
