// Finding the files that stand twice on the board: by name across areas,
// and by content (size first, then SHA-256) under any name.
#include "editor/batch/dupes.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "editor/batch/batch_area.h"
#include "editor/batch/batch_text.h"
#include "editor/batch/checksum_cache.h"
#include "editor/filelist/file_list.h"
#include "editor/filelist/join_path.h"
#include "platform/dos/directory_index.h"
#include "platform/dos/dos.h"
#include "platform/dos/file_digest.h"

namespace {

struct FoundFile {
  DupeFile File;
  std::string Path;  // the DOS path the area reaches it by
  dos::FileStamp Stamp;
};

void Say(const Board& board, int slot, const std::string& what, std::FILE* err) {
  SayAboutArea(err, board, board.AreaTable.Slot[slot], what);
}

// The files of each area's directory (its list is no file of it); one file
// reached from two areas (a directory they share, a hard link) is taken
// once, in the first area.
std::vector<FoundFile> FilesOfAreas(const Board& board, const std::vector<int>& slots, bool& failed,
                                    std::FILE* err) {
  std::vector<FoundFile> files;
  std::set<std::pair<uint64_t, uint64_t>> seen;
  for (const int s : slots) {
    const dos::DirectoryIndex index;
    const Text<80>& dir = board.AreaTable.Slot[s].FileDir;
    Text<255> pattern{dir.View()};
    pattern.Append("*.*");
    dos::SearchRec rec;
    // The names alone: each file's stamp is its one stat, and tells a plain
    // file from anything else.
    uint16_t status = dos::FindFirstName(pattern.View(), rec);
    if (status != dos::kOk && status != dos::kNoMoreFiles) {
      Say(board, s, "cannot read the file directory " + Utf8OfPcText(dir) + " (" + StatusText(status) + ")",
          err);
      failed = true;
      continue;
    }
    std::vector<std::string> names;
    for (; status == dos::kOk; status = dos::FindNext(rec))
      if (!IsListFileName(rec.diskName)) names.emplace_back(rec.diskName);
    dos::FindClose(rec);
    std::vector<dos::FileStamp> stamps;
    std::vector<uint16_t> statuses;
    if (const uint16_t opened = dos::StampsIn(dir.View(), names, stamps, statuses); opened != dos::kOk) {
      Say(board, s, "cannot read the file directory " + Utf8OfPcText(dir) + " (" + StatusText(opened) + ")",
          err);
      failed = true;
      continue;
    }
    for (size_t k = 0; k < names.size(); ++k) {
      FoundFile f;
      f.File.Slot = s;
      f.File.Name = names[k];
      f.Path = JoinPath(dir, names[k]).View();
      f.Stamp = stamps[k];
      // A file gone since the search, or no plain file, is no file of the area.
      if (statuses[k] == dos::kFileNotFound || statuses[k] == dos::kNotRegularFile) continue;
      if (statuses[k] != dos::kOk) {
        Say(board, s, "cannot read " + Utf8OfPcText(f.Path) + " (" + StatusText(statuses[k]) + ")", err);
        failed = true;
        continue;
      }
      if (!seen.insert({f.Stamp.dev, f.Stamp.ino}).second) continue;
      f.File.Size = f.Stamp.size;
      files.push_back(std::move(f));
    }
  }
  return files;
}

std::string Upper(const NameText& name) { return Capitals(name.View()); }

// The groups of one name in more than one area.
std::vector<std::vector<DupeFile>> NameGroups(const std::vector<FoundFile>& files) {
  std::map<std::string, std::vector<DupeFile>> byName;
  for (const FoundFile& f : files) byName[Upper(f.File.Name)].push_back(f.File);
  std::vector<std::vector<DupeFile>> groups;
  for (auto& named : byName) {
    std::vector<DupeFile>& group = named.second;
    const bool severalAreas = std::any_of(
        group.begin(), group.end(), [&group](const DupeFile& d) { return d.Slot != group.front().Slot; });
    if (severalAreas) groups.push_back(std::move(group));
  }
  return groups;
}

}  // namespace

