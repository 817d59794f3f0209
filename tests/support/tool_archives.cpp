// Making archives with the installed archivers, volume sets, and editing ARJ and ZIP bytes.
#include "tests/support/tool_archives.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

namespace {

unsigned long Le(const std::string& s, size_t at, int bytes) {
  unsigned long v = 0;
  for (int i = bytes - 1; i >= 0; --i)
    v = v << 8 | static_cast<unsigned char>(s[at + static_cast<size_t>(i)]);
  return v;
}

unsigned long Crc32(std::string_view data) {
  unsigned long crc = 0xFFFFFFFF;
  for (unsigned char c : data) {
    crc ^= c;
    for (int i = 0; i < 8; ++i) crc = (crc & 1) != 0 ? (crc >> 1) ^ 0xEDB88320 : crc >> 1;
  }
  return crc ^ 0xFFFFFFFF;
}

}  // namespace

const char* MakerOf(ToolArchive kind) {
  switch (kind) {
    case ToolArchive::ArjMethod1:
    case ToolArchive::ArjMethod4:
    case ToolArchive::ArjGarbled:
      return "arj";
    case ToolArchive::Arc:
      return "arc";
    case ToolArchive::ZipDeflate64:
    case ToolArchive::SevenZipArm64:
      return "7z";
  }
  return "";
}

namespace {

// The command that makes the kind, before the archive's name.
const char* CommandOf(ToolArchive kind) {
  switch (kind) {
    case ToolArchive::ArjMethod1:
      return "arj a -m1 -y";
    case ToolArchive::ArjMethod4:
      return "arj a -m4 -y";
    case ToolArchive::ArjGarbled:
      return "arj a -gsecret -y";
    case ToolArchive::Arc:
      return "arc a";
    case ToolArchive::ZipDeflate64:
      return "7z a -tzip -mm=Deflate64 --";
    case ToolArchive::SevenZipArm64:
      return "7z a -t7z -mf=ARM64 --";
  }
  return "";
}

}  // namespace

bool Installed(const char* program) {
  for (const char* dir : {"/usr/bin", "/bin", "/usr/local/bin"}) {
    if (access((std::string(dir) + "/" + program).c_str(), X_OK) == 0) return true;
  }
  return false;
}

namespace {

// The members written under dir/in, and their names quoted for a shell.
std::string WriteMembers(const TempDir& dir, const std::vector<ArchiveMember>& members, bool asGiven) {
  std::string names;
  for (const ArchiveMember& m : members) {
    const std::filesystem::path path = dir / ("in/" + m.path);
    std::filesystem::create_directories(path.parent_path());
    WriteFile(path.string(), m.data);
    names += " " + ShellQuote(asGiven ? m.path : "./" + m.path);
  }
  return names;
}

}  // namespace

std::vector<ArchivePart> MakeVolumeSet(bool arj, const std::vector<ArchiveMember>& members, int partKb) {
  TempDir dir;
  const std::string names = WriteMembers(dir, members, false);
  const std::string out = dir / "out";
  const std::string size = std::to_string(partKb) + "k";
  const std::string command = arj ? "arj a -y -v" + size + " " + ShellQuote(out + ".arj") + names
                                  : "zip -q -s " + size + " " + ShellQuote(out + ".zip") + names;
  RunCommand("cd " + ShellQuote(dir / "in") + " && " + command + " >/dev/null 2>&1");
  std::vector<ArchivePart> parts;
  if (arj && PathExists(out + ".arj")) parts.push_back({".ARJ", ReadFile(out + ".arj")});
  for (int i = 1; i < 100; ++i) {
    const std::string number = (i < 10 ? "0" : "") + std::to_string(i);
    const std::string path = out + (arj ? ".a" : ".z") + number;
    if (!PathExists(path)) break;
    parts.push_back({std::string(arj ? ".A" : ".Z") + number, ReadFile(path)});
  }
  if (!arj && PathExists(out + ".zip")) parts.push_back({".ZIP", ReadFile(out + ".zip")});
  return parts;
}

