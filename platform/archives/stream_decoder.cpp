// The stream decoder: reading gzip through zlib and xz, lzma and lzip through liblzma, with the
// stream's checks where it ends.
#include "platform/archives/stream_decoder.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace archives::internal {

namespace {

// The most memory the xz, lzma and lzip decoders may take, as libarchive
// allows: a dictionary of 1 GB.
constexpr uint64_t kMemoryLimit = uint64_t{1} << 30;

}  // namespace

StreamDecoder::StreamDecoder(int fd, StreamKind kind) : fd_(fd), kind_(kind) {
  switch (kind) {
    case StreamKind::kGzip:
      // 16 more window bits: a gzip header and trailer around the data.
      ready_ = inflateInit2(&z_, 16 + MAX_WBITS) == Z_OK;
      break;
    case StreamKind::kXz:
      ready_ = lzma_stream_decoder(&x_, kMemoryLimit, LZMA_CONCATENATED) == LZMA_OK;
      break;
    case StreamKind::kLzma:
      ready_ = lzma_alone_decoder(&x_, kMemoryLimit) == LZMA_OK;
      break;
    case StreamKind::kLzip:
      ready_ = lzma_lzip_decoder(&x_, kMemoryLimit, LZMA_CONCATENATED) == LZMA_OK;
      break;
    case StreamKind::kNone:
      break;
  }
  if (!ready_) state_ = State::kDamaged;
}

StreamDecoder::~StreamDecoder() {
  if (!ready_) return;
  if (kind_ == StreamKind::kGzip) {
    inflateEnd(&z_);
  } else {
    lzma_end(&x_);
  }
}

// More input after what is left of the last: false at the end of the file
// or on an error reading it.
bool StreamDecoder::Fill() {
  std::memmove(in_, in_ + inAt_, inEnd_ - inAt_);
  inEnd_ -= inAt_;
  inAt_ = 0;
  for (;;) {
    const ssize_t r = read(fd_, in_ + inEnd_, sizeof in_ - inEnd_);
    if (r > 0) {
      inEnd_ += static_cast<size_t>(r);
      return true;
    }
    if (r == 0 || errno != EINTR) {
      inputEnded_ = true;
      return false;
    }
  }
}

size_t StreamDecoder::Read(uint8_t* out, size_t room) {
  if (state_ != State::kGoing) return 0;
  const size_t n = kind_ == StreamKind::kGzip ? ReadGzip(out, room) : ReadLzma(out, room);
  decoded_ += static_cast<int64_t>(n);
  return n;
}

size_t StreamDecoder::ReadGzip(uint8_t* out, size_t room) {
  size_t produced = 0;
  while (produced < room && state_ == State::kGoing) {
    if (inAt_ == inEnd_ && !inputEnded_) Fill();
    z_.next_in = in_ + inAt_;
    z_.avail_in = static_cast<uInt>(inEnd_ - inAt_);
    z_.next_out = out + produced;
    z_.avail_out = static_cast<uInt>(room - produced);
    const int r = inflate(&z_, Z_NO_FLUSH);
    inAt_ = inEnd_ - z_.avail_in;
    produced = room - z_.avail_out;
    if (r == Z_STREAM_END) {
      // A member ended, its CRC and length checked; another may follow, as
      // gzip writes them one after the other.
      if (inEnd_ - inAt_ < 2 && !inputEnded_) Fill();
      const bool more = inEnd_ - inAt_ >= 2 && in_[inAt_] == 0x1F && in_[inAt_ + 1] == 0x8B;
      if (!more || inflateReset(&z_) != Z_OK) state_ = State::kEnded;
    } else if (r == Z_BUF_ERROR) {
      // No progress without more input.
      if (inputEnded_ && inAt_ == inEnd_) state_ = State::kCut;
    } else if (r != Z_OK) {
      state_ = State::kDamaged;
    }
  }
  return produced;
}

size_t StreamDecoder::ReadLzma(uint8_t* out, size_t room) {
  size_t produced = 0;
  while (produced < room && state_ == State::kGoing) {
    if (inAt_ == inEnd_ && !inputEnded_) Fill();
    x_.next_in = in_ + inAt_;
    x_.avail_in = inEnd_ - inAt_;
    x_.next_out = out + produced;
    x_.avail_out = room - produced;
    // Told the input's end, the decoder checks the stream is whole.
    const lzma_ret r = lzma_code(&x_, inputEnded_ ? LZMA_FINISH : LZMA_RUN);
    inAt_ = inEnd_ - x_.avail_in;
    produced = room - x_.avail_out;
    if (r == LZMA_STREAM_END) {
      state_ = State::kEnded;
    } else if (r == LZMA_BUF_ERROR) {
      // No progress: the input ended before the stream did.
      state_ = State::kCut;
    } else if (r != LZMA_OK) {
      state_ = State::kDamaged;
    }
  }
  return produced;
}

}  // namespace archives::internal
