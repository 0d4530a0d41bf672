#include "storage/settings_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <utility>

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

SettingsCondition CheckSettingsText(std::string_view contents) {
  if (contents.size() > MaxSettingsFileBytes) return SettingsCondition::Unusable;
  std::string_view rest = contents;
  for (int number = 1; number <= SettingsLineCount; ++number) {
    const auto end = rest.find('\n');
    if (end == std::string_view::npos) return SettingsCondition::Unusable;
    const std::string_view raw = rest.substr(0, end);
    rest.remove_prefix(end + 1);
    if (raw.size() > MaxSettingsLineLength && number > 3) return SettingsCondition::Unusable;
    if (number <= 5) continue;
    const std::string decoded = DecodeText(raw);
    // The game never writes an empty name (an empty player name stores no entry).
    const bool nameLine = number % 2 == 0;
    if (nameLine ? decoded.empty() : !WholeNumber(Unpadded(decoded)))
      return SettingsCondition::Unusable;
  }
  // Every value reads whole; the file is intact when it is exactly what the game would
  // write for those values.
  SettingsData read;
  const SettingsLoadResult result = ApplySettingsText(contents, read);
  read.FullScreen = result.SwitchFullScreen;
  return SettingsFileText(read) == contents ? SettingsCondition::Intact
                                            : SettingsCondition::Damaged;
}

std::string DamagedSettingsPath(const std::string& path) { return path + ".damaged"; }

std::optional<std::string> KeepDamagedSettings(const std::string& path, std::string_view contents,
                                               FileCalls& calls) {
  return WriteFileAtomically(DamagedSettingsPath(path), contents, calls);
}

SettingsLoadResult LoadSettingsFile(const std::string& path, SettingsData& data) {
  SettingsLoadResult result;
  // Non-blocking, so that a pipe in the file's place cannot hang the start.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    result.Found = errno != ENOENT && errno != ENOTDIR;
    if (result.Found) {
      result.Problem = ReadProblem(path, std::strerror(errno));
      result.Condition = SettingsCondition::Unusable;
    }
    return result;
  }
  result.Found = true;

  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    result.Problem = ReadProblem(path, "not a plain file");
    result.Condition = SettingsCondition::Unusable;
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
      result.Condition = SettingsCondition::Unusable;
      ::close(fd);
      return result;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  contents.resize(got);
  const SettingsCondition condition = CheckSettingsText(contents);
  // Cut off at the bound: keep only whole lines, the rest reads as missing.
  if (got > MaxSettingsFileBytes) {
    const auto lastEnd = contents.rfind('\n', MaxSettingsFileBytes - 1);
    contents.resize(lastEnd == std::string::npos ? 0 : lastEnd + 1);
  }
  result = ApplySettingsText(contents, data);
  result.Condition = condition;
  result.Contents = std::move(contents);
  return result;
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
