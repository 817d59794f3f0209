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
    default:
      Check(archive_write_set_format_pax_restricted(a), a);
      break;
  }
  if (kind == ArchiveKind::TarGzip) Check(archive_write_add_filter_gzip(a), a);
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

}  // namespace

std::string MakeArchive(ArchiveKind kind, const std::vector<ArchiveMember>& members) {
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

std::string MakeTarAfterLargeMember(long long size, bool gzip, const std::vector<ArchiveMember>& members) {
  std::string out;
  archive* a = NewWriter(gzip ? ArchiveKind::TarGzip : ArchiveKind::Tar);
  if (gzip) Check(archive_write_set_filter_option(a, "gzip", "compression-level", "1"), a);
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
  };
}
