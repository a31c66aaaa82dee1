/*
 * Turns play records into text and back, in two forms: a log of one JSON object a line, and a CSV
 * table. ToJsonLine and ReadCareerLog share their key names; WriteRecordsCsv and ReadRecordsCsv
 * share the header and the column order, so each pair has to change together. The JSON form leaves
 * out the profile, which the table carries as its first column. Both readers skip empty lines but
 * count them, so the line number in an error is the one an editor shows.
 */
#include "autoplay/play_record.h"

#include <cstdio>
#include <istream>
#include <ostream>
#include <sstream>

#include "engine/storage/json.h"

namespace autoplay {

std::string ToJsonLine(const PlayRecord& r) {
  engine::Json j;
  j["career"] = r.career;
  j["play"] = r.play;
  j["wave"] = r.wave;
  j["bestWave"] = r.bestWave;
  j["coinsAtStart"] = r.coinsAtStart;
  j["coinsAtEnd"] = r.coinsAtEnd;
  j["gameSeconds"] = r.gameSeconds;
  j["result"] = r.result;
  j["killer"] = r.killer;
  j["bought"] = r.bought;
  return j.dump();
}

namespace {

// `where` is "source:line" and goes to the parser and the reader, so that their errors can name
// the line.
PlayRecord ReadPlay(const std::string& line, const std::string& where) {
  const engine::Json json = engine::ParseJson(line, where);
  const engine::JsonReader r(json, where);
  PlayRecord p;
  p.career = r.Int("career");
  p.play = r.Int("play");
  p.wave = r.Int("wave");
  p.bestWave = r.Int("bestWave");
  p.coinsAtStart = r.At("coinsAtStart").AsFloat();
  // A log without this key gives -1, which tells "not kept" from a play that ended with 0 coins.
  p.coinsAtEnd = r.Has("coinsAtEnd") ? r.At("coinsAtEnd").AsFloat() : -1.0;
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
    // getline sets eof only when the text ran out before a line end, so a bad line closed by a
    // newline still throws, even if it is the last. After a cut line is noted, the next getline
    // fails and the loop ends with the earlier plays kept.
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

namespace {

constexpr const char* kCsvHeader = "profile,career,play,wave,best_wave,coins_at_start,coins_at_end,game_seconds,result,killer,bought";

// Two decimals, so a value read back from the table is rounded: 12.345678 returns as 12.35, and
// the -1 mark as "-1.00", which reads as -1 again.
std::string Fixed(double value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", value);
  return buf;
}

}  // namespace

void WriteRecordsCsv(std::ostream& out, const std::vector<PlayRecord>& records) {
  out << kCsvHeader << '\n';
  for (const PlayRecord& r : records) {
    std::string bought;
    // Items are joined by single spaces and split at spaces on reading, so an item must not
    // contain one.
    for (const std::string& item : r.bought) bought += (bought.empty() ? "" : " ") + item;
    out << r.profile << ',' << r.career << ',' << r.play << ',' << r.wave << ',' << r.bestWave << ','
        << Fixed(r.coinsAtStart) << ',' << Fixed(r.coinsAtEnd) << ',' << Fixed(r.gameSeconds) << ',' << r.result << ','
        << r.killer << ",\"" << bought << "\"\n";
  }
}

// Reads what WriteRecordsCsv wrote: no field but the last holds a comma, and that one is quoted.
std::vector<PlayRecord> ReadRecordsCsv(std::istream& in, const std::string& source) {
  std::vector<PlayRecord> records;
  std::string line;
  // The whole header is compared, so a table with other columns or another order is refused before
  // a row is misread.
  if (!std::getline(in, line) || line != kCsvHeader)
    throw engine::JsonError(source + ":1: not a play table of this version (header \"" + std::string(kCsvHeader) + "\")");
  for (int number = 2; std::getline(in, line); ++number) {
    if (line.empty()) continue;
    const std::string where = source + ":" + std::to_string(number);
    std::vector<std::string> f;
    std::size_t start = 0;
    // Ten commas end the first ten fields. Whatever follows stays whole as the eleventh, commas
    // included.
    while (f.size() < 10) {
      const std::size_t comma = line.find(',', start);
      if (comma == std::string::npos) throw engine::JsonError(where + ": fewer than 11 fields");
      f.push_back(line.substr(start, comma - start));
      start = comma + 1;
    }
    std::string last = line.substr(start);
    // The length test comes first: front() needs a character, and a lone quote would make size() -
    // 2 wrap below.
    if (last.size() < 2 || last.front() != '"' || last.back() != '"') throw engine::JsonError(where + ": the purchases are not quoted");
    try {
      PlayRecord r;
      r.profile = f[0];
      r.career = std::stoi(f[1]), r.play = std::stoi(f[2]), r.wave = std::stoi(f[3]), r.bestWave = std::stoi(f[4]);
      r.coinsAtStart = std::stod(f[5]), r.coinsAtEnd = std::stod(f[6]), r.gameSeconds = std::stod(f[7]);
      r.result = f[8], r.killer = f[9];
      // The quotes are dropped here; a bare pair of quotes leaves no text and so no purchases.
      std::istringstream items(last.substr(1, last.size() - 2));
      for (std::string item; items >> item;) r.bought.push_back(item);
      records.push_back(std::move(r));
    } catch (const std::logic_error&) {
      // stoi and stod throw invalid_argument for no number and out_of_range for one too large.
      // Both are logic_errors, so callers see only JsonError for a bad row.
      throw engine::JsonError(where + ": a number field is not a number");
    }
  }
  return records;
}

}  // namespace autoplay