DupesFound FindDupes(const Board& board, const std::vector<int>& slots, std::FILE* err) {
  DupesFound found;
  const std::vector<FoundFile> files = FilesOfAreas(board, slots, found.Failed, err);
  found.Groups = NameGroups(files);

  // Only the sizes two files share are read; empty files are all alike and
  // are left out.
  std::map<int64_t, std::vector<size_t>> bySize;
  for (size_t i = 0; i < files.size(); ++i)
    if (files[i].Stamp.size > 0) bySize[files[i].Stamp.size].push_back(i);

  const ChecksumCache old = ReadChecksumCache(board.SystemDir.View());
  ChecksumCache cache;
  // The entries of files outside the areas of this run stay.
  for (const auto& entry : old) {
    const std::string& path = entry.first;
    const bool inRun = std::any_of(slots.begin(), slots.end(), [&board, &path](int s) {
      return std::string_view(path).starts_with(board.AreaTable.Slot[s].FileDir.View());
    });
    if (!inRun) cache.insert(entry);
  }

  std::vector<std::vector<DupeFile>> contentGroups;
  // Largest first: the dupes that cost the most room lead.
  for (auto it = bySize.rbegin(); it != bySize.rend(); ++it) {
    const std::vector<size_t>& same = it->second;
    if (same.size() < 2) continue;
    std::map<dos::Sha256, std::vector<DupeFile>> byDigest;
    for (const size_t i : same) {
      const FoundFile& f = files[i];
      dos::Sha256 digest{};
      if (const auto cached = CachedDigest(old, f.Path, f.Stamp)) {
        digest = *cached;
      } else {
        dos::FileStamp stamp;
        const uint16_t s = dos::DigestOf(f.Path, digest, stamp);
        if (s != dos::kOk) {
          Say(board, f.File.Slot, "cannot read " + Utf8OfPcText(f.Path) + " (" + StatusText(s) + ")", err);
          found.Failed = true;
          continue;
        }
        ++found.FilesRead;
        // A file changed between the stamp and the read is checked as read.
        if (stamp != f.Stamp) continue;
      }
      cache.insert_or_assign(f.Path, CachedSum{f.Stamp, digest});
      byDigest[digest].push_back(f.File);
    }
    for (auto& [digest, group] : byDigest)
      if (group.size() >= 2) contentGroups.push_back(std::move(group));
  }

  // A group of one content that is also a group of one name is shown once.
  const auto sameFiles = [](const std::vector<DupeFile>& a, const std::vector<DupeFile>& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](const DupeFile& x, const DupeFile& y) {
             return x.Slot == y.Slot && x.Name == y.Name;
           });
  };
  const size_t nameGroups = found.Groups.size();
  for (auto& g : contentGroups) {
    std::sort(g.begin(), g.end(), [](const DupeFile& a, const DupeFile& b) {
      return std::tuple(a.Slot, Upper(a.Name)) < std::tuple(b.Slot, Upper(b.Name));
    });
    const bool shown = std::any_of(found.Groups.begin(), found.Groups.begin() + static_cast<long>(nameGroups),
                                   [&](const std::vector<DupeFile>& n) { return sameFiles(n, g); });
    if (!shown) found.Groups.push_back(std::move(g));
  }

  if (cache != old) {
    const uint16_t written = WriteChecksumCache(board.SystemDir.View(), cache);
    if (written != dos::kOk) {
      std::fprintf(err, "zub: cannot write the checksum cache %s%s (%s)\n",
                   Utf8OfPcText(board.SystemDir).c_str(), std::string(kChecksumCacheName).c_str(),
                   StatusText(written).c_str());
      found.Failed = true;
    }
  }
  return found;
}

int PrintDupes(const Board& board, const DupesFound& found, std::FILE* out) {
  bool first = true;
  for (const auto& group : found.Groups) {
    std::string block = first ? "" : "\n";
    first = false;
    for (const DupeFile& d : group)
      block += "dupe\t" + Utf8OfBoardText(board.AreaTable.Slot[d.Slot].Name, board.TextPage) + "\t" +
               Utf8OfBoardText(d.Name, board.TextPage) + "\t" + std::to_string(d.Size) + "\n";
    std::fputs(block.c_str(), out);
  }
  if (found.Failed) return 2;
  return found.Groups.empty() ? 0 : 1;
}
