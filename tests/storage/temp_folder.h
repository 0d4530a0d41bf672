/*
 * Creates a uniquely named folder under the system's temporary folder for one test, and deletes it
 * with everything in it when the object is destroyed. ReadWholeFile and WriteWholeFile move a
 * file's bytes in and out unchanged, in binary mode. The object cannot be copied, so exactly one
 * owner removes the folder.
 */
#pragma once
// A fresh folder under the system's temporary folder for one test, removed afterwards with
// everything in it.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

class TempFolder {
 public:
  TempFolder() {
    std::string name = (std::filesystem::temp_directory_path() / "afr_storage_XXXXXX").string();
    // mkdtemp replaces the trailing XXXXXX in the buffer in place, so name then holds the created
    // folder's path; on failure the constructor throws and no folder is owned.
    if (!::mkdtemp(name.data())) throw std::runtime_error("mkdtemp failed");
    path_ = name;
  }
  ~TempFolder() {
    std::error_code ignored;
    // Owner rights are added to the top folder first so that remove_all can still delete it if a
    // test took them away; errors are swallowed because a destructor must not throw.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // Joins a file name onto the folder and returns the result as a string, for calls that take
  // string paths.
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

inline std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A missing file gives an empty string, since the failed stream yields no characters.
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteWholeFile(const std::string& path, const std::string& contents) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << contents;
}
