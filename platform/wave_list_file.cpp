/*
 * Turns wave-list text into checked item settings, one for each line that is neither blank nor a
 * comment. ReadWaveListFile loads the file's bytes and passes them to ParseWaveList. ParseWaveList
 * splits each line with SplitTabs and range-checks each number with ParseInt. The first bad line
 * throws GameError naming the source and the line, so a partly parsed list is never returned.
 */
#include "platform/wave_list_file.h"

#include <charconv>
#include <sstream>

#include "platform/file_bytes.h"
#include "platform/game_error.h"

namespace {

// Empty fields are kept: "a\t\tb" gives three fields, "a\t" gives "a" and "", and a line with no
// TAB gives one field. On the last field, find returns npos, and substr then takes the rest of the
// line.
std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  while (true) {
    const std::size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab - start));
    if (tab == std::string::npos) return fields;
    start = tab + 1;
  }
}

// A whole decimal number within [low, high], or false.
bool ParseInt(const std::string& text, int low, int high, int& value) {
  const char* end = text.data() + text.size();
  // from_chars rejects leading spaces and a '+' sign, and it fails on an empty field or a value
  // outside int. The ptr == end test rejects trailing text, such as "12x".
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end && value >= low && value <= high;
}

}  // namespace

std::vector<WaveItemSettings> ParseWaveList(const std::string& text, const std::string& source) {
  std::vector<WaveItemSettings> items;
  std::istringstream in(text);
  std::string line;
  int lineNumber = 0;
  // lineNumber also counts the skipped lines, so each error names the line as the file shows it.
  while (std::getline(in, line)) {
    ++lineNumber;
    if (lineNumber == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);  // UTF-8 mark
    // Removing the CR lets CRLF files parse the same way, and it comes before the blank check, so
    // a line holding only "\r" is skipped.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // A '#' counts only in the first column; " #x" is parsed as an item and fails the field count.
    if (line.empty() || line[0] == '#') continue;
    auto fail = [&](const std::string& what) {
      throw GameError("Wave list '" + source + "', line " + std::to_string(lineNumber) + ": " +
                      what);
    };
    const std::vector<std::string> f = SplitTabs(line);
    if (f.size() != 7) fail("expected 7 TAB-separated fields, found " + std::to_string(f.size()));
    WaveItemSettings item;
    item.name = f[0];
    item.file = f[1];
    if (item.name.empty()) fail("empty name");
    if (item.file.empty()) fail("empty wav path");
    int looped = 0;
    if (!ParseInt(f[2], 0, 1, looped)) fail("looped must be 0 or 1");
    item.looped = looped == 1;
    if (!ParseInt(f[3], 0, 256, item.mostPlaying)) fail("most playing at once must be 0..256");
    if (!ParseInt(f[4], 0, 200000, item.frequency)) fail("frequency must be 0..200000 Hz");
    // ParseInt accepts 1..999 here, so this extra check turns them away; for example, 500 fails,
    // while 0 means the rate as recorded.
    if (item.frequency != 0 && item.frequency < 1000)
      fail("frequency must be 0 or at least 1000 Hz");
    if (!ParseInt(f[5], -100, 100, item.pan)) fail("pan must be -100..100");
    if (!ParseInt(f[6], 0, 100, item.volume)) fail("volume must be 0..100");
    items.push_back(std::move(item));
  }
  return items;
}

std::vector<WaveItemSettings> ReadWaveListFile(const std::string& path) {
  const std::optional<std::vector<std::uint8_t>> bytes = ReadFileBytes(path);
  if (!bytes) throw GameError("Can't read the wave list '" + path + "'");
  return ParseWaveList(std::string(bytes->begin(), bytes->end()), path);
}
