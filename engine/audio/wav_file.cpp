/*
 * Writes mono 16-bit WAV audio as it is produced, and reads 16-bit PCM WAV files back. The writer
 * starts with a 44-byte header that gives a length of zero, appends samples after it, and later
 * goes back to overwrite the header in place with the length so far. Numbers are put together and
 * taken apart byte by byte, low byte first as the format has them, so the host's byte order does
 * not matter.
 */
#include "engine/audio/wav_file.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace engine {

namespace {

void Put32(std::ofstream& f, std::uint32_t v) {
  const char b[4] = {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                     static_cast<char>(v >> 24)};
  f.write(b, 4);
}

void Put16(std::ofstream& f, std::uint16_t v) {
  const char b[2] = {static_cast<char>(v), static_cast<char>(v >> 8)};
  f.write(b, 2);
}

std::uint32_t Get32(const unsigned char* p) {
  // The top byte is made unsigned first: shifted by 24 as a plain int, a value of 128 or more
  // would reach the sign bit.
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint16_t Get16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

}  // namespace

WavFileOutput::WavFileOutput(const std::string& path, int sampleRate)
    : _file(path, std::ios::binary | std::ios::trunc), _path(path), _sampleRate(sampleRate) {
  if (!_file) throw std::runtime_error("cannot write the audio file " + path + ": " + std::strerror(errno));
  WriteHeader();
}

WavFileOutput::~WavFileOutput() {
  _file.seekp(0);
  WriteHeader();
}

// Writes at the current position, so a rewrite must seek to 0 first. The header has to keep its
// size of 44 bytes, or a rewrite would run into the samples.
void WavFileOutput::WriteHeader() {
  // A file past 4 GiB keeps a saturated length (about seven hours of mono audio).
  const std::uint64_t bytes = std::min<std::uint64_t>(_samples * 2, 0xFFFFFFFFull - 36);
  _file.write("RIFF", 4);
  // 36 is the header's 44 bytes less the 8 that end with this field; the cap on `bytes` keeps the
  // sum within 32 bits.
  Put32(_file, static_cast<std::uint32_t>(36 + bytes));
  _file.write("WAVEfmt ", 8);
  Put32(_file, 16);
  Put16(_file, 1);  // PCM
  Put16(_file, 1);  // mono
  Put32(_file, static_cast<std::uint32_t>(_sampleRate));
  Put32(_file, static_cast<std::uint32_t>(_sampleRate * 2));
  Put16(_file, 2);
  Put16(_file, 16);
  _file.write("data", 4);
  Put32(_file, static_cast<std::uint32_t>(bytes));
  _file.flush();
}

void WavFileOutput::Write(std::span<const float> samples) {
  std::vector<char> bytes(samples.size() * 2);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    // A sample beyond full scale saturates instead of overflowing 16 bits: 1.5 becomes 32767.
    const float s = std::clamp(samples[i], -1.f, 1.f);
    const auto v = static_cast<std::int16_t>(std::lrint(s * 32767.f));
    bytes[2 * i] = static_cast<char>(v & 0xFF);
    bytes[2 * i + 1] = static_cast<char>((v >> 8) & 0xFF);
  }
  _file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  _samples += samples.size();
  // The length in the header is brought up to date each second of sound, so a run that is
  // killed still leaves a file that plays up to about where it stopped.
  if (_samples - _headerAt >= static_cast<std::uint64_t>(_sampleRate)) {
    _headerAt = _samples;
    const auto end = _file.tellp();
    _file.seekp(0);
    WriteHeader();
    // Without this the next samples would overwrite the first ones after the header.
    _file.seekp(end);
  }
}

bool ReadWav(const std::string& path, WavData& out, std::string& error) {
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    error = "cannot open " + path;
    return false;
  }
  std::vector<unsigned char> data((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  if (data.size() < 12 || std::memcmp(data.data(), "RIFF", 4) != 0 || std::memcmp(data.data() + 8, "WAVE", 4) != 0) {
    error = path + " is not a WAV file";
    return false;
  }
  bool haveFormat = false;
  for (std::size_t at = 12; at + 8 <= data.size();) {
    const std::uint32_t size = Get32(&data[at + 4]);
    const std::size_t body = at + 8;
    if (body + size > data.size()) {
      error = path + ": a chunk runs past the end of the file";
      return false;
    }
    // The last format field read ends at byte 16 of the body, hence the size test; a shorter chunk
    // is skipped like an unknown one.
    if (std::memcmp(&data[at], "fmt ", 4) == 0 && size >= 16) {
      if (Get16(&data[body]) != 1 || Get16(&data[body + 14]) != 16) {
        error = path + " is not 16-bit PCM";
        return false;
      }
      out.channels = Get16(&data[body + 2]);
      out.sampleRate = static_cast<int>(Get32(&data[body + 4]));
      haveFormat = true;
    } else if (std::memcmp(&data[at], "data", 4) == 0) {
      // Samples cannot be checked before their format is known, so data ahead of it ends the walk
      // with the error below.
      if (!haveFormat) break;
      out.samples.resize(size / 2);
      for (std::size_t i = 0; i < out.samples.size(); ++i)
        out.samples[i] = static_cast<std::int16_t>(Get16(&data[body + 2 * i]));
      return true;
    }
    // An odd-sized chunk is followed by a pad byte: a 5-byte chunk at 12 has its body at 20 and
    // the next chunk at 26.
    at = body + size + (size & 1);
  }
  error = path + " has no format and data chunks";
  return false;
}

}  // namespace engine
