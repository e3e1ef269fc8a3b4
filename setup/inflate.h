// Decoder of raw deflate data (RFC 1951) with the archive reader's framing: input arrives in
// refills of at most 32768 bytes, and the output leaves in blocks of exactly 32768 bytes (the
// last one shorter) from the window that also holds the history for back-references.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

enum class InflateStatus {
  ok,
  bad_block_type,     // block type 3
  bad_stored_length,  // NLEN is not the one's complement of LEN
  bad_code_lengths,   // no prefix code can be built from the lengths (over-subscribed or incomplete)
  bad_length_run,     // a run of repeated code lengths goes past the lengths announced
  bad_literal_code,   // invalid literal/length code
  bad_distance_code,  // invalid distance code
  distance_too_far,   // a back-reference before the first byte written
  truncated,          // the data end well before the final block does
  read_failed,        // the input source failed
  write_failed,       // the output sink failed
};

const char* inflate_status_text(InflateStatus status);

// Where the decoder takes its input and puts its output.
struct InflateIo {
  // Fills buffer with up to capacity (32768) bytes: the count, 0 when the data have ended, -1 on failure.
  virtual long refill(uint8_t* buffer, size_t capacity) = 0;
  virtual bool write(const uint8_t* data, size_t length) = 0;

 protected:
  ~InflateIo() = default;
};

class Inflater {
 public:
  static constexpr size_t block_size = 32768;

  Inflater();
  ~Inflater();
  Inflater(const Inflater&) = delete;
  Inflater& operator=(const Inflater&) = delete;

  // Decodes one deflate stream, block by block until the block with BFINAL set.
  InflateStatus inflate(InflateIo& io);

 private:
  struct State;
  std::unique_ptr<State> state;
};
