// Note names of MIDI notes 0..127 as the note fields show and accept them: a letter, a sharp or a
// space, and the octave, where middle C (note 60) carries the octave number of the note-naming
// setting (2..5, 3 by default: C 3). Typed names are read back with the exact inverse, so a name
// that the field shows reads as the same note for every setting.
#pragma once
#include <cstdint>
#include <string>

namespace zd {

constexpr int32_t kDefaultMiddleCOctave = 3;

// The name of a note 0..127, e.g. "C 3", "C#-1", "G 8" ("" for a note out of range).
std::string noteName(int32_t note, int32_t middleCOctave);

// The note of a typed name, or -1. The first character is a letter A..G in either case, an
// optional '#' raises it a semitone, then after any spaces an optional '-' and up to two digits
// give the octave; anything after them is ignored. Without octave digits the note is the letter's
// semitone (0..12). Notes outside 0..127 are errors.
int32_t parseNoteName(const char* text, int32_t middleCOctave);

}  // namespace zd
