#include "platform/dialogs/file_directory.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "machine/dos/host_names.h"
#include "platform/dialogs/file_wildcard.h"

namespace fs = std::filesystem;

namespace {

// The packed DOS date and time of a file time, in the local time zone.
uint32_t PackedTime(fs::file_time_type time) {
  auto system = std::chrono::file_clock::to_sys(time);
  std::time_t seconds = std::chrono::system_clock::to_time_t(system);
  std::tm local{};
  localtime_r(&seconds, &local);
  int year = std::max(local.tm_year + 1900 - 1980, 0);
  uint32_t date = static_cast<uint32_t>((year << 9) | ((local.tm_mon + 1) << 5) | local.tm_mday);
  uint32_t clock =
      static_cast<uint32_t>((local.tm_hour << 11) | (local.tm_min << 5) | (local.tm_sec / 2));
  return (date << 16) | clock;
}

TSearchRec EntryOf(const fs::directory_entry& entry, bool directory) {
  TSearchRec rec;
  std::error_code error;
  rec.Name = pc::DosNameOfHostName(entry.path().filename().string());
  rec.Attr = directory ? faDirectory : 0;
  if (!directory) {
    auto size = entry.file_size(error);
    rec.Size = error ? 0 : static_cast<uint32_t>(std::min<uintmax_t>(size, UINT32_MAX));
  }
  auto time = entry.last_write_time(error);
  if (!error) rec.Time = PackedTime(time);
  return rec;
}

}  // namespace

TDirectoryListing ReadDirectoryEntries(std::string_view directory, std::string_view wildCard,
                                       int limit) {
  TDirectoryListing listing;
  bool showHidden = !wildCard.empty() && wildCard[0] == '.';
  auto add = [&](TSearchRec rec) {
    if (static_cast<int>(listing.Entries.size()) >= limit) {
      listing.TooMany = true;
      return;
    }
    listing.Entries.push_back(std::move(rec));
  };
  std::error_code error;
  fs::path dir{pc::HostPathOfDosPath(directory)};
  for (fs::directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
    std::string name = pc::DosNameOfHostName(it->path().filename().string());
    if (name[0] == '.' && !showHidden) continue;
    std::error_code typeError;
    bool isDirectory = it->is_directory(typeError);
    if (isDirectory || MatchWildcard(wildCard, name)) add(EntryOf(*it, isDirectory));
  }
  fs::path self = dir.filename().empty() ? dir.parent_path() : dir;
  if (self != self.root_path()) {
    TSearchRec parent;
    parent.Name = "..";
    parent.Attr = faDirectory;
    std::error_code timeError;
    auto time = fs::last_write_time(self.parent_path(), timeError);
    if (!timeError) parent.Time = PackedTime(time);
    add(std::move(parent));
  }
  return listing;
}

bool DirectoryExists(std::string_view path) {
  std::error_code error;
  return fs::is_directory(fs::path{pc::HostPathOfDosPath(path)}, error);
}

bool PathExists(std::string_view path) {
  std::error_code error;
  return fs::exists(fs::symlink_status(fs::path{pc::HostPathOfDosPath(path)}, error));
}
