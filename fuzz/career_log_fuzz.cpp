// libFuzzer target: any text as a career log. Reading it gives plays or a JsonError naming the
// line, and the plays it gives are written and read back the same.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "autoplay/play_record.h"
#include "engine/storage/json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  std::string cut;
  std::vector<autoplay::PlayRecord> plays;
  try {
    plays = autoplay::ReadCareerLog(in, "career.jsonl", &cut);
  } catch (const engine::JsonError& e) {
    if (std::string(e.what()).rfind("career.jsonl:", 0) != 0) __builtin_trap();
    return 0;
  }
  if (!cut.empty() && cut.rfind("career.jsonl:", 0) != 0) __builtin_trap();
  std::string written;
  for (const autoplay::PlayRecord& p : plays) written += autoplay::ToJsonLine(p) + "\n";
  std::istringstream again(written);
  const std::vector<autoplay::PlayRecord> back = autoplay::ReadCareerLog(again, "again");
  if (back.size() != plays.size()) __builtin_trap();
  for (std::size_t i = 0; i < back.size(); ++i)
    if (back[i].play != plays[i].play || back[i].wave != plays[i].wave || back[i].result != plays[i].result ||
        back[i].bought != plays[i].bought || back[i].killer != plays[i].killer)
      __builtin_trap();
  return 0;
}
