// Making archives in memory for tests: libarchive's writer, and LHA, CAB and RAR built by hand.
#include "tests/support/archive_maker.h"

#include <archive.h>
#include <archive_entry.h>

#include <stdexcept>

namespace {

la_ssize_t Collect(archive*, void* data, const void* buf, size_t n) {
  static_cast<std::string*>(data)->append(static_cast<const char*>(buf), n);
  return static_cast<la_ssize_t>(n);
}

void Check(int r, archive* a) {
  if (r < ARCHIVE_WARN) throw std::runtime_error(archive_error_string(a));
}

archive* NewWriter(ArchiveKind kind) {
  archive* a = archive_write_new();
  switch (kind) {
    case ArchiveKind::Zip:
    case ArchiveKind::ZipStored:
      Check(archive_write_set_format_zip(a), a);
      if (kind == ArchiveKind::ZipStored) Check(archive_write_set_options(a, "zip:compression=store"), a);
      break;
    case ArchiveKind::SevenZip:
      Check(archive_write_set_format_7zip(a), a);
      break;
    case ArchiveKind::GzipFile:
      Check(archive_write_set_format_raw(a), a);
      break;
    default:
      Check(archive_write_set_format_pax_restricted(a), a);
      break;
  }
  if (kind == ArchiveKind::TarGzip || kind == ArchiveKind::GzipFile)
    Check(archive_write_add_filter_gzip(a), a);
  if (kind == ArchiveKind::TarLzip) Check(archive_write_add_filter_lzip(a), a);
  if (kind == ArchiveKind::TarBzip2) Check(archive_write_add_filter_bzip2(a), a);
  if (kind == ArchiveKind::TarXz) Check(archive_write_add_filter_xz(a), a);
  if (kind == ArchiveKind::TarZstd) Check(archive_write_add_filter_zstd(a), a);
  return a;
}

void Open(archive* a, std::string& out) {
  Check(archive_write_set_bytes_in_last_block(a, 1), a);
  Check(archive_write_open(a, &out, nullptr, Collect, nullptr), a);
}

void WriteHeader(archive* a, const std::string& path, long long size) {
  archive_entry* e = archive_entry_new();
  const bool folder = !path.empty() && path.back() == '/';
  archive_entry_set_pathname(e, path.c_str());
  archive_entry_set_filetype(e, folder ? AE_IFDIR : AE_IFREG);
  archive_entry_set_perm(e, folder ? 0755 : 0644);
  archive_entry_set_size(e, folder ? 0 : size);
  archive_entry_set_mtime(e, 1700000000, 0);
  Check(archive_write_header(a, e), a);
  archive_entry_free(e);
}

void WriteMembers(archive* a, const std::vector<ArchiveMember>& members) {
  for (const ArchiveMember& m : members) {
    WriteHeader(a, m.path, static_cast<long long>(m.data.size()));
    if (!m.data.empty() && archive_write_data(a, m.data.data(), m.data.size()) < 0)
      throw std::runtime_error(archive_error_string(a));
  }
}

std::string Finish(archive* a, std::string& out) {
  Check(archive_write_close(a), a);
  archive_write_free(a);
  return out;
}

void PutLe(std::string& out, unsigned long value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

constexpr unsigned long kDosTime = 0x57A45000;  // 2023-09-04 10:00:00, packed

unsigned Crc16(const std::string& data) {
  unsigned crc = 0;
  for (unsigned char c : data) {
    crc ^= c;
    for (int i = 0; i < 8; ++i) crc = (crc & 1) != 0 ? (crc >> 1) ^ 0xA001 : crc >> 1;
  }
  return crc;
}

// Each member: a level-0 header of method -lh0- (stored), then its data; a
// zero byte ends the archive.
std::string MakeLha(const std::vector<ArchiveMember>& members) {
  std::string out;
  for (const ArchiveMember& m : members) {
    std::string h = "-lh0-";
    PutLe(h, m.data.size(), 4);
    PutLe(h, m.data.size(), 4);
    PutLe(h, kDosTime, 4);
    h += '\x20';  // attribute
    h += '\0';    // level
    h += static_cast<char>(m.path.size());
    h += m.path;
    PutLe(h, Crc16(m.data), 2);
    unsigned sum = 0;
    for (unsigned char c : h) sum += c;
    out += static_cast<char>(h.size());
    out += static_cast<char>(sum & 0xFF);
    out += h + m.data;
  }
  return out + '\0';
}

// One folder of uncompressed data blocks (no checksums), the members' data
// one after the other in it.
std::string MakeCab(const std::vector<ArchiveMember>& members) {
  std::string files, data;
  for (const ArchiveMember& m : members) {
    PutLe(files, m.data.size(), 4);
    PutLe(files, data.size(), 4);  // offset in the folder
    PutLe(files, 0, 2);            // folder 0
    PutLe(files, kDosTime >> 16, 2);
    PutLe(files, kDosTime & 0xFFFF, 2);
    PutLe(files, 0x20, 2);
    files += m.path + '\0';
    data += m.data;
  }
  std::string blocks;
  int blockCount = 0;
  for (size_t at = 0; at < data.size() || blockCount == 0; at += 32768, ++blockCount) {
    const std::string part = data.substr(at, 32768);
    PutLe(blocks, 0, 4);
    PutLe(blocks, part.size(), 2);
    PutLe(blocks, part.size(), 2);
    blocks += part;
  }
  const size_t headerSize = 36, folderSize = 8;
  std::string out = "MSCF";
  PutLe(out, 0, 4);
  PutLe(out, headerSize + folderSize + files.size() + blocks.size(), 4);
  PutLe(out, 0, 4);
  PutLe(out, headerSize + folderSize, 4);
  PutLe(out, 0, 4);
  out += "\x03\x01";
  PutLe(out, 1, 2);  // folders
  PutLe(out, members.size(), 2);
  PutLe(out, 0, 2);  // flags
  PutLe(out, 0x1234, 2);
  PutLe(out, 0, 2);
  PutLe(out, headerSize + folderSize + files.size(), 4);
  PutLe(out, static_cast<unsigned long>(blockCount), 2);
  PutLe(out, 0, 2);  // no compression
  return out + files + blocks;
}

unsigned long Crc32(const std::string& data) {
  unsigned long crc = 0xFFFFFFFF;
  for (unsigned char c : data) {
    crc ^= c;
    for (int i = 0; i < 8; ++i) crc = (crc & 1) != 0 ? (crc >> 1) ^ 0xEDB88320 : crc >> 1;
  }
  return crc ^ 0xFFFFFFFF;
}

// A block: the low half of the CRC-32 of the header from its type on, then
// the header.
std::string RarBlock(const std::string& header) {
  std::string out;
  PutLe(out, Crc32(header) & 0xFFFF, 2);
  return out + header;
}

// The marker, the archive header, a file header of method 0x30 (stored)
// before each member's data, and the end of the archive.
std::string MakeRar(const std::vector<ArchiveMember>& members) {
  std::string out = "Rar!\x1a\x07";
  out += '\0';
  std::string main = "\x73";
  PutLe(main, 0, 2);   // flags
  PutLe(main, 13, 2);  // header size
  PutLe(main, 0, 6);   // reserved
  out += RarBlock(main);
  for (const ArchiveMember& m : members) {
    std::string h = "\x74";
    PutLe(h, 0x8000, 2);  // a data block follows
    PutLe(h, 32 + m.path.size(), 2);
    PutLe(h, m.data.size(), 4);
    PutLe(h, m.data.size(), 4);
    h += '\0';  // made on DOS
    PutLe(h, Crc32(m.data), 4);
    PutLe(h, kDosTime, 4);
    h += "\x14\x30";  // version 2.0 to unpack, stored
    PutLe(h, m.path.size(), 2);
    PutLe(h, 0x20, 4);
    out += RarBlock(h + m.path) + m.data;
  }
  std::string end = "\x7b";
  PutLe(end, 0x4000, 2);
  PutLe(end, 7, 2);
  return out + RarBlock(end);
}

}  // namespace

std::string MakeArchive(ArchiveKind kind, const std::vector<ArchiveMember>& members) {
  if (kind == ArchiveKind::Rar) return MakeRar(members);
  if (kind == ArchiveKind::Lha) return MakeLha(members);
  if (kind == ArchiveKind::Cab) return MakeCab(members);
  std::string out;
  archive* a = NewWriter(kind);
  Open(a, out);
  WriteMembers(a, members);
  return Finish(a, out);
}

std::string MakeEncryptedZip(const std::vector<ArchiveMember>& members) {
  std::string out;
  archive* a = NewWriter(ArchiveKind::Zip);
  if (archive_write_set_options(a, "zip:encryption=zipcrypt") != ARCHIVE_OK ||
      archive_write_set_passphrase(a, "secret") != ARCHIVE_OK) {
    archive_write_free(a);
    return "";
  }
  Open(a, out);
  WriteMembers(a, members);
  return Finish(a, out);
}

std::string MakeArchiveAfterLargeMember(ArchiveKind kind, long long size,
                                        const std::vector<ArchiveMember>& members) {
  std::string out;
  archive* a = NewWriter(kind);
  if (kind == ArchiveKind::TarGzip)
    Check(archive_write_set_filter_option(a, "gzip", "compression-level", "1"), a);
  if (kind == ArchiveKind::Zip) Check(archive_write_set_options(a, "zip:compression-level=1"), a);
  Open(a, out);
  WriteHeader(a, "BIG.DAT", size);
  const std::string zeros(1 << 20, '\0');
  for (long long left = size; left > 0; left -= static_cast<long long>(zeros.size())) {
    const size_t n = left < static_cast<long long>(zeros.size()) ? static_cast<size_t>(left) : zeros.size();
    if (archive_write_data(a, zeros.data(), n) < 0) throw std::runtime_error(archive_error_string(a));
  }
  WriteMembers(a, members);
  return Finish(a, out);
}

std::vector<SeedArchive> SeedArchives() {
  const std::vector<ArchiveMember> members = {
      {"TOOL.EXE", std::string(300, 'M')},
      {"FILE_ID.DIZ", "Tool v1.0\r\nA small tool\tfor\x01 sysops\r\n\r\n\xB0\xDB end\x1A"},
  };
  const std::vector<ArchiveMember> deep = {{"DOCS/", ""}, {"DOCS/desc.sdi", "Deep\nsecond line\n"}};
  return {
      {"zip", MakeArchive(ArchiveKind::Zip, members)},
      {"zip-stored", MakeArchive(ArchiveKind::ZipStored, deep)},
      {"7z", MakeArchive(ArchiveKind::SevenZip, members)},
      {"tar", MakeArchive(ArchiveKind::Tar, deep)},
      {"tar-gz", MakeArchive(ArchiveKind::TarGzip, members)},
      {"tar-bz2", MakeArchive(ArchiveKind::TarBzip2, members)},
      {"tar-xz", MakeArchive(ArchiveKind::TarXz, members)},
      {"lha", MakeArchive(ArchiveKind::Lha, members)},
      {"cab", MakeArchive(ArchiveKind::Cab, members)},
      {"rar", MakeArchive(ArchiveKind::Rar, members)},
  };
}
