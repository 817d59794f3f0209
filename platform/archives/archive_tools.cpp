// Reading a member through the installed archivers: locating them, their listing and extract
// commands, checking what they gave, and ranking their failures.
#include "platform/archives/archive_tools.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

#include "platform/archives/archive_rank.h"
#include "platform/archives/arj_headers.h"
#include "platform/archives/crc.h"
#include "platform/archives/tool_listing.h"
#include "platform/archives/tool_run.h"

namespace archives::internal {

namespace {

// A listing holds a few hundred bytes a member: room for far more members
// than an upload holds.
constexpr size_t kListMax = size_t{16} << 20;

struct Archiver {
  Tool tool;
  const char* name;
  const char* lister;         // the program that lists, when not the one that extracts
  const char* extractors[3];  // the program that extracts: the first of these found
  bool toStdout;              // it writes the member to standard output
};

constexpr Archiver kArchivers[] = {
    {Tool::kUnar, "unar", "lsar", {"unar"}, true},
    {Tool::kArj, "arj", nullptr, {"arj"}, false},
    {Tool::kNomarch, "nomarch", nullptr, {"nomarch"}, true},
    {Tool::kArc, "arc", nullptr, {"arc"}, true},
    {Tool::kSevenZip, "7z", nullptr, {"7z", "7zz", "7za"}, true},
    {Tool::kUnzip, "unzip", nullptr, {"unzip"}, true},
};

struct Programs {
  std::string list, extract;
};

bool Locate(const Archiver& a, const std::vector<std::string>& dirs, Programs& found) {
  for (const char* name : a.extractors) {
    if (name == nullptr) break;
    found.extract = FindTool(dirs, name);
    if (!found.extract.empty()) break;
  }
  if (found.extract.empty()) return false;
  found.list = a.lister == nullptr ? found.extract : FindTool(dirs, a.lister);
  return !found.list.empty();
}

// Every name from the archive goes after "--" or as a path the archiver
// never takes for a switch; the archive's own path is absolute.
std::vector<std::string> ListArgs(Tool tool, const std::string& archive) {
  switch (tool) {
    case Tool::kUnzip:
      return {"-lv", "-qq", archive};
    case Tool::kUnar:
      return {"-ja", "-nr", "--", archive};
    case Tool::kArj:
      return {"v", "--", archive};
    case Tool::kNomarch:
      return {"-lvU", "--", archive};
    case Tool::kArc:
      return {"v", archive};
    case Tool::kSevenZip:
      return {"l", "-slt", "-ba", "--", archive};
  }
  return {};
}

// unzip takes a member's name as a pattern: each character that would match
// others stands alone in brackets, and so does a leading "-", which would
// else be a switch.
std::string UnzipPattern(std::string_view name) {
  std::string p;
  for (size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if (c == '*' || c == '?' || c == '[' || c == ']' || (i == 0 && c == '-')) {
      p += '[';
      p += c;
      p += ']';
    } else {
      p += c;
    }
  }
  return p;
}

std::vector<std::string> ExtractArgs(Tool tool, const std::string& archive, const ListedMember& m,
                                     const std::string& outDir, bool volumes) {
  switch (tool) {
    case Tool::kUnzip:
      return {"-p", "-qq", archive, UnzipPattern(m.path)};
    case Tool::kUnar:
      return {"-o", "-", "-nr", "-i", "--", archive, m.index};
    case Tool::kArj:
      // Without its folders (e), matched by its whole path (-p), asking
      // nothing (-y), into the scratch; through the later volumes of a set
      // (-v).
      if (volumes) return {"e", "-v", "-i", "-y", "-p", "--", archive, outDir + "/", m.path};
      return {"e", "-i", "-y", "-p", "--", archive, outDir + "/", m.path};
    case Tool::kNomarch:
      return {"-pU", "--", archive, m.path};
    case Tool::kArc:
      return {"p", archive, m.path};
    case Tool::kSevenZip:
      // No wildcards in the name (-spd), no progress shown (-bd).
      return {"x", "-so", "-spd", "-bd", "--", archive, m.path};
  }
  return {};
}

void ParseListing(Tool tool, std::string_view text, bool crc16, std::vector<ListedMember>& members) {
  switch (tool) {
    case Tool::kUnar:
      return ParseLsarListing(text, members);
    case Tool::kArj:
      return ParseArjListing(text, members);
    case Tool::kNomarch:
      return ParseNomarchListing(text, members);
    case Tool::kArc:
      return ParseArcListing(text, members);
    case Tool::kSevenZip:
      return ParseSevenZipListing(text, crc16, members);
    case Tool::kUnzip:
      return ParseUnzipListing(text, members);
  }
}

const ListedMember* Choose(const std::vector<ListedMember>& members, const std::string_view* names,
                           int nameCount) {
  const ListedMember* best = nullptr;
  int bestRank = INT_MAX;
  for (const ListedMember& m : members) {
    if (!m.file) continue;
    const int rank = MemberRank(m.path, names, nameCount);
    if (rank >= 0 && rank < bestRank) {
      best = &m;
      bestRank = rank;
    }
  }
  return best;
}

// The one regular file the archiver wrote into dir, its first `cap` bytes;
// false when it wrote none or more than one.
bool ReadExtracted(const std::string& dir, size_t cap, std::string& data) {
  DIR* d = opendir(dir.c_str());
  if (d == nullptr) return false;
  int files = 0;
  int fd = -1;
  while (const dirent* e = readdir(d)) {
    if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
    ++files;
    if (fd < 0) fd = openat(dirfd(d), e->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  }
  closedir(d);
  struct stat st;
  bool ok = files == 1 && fd >= 0 && fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  data.clear();
  while (ok && data.size() < cap) {
    char buf[16384];
    const ssize_t got = read(fd, buf, std::min(sizeof buf, cap - data.size()));
    if (got <= 0) {
      ok = got == 0;
      break;
    }
    data.append(buf, static_cast<size_t>(got));
  }
  if (fd >= 0) close(fd);
  return ok;
}

// arj tells of each file it extracts on a line of its own that ends in "OK"
// when the file's CRC checked.
bool ArjSaidOk(std::string_view text) {
  bool any = false;
  for (size_t at = 0; at < text.size();) {
    const size_t end = std::min(text.find('\n', at), text.size());
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    if (!line.starts_with("Extracting ")) continue;
    const size_t last = line.find_last_not_of(" \r");
    if (last == std::string_view::npos || !line.substr(0, last + 1).ends_with(" OK")) return false;
    any = true;
  }
  return any;
}

struct Extracted {
  std::string data;
  bool checked = false;  // the archiver checked the member and said so
};

// The member's bytes are its own when their length is the listed one and
// their CRC, where one is listed, matches: then it came through whole
// whatever the archiver says of the rest of the archive. Without a CRC the
// archiver's own word counts.
bool Whole(Tool tool, const ListedMember& m, Extracted& got) {
  const auto size = static_cast<size_t>(m.size);
  // arc ends what it prints with a form feed.
  if (tool == Tool::kArc && got.data.size() == size + 1 && got.data.back() == '\f') got.data.pop_back();
  if (got.data.size() != size) return false;
  if (m.crc < 0) return got.checked;
  return m.crc16 ? Crc16(got.data) == m.crc : Crc32(got.data) == m.crc;
}

// What the run gave of the member: found when it came through whole (or its
// first `limit` bytes, for a longer one: `head`).
ArchiveReason Judge(const Archiver& a, const ListedMember& m, int limit, const std::string& outDir,
                    size_t cap, bool head, ToolOutput& run, Extracted& got) {
  const bool exitedOk = run.exited && run.exitCode == 0;
  if (a.toStdout) {
    got.data = std::move(run.out);
    got.checked = exitedOk;
  } else {
    if (!ReadExtracted(outDir, cap, got.data)) return ArchiveReason::kDamaged;
    got.checked = exitedOk || ArjSaidOk(run.out);
  }
  if (head) {
    if (got.data.size() < static_cast<size_t>(limit)) return ArchiveReason::kDamaged;
    got.data.resize(static_cast<size_t>(limit));
    return ArchiveReason::kFound;
  }
  if (m.size < 0) {
    // No length listed: what the archiver gave, when it says it is right.
    if (got.data.size() > static_cast<size_t>(limit)) {
      got.data.resize(static_cast<size_t>(limit));
      return ArchiveReason::kFound;
    }
    return got.checked ? ArchiveReason::kFound : ArchiveReason::kDamaged;
  }
  return Whole(a.tool, m, got) ? ArchiveReason::kFound : ArchiveReason::kDamaged;
}

// Whether the archiver said it has no decoder for the member's method:
// unzip by its exit status for that, 7z in its message, unar by giving
// nothing of a member lsar names no method for.
bool LacksMethod(Tool tool, const ListedMember& m, const ToolOutput& run, bool gaveNothing) {
  switch (tool) {
    case Tool::kUnzip:
      return run.exited && run.exitCode == 81;
    case Tool::kSevenZip:
      return run.err.find("Unsupported Method") != std::string::npos;
    case Tool::kUnar:
      return m.unnamedMethod && gaveNothing;
    default:
      return false;
  }
}

ArchiveReason Extract(const Archiver& a, const Programs& programs, const ToolRequest& request,
                      const std::string& scratch, const ListedMember& m, int limit, ReadWatch& watch,
                      Extracted& got, int64_t received) {
  const std::string& archive = request.archive;
  // Its whole length and one byte more (arc's form feed); only the first
  // bytes of a longer one.
  const bool head = m.size > limit;
  const size_t cap = head          ? static_cast<size_t>(limit)
                     : m.size >= 0 ? static_cast<size_t>(m.size) + 1
                                   : static_cast<size_t>(limit) + 1;
  const std::string outDir = scratch + "/x";
  if (!a.toStdout && mkdir(outDir.c_str(), 0700) != 0) return ArchiveReason::kToolFailed;
  const bool volumes = request.volumes.size() > 1;
  ToolCommand command{programs.extract, ExtractArgs(a.tool, archive, m, outDir, volumes), scratch,
                      a.toStdout ? 0 : static_cast<int64_t>(cap)};
  ToolOutput run;
  if (!RunTool(command, a.toStdout ? cap : kListMax, watch, run, received)) return ArchiveReason::kToolFailed;
  if (watch.Stopped()) return watch.stopReason();
  watch.ShowReceived(received + static_cast<int64_t>(run.out.size()));
  const bool gaveNothing = run.out.empty();
  const ArchiveReason r = Judge(a, m, limit, outDir, cap, head, run, got);
  return r == ArchiveReason::kDamaged && LacksMethod(a.tool, m, run, gaveNothing)
             ? ArchiveReason::kUnknownMethod
             : r;
}

// The listing of the archive, or of each volume of its set in turn.
bool List(const Archiver& a, const Programs& programs, const ToolRequest& request, const std::string& scratch,
          ReadWatch& watch, ToolOutput& listing) {
  const std::vector<std::string> one{request.archive};
  const std::vector<std::string>& volumes = request.volumes.size() > 1 ? request.volumes : one;
  ToolOutput all;
  all.exited = true;
  all.exitCode = 0;
  for (const std::string& volume : volumes) {
    ToolOutput part;
    if (!RunTool({programs.list, ListArgs(a.tool, volume), scratch, 0}, kListMax - all.out.size(), watch,
                 part, static_cast<int64_t>(all.out.size())))
      return false;
    all.out += part.out;
    all.capped = all.capped || part.capped;
    if (!part.exited || part.exitCode != 0) all.exitCode = part.exited ? part.exitCode : -1;
    if (watch.Stopped() || part.capped) break;
  }
  listing = std::move(all);
  return true;
}

ArchiveReason ListAndExtract(const Archiver& a, const Programs& programs, const ToolRequest& request,
                             const std::string& scratch, const std::string_view* names, int nameCount,
                             int limit, ReadWatch& watch, Extracted& got) {
  ToolOutput listing;
  std::vector<ListedMember> members;
  // An ARJ's own headers list it in this process, without a start of arj,
  // where they are whole; else arj lists it.
  const bool listed = a.tool == Tool::kArj && request.volumes.empty() && request.atStart &&
                      ListArjHeaders(request.archive, watch, members);
  if (listed) {
    listing.exited = true;
    listing.exitCode = 0;
  } else {
    if (!List(a, programs, request, scratch, watch, listing)) return ArchiveReason::kToolFailed;
    if (watch.Stopped()) return watch.stopReason();
    watch.ShowReceived(static_cast<int64_t>(listing.out.size()));
    // What was listed before any damage counts: a member that came through
    // whole is read even when the archive is cut after it.
    ParseListing(a.tool, listing.out, request.kind->crc16, members);
  }
  if (watch.Stopped()) return watch.stopReason();
  watch.SetMembers(static_cast<int64_t>(members.size()));
  const ListedMember* m = Choose(members, names, nameCount);
  if (m == nullptr) {
    // A listing too long to take in holds too many members to choose from.
    if (listing.capped) return ArchiveReason::kTooManyMembers;
    const bool listedAll = listing.exited && listing.exitCode == 0;
    return listedAll && !members.empty() ? ArchiveReason::kNoMember : ArchiveReason::kDamaged;
  }
  if (m->encrypted) return ArchiveReason::kEncrypted;
  if (!watch.Tick()) return watch.stopReason();
  return Extract(a, programs, request, scratch, *m, limit, watch, got,
                 static_cast<int64_t>(listing.out.size()));
}

// Whether an archiver's answer ends the chain: the member read, or a reason
// every other reader would give too.
bool Settles(ArchiveReason r) {
  return r != ArchiveReason::kDamaged && r != ArchiveReason::kToolFailed &&
         r != ArchiveReason::kTooManyMembers && r != ArchiveReason::kNotArchive &&
         r != ArchiveReason::kUnknownMethod;
}

ArchiveRead ReadWith(const Archiver& a, const Programs& programs, const ToolRequest& request,
                     const std::string_view* names, int nameCount, char* out, int max,
                     const ArchiveReadOptions& options, ReadWatch& watch) {
  ArchiveRead r;
  r.kind = request.kind->name;
  r.tool = a.name;
  watch.SetTool(a.name);
  const std::string scratch = MakeScratch(options.scratchParent);
  if (scratch.empty()) {
    r.reason = ArchiveReason::kToolFailed;
    return r;
  }
  Extracted got;
  const int limit = std::min(max, kToolMemberMax);
  r.reason = ListAndExtract(a, programs, request, scratch, names, nameCount, limit, watch, got);
  RemoveScratch(scratch);
  watch.SetTool("");
  if (r.reason == ArchiveReason::kFound) {
    std::memcpy(out, got.data.data(), got.data.size());
    r.len = static_cast<int>(got.data.size());
  }
  return r;
}

// A reader that decodes the member and finds it damaged tells more than one
// without a decoder for its method.
int FailureRank(ArchiveReason r) {
  switch (r) {
    case ArchiveReason::kTooManyMembers:
      return 4;
    case ArchiveReason::kDamaged:
      return 3;
    case ArchiveReason::kUnknownMethod:
      return 2;
    case ArchiveReason::kToolFailed:
      return 1;
    default:
      return 0;
  }
}

}  // namespace

ArchiveRead ReadWithTools(const ToolRequest& request, const std::string_view* names, int nameCount, char* out,
                          int max, const ArchiveReadOptions& options, ReadWatch& watch, int& tried) {
  const ContentKind& kind = *request.kind;
  tried = 0;
  ArchiveRead failure;
  failure.kind = kind.name;
  failure.reason = kind.toolCount > 0 ? ArchiveReason::kNeedsTool : ArchiveReason::kNoTool;
  failure.package = kind.package;
  for (int i = 0; i < kind.toolCount; ++i) {
    for (const Archiver& a : kArchivers) {
      Programs programs;
      if (a.tool != kind.tools[i] || !Locate(a, options.toolDirs, programs)) continue;
      ++tried;
      const ArchiveRead r = ReadWith(a, programs, request, names, nameCount, out, max, options, watch);
      if (Settles(r.reason)) return r;
      // The most telling failure stands when no archiver reads it.
      if (tried == 1 || FailureRank(r.reason) > FailureRank(failure.reason)) failure = r;
    }
  }
  return failure;
}

}  // namespace archives::internal
