#include "autoplay/play_record.h"

#include <istream>

#include "engine/storage/json.h"

namespace autoplay {

std::string ToJsonLine(const PlayRecord& r) {
  engine::Json j;
  j["career"] = r.career;
  j["play"] = r.play;
  j["wave"] = r.wave;
  j["bestWave"] = r.bestWave;
  j["coinsAtStart"] = r.coinsAtStart;
  j["gameSeconds"] = r.gameSeconds;
  j["result"] = r.result;
  j["killer"] = r.killer;
  j["bought"] = r.bought;
  return j.dump();
}

namespace {

PlayRecord ReadPlay(const std::string& line, const std::string& where) {
  const engine::Json json = engine::ParseJson(line, where);
  const engine::JsonReader r(json, where);
  PlayRecord p;
  p.career = r.Int("career");
  p.play = r.Int("play");
  p.wave = r.Int("wave");
  p.bestWave = r.Int("bestWave");
  p.coinsAtStart = r.At("coinsAtStart").AsFloat();
  p.gameSeconds = r.At("gameSeconds").AsFloat();
  p.result = r.String("result");
  p.killer = r.String("killer");
  for (const engine::JsonReader& item : r.Array("bought")) p.bought.push_back(item.AsString());
  return p;
}

}  // namespace

std::vector<PlayRecord> ReadCareerLog(std::istream& in, const std::string& source, std::string* cutLine) {
  std::vector<PlayRecord> records;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (line.empty()) continue;
    const std::string where = source + ":" + std::to_string(number);
    try {
      records.push_back(ReadPlay(line, where));
    } catch (const engine::JsonError&) {
      // Only the last line can be cut short (by a full disk, or a kill mid-write): one with no end.
      if (!cutLine || !in.eof()) throw;
      *cutLine = where + ": the last line is cut short; the " + std::to_string(records.size()) +
                 " plays before it are kept";
    }
  }
  return records;
}

}  // namespace autoplay
