#pragma once
// 16-bit mono PCM WAV files: the writer behind --audio-out, and a reader for checks.
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/audio_output.h"

namespace engine {

class WavFileOutput : public AudioOutput {
 public:
  // Throws std::runtime_error naming the path when the file cannot be created.
  WavFileOutput(const std::string& path, int sampleRate);
  // Completes the header with the final length.
  ~WavFileOutput() override;

  void Write(std::span<const float> samples) override;
  std::uint64_t SamplesWritten() const { return _samples; }

 private:
  void WriteHeader();

  std::ofstream _file;
  std::string _path;
  int _sampleRate;
  std::uint64_t _samples = 0;
  std::uint64_t _headerAt = 0;
};

struct WavData {
  int sampleRate = 0;
  int channels = 0;
  std::vector<std::int16_t> samples;  // interleaved
};

// Reads a 16-bit PCM WAV; false, with `error` set, when the file is not one.
bool ReadWav(const std::string& path, WavData& out, std::string& error);

}  // namespace engine
