#pragma once
// Small helpers of the audio tests: a temporary folder, files written into it, and
// scoped changes of the working directory and of the environment.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace audio_test {

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "afr_audio_XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::string operator/(const std::string& relative) const { return (path_ / relative).string(); }

 private:
  std::filesystem::path path_;
};

inline void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

inline void WriteText(const std::string& path, const std::string& text) {
  WriteBytes(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

// Little-endian fields appended to a byte string.
inline void Put16(std::string& out, unsigned v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
}

inline void Put32(std::string& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// A PCM WAV file in memory. data holds the raw sample bytes; extraChunk, when given, is
// a chunk of that tag placed between the format and the data (odd sizes are padded).
struct WavLayout {
  int rate = 44100;
  int channels = 1;
  int bits = 16;
  int formatTag = 1;
  std::vector<std::uint8_t> data;
  std::optional<std::pair<std::string, std::vector<std::uint8_t>>> extraChunk;
};

inline std::vector<std::uint8_t> BuildWav(const WavLayout& layout) {
  std::string body = "WAVEfmt ";
  Put32(body, 16);
  Put16(body, static_cast<unsigned>(layout.formatTag));
  Put16(body, static_cast<unsigned>(layout.channels));
  Put32(body, static_cast<std::uint32_t>(layout.rate));
  Put32(body, static_cast<std::uint32_t>(layout.rate * layout.channels * layout.bits / 8));
  Put16(body, static_cast<unsigned>(layout.channels * layout.bits / 8));
  Put16(body, static_cast<unsigned>(layout.bits));
  if (layout.extraChunk) {
    body += layout.extraChunk->first;
    Put32(body, static_cast<std::uint32_t>(layout.extraChunk->second.size()));
    body.append(layout.extraChunk->second.begin(), layout.extraChunk->second.end());
    if (layout.extraChunk->second.size() % 2) body += '\0';
  }
  body += "data";
  Put32(body, static_cast<std::uint32_t>(layout.data.size()));
  body.append(layout.data.begin(), layout.data.end());
  std::string out = "RIFF";
  Put32(out, static_cast<std::uint32_t>(body.size()));
  out += body;
  return std::vector<std::uint8_t>(out.begin(), out.end());
}

// 16-bit mono samples as WAV data bytes.
inline std::vector<std::uint8_t> Pcm16(const std::vector<std::int16_t>& samples) {
  std::string out;
  for (std::int16_t s : samples) Put16(out, static_cast<std::uint16_t>(s));
  return std::vector<std::uint8_t>(out.begin(), out.end());
}

// A mono 16-bit WAV of the given length: a quiet square wave.
inline void WriteTone(const std::string& path, double seconds, int rate = 44100) {
  std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * rate));
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = (i / 50) % 2 ? 3000 : -3000;
  WavLayout layout;
  layout.rate = rate;
  layout.data = Pcm16(samples);
  WriteBytes(path, BuildWav(layout));
}

class ScopedWorkingDirectory {
 public:
  explicit ScopedWorkingDirectory(const std::filesystem::path& path)
      : old_(std::filesystem::current_path()) {
    std::filesystem::current_path(path);
  }
  ~ScopedWorkingDirectory() { std::filesystem::current_path(old_); }

 private:
  std::filesystem::path old_;
};

class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value, 1);
  }
  ~ScopedEnvironment() {
    if (old_) {
      setenv(name_.c_str(), old_->c_str(), 1);
    } else {
      unsetenv(name_.c_str());
    }
  }

 private:
  std::string name_;
  std::optional<std::string> old_;
};

}  // namespace audio_test
