#include "ui/toolkit/vl_note_names.h"

#include <cctype>
#include <cstdio>

namespace zd {

namespace {
// Semitones of the letters A..G above C.
constexpr int32_t kLetterSemitone[7] = {9, 11, 0, 2, 4, 5, 7};
constexpr const char* kNames[12] = {"C ", "C#", "D ", "D#", "E ", "F ",
                                    "F#", "G ", "G#", "A ", "A#", "B "};
constexpr int32_t kNoteCount = 128;
}  // namespace

std::string noteName(int32_t note, int32_t middleCOctave) {
  if (note < 0 || note >= kNoteCount) return std::string();
  const int32_t octave = middleCOctave + note / 12 - 5;
  char text[16];
  std::snprintf(text, sizeof text, "%s%d", kNames[note % 12], static_cast<int>(octave));
  return text;
}

int32_t parseNoteName(const char* text, int32_t middleCOctave) {
  if (!text) return -1;
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  if (letter < 'A' || letter > 'G') return -1;
  int32_t note = kLetterSemitone[letter - 'A'];
  const char* p = text + 1;
  if (*p == '#') {
    ++note;
    ++p;
  }
  // The shown names put a space between a natural note and its octave ("C 3"): a name typed as it
  // is shown reads as the same note.
  while (*p == ' ') ++p;
  bool negative = false;
  if (*p == '-') {
    negative = true;
    ++p;
  }
  int32_t digits = 0, octave = 0;
  while (digits < 2 && std::isdigit(static_cast<unsigned char>(*p))) {
    octave = octave * 10 + (*p - '0');
    ++digits;
    ++p;
  }
  if (digits > 0) note += 12 * ((negative ? -octave : octave) + 5 - middleCOctave);
  return note >= 0 && note < kNoteCount ? note : -1;
}

}  // namespace zd
