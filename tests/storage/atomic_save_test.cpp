/*
 * Checks that saving the settings file either replaces it whole or leaves it as it was.
 * SaveSettingsFile can take a FileCalls object that routes open, write, sync, close and rename to
 * the system. FailingCalls makes one chosen step fail, and every such failure must return an error
 * text that names the file and the system error. After a failure the old contents must still be in
 * place and the folder must hold nothing but the settings file. Other cases put a folder, a
 * non-empty folder or a symbolic link where the file or its temporary path would go, or take away
 * the folder's write access from an unprivileged user.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "storage/atomic_file.h"
#include "storage/settings_file.h"
#include "tests/storage/temp_folder.h"
#include "tests/support/unprivileged.h"

namespace {

// One value for each FileCalls call that FailingCalls can make fail.
enum class Step { Open, Write, Sync, Close, Rename };

// The real system calls, except that one step fails with the given error. A failing write
// first writes half of what it was given, as a disk that fills up midway would.
class FailingCalls : public FileCalls {
 public:
  FailingCalls(Step step, int error) : step_(step), error_(error) {}

  int Open(const char* path, int flags, mode_t mode) override {
    if (step_ == Step::Open) return Fail();
    return FileCalls::Open(path, flags, mode);
  }
  // Only the first write of more than one byte is cut short. Every later write fails, so the saver
  // meets a partial write before it meets the error.
  ssize_t Write(int fd, const void* data, size_t size) override {
    if (step_ == Step::Write) {
      if (!wroteHalf_ && size > 1) {
        wroteHalf_ = true;
        return FileCalls::Write(fd, data, size / 2);
      }
      return Fail();
    }
    return FileCalls::Write(fd, data, size);
  }
  int Sync(int fd) override { return step_ == Step::Sync ? Fail() : FileCalls::Sync(fd); }
  int Close(int fd) override {
    if (step_ == Step::Close) {
      FileCalls::Close(fd);  // the descriptor is gone either way, as with a real close error
      return Fail();
    }
    return FileCalls::Close(fd);
  }
  int Rename(const char* from, const char* to) override {
    return step_ == Step::Rename ? Fail() : FileCalls::Rename(from, to);
  }

 private:
  // errno is set so that the saver's error text can carry strerror of this code, which the case
  // loop checks for.
  int Fail() {
    errno = error_;
    return -1;
  }
  Step step_;
  int error_;
  bool wroteHalf_ = false;
};

// Nothing but the given names in the folder.
std::vector<std::string> FolderListing(const TempFolder& folder) {
  // The listing is sorted and has every entry of the folder, so a temporary file left behind by a
  // save makes the comparison with the single settings name fail.
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// These settings differ from the defaults in both the country and the first table entry, so a
// replaced file can be told apart from the old one.
SettingsData ChangedSettings() {
  SettingsData data;
  data.Country = "NEWLAND";
  data.HighScores[0] = {"WINNER", 99999};
  return data;
}

}  // namespace

TEST(AtomicSave, FirstSaveCreatesTheFile) {
  TempFolder folder;
  // The folder's `/` operator gives a path inside the temporary folder.
  const std::string path = folder / SettingsFile;
  ASSERT_EQ(SaveSettingsFile(path, SettingsData{}), std::nullopt);
  EXPECT_EQ(ReadWholeFile(path), SettingsFileText(SettingsData{}));
  EXPECT_EQ(FolderListing(folder), std::vector<std::string>{SettingsFile});
}

TEST(AtomicSave, ReplacesTheOldFileAndKeepsItsPermissions) {
  TempFolder folder;
  const std::string path = folder / SettingsFile;
  WriteWholeFile(path, std::string(5000, 'X'));  // longer than the new contents
  ::chmod(path.c_str(), 0640);
  ASSERT_EQ(SaveSettingsFile(path, ChangedSettings()), std::nullopt);
  EXPECT_EQ(ReadWholeFile(path), SettingsFileText(ChangedSettings()));
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  // Only the settings file is left: the temporary file used during the save is gone.
  EXPECT_EQ(FolderListing(folder), std::vector<std::string>{SettingsFile});
}

TEST(AtomicSave, OldFileSurvivesASaveThatFailsMidway) {
  struct Case {
    Step step;
    int error;
  };
  // Each kind of step gets a matching errno, for example ENOSPC for a failed write and EXDEV for a
  // failed rename.
  const std::vector<Case> cases = {
      {Step::Open, EACCES}, {Step::Write, ENOSPC}, {Step::Sync, EIO},
      {Step::Close, EIO},   {Step::Rename, EXDEV},
  };
  // Each case gets a new folder and a new copy of the old file, so no case sees another case's
  // leftovers.
  for (const Case& c : cases) {
    TempFolder folder;
    const std::string path = folder / SettingsFile;
    const std::string old = SettingsFileText(SettingsData{});
    WriteWholeFile(path, old);

    FailingCalls calls(c.step, c.error);
    const auto error = SaveSettingsFile(path, ChangedSettings(), calls);
    ASSERT_TRUE(error.has_value()) << static_cast<int>(c.step);
    EXPECT_NE(error->find(SettingsFile), std::string::npos) << *error;
    EXPECT_NE(error->find(std::strerror(c.error)), std::string::npos) << *error;
    // The old bytes must be unchanged even when the write had already stored half of the new
    // contents somewhere.
    EXPECT_EQ(ReadWholeFile(path), old) << *error;
    EXPECT_EQ(FolderListing(folder), std::vector<std::string>{SettingsFile}) << *error;
  }
}

// A folder with content sits at the file's own path. The save must fail without removing the
// folder or what is in it.
TEST(AtomicSave, FolderInThePlaceOfTheFileIsReportedAndKept) {
  TempFolder folder;
  const std::string path = folder / SettingsFile;
  ASSERT_EQ(::mkdir(path.c_str(), 0755), 0);
  WriteWholeFile(path + "/inside", "kept");
  const auto error = SaveSettingsFile(path, SettingsData{});
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(ReadWholeFile(path + "/inside"), "kept");
  EXPECT_EQ(FolderListing(folder), std::vector<std::string>{SettingsFile});
}

// The temporary path is taken by a folder that is not empty, so the new file can be neither
// created nor cleared there. Only the report and the untouched old file are checked.
TEST(AtomicSave, UnwritableTemporaryPathIsReportedAndTheOldFileKept) {
  TempFolder folder;
  const std::string path = folder / SettingsFile;
  WriteWholeFile(path, "old");
  // A folder with something in it where the new file would be written.
  const std::string temporary = TemporaryPathFor(path);
  ASSERT_EQ(::mkdir(temporary.c_str(), 0755), 0);
  WriteWholeFile(temporary + "/x", "x");
  const auto error = SaveSettingsFile(path, SettingsData{});
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(ReadWholeFile(path), "old");
}

// The temporary path is a symbolic link to another file. The save must replace the link and not
// write through it, so the victim keeps its text and the settings file gets the full contents.
TEST(AtomicSave, StaleTemporaryFileOrLinkIsReplacedNotFollowed) {
  TempFolder folder;
  const std::string path = folder / SettingsFile;
  const std::string victim = folder / "victim";
  WriteWholeFile(victim, "untouched");
  ASSERT_EQ(::symlink(victim.c_str(), TemporaryPathFor(path).c_str()), 0);
  ASSERT_EQ(SaveSettingsFile(path, SettingsData{}), std::nullopt);
  EXPECT_EQ(ReadWholeFile(victim), "untouched");
  EXPECT_EQ(ReadWholeFile(path), SettingsFileText(SettingsData{}));
}

TEST(AtomicSave, MissingFolderIsReported) {
  TempFolder folder;
  // The error text must name the file even when the folders leading to it do not exist.
  const auto error = SaveSettingsFile(folder / "no/such/folder/Config.cfg", SettingsData{});
  ASSERT_TRUE(error.has_value());
  EXPECT_NE(error->find("Config.cfg"), std::string::npos);
}

// The test runs as an unprivileged user because a privileged one could still write into a folder
// with mode 0555. HandToUnprivileged gives that user the folder first.
TEST(AtomicSave, ReadOnlyFolderIsReportedAndTheOldFileKept) {
  TempFolder folder;
  HandToUnprivileged(folder.path());
  const std::string path = folder / SettingsFile;
  const std::string failures = RunUnprivileged([&] {
    std::string failed;
    WriteWholeFile(path, "old");
    Check(::chmod(folder.path().c_str(), 0555) == 0, "chmod", failed);
    const auto error = SaveSettingsFile(path, SettingsData{});
    ::chmod(folder.path().c_str(), 0755);
    Check(error.has_value() && error->find("Config.cfg") != std::string::npos, "reported", failed);
    Check(ReadWholeFile(path) == "old", "old file kept", failed);
    return failed;
  });
  // Check adds the name of each failed condition to `failed`, so an empty string means every
  // condition held.
  EXPECT_EQ(failures, "");
}
