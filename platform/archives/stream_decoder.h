#pragma once
// Decoding a compressed stream (gzip, xz, lzma, lzip) in this process, for
// the tar reader: every byte decoded before a cut or damage is given out,
// where libarchive's own filters drop the block they were filling. The
// stream's own checks (CRC and length) are made where it ends.
#include <lzma.h>
#include <sys/types.h>
#include <zlib.h>

#include <cstddef>
#include <cstdint>

#include "platform/archives/archive_kind.h"

namespace archives::internal {

class StreamDecoder {
 public:
  // The stream read from fd, from its current offset.
  StreamDecoder(int fd, StreamKind kind);
  ~StreamDecoder();
  StreamDecoder(const StreamDecoder&) = delete;
  StreamDecoder& operator=(const StreamDecoder&) = delete;

  // Decodes into out, up to room bytes: their count, 0 once nothing more
  // comes (the stream's end, a cut or damage).
  size_t Read(uint8_t* out, size_t room);
  // Bytes decoded so far.
  int64_t Decoded() const { return decoded_; }
  // The data could not be decoded on, or failed its check: damage, not a cut.
  bool Damaged() const { return state_ == State::kDamaged; }
  // Nothing more came before a cut: the file ended inside the stream.
  bool Cut() const { return state_ == State::kCut; }

 private:
  enum class State : uint8_t { kGoing, kEnded, kCut, kDamaged };
  int fd_;
  StreamKind kind_;
  State state_ = State::kGoing;
  bool ready_ = false;  // the decoder was set up
  bool inputEnded_ = false;
  int64_t decoded_ = 0;
  z_stream z_{};
  lzma_stream x_ = LZMA_STREAM_INIT;
  uint8_t in_[8192];
  size_t inAt_ = 0, inEnd_ = 0;

  bool Fill();
  size_t ReadGzip(uint8_t* out, size_t room);
  size_t ReadLzma(uint8_t* out, size_t room);
};

}  // namespace archives::internal
