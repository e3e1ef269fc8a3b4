// Synthesises the game's three sounds: a wooden click for a move, a rising phrase for a win,
// a falling one for a loss. 22050 Hz, mono, 16-bit PCM; the same bytes on every build.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

using Samples = std::vector<double>;

// A small fixed-seed generator for the click's noise.
struct Noise {
  // The fixed seed makes the noise, and so the click's bytes, repeat on every run.
  uint32_t state = 0x2545F491u;
  double next() {
    // Unsigned arithmetic wraps modulo 2^32, which is part of the generator. A wider or signed
    // type would change the sequence.
    state = state * 1664525u + 1013904223u;
    // Dropping the low 8 bits leaves 0 to 2^24 - 1. Divided by 2^23 that is 0 to just under 2, so
    // the result runs from -1 to just under 1.
    return (state >> 8) / double(1u << 23) - 1.0;
  }
};

// Mixes one note into out by adding to the samples already there, so overlapping notes sum. The
// buffer grows only when the note ends past it, and the new part starts silent.
void add_note(Samples& out, double start, double length, double freq, double volume) {
  const int first = int(start * kRate), count = int(length * kRate);
  if (out.size() < size_t(first + count)) out.resize(first + count, 0.0);
  for (int i = 0; i < count; ++i) {
    const double t = double(i) / kRate;
    // The 12 ms ramp starts the note at zero, since a sudden onset would be heard as a click.
    const double attack = std::min(1.0, t / 0.012);
    // The decay is scaled to the note's length: every note fades to exp(-3.2), about 4% of its
    // level, at its end.
    const double envelope = attack * std::exp(-3.2 * t / length);
    // a soft bell: the fundamental with two quieter partials
    const double tone = std::sin(2 * kPi * freq * t) + 0.35 * std::sin(2 * kPi * 2 * freq * t) +
                        0.12 * std::sin(2 * kPi * 3.01 * freq * t);
    out[first + i] += volume * envelope * tone;
  }
}

Samples wooden_click() {
  Samples out(int(0.09 * kRate), 0.0);
  Noise noise;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = double(i) / kRate;
    const double body = std::exp(-t / 0.012) * (std::sin(2 * kPi * 920 * t) + 0.6 * std::sin(2 * kPi * 1480 * t));
    const double knock = std::exp(-t / 0.002) * noise.next();
    out[i] = 0.45 * body + 0.3 * knock;
  }
  return out;
}

// Each note but the last rings for 1.6 steps, so it overlaps the next by 0.6 of a step. Four notes
// with step 0.14 and last_length 0.7 start at 0, 0.14, 0.28 and 0.42 s and end at about 1.12 s.
Samples phrase(const std::vector<double>& notes, double step, double last_length) {
  Samples out;
  for (size_t i = 0; i < notes.size(); ++i) {
    const bool last = i + 1 == notes.size();
    add_note(out, i * step, last ? last_length : step * 1.6, notes[i], 0.32);
  }
  return out;
}

bool write_wav(const std::string& path, const Samples& samples) {
  std::vector<uint8_t> b;
  // The shifts write the low byte first, as WAV requires, whatever the byte order of the machine.
  auto put32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
  };
  auto put16 = [&](uint16_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
  };
  auto tag = [&](const char* t) { b.insert(b.end(), t, t + 4); };
  const uint32_t data = uint32_t(samples.size() * 2);
  tag("RIFF");
  // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the fmt chunk and 8 for
  // the data chunk's header make 36.
  put32(36 + data);
  tag("WAVE");
  tag("fmt ");
  put32(16);
  put16(1);  // PCM
  put16(1);  // mono
  put32(kRate);
  put32(kRate * 2);
  put16(2);
  put16(16);
  tag("data");
  put32(data);
  // Overlapping notes may sum beyond 1, so samples are clamped first; full scale becomes 32000,
  // which fits in int16_t.
  for (double s : samples) put16(uint16_t(int16_t(std::lround(std::max(-1.0, std::min(1.0, s)) * 32000))));
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(b.data(), 1, b.size(), f) == b.size();
  // fclose comes first so that the file is closed even after a short write. Its result counts too,
  // because buffered bytes may fail only then.
  return std::fclose(f) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_sounds <program folder>\n");
    return 2;
  }
  const std::string dir = argv[1];
  const double C5 = 523.25, E5 = 659.25, G5 = 783.99, C6 = 1046.5, G4 = 392.0, Eb4 = 311.13, C4 = 261.63, B3 = 246.94;
  const bool ok = write_wav(dir + "/son.wav", wooden_click()) &&
                  write_wav(dir + "/gagne.wav", phrase({C5, E5, G5, C6}, 0.14, 0.7)) &&
                  write_wav(dir + "/Perdu.wav", phrase({G4, Eb4, C4, B3}, 0.24, 0.9));
  if (!ok) std::fprintf(stderr, "make_sounds: cannot write into %s\n", dir.c_str());
  return ok ? 0 : 1;
}
