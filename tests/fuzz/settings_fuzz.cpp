// Fuzz target for the text code and the settings reader. Any input is taken both as a code
// to decode and as the contents of a settings file; the checks below must hold for every one.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "storage/settings_file.h"
#include "storage/text_code.h"

namespace {

void Check(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "check failed: %s\n", what);
  std::abort();
}

// The input as a settings file of its own, removed again at once.
class ScratchFile {
 public:
  explicit ScratchFile(std::string_view contents) {
    const int fd = ::mkstemp(path_);
    Check(fd >= 0, "a scratch file can be made");
    Check(::write(fd, contents.data(), contents.size()) == static_cast<ssize_t>(contents.size()),
          "the scratch file is written");
    ::close(fd);
  }
  ~ScratchFile() { ::unlink(path_); }
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;
  const char* path() const { return path_; }

 private:
  char path_[32] = "/tmp/afr_settings_fuzz_XXXXXX";
};

void CheckTextCode(std::string_view input) {
  std::string symbols;
  for (char c : input)
    if (SymbolValue(c) >= 0) symbols.push_back(c);

  const std::string text = DecodeText(input);
  Check(text == DecodeText(symbols), "characters outside the alphabet are skipped");
  Check(text.size() == (5 * symbols.size() + 7) / 8, "m symbols give ceil(5m/8) characters");

  // Coding the text again gives the symbols back, after as many 0-value symbols as the
  // padding in front added.
  const std::string again = EncodeText(text);
  Check(again.size() >= symbols.size(), "coding again loses no symbols");
  const std::size_t extra = again.size() - symbols.size();
  Check(again.compare(extra, std::string::npos, symbols) == 0, "coding again ends in the symbols");
  Check(again.find_first_not_of(CodeAlphabet[0]) >= extra, "only 0-value symbols in front");

  const std::string code = EncodeText(input);
  Check(code.size() == (8 * input.size() + 4) / 5, "n characters give ceil(8n/5) symbols");
  Check(code.find_first_not_of(CodeAlphabet) == std::string::npos, "only symbols are written");
  const std::string back = DecodeText(code);
  if (input.size() % TextCodeBlock == 0) {
    Check(back == input, "a padded text comes back exactly");
  } else {
    std::string expected(1, '\0');
    expected += input;
    Check(back == expected, "one leading 0 character otherwise");
  }
}

void CheckSettings(std::string_view input) {
  SettingsData first;
  const SettingsLoadResult read = ApplySettingsText(input, first);
  first.FullScreen = read.SwitchFullScreen;

  // Whatever was read, saving and reading again is steady.
  const std::string saved = SettingsFileText(first);
  SettingsData second;
  const SettingsLoadResult reread = ApplySettingsText(saved, second);
  second.FullScreen = reread.SwitchFullScreen;
  Check(second == first, "what was read survives a save");
  Check(SettingsFileText(second) == saved, "a second save writes the same file");

  // A file the game writes is intact; a file called intact is just what the game would
  // write for what was read from it, so replacing it loses nothing.
  Check(CheckSettingsText(saved) == SettingsCondition::Intact, "a saved file is intact");
  if (CheckSettingsText(input) == SettingsCondition::Intact)
    Check(saved == input, "an intact file is what the game writes for it");

  // The file reader gives the same as reading the contents, within its bound.
  if (input.size() <= MaxSettingsFileBytes) {
    const ScratchFile file(input);
    SettingsData fromFile;
    const SettingsLoadResult loaded = LoadSettingsFile(file.path(), fromFile);
    fromFile.FullScreen = loaded.SwitchFullScreen;
    Check(loaded.Problem.empty(), "a plain file is read");
    Check(fromFile == first, "reading the file equals reading its contents");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  CheckTextCode(input);
  CheckSettings(input);
  return 0;
}
