#include "storage/settings_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>

#include "storage/text_code.h"

namespace {

constexpr std::string_view LineEnd = "\r\n";

// Splits the contents into the 25 lines the file holds, decoded. Lines past the end of the
// contents, and lines too long to be ours, read as empty.
std::array<std::string, SettingsLineCount> DecodedLines(std::string_view contents) {
  std::array<std::string, SettingsLineCount> lines;
  for (auto& line : lines) {
    if (contents.empty()) break;
    const auto end = contents.find('\n');
    const std::string_view raw = contents.substr(0, end);
    contents.remove_prefix(end == std::string_view::npos ? contents.size() : end + 1);
    if (raw.size() <= MaxSettingsLineLength) line = DecodeText(raw);
  }
  return lines;
}

// A padded text read back: without its trailing "%". A line of nothing but "%" is empty.
std::string Unpadded(const std::string& decoded) {
  return std::string(StripTrailing(decoded, SettingsPad));
}

// A whole decimal number that fits 32 bits, or nothing.
std::optional<int32_t> WholeNumber(std::string_view text) {
  int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

void AppendLine(std::string& out, std::string_view code) {
  out += code;
  out += LineEnd;
}

std::string FlagCode(bool on) { return EncodeText(on ? "true" : "false"); }

std::string PaddedCode(const std::string& text) {
  return text.empty() ? std::string() : EncodeText(PadText(text, SettingsPad));
}

std::string ReadProblem(const std::string& path, const char* reason) {
  return "Can't read " + path + ": " + reason;
}

}  // namespace

SettingsLoadResult ApplySettingsText(std::string_view contents, SettingsData& data) {
  SettingsLoadResult result;
  result.Found = true;
  const auto lines = DecodedLines(contents);

  result.SwitchFullScreen = lines[0] != "false";
  if (lines[1] == "false") data.Music = false;
  if (lines[2] == "false") data.Sound = false;
  data.Country = Unpadded(lines[3]);
  data.PlayerName = Unpadded(lines[4]);

  for (int i = 0; i < HighScoreCount; ++i) {
    THighScore& entry = data.HighScores[i];
    const std::string name = Unpadded(lines[5 + 2 * i]);
    if (!name.empty()) entry.Name = name;
    if (const auto score = WholeNumber(Unpadded(lines[6 + 2 * i]))) entry.Score = *score;
  }
  return result;
}

SettingsLoadResult LoadSettingsFile(const std::string& path, SettingsData& data) {
  SettingsLoadResult result;
  // Non-blocking, so that a pipe in the file's place cannot hang the start.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    result.Found = errno != ENOENT && errno != ENOTDIR;
    if (result.Found) result.Problem = ReadProblem(path, std::strerror(errno));
    return result;
  }
  result.Found = true;

  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    result.Problem = ReadProblem(path, "not a plain file");
    ::close(fd);
    return result;
  }

  // One byte past the bound tells a file that is exactly as long as the bound from a longer one.
  std::string contents(MaxSettingsFileBytes + 1, '\0');
  std::size_t got = 0;
  while (got < contents.size()) {
    const ssize_t n = ::read(fd, contents.data() + got, contents.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      result.Problem = ReadProblem(path, std::strerror(errno));
      ::close(fd);
      return result;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  contents.resize(got);
  // Cut off at the bound: keep only whole lines, the rest reads as missing.
  if (got > MaxSettingsFileBytes) {
    const auto lastEnd = contents.rfind('\n', MaxSettingsFileBytes - 1);
    contents.resize(lastEnd == std::string::npos ? 0 : lastEnd + 1);
  }
  return ApplySettingsText(contents, data);
}

std::string SettingsFileText(const SettingsData& data) {
  std::string out;
  AppendLine(out, FlagCode(data.FullScreen));
  AppendLine(out, FlagCode(data.Music));
  AppendLine(out, FlagCode(data.Sound));
  AppendLine(out, PaddedCode(data.Country));
  AppendLine(out, PaddedCode(data.PlayerName));
  for (const THighScore& entry : data.HighScores) {
    AppendLine(out, PaddedCode(entry.Name));
    AppendLine(out, PaddedCode(std::to_string(entry.Score)));
  }
  return out;
}

std::optional<std::string> SaveSettingsFile(const std::string& path, const SettingsData& data,
                                            FileCalls& calls) {
  return WriteFileAtomically(path, SettingsFileText(data), calls);
}
