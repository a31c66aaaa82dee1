#pragma once
// One finished play of a career, as the career log keeps it (one JSON object a line).
#include <iosfwd>
#include <string>
#include <vector>

namespace autoplay {

struct PlayRecord {
  int career = 0;
  int play = 0;            // 1 for a career's first play
  int wave = 0;            // the wave the play ended in
  int bestWave = 0;        // the best wave of the career so far, this play included
  double coinsAtStart = 0.0;
  double coinsAtEnd = 0.0;  // after the play's coins were paid; -1 in logs that did not keep it
  double gameSeconds = 0.0;
  std::string result;      // "lose" or "leave"
  std::string killer;      // mob kind that struck the tower last; empty when none did
  std::vector<std::string> bought;  // what was bought before and during this play, in order
  std::string profile;     // the plan's profile the career played by (set by simulate)
};

std::string ToJsonLine(const PlayRecord& record);
// Reads a career log; a line that is not a play record is named in the error (JsonError). With
// `cutLine`, a last line cut short is no error: the plays before it are returned and `cutLine`
// says which line it was.
std::vector<PlayRecord> ReadCareerLog(std::istream& in, const std::string& source, std::string* cutLine = nullptr);

// The plays as CSV rows (a header line first), and back; a bad row is named in the error (JsonError).
void WriteRecordsCsv(std::ostream& out, const std::vector<PlayRecord>& records);
std::vector<PlayRecord> ReadRecordsCsv(std::istream& in, const std::string& source);

}  // namespace autoplay
