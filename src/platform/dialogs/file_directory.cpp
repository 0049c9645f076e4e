#include "platform/dialogs/file_directory.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <string>
#include <system_error>

#include "machine/dos/host_names.h"
#include "platform/dialogs/file_wildcard.h"

namespace fs = std::filesystem;

namespace {

// The local date and time of a file time; unknown when the host cannot give it.
TFileTime LocalTime(fs::file_time_type time) {
  auto system = std::chrono::file_clock::to_sys(time);
  std::time_t seconds = std::chrono::system_clock::to_time_t(system);
  std::tm local{};
  if (localtime_r(&seconds, &local) == nullptr || local.tm_year + 1900 < 1) return {};
  return {static_cast<uint16_t>(local.tm_year + 1900), static_cast<uint8_t>(local.tm_mon + 1),
          static_cast<uint8_t>(local.tm_mday),         static_cast<uint8_t>(local.tm_hour),
          static_cast<uint8_t>(local.tm_min),          static_cast<uint8_t>(local.tm_sec)};
}

// The time of the last change to `path`, following links; unknown for a dangling or looping
// link.
TFileTime ChangeTime(const fs::path& path) {
  std::error_code error;
  auto time = fs::last_write_time(path, error);
  return error ? TFileTime{} : LocalTime(time);
}

TSearchRec EntryOf(const fs::directory_entry& entry, std::string name, bool directory) {
  TSearchRec rec;
  rec.Name = std::move(name);
  rec.Attr = directory ? faDirectory : 0;
  if (!directory) {
    std::error_code error;
    auto size = entry.file_size(error);
    rec.Size = error ? 0 : size;
  }
  rec.Time = ChangeTime(entry.path());
  return rec;
}

}  // namespace

TDirectoryListing ReadDirectoryEntries(std::string_view directory, std::string_view wildCard) {
  TDirectoryListing listing;
  bool showHidden = !wildCard.empty() && wildCard[0] == '.';
  std::error_code error;
  fs::path dir{pc::HostPathOfDosPath(directory)};
  fs::directory_iterator it(dir, error);
  for (fs::directory_iterator end; !error && it != end; it.increment(error)) {
    std::string name = pc::DosNameOfEntry(dir.string(), it->path().filename().string());
    if (name[0] == '.' && !showHidden) continue;
    std::error_code typeError;
    bool isDirectory = it->is_directory(typeError);
    if (isDirectory || MatchWildcard(wildCard, name)) {
      listing.Entries.push_back(EntryOf(*it, std::move(name), isDirectory));
    }
  }
  listing.Readable = !error;
  fs::path self = dir.filename().empty() ? dir.parent_path() : dir;
  if (self != self.root_path()) {
    TSearchRec parent;
    parent.Name = "..";
    parent.Attr = faDirectory;
    parent.Time = ChangeTime(self.parent_path());
    listing.Entries.push_back(std::move(parent));
  }
  return listing;
}

// The dialog works on full paths only: a relative one would be looked up from the host's
// current directory, which is the one the dialog could not have when it has none.
bool DirectoryExists(std::string_view path) {
  if (!path.starts_with('/')) return false;
  std::error_code error;
  return fs::is_directory(fs::path{pc::HostPathOfDosPath(path)}, error);
}

bool PathExists(std::string_view path) {
  if (!path.starts_with('/')) return false;
  std::error_code error;
  return fs::exists(fs::symlink_status(fs::path{pc::HostPathOfDosPath(path)}, error));
}