std::string MakeToolArchive(ToolArchive kind, const std::vector<ArchiveMember>& members) {
  TempDir dir;
  // 7z takes the names after "--" as they are; the others take a name that
  // starts with "-" for a switch, and are given it after "./".
  const bool sevenZip = std::string(MakerOf(kind)) == "7z";
  const std::string names = WriteMembers(dir, members, sevenZip);
  const std::string out = dir / "out.bin";
  const std::string command = std::string(CommandOf(kind)) + " " + ShellQuote(out) + names;
  RunCommand("cd " + ShellQuote(dir / "in") + " && " + command + " >/dev/null 2>&1");
  // arj and arc add their own extension to a name without the usual one.
  for (const char* ext : {"", ".arj", ".ARJ", ".arc", ".ARC"}) {
    if (PathExists(out + ext)) return ReadFile(out + ext);
  }
  return "";
}

std::vector<ArjMember> ArjMembers(const std::string& arj) {
  std::vector<ArjMember> members;
  bool main = true;
  for (size_t at = 0; at + 4 <= arj.size() && Le(arj, at, 2) == 0xEA60;) {
    const size_t size = Le(arj, at + 2, 2);
    if (size == 0) break;  // the end of the archive
    const size_t basic = at + 4;
    const size_t first = static_cast<unsigned char>(arj[basic]);
    size_t next = basic + size + 4;
    for (size_t ext; (ext = Le(arj, next, 2)) != 0;) next += 2 + ext + 4;
    next += 2;
    const size_t nameAt = basic + first;
    ArjMember m{at, arj.substr(nameAt, arj.find('\0', nameAt) - nameAt),
                static_cast<unsigned char>(arj[basic + 5]), next, main ? 0 : Le(arj, basic + 12, 4)};
    if (!main) members.push_back(m);
    main = false;
    at = next + m.dataSize;
  }
  return members;
}

std::string RenameArjMember(std::string arj, std::string_view from, std::string_view to) {
  for (const ArjMember& m : ArjMembers(arj)) {
    if (m.name != from || from.size() != to.size()) continue;
    const size_t basic = m.header + 4;
    const size_t size = Le(arj, m.header + 2, 2);
    arj.replace(basic + static_cast<unsigned char>(arj[basic]), to.size(), to);
    const unsigned long crc = Crc32(std::string_view(arj).substr(basic, size));
    for (int i = 0; i < 4; ++i)
      arj[basic + size + static_cast<size_t>(i)] = static_cast<char>(crc >> (8 * i));
  }
  return arj;
}

int ZipMethodOf(const std::string& zip, std::string_view name) {
  for (size_t at = zip.find("PK\x03\x04"); at != std::string::npos; at = zip.find("PK\x03\x04", at + 4)) {
    if (at + 30 > zip.size()) break;
    const size_t nameLen = Le(zip, at + 26, 2);
    if (zip.compare(at + 30, nameLen, name) == 0) return static_cast<int>(Le(zip, at + 8, 2));
  }
  return -1;
}

std::string SetZipMethod(std::string zip, std::string_view name, int method) {
  const auto set = [&](const char* mark, size_t nameLenAt, size_t nameAt, size_t methodAt) {
    for (size_t at = zip.find(mark, 0, 4); at != std::string::npos; at = zip.find(mark, at + 4, 4)) {
      if (at + nameAt > zip.size()) break;
      const size_t nameLen = Le(zip, at + nameLenAt, 2);
      if (zip.compare(at + nameAt, nameLen, name) != 0) continue;
      zip[at + methodAt] = static_cast<char>(method & 0xFF);
      zip[at + methodAt + 1] = static_cast<char>(method >> 8);
    }
  };
  set("PK\x03\x04", 26, 30, 8);
  set("PK\x01\x02", 28, 46, 10);
  return zip;
}

std::string CompressibleText(size_t bytes) {
  std::string text;
  for (int line = 1; text.size() < bytes; ++line)
    text += "Line " + std::to_string(line) + " of a tool for sysops, with its words again\r\n";
  text.resize(bytes);
  return text;
}

std::string NoiseBytes(size_t bytes, unsigned seed) {
  std::string s(bytes, '\0');
  for (char& c : s) c = static_cast<char>((seed = seed * 1103515245 + 12345) >> 16);
  return s;
}
